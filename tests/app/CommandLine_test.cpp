// The command table's parser, its help and the README made from it.
#include "GlyvantRun.h"
#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace glyvant::test {
namespace {

// Handler for the sample verbs: these tests only parse, so it does nothing and returns 0.
int NoWork(const CommandArguments&)
{
    return 0;
}

// A verb with every kind of option the parser knows.
const Command kSample{
    "sample",
    {"glyvant sample DIR FILE... [-r] [--mode fast|slow|into DIR] [--pattern REGEX] [--undo JOURNAL]"},
    "does nothing",
    "",
    {{"--recursive", "-r", nullptr, nullptr, {}, "sub-folders too"},
     {"--mode", nullptr, nullptr, nullptr, {{"fast"}, {"slow"}, {"into", "DIR", "a folder"}}, "how"},
     {"--pattern", nullptr, "REGEX", "a regular expression", {}, "which"},
     {"--undo", nullptr, "JOURNAL", "a journal file", {}, "back", true}},
    {{"DIR", "folder"}, {"FILE", "font file", true}},
    NoWork,
};

// One row of the parse table: the arguments given, the operands expected, the values then read for
// --mode, the word after "into", --pattern and -r, and the error expected.
struct ParseCase {
    std::vector<std::string> arguments;
    std::vector<std::string> operands;
    std::string mode, extra, pattern; // values seen
    bool recursive;
    std::string error; // "" for none
};

TEST(CommandLine, ParsesOptionsValuesAndOperands)
{
    // Rows with an error still list the operands read before it, but those are not compared. In
    // "--mode into --out", the word after an alternative that takes a value is taken even though
    // it starts with dashes.
    const ParseCase cases[] = {
        {{"d", "f"}, {"d", "f"}, "", "", "", false, ""},
        {{"-r", "d", "f", "g"}, {"d", "f", "g"}, "", "", "", true, ""},
        {{"d", "--recursive", "f"}, {"d", "f"}, "", "", "", true, ""},
        // A value is taken whatever it looks like.
        {{"--pattern", "-x", "d", "f"}, {"d", "f"}, "", "", "-x", false, ""},
        {{"--pattern=a=b", "d", "f"}, {"d", "f"}, "", "", "a=b", false, ""},
        {{"--mode", "into", "--out", "d", "f"}, {"d", "f"}, "into", "--out", "", false, ""},
        {{"--mode=into", "o", "d", "f"}, {"d", "f"}, "into", "o", "", false, ""},
        {{"--mode", "fast", "--mode", "slow", "d", "f"}, {"d", "f"}, "slow", "", "", false, ""},
        // "--" ends the options; "-" alone is an operand.
        {{"--", "-r", "--help"}, {"-r", "--help"}, "", "", "", false, ""},
        {{"-", "f"}, {"-", "f"}, "", "", "", false, ""},
        {{"d", "f", "--bogus"}, {"d", "f"}, "", "", "", false, "unknown option --bogus"},
        {{"-x", "d", "f"}, {}, "", "", "", false, "unknown option -x"},
        {{"--recursive=yes", "d", "f"}, {}, "", "", "", false, "--recursive takes no value"},
        {{"d", "f", "--pattern"}, {"d", "f"}, "", "", "", false, "--pattern needs a regular expression"},
        {{"d", "f", "--mode"}, {"d", "f"}, "", "", "", false, "--mode needs fast, slow or into"},
        {{"--mode", "quick", "d", "f"}, {}, "", "", "", false, "unknown --mode value quick (fast, slow or into)"},
        {{"d", "f", "--mode", "into"}, {"d", "f"}, "", "", "", false, "--mode into needs a folder"},
        {{}, {}, "", "", "", false, "no folder given"},
        {{"d"}, {"d"}, "", "", "", false, "no font file given"},
        {{"--undo", "j"}, {}, "", "", "", false, ""},
        {{"--undo", "j", "d"}, {"d"}, "", "", "", false, "--undo takes no folder"},
    };
    for (const ParseCase& c : cases) {
        std::string joined;
        for (const std::string& argument : c.arguments)
            joined += " " + argument;
        // The joined arguments name the failing row in the test output.
        SCOPED_TRACE(joined);
        // Parsing happens in the constructor, and error() stays empty when the arguments are
        // accepted.
        const CommandArguments parsed(kSample, c.arguments);
        EXPECT_EQ(parsed.error(), c.error);
        EXPECT_FALSE(parsed.helpWanted());
        if (!c.error.empty())
            continue;
        EXPECT_EQ(parsed.operands(), c.operands);
        // An option that is not given reads as "". For --mode given twice, the later value
        // ("slow") is kept.
        EXPECT_EQ(parsed.Value("--mode"), c.mode);
        // Extra is the value of the alternative "into", read from the next word or after "=".
        EXPECT_EQ(parsed.Extra("--mode"), c.extra);
        EXPECT_EQ(parsed.Value("--pattern"), c.pattern);
        EXPECT_EQ(parsed.Has("--recursive"), c.recursive);
    }
}

TEST(CommandLine, TooManyOperandsAndTheOrderOfAlternatives)
{
    const Command single{"one", {"glyvant one DIR"}, "", "", {}, {{"DIR", "folder"}}, NoWork};
    // DIR is not marked repeatable, so a second operand is refused in words built from its
    // description, "folder".
    EXPECT_EQ(CommandArguments(single, {"a", "b"}).error(), "more than one folder given");
    const Command none{"none",
                       {"glyvant none [--keep|--trash]"},
                       "",
                       "",
                       {{"--keep", nullptr, nullptr, nullptr, {}, ""}, {"--trash", nullptr, nullptr, nullptr, {}, ""}},
                       {},
                       NoWork};
    // A verb that takes no operands refuses any plain word and quotes it.
    EXPECT_EQ(CommandArguments(none, {"x"}).error(), "unexpected argument 'x'");
    // LastOf answers whichever of the alternatives came last on the line, and "" when none of them
    // was given.
    EXPECT_EQ(CommandArguments(none, {"--keep", "--trash"}).LastOf({"--keep", "--trash"}), "--trash");
    EXPECT_EQ(CommandArguments(none, {"--trash", "--keep"}).LastOf({"--keep", "--trash"}), "--keep");
    EXPECT_EQ(CommandArguments(none, {}).LastOf({"--keep", "--trash"}), "");
    // Help wins over what is wrong after it, and is no operand after "--".
    EXPECT_TRUE(CommandArguments(none, {"--help", "--bogus"}).helpWanted());
    EXPECT_FALSE(CommandArguments(none, {"--", "--help"}).helpWanted());
}

// Every option and operand of an entry shows in its usage lines, and the
// usage shows nothing the entry does not take: the help cannot drift from
// what the parser accepts.
TEST(CommandTable, UsageLinesNameExactlyWhatEachCommandTakes)
{
    // An option is one or two dashes and a lower-case letter, at the line's start or after a
    // space, "[" or "|". Group 2 is its name. So both "--keep" and "--trash" in "[--keep|--trash]"
    // are found, but "slow" in "fast|slow" is not.
    const std::regex optionInUsage("(^|[ [|])(--?[a-z][a-z0-9-]*)");
    for (const Command& command : CommandTable()) {
        SCOPED_TRACE(command.name);
        std::set<std::string> inUsage;
        std::string usages;
        for (const char* usage : command.usages) {
            // An rfind at position 0 is a starts-with check: every usage begins "glyvant NAME ".
            EXPECT_EQ(std::string(usage).rfind(std::string("glyvant ") + command.name + " ", 0), 0u) << usage;
            usages += std::string(usage) + "\n";
            const std::string text = usage;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), optionInUsage); it != std::sregex_iterator(); ++it)
                inUsage.insert((*it)[2]);
        }
        std::set<std::string> names;
        for (const CommandOption& option : command.options) {
            // An option counts as shown when either its long or its short name appears.
            EXPECT_TRUE(inUsage.count(option.name) != 0 || (option.shortName && inUsage.count(option.shortName) != 0))
                << option.name << " is missing from " << usages;
            EXPECT_NE(std::string(option.summary), "") << option.name;
            names.insert(option.name);
            if (option.shortName != nullptr)
                names.insert(option.shortName);
        }
        // This is the reverse check: every name the regex found must belong to this command,
        // either long or short.
        for (const std::string& shown : inUsage)
            EXPECT_EQ(names.count(shown), 1u) << shown << " is not an option of " << command.name;
        for (const CommandOperand& operand : command.operands)
            EXPECT_NE(usages.find(operand.placeholder), std::string::npos) << operand.placeholder;
        // Lookup by name must return this very entry, which fails if an earlier entry has the same
        // name.
        EXPECT_EQ(FindCommand(CommandTable(), command.name), &command) << "one entry per name";
    }
}

TEST(CommandTable, TheReadmeShowsTheTableAndHelpListsEveryUsage)
{
    // The table made from CommandTable must appear word for word inside the README's "## Command
    // line" section.
    const std::string table = MarkdownCommandTable(CommandTable());
    const std::string readme = ReadFileBytes(SourceDir() + "/README.md");
    const std::size_t section = readme.find("## Command line");
    ASSERT_NE(section, std::string::npos);
    // The section runs to the next "## " heading. With no later heading, find gives npos and
    // substr clamps the length, taking the rest of the file.
    const std::string part = readme.substr(section, readme.find("\n## ", section + 1) - section);
    EXPECT_NE(part.find(table), std::string::npos) << "The README's command tables should read:\n" << table;

    const CommandRun help = Glyvant("--help");
    ASSERT_EQ(help.exitCode, 0);
    for (const Command& command : CommandTable()) {
        for (const char* usage : command.usages)
            EXPECT_NE(help.out.find("\n  " + std::string(usage).substr(8) + "\n"), std::string::npos) << usage;
        EXPECT_NE(help.out.find(std::string("\n      ") + command.summary + "\n"), std::string::npos) << command.name;
    }
}

TEST(CommandTable, EachCommandHasItsHelpAndItsOneLineUsageError)
{
    ScopedXdgEnvironment environment;
    for (const Command& command : CommandTable()) {
        const std::string name = command.name;
        SCOPED_TRACE(name);
        // "help NAME" must succeed and begin "Usage: glyvant NAME ". Its text is later compared
        // byte for byte with "NAME --help".
        const CommandRun help = Glyvant("help " + name);
        ASSERT_EQ(help.exitCode, 0) << help.err;
        EXPECT_EQ(help.out.rfind("Usage: glyvant " + name + " ", 0), 0u) << help.out;
        for (const CommandOption& option : command.options)
            EXPECT_NE(help.out.find(std::string("  ") + (option.shortName ? option.shortName : option.name)),
                      std::string::npos)
                << option.name;
        const CommandRun asked = Glyvant(name + " --help");
        EXPECT_EQ(asked.exitCode, 0);
        EXPECT_EQ(asked.out, help.out);

        // Bad usage: exit 2, nothing done, one line that names the command.
        std::vector<std::string> wrong = {name + " --no-such-option x y", name + " --json=1 x y"};
        // A bare verb is wrong only when its first operand is required.
        if (!command.operands.empty() && !command.operands.front().optional)
            wrong.push_back(name); // no operands
        for (const std::string& arguments : wrong) {
            SCOPED_TRACE(arguments);
            const CommandRun bad = Glyvant(arguments);
            EXPECT_EQ(bad.exitCode, 2);
            EXPECT_EQ(bad.out, "");
            ASSERT_EQ(Lines(bad.err).size(), 1u) << bad.err;
            // The one error line starts with the command's name and ends by quoting its usage.
            EXPECT_EQ(bad.err.rfind("glyvant " + name + ": ", 0), 0u) << bad.err;
            EXPECT_NE(bad.err.find("(usage: glyvant " + name + " "), std::string::npos) << bad.err;
        }
    }
    // An unknown name after help is a usage error (exit 2) that quotes the name.
    const CommandRun unknown = Glyvant("help frobnicate");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown command 'frobnicate'"), std::string::npos);
}

} // namespace
} // namespace glyvant::test

/*
 * Parses and documents the verbs of `glyvant VERB ...` from a table of Command entries.
 * RunCommandLine uses the first argument to choose overview help, the version, one command's help,
 * or a Command. CommandArguments then walks the remaining arguments once, separating options from
 * operands, and checks the operand count against the command's CommandOperand list. Options are
 * matched by long or short name; a value comes from "=" or the next argument, and a choice word
 * may take one more argument. Handlers read the result through Has, Value, Values, Extra and
 * LastOf, where the last occurrence of an option wins. The same table feeds the plain help and the
 * README's Markdown tables.
 */
#include "app/CommandLine.h"

#include "app/CommandOutput.h"
#include "app/PlainText.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace glyvant {

namespace {

// Column where option summaries start in CommandHelp; the two-space indent counts toward it.
constexpr std::size_t kOptionColumn = 24;

// A lone "-" has size 1, so it is an operand. Anything longer that starts with "-", a negative
// number such as "-5" included, is looked up as an option. This is why such operands must follow
// "--".
bool IsOptionLike(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-';
}

// "leave, fonts or folder"
std::string ChoiceList(const CommandOption& option)
{
    // For three choices, i=1 adds ", " and i=2 (i+1 == 3) adds " or ", giving "a, b or c". One
    // choice yields the bare word; no choices yields "".
    std::string text;
    for (std::size_t i = 0; i < option.choices.size(); ++i) {
        if (i > 0)
            text += i + 1 == option.choices.size() ? " or " : ", ";
        text += option.choices[i].word;
    }
    return text;
}

// "-r, --recursive", "--partial REGEX", "--mode leave|fonts|folder DIR"
std::string OptionLabel(const CommandOption& option, const char* separator)
{
    // The separator lets the plain help write "-r, --recursive" and the Markdown table close and
    // reopen code spans with "`, `". When an option has both choices and a value placeholder, only
    // the choices show: --size prints "small|large|xlarge", not SIZE.
    std::string label;
    if (option.shortName != nullptr)
        label = std::string(option.shortName) + separator;
    label += option.name;
    if (!option.choices.empty()) {
        label += ' ';
        for (std::size_t i = 0; i < option.choices.size(); ++i) {
            if (i > 0)
                label += '|';
            label += option.choices[i].word;
            if (option.choices[i].extra != nullptr)
                label += std::string(" ") + option.choices[i].extra;
        }
    } else if (option.value != nullptr) {
        label += std::string(" ") + option.value;
    }
    return label;
}

std::string UsageList(const Command& command, const char* separator)
{
    // The separator goes only between usages, never before the first.
    std::string text;
    for (const char* usage : command.usages) {
        if (!text.empty())
            text += separator;
        text += usage;
    }
    return text;
}

// A table cell: "|" would end it.
std::string MarkdownCell(std::string_view text)
{
    // Escapes each "|" with a backslash, so "a|b" becomes "a\|b" and stays in one table cell.
    std::string cell;
    for (const char c : text) {
        if (c == '|')
            cell += '\\';
        cell += c;
    }
    return cell;
}

} // namespace

// Operand counts are checked only when parsing neither stopped for --help nor set an error. Any
// option flagged withoutOperands forbids every operand. Otherwise every declared operand is
// required except a last optional one. Archive's two operands give required 2, so one operand
// reports wanted[1].noun: "no font file given". Extra operands beyond the declared count are an
// error unless the last operand repeats.
CommandArguments::CommandArguments(const Command& command, const std::vector<std::string>& arguments)
    : m_command(&command)
{
    Parse(arguments);
    if (m_help || !m_error.empty())
        return;

    const auto alone = std::find_if(m_given.begin(), m_given.end(),
                                    [](const Given& given) { return given.option->withoutOperands; });
    const std::vector<CommandOperand>& wanted = command.operands;
    if (alone != m_given.end()) {
        if (!m_operands.empty())
            m_error = std::string(alone->option->name) + " takes no " + (wanted.empty() ? "argument" : wanted.front().noun);
    } else if (const std::size_t required = wanted.size() - (!wanted.empty() && wanted.back().optional ? 1 : 0);
               m_operands.size() < required) {
        // The index is in range because m_operands.size() < required <= wanted.size().
        m_error = std::string("no ") + wanted[m_operands.size()].noun + " given";
    } else if (m_operands.size() > wanted.size() && (wanted.empty() || !wanted.back().repeats)) {
        // With no declared operands, the first surplus operand is quoted; otherwise the last
        // operand's noun is named.
        m_error = wanted.empty() ? "unexpected argument '" + m_operands[wanted.size()] + "'"
                                 : std::string("more than one ") + wanted.back().noun + " given";
    }
}

// A single left-to-right pass in which i also steps past each consumed value and extra. Parsing
// stops at the first error or at --help, so later arguments are never checked. A "--help" after
// "--" is kept as an operand.
void CommandArguments::Parse(const std::vector<std::string>& arguments)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !IsOptionLike(argument)) {
            m_operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help") {
            m_help = true;
            return;
        }
        // "--name=value" names the option before the "=".
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const auto option = std::find_if(m_command->options.begin(), m_command->options.end(),
                                         [&](const CommandOption& candidate) {
                                             return name == candidate.name
                                                 || (candidate.shortName != nullptr && name == candidate.shortName);
                                         });
        if (option == m_command->options.end()) {
            m_error = "unknown option " + argument;
            return;
        }
        // Given points into m_command->options, so the Command must outlive this object;
        // CommandTable keeps its table in a function-local static.
        Given given{&*option, {}, {}};
        const bool takesValue = option->value != nullptr || !option->choices.empty();
        if (!takesValue) {
            if (equals != std::string::npos) {
                m_error = std::string(option->name) + " takes no value";
                return;
            }
            m_given.push_back(std::move(given));
            continue;
        }
        if (equals != std::string::npos) {
            given.value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument becomes the value even when it starts with "-": "--radius -3"
            // gives "-3".
            given.value = arguments[++i];
        } else {
            m_error = std::string(option->name) + " needs "
                + (option->valueNoun != nullptr ? option->valueNoun : ChoiceList(*option).c_str());
            return;
        }
        if (!option->choices.empty()) {
            const auto choice = std::find_if(option->choices.begin(), option->choices.end(),
                                             [&](const OptionChoice& c) { return given.value == c.word; });
            if (choice == option->choices.end()) {
                m_error = "unknown " + std::string(option->name) + " value " + given.value + " (" + ChoiceList(*option) + ")";
                return;
            }
            // A choice with an extra always takes one more argument: "--mode folder DIR" consumes
            // three arguments in all.
            if (choice->extra != nullptr) {
                if (i + 1 >= arguments.size()) {
                    m_error = std::string(option->name) + " " + choice->word + " needs "
                        + (choice->extraNoun != nullptr ? choice->extraNoun : choice->extra);
                    return;
                }
                given.extra = arguments[++i];
            }
        }
        m_given.push_back(std::move(given));
    }
}

// Searches from the end, so a repeated option's last value wins. Matching is by long name only; a
// short "-r" was stored with its option and is found as "--recursive".
const CommandArguments::Given* CommandArguments::Last(std::string_view option) const
{
    for (auto it = m_given.rbegin(); it != m_given.rend(); ++it)
        if (option == it->option->name)
            return &*it;
    return nullptr;
}

bool CommandArguments::Has(std::string_view option) const
{
    return Last(option) != nullptr;
}

std::string CommandArguments::Value(std::string_view option) const
{
    const Given* given = Last(option);
    return given != nullptr ? given->value : std::string();
}

// Every occurrence, in command-line order, empty values included.
std::vector<std::string> CommandArguments::Values(std::string_view option) const
{
    std::vector<std::string> values;
    for (const Given& given : m_given)
        if (option == given.option->name)
            values.push_back(given.value);
    return values;
}

std::string CommandArguments::Extra(std::string_view option) const
{
    const Given* given = Last(option);
    return given != nullptr ? given->extra : std::string();
}

// Returns whichever of the listed options occurred last among the parsed ones. For "--keep
// --trash" and {"--keep", "--trash"} it gives "--trash"; it gives an empty view when none was
// given. The view refers to the caller's string, not to the table.
std::string_view CommandArguments::LastOf(std::initializer_list<std::string_view> options) const
{
    for (auto it = m_given.rbegin(); it != m_given.rend(); ++it)
        for (std::string_view option : options)
            if (option == it->option->name)
                return option;
    return {};
}

// The message goes through PlainText before printing, and all usage lines follow, joined by " | ".
int CommandArguments::UsageError(const std::string& message) const
{
    std::cerr << "glyvant " << m_command->name << ": " << PlainText(message) << " (usage: "
              << UsageList(*m_command, " | ") << ")\n";
    return 2;
}

// Linear search with an exact, case-sensitive name match.
const Command* FindCommand(const std::vector<Command>& table, std::string_view name)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const Command& c) { return name == c.name; });
    return found != table.end() ? &*found : nullptr;
}

// Each usage line is indented two spaces with its leading "glyvant " (8 characters) cut off. The
// summary follows on its own line, indented six.
std::string OverviewHelp(const std::vector<Command>& table)
{
    std::string text =
        "Usage: glyvant [COMMAND [ARGUMENTS]]\n"
        "\n"
        "Without a command, Glyvant opens its window.\n"
        "\n"
        "Commands:\n";
    for (const Command& command : table) {
        for (const char* usage : command.usages)
            text += std::string("  ") + (std::string_view(usage).starts_with("glyvant ") ? usage + 8 : usage) + "\n";
        text += std::string("      ") + command.summary + "\n";
    }
    text +=
        "\n"
        "  Commands that change files ask no questions: a file already where a copy,\n"
        "  move or archive would go is a failure unless --overwrite is given. Each\n"
        "  prints what it did font by font and exits non-zero, naming the font, when\n"
        "  one failed. Names and paths from files are printed with control characters\n"
        "  escaped. --json prints one JSON document; a path that is not UTF-8 also has\n"
        "  its bytes in Base64 in a field named after it plus \"Bytes\" (\"pathBytes\").\n"
        "\n"
        "Options:\n"
        "  --help      show this text; 'glyvant help COMMAND' shows a command's options\n"
        "  --version   show the version\n"
        "  --quit-after-show\n"
        "              open the window and quit as soon as it is shown (start-up timing)\n"
        "  trolk       open the window in diagnostic mode: its Log page, and the system\n"
        "              and the screen fonts at the end of the font information report\n";
    return text;
}

// The summary gets a capital first letter and a closing ".". description is dereferenced, so it
// must point to a string; "" adds nothing.
std::string CommandHelp(const Command& command)
{
    std::string summary = command.summary;
    if (!summary.empty())
        summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    std::string text = "Usage: " + UsageList(command, "\n       ") + "\n\n" + summary + ".\n";
    if (*command.description != '\0')
        text += std::string(command.description) + "\n";
    text += "\nOptions:\n";
    // Pads the label so the summary starts at kOptionColumn. "--help" (6) gets 16 spaces after its
    // 2-space indent, ending at column 24. A label of 22 characters or more moves the summary to
    // the next line, indented 24.
    const auto line = [&text](const std::string& label, const char* what) {
        text += "  " + label;
        if (label.size() + 2 < kOptionColumn)
            text += std::string(kOptionColumn - 2 - label.size(), ' ');
        else
            text += "\n" + std::string(kOptionColumn, ' ');
        text += std::string(what) + "\n";
    };
    for (const CommandOption& option : command.options)
        line(OptionLabel(option, ", "), option.summary);
    // --help and -- are not in the options table and are added here. The "--" line appears only
    // when the command has operands, and names the last operand's placeholder.
    line("--help", "show this text");
    if (!command.operands.empty()) {
        const std::string ends = std::string("ends the options: what follows is ") + command.operands.back().placeholder
            + " even when it starts with \"-\"";
        line("--", ends.c_str());
    }
    return text;
}

// Two Markdown tables: one row per command, then one row per option. In the first, the first usage
// opens the cell and each later one starts after "<br>". GLYVANT_VERSION_TEXT is joined to
// neighbouring literals, so it must expand to a string literal.
std::string MarkdownCommandTable(const std::vector<Command>& table)
{
    std::string text = "| command | does |\n|---|---|\n";
    for (const Command& command : table) {
        text += "| ";
        for (const char* usage : command.usages)
            text += (usage == command.usages.front() ? "`" : "<br>`") + MarkdownCell(usage) + "`";
        text += std::string(" | ") + MarkdownCell(command.summary) + " |\n";
    }
    text += "| `glyvant help [COMMAND]`, `glyvant COMMAND --help` | shows the commands, or one command's options |\n";
    text += "| `glyvant --version` | shows the version, \"" GLYVANT_VERSION_TEXT "\" |\n";
    text += "\n| command | option | does |\n|---|---|---|\n";
    for (const Command& command : table)
        for (const CommandOption& option : command.options)
            text += std::string("| `") + command.name + "` | `" + MarkdownCell(OptionLabel(option, "`, `")) + "` | "
                + MarkdownCell(option.summary) + " |\n";
    return text;
}

// Expects at least one argument, since front() is read. arguments[1] is read only when "help" has
// a second argument, because "help" alone is caught by the first test. arguments[2] is read only
// when the size is above 2. Usage errors return 2 at once, skipping FinishOutput.
int RunCommandLine(const std::vector<Command>& table, const std::vector<std::string>& arguments)
{
    const std::string& first = arguments.front();
    int exitCode = 0;
    std::string verb;
    if (first == "--help" || first == "-h" || (first == "help" && arguments.size() == 1)) {
        std::cout << OverviewHelp(table);
    } else if (first == "--version") {
        std::cout << GLYVANT_VERSION_TEXT << "\n";
    } else if (first == "help") {
        verb = "help";
        const Command* command = FindCommand(table, arguments[1]);
        if (command == nullptr || arguments.size() > 2) {
            std::cerr << "glyvant help: "
                      << (command == nullptr ? "unknown command '" + PlainText(arguments[1]) + "'"
                                             : "unexpected argument '" + PlainText(arguments[2]) + "'")
                      << "\nTry 'glyvant --help'.\n";
            return 2;
        }
        std::cout << CommandHelp(*command);
    } else if (const Command* command = FindCommand(table, first); command == nullptr) {
        std::cerr << "glyvant: unknown command '" << PlainText(first) << "'\nTry 'glyvant --help'.\n";
        return 2;
    } else {
        verb = command->name;
        // The verb itself is dropped; the command parses only what follows it.
        const CommandArguments parsed(*command, {arguments.begin() + 1, arguments.end()});
        if (parsed.helpWanted())
            std::cout << CommandHelp(*command);
        else if (!parsed.error().empty())
            return parsed.UsageError(parsed.error());
        else
            exitCode = command->handler(parsed);
    }
    // verb stays "" for the overview help and --version, so a failed write there reads "glyvant:
    // cannot write the output: ...".
    return FinishOutput(verb, exitCode);
}

} // namespace glyvant

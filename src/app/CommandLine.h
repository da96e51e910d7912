#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

// One word an option's value may be, and the value that follows it when it
// needs one ("--mode folder DIR": the word "folder" takes "DIR").
struct OptionChoice {
    const char* word;
    const char* extra = nullptr;     // placeholder of the value after the word, or nullptr
    const char* extraNoun = nullptr; // what that value is, for errors ("a folder")
};

// One option of a command. A switch has no value; an option with a value
// takes the next argument or "--name=value".
struct CommandOption {
    const char* name;                  // "--recursive"
    const char* shortName = nullptr;   // "-r", or nullptr
    const char* value = nullptr;       // placeholder of its value ("REGEX"), nullptr for a switch
    const char* valueNoun = nullptr;   // what the value is, for errors ("a regular expression")
    std::vector<OptionChoice> choices; // the words the value may be; empty: any text
    const char* summary = "";          // one line for the help
    // Given, the command takes no operands ("rename --undo JOURNAL").
    bool withoutOperands = false;
};

// An argument that is not an option. Every operand is required unless it
// is optional, which only the last one may be; the last one may repeat
// ("FILE...").
struct CommandOperand {
    const char* placeholder; // "FILE"
    const char* noun;        // "font file", for errors ("no font file given")
    bool repeats = false;
    bool optional = false;
};

class CommandArguments;

// One verb of `glyvant VERB ...`: what --help and the README show of it, what
// it takes, and the handler that does the work with the parsed arguments.
struct Command {
    const char* name;
    std::vector<const char*> usages; // "glyvant scan DIR [-r] [--json] [--no-cache]"
    const char* summary;             // one line: what it does
    const char* description;         // more, for `glyvant help VERB`; may be ""
    std::vector<CommandOption> options;
    std::vector<CommandOperand> operands;
    // Returns the exit code: 0 done, 1 failed, 2 bad usage.
    int (*handler)(const CommandArguments& arguments);
};

// The arguments of one command, parsed against its entry.
class CommandArguments {
public:
    // Parses arguments for command; on bad usage error() says why.
    CommandArguments(const Command& command, const std::vector<std::string>& arguments);

    const Command& command() const { return *m_command; }
    const std::vector<std::string>& operands() const { return m_operands; }
    // Why the arguments do not fit the command, or "".
    const std::string& error() const { return m_error; }
    // --help was given.
    bool helpWanted() const { return m_help; }

    // Whether the option (by its long name) was given.
    bool Has(std::string_view option) const;
    // The value it was last given with, or "".
    std::string Value(std::string_view option) const;
    // Every value it was given, in order, for an option that may repeat.
    std::vector<std::string> Values(std::string_view option) const;
    // The value after its choice word ("DIR" of "--mode folder DIR"), or "".
    std::string Extra(std::string_view option) const;
    // Of options, the one given last, or "" when none was.
    std::string_view LastOf(std::initializer_list<std::string_view> options) const;
    bool json() const { return Has("--json"); }

    // Prints "glyvant VERB: message (usage: ...)" on standard error as one
    // line and returns 2, the exit code of bad usage. For checks that only
    // the handler can make.
    int UsageError(const std::string& message) const;

private:
    struct Given {
        const CommandOption* option;
        std::string value;
        std::string extra;
    };
    const Given* Last(std::string_view option) const;
    void Parse(const std::vector<std::string>& arguments);

    const Command* m_command;
    std::vector<Given> m_given;
    std::vector<std::string> m_operands;
    std::string m_error;
    bool m_help = false;
};

// The command of that name in table, or nullptr.
const Command* FindCommand(const std::vector<Command>& table, std::string_view name);

// `glyvant --help`: every command's usage lines and summary.
std::string OverviewHelp(const std::vector<Command>& table);
// `glyvant help VERB`: its usage lines, description and options.
std::string CommandHelp(const Command& command);
// The README's tables of commands and options, in Markdown.
std::string MarkdownCommandTable(const std::vector<Command>& table);

// Runs `glyvant ARGUMENTS` for a command line that names a command (or
// --help, --version, help): parses, prints the help or the one-line usage
// error (exit 2), or calls the handler. Standard output is finished here: a
// failed write is exit 1.
int RunCommandLine(const std::vector<Command>& table, const std::vector<std::string>& arguments);

} // namespace glyvant

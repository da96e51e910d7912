#pragma once

// Runs the `glyvant` command as a user would, for the command-line tests.
#include "support/TestEnvironment.h"

#include <string>
#include <vector>

namespace glyvant::test {

struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

// `glyvant ARGUMENTS` (already quoted for the shell), in folder when one is
// given, with environment assignments ("NAME=value ", quoted) before it;
// standard output and standard error are kept apart. With a limit, a run
// that has not ended after that many seconds is killed (exit 137), so that a
// command that would wait forever fails instead of hanging the tests.
inline CommandRun Glyvant(const std::string& arguments, const std::string& folder = {}, int limitSeconds = 0,
                          const std::string& environment = {})
{
    TempDir errors;
    CommandRun run;
    const std::string cd = folder.empty() ? std::string() : "cd " + ShellQuote(folder) + " && ";
    const std::string limit = limitSeconds > 0 ? "timeout -s KILL " + std::to_string(limitSeconds) + " " : "";
    run.exitCode = RunCommand(cd + environment + limit + ShellQuote(GLYVANT_BINARY) + " " + arguments + " 2>"
                                  + ShellQuote(errors.file("err")),
                              &run.out);
    run.err = ReadFileBytes(errors.file("err"));
    return run;
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace glyvant::test

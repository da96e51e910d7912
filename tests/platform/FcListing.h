#pragma once

// What another program's fontconfig lists: every check asks a separate
// fc-list process, run with the same temporary XDG folders.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace glyvant::test {

inline std::string Canonical(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

// Files another program's fontconfig lists, symbolic links resolved: a copy
// of a system font is told from the system's own by its file.
inline std::multiset<std::string> ListedFiles()
{
    std::string output;
    EXPECT_EQ(RunCommand("fc-list --format '%{file}\\n'", &output), 0);
    std::multiset<std::string> files;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            files.insert(Canonical(line));
    return files;
}

inline std::size_t TimesListed(const std::string& file)
{
    return ListedFiles().count(Canonical(file));
}

} // namespace glyvant::test

/*
 * Decides a command's final exit code by checking, through both iostreams and stdio, that
 * everything written to standard output actually went out.
 */
#include "app/CommandOutput.h"

#include "platform/PathNames.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace glyvant {

int FinishOutput(const std::string& command, int exitCode)
{
    // std::cout writes through stdio's stdout: both are asked.
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    // errno is read right after fflush, before the error message's own writes could change it.
    // When nothing set errno, EIO is named instead.
    const int error = errno;
    if (flushed && std::cout.good() && std::ferror(stdout) == 0)
        return exitCode;
    std::cerr << "glyvant" << (command.empty() ? "" : " " + command) << ": cannot write the output: "
              << ErrnoText(error != 0 ? error : EIO) << "\n";
    return 1;
}

} // namespace glyvant

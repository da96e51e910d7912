#pragma once

#include <string>

namespace glyvant {

// The exit code of a command whose output is complete: standard output is
// flushed, and a write that failed at any point (a full disk, a closed pipe
// reader, /dev/full) turns the command into a failure with a one-line error,
// exit 1, whatever it would have returned.
int FinishOutput(const std::string& command, int exitCode);

} // namespace glyvant

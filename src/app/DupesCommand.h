#pragma once

#include <string>
#include <vector>

namespace glyvant {

// `glyvant dupes DIR... [--contents] [--names] [--partial REGEX] [--dates]
// [--case] [--ignore-empty] [-r] [--json]`: the duplicate font search of the
// Tools window, headless. Same contents is the criterion when none is given.
// Prints the rows as the window lists them, then the final status line.
// Returns the process exit code.
int RunDupesCommand(const std::vector<std::string>& arguments);

} // namespace glyvant

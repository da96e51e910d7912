#pragma once

#include <string>
#include <vector>

namespace glyvant {

// `glyvant scan DIR [-r] [--json] [--no-cache]`: the browse view of a folder,
// sorted by name, with the counts of fonts and files; the font information
// cache is used and filled unless --no-cache. Returns the process exit code.
int RunScanCommand(const std::vector<std::string>& arguments);

} // namespace glyvant

#pragma once

#include <string>
#include <vector>

namespace glyvant {

// `glyvant list [--json]`: the installed-font list as the "Installed /
// Loaded" view shows it, one row per font. Returns the process exit code.
int RunListCommand(const std::vector<std::string>& arguments);

} // namespace glyvant

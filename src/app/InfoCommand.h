#pragma once

#include <string>
#include <vector>

namespace glyvant {

// `glyvant info FILE... [--quick] [--json]`: prints what the font file reader
// finds in each file. Returns the process exit code.
int RunInfoCommand(const std::vector<std::string>& arguments);

} // namespace glyvant

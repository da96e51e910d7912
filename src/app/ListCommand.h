#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant list`: the installed-font list as the "Installed /
// Loaded" view shows it, one row per font. Returns the process exit code.
int RunListCommand(const CommandArguments& arguments);

} // namespace glyvant

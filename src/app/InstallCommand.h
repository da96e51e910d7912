#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant install` (options in CommandTable): installs each font file for good, as the window's "Install" does (default
// mode "fonts": a copy in the fonts folder). An existing file of the same
// name where the copy would go is a failure unless --overwrite. Prints what
// it did, font by font; exits 1 when any font failed, 2 on bad usage.
int RunInstallCommand(const CommandArguments& arguments);

} // namespace glyvant

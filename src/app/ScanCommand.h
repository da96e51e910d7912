#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant scan` (options in CommandTable): the browse view of a folder,
// sorted by name, with the counts of fonts and files; the font information
// cache is used and filled unless --no-cache. Returns the process exit code.
int RunScanCommand(const CommandArguments& arguments);

} // namespace glyvant

#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant collection ACTION ...` (options in CommandTable): list, show,
// create, add, remove, rename, delete, load and unload of the collections
// the window keeps. Returns the process exit code.
int RunCollectionCommand(const CommandArguments& arguments);

} // namespace glyvant

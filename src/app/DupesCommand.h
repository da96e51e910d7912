#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant dupes` (options in CommandTable): the duplicate font search of the
// Tools window, headless. Same contents is the criterion when none is given.
// Prints the rows as the window lists them, then the final status line.
// Returns the process exit code.
int RunDupesCommand(const CommandArguments& arguments);

} // namespace glyvant

#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant chars` (options in CommandTable): the cells of a Unicode block or
// of a code page as the character maps show them for each font, or the BMP
// characters each font has. Returns the process exit code.
int RunCharsCommand(const CommandArguments& arguments);

} // namespace glyvant

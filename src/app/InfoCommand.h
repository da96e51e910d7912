#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant info` (options in CommandTable): prints what the font file reader
// finds in each file. Returns the process exit code.
int RunInfoCommand(const CommandArguments& arguments);

} // namespace glyvant

#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant setup FILE.gcf [--json] [--write OUT.gcf [--overwrite]]`: the
// fifteen values of a studio setup file as read, and that look written out
// in the program's own form. Returns the exit code: 1 when the file cannot
// be read or OUT cannot be written.
int RunSetupCommand(const CommandArguments& arguments);

} // namespace glyvant

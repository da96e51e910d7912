#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant load FILE...` and `glyvant unload FILE...`: adds font files to
// the font table of this login session (until logout, without installing
// them), or takes them out again. Prints each file; exits 1 when any file
// failed.
int RunLoadCommand(const CommandArguments& arguments);
int RunUnloadCommand(const CommandArguments& arguments);

} // namespace glyvant

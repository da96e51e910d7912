#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant charsearch` (options in CommandTable): one character search per
// text. Returns the process exit code.
int RunCharSearchCommand(const CommandArguments& arguments);

} // namespace glyvant

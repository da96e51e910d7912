#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant blur` and `glyvant render` (options in CommandTable). Return the
// process exit code.
int RunBlurCommand(const CommandArguments& arguments);
int RunRenderCommand(const CommandArguments& arguments);

} // namespace glyvant

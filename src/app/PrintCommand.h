#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant print` and `glyvant fontbook` (options in CommandTable); they
// draw with Qt Gui and run inside the window's module. Return the process
// exit code.
int RunPrintCommand(const CommandArguments& arguments);
int RunFontBookCommand(const CommandArguments& arguments);

} // namespace glyvant

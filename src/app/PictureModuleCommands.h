#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant blur` and `glyvant render` as the command table runs them: the
// picture code draws with Qt Gui, which lives in the window's module, so
// these load it and run the verbs there (PictureCommands). Return the
// process exit code.
int RunBlurInModule(const CommandArguments& arguments);
int RunRenderInModule(const CommandArguments& arguments);
// `glyvant print` and `glyvant fontbook`, the same way (PrintCommand).
int RunPrintInModule(const CommandArguments& arguments);
int RunFontBookInModule(const CommandArguments& arguments);

} // namespace glyvant

/*
 * Forwards the blur, render, print and fontbook verbs to the window module. It looks up one entry
 * symbol there and calls it with the verb name and the parsed arguments. When the lookup fails it
 * names the first candidate module and the problem, and returns 1.
 */
#include "app/PictureModuleCommands.h"

#include "app/GuiModule.h"

#include <iostream>
#include <string>

namespace glyvant {

namespace {

int RunInModule(const char* verb, const CommandArguments& arguments)
{
    std::string problem;
    using Entry = int (*)(const char*, const CommandArguments*);
    // Symbol fills problem when it fails; the pointer is cast to int(const char*, const
    // CommandArguments*), which the exported function must match.
    if (auto entry = reinterpret_cast<Entry>(GuiModule::Symbol("GlyvantPictureCommand", problem)))
        return entry(verb, &arguments);
    std::cerr << "glyvant " << verb << ": cannot load the picture code: " << GuiModule::FirstCandidate() << ": "
              << problem << "\n";
    return 1;
}

} // namespace

int RunBlurInModule(const CommandArguments& arguments)
{
    return RunInModule("blur", arguments);
}

int RunRenderInModule(const CommandArguments& arguments)
{
    return RunInModule("render", arguments);
}

int RunPrintInModule(const CommandArguments& arguments)
{
    return RunInModule("print", arguments);
}

int RunFontBookInModule(const CommandArguments& arguments)
{
    return RunInModule("fontbook", arguments);
}

} // namespace glyvant

#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/GuiModule.h"
#include "platform/SanitizerOptions.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

int RunWindow(int argc, char** argv)
{
    std::string problem;
    using Entry = int (*)(int, char**);
    if (auto entry = reinterpret_cast<Entry>(glyvant::GuiModule::Symbol("GlyvantGuiMain", problem)))
        return entry(argc, argv);
    std::cerr << "glyvant: cannot open the window: " << glyvant::GuiModule::FirstCandidate() << ": " << problem << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool quitAfterShow = arguments.size() == 1 && arguments.front() == "--quit-after-show";
    // "trolk" opens the window in its diagnostic mode.
    const bool diagnostic = !arguments.empty() && arguments.front() == "trolk";
    if (!arguments.empty() && !quitAfterShow && !diagnostic)
        return glyvant::RunCommandLine(glyvant::CommandTable(), arguments);
    return RunWindow(argc, argv);
}

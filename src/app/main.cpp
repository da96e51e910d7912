/*
 * Chooses between the command line and the window. Any arguments other than the two window
 * triggers go to the command table; otherwise a module is loaded at run time and its entry point
 * receives the original argc and argv.
 */
#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "platform/SanitizerOptions.h"

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// The window lives in a module beside the program (build tree) or in
// lib/glyvant (installed), loaded only when the window is wanted.
int RunWindow(int argc, char** argv)
{
    // readlink does not add a terminating NUL and returns -1 on failure, so the buffer is cut to
    // the returned length, or to nothing on failure.
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    // Keeps the trailing slash, so "/usr/bin/glyvant" gives "/usr/bin/". With an empty path, rfind
    // gives npos, npos + 1 wraps to 0, and both candidates become paths relative to the current
    // folder.
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    const std::string candidates[] = {folder + "glyvant-gui.so", folder + "../lib/glyvant/glyvant-gui.so"};
    std::string problem = "not found";
    for (const std::string& module : candidates) {
        // A missing file leaves problem as "not found". Only a file that exists but cannot be
        // loaded, or has no entry point, replaces that text.
        if (access(module.c_str(), R_OK) != 0)
            continue;
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            problem = dlerror();
            continue;
        }
        using Entry = int (*)(int, char**);
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "GlyvantGuiMain"));
        if (entry != nullptr)
            return entry(argc, argv);
        problem = "it has no window entry point";
    }
    std::cerr << "glyvant: cannot open the window: " << candidates[0] << ": " << problem << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The flag counts only when it is the sole argument; together with anything else it goes to
    // the command line.
    const bool quitAfterShow = arguments.size() == 1 && arguments.front() == "--quit-after-show";
    // "trolk" opens the window in its diagnostic mode.
    const bool diagnostic = !arguments.empty() && arguments.front() == "trolk";
    if (!arguments.empty() && !quitAfterShow && !diagnostic)
        return glyvant::RunCommandLine(glyvant::CommandTable(), arguments);
    return RunWindow(argc, argv);
}

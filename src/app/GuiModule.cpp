/*
 * Finds the GUI module beside the running program or in ../lib/glyvant and returns a named entry
 * point from the first readable copy that has it; FirstCandidate only names the first path tried,
 * for messages.
 */
#include "app/GuiModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

namespace glyvant {

namespace {

std::vector<std::string> Candidates()
{
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    // On a failed readlink (-1) self is empty, rfind gives npos, npos + 1 wraps to 0, and both
    // candidates become plain relative names.
    self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    return {folder + "glyvant-gui.so", folder + "../lib/glyvant/glyvant-gui.so"};
}

} // namespace

std::string GuiModule::FirstCandidate()
{
    return Candidates().front();
}

void* GuiModule::Symbol(const char* name, std::string& problem)
{
    // "not found" survives only when no candidate is readable; otherwise problem holds the last
    // failure seen.
    problem = "not found";
    for (const std::string& module : Candidates()) {
        if (access(module.c_str(), R_OK) != 0)
            continue;
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            problem = dlerror();
            continue;
        }
        if (void* symbol = dlsym(handle, name))
            return symbol;
        problem = std::string("it has no entry point ") + name;
    }
    return nullptr;
}

} // namespace glyvant

#pragma once

#include <string>

namespace glyvant {

// The module that holds the window and everything that draws (Qt Gui and
// Widgets). It sits beside the program (build tree) or in lib/glyvant
// (installed), and is loaded only when one of its entry points is wanted,
// so the other commands start without the GUI libraries.
class GuiModule {
public:
    // The entry point called name, or null with problem set to why not.
    static void* Symbol(const char* name, std::string& problem);
    // Where the module is looked for first, for messages.
    static std::string FirstCandidate();
};

} // namespace glyvant

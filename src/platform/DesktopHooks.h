#pragma once

#include <functional>
#include <string>

namespace glyvant {

// What only a graphical session offers: this program's own font drawing,
// the desktop's URL handler and the file manager. The window supplies them;
// the headless command line runs without, so it never loads the GUI
// libraries. Any hook may be empty.
struct DesktopHooks {
    // Makes a font file drawable by this program at once; an id, or -1.
    std::function<int(const std::string& path)> addApplicationFont;
    std::function<void(int id)> removeApplicationFont;
    // Opens a URL or local folder with the desktop's handler.
    std::function<bool(const std::string& url)> openUrl;
    // Shows the file manager's properties window for a file.
    std::function<bool(const std::string& path)> showProperties;
};

} // namespace glyvant

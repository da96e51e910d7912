#include "app/LoadCommand.h"

#include "app/OperationCommandSupport.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"

#include <iostream>

namespace glyvant {

int RunLoadCommand(const std::vector<std::string>& arguments, bool load)
{
    const char* command = load ? "load" : "unload";
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            std::cerr << "glyvant " << command << ": unknown option " << argument << " (usage: glyvant " << command
                      << " FILE...)\n";
            return 2;
        } else {
            files.push_back(argument);
        }
    }
    if (files.empty()) {
        std::cerr << "glyvant " << command << ": no font file given (usage: glyvant " << command << " FILE...)\n";
        return 2;
    }

    LinuxPlatform platform;
    std::vector<std::string> normal;
    for (const std::string& argument : files)
        normal.push_back(NormalPath(argument));
    // Loads go in as one batch: one scan of the session fonts folder.
    std::vector<Status> results;
    if (load) {
        results = platform.LoadFonts(normal);
    } else {
        for (const std::string& file : normal)
            results.push_back(platform.UnloadFont(file));
    }
    int failures = 0;
    int done = 0;
    for (std::size_t i = 0; i < normal.size(); ++i) {
        if (results[i]) {
            std::cout << (load ? "loaded " : "unloaded ") << normal[i] << (load ? " (until you log out)\n" : "\n");
            ++done;
        } else {
            std::cerr << "glyvant " << command << ": cannot " << command << " " << normal[i] << ": "
                      << results[i].message() << "\n";
            ++failures;
        }
    }
    if (done > 0)
        platform.BroadcastFontChange();
    return failures > 0 ? 1 : 0;
}

} // namespace glyvant

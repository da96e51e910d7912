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
    int failures = 0;
    int done = 0;
    for (const std::string& argument : files) {
        const std::string file = NormalPath(argument);
        if (load && !IsRegularFile(file)) {
            std::cerr << "glyvant load: cannot load " << file << ": no such file\n";
            ++failures;
        } else if (load ? platform.LoadFont(file) : platform.UnloadFont(file)) {
            std::cout << (load ? "loaded " : "unloaded ") << file
                      << (load ? " (until you log out)\n" : "\n");
            ++done;
        } else {
            std::cerr << "glyvant " << command << ": cannot " << command << " " << file
                      << (load ? ": not a font file fontconfig can use\n" : ": it is not loaded\n");
            ++failures;
        }
    }
    if (done > 0)
        platform.BroadcastFontChange();
    return failures > 0 ? 1 : 0;
}

} // namespace glyvant

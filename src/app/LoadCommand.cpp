#include "app/LoadCommand.h"

#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"

#include <filesystem>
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
            std::cerr << "glyvant " << command << ": unknown option " << PlainText(argument) << " (usage: glyvant " << command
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
    std::vector<std::string> normal;
    for (const std::string& argument : files) {
        const std::string file = NormalPath(argument);
        // Unload takes the name of a file that may be gone since it was
        // loaded, but never anything that is there and not a regular file.
        const std::string problem = RegularFileProblem(file);
        std::error_code ec;
        if (!problem.empty() && (load || std::filesystem::exists(file, ec))) {
            std::cerr << "glyvant " << command << ": cannot " << command << " " << PlainText(file) << ": " << problem
                      << "\n";
            ++failures;
        } else {
            normal.push_back(file);
        }
    }
    // Loads go in as one batch: one scan of the session fonts folder.
    std::vector<Status> results;
    if (load) {
        results = platform.LoadFonts(normal);
    } else {
        for (const std::string& file : normal)
            results.push_back(platform.UnloadFont(file));
    }
    for (std::size_t i = 0; i < normal.size(); ++i) {
        if (results[i]) {
            std::cout << (load ? "loaded " : "unloaded ") << PlainText(normal[i])
                      << (load ? " (until you log out)\n" : "\n");
            ++done;
        } else {
            std::cerr << "glyvant " << command << ": cannot " << command << " " << PlainText(normal[i]) << ": "
                      << PlainText(results[i].message()) << "\n";
            ++failures;
        }
    }
    if (done > 0)
        platform.BroadcastFontChange();
    return failures > 0 ? 1 : 0;
}

} // namespace glyvant

#include "app/InstallCommand.h"

#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "operations/FontInstaller.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"

#include <iostream>

namespace glyvant {

namespace {

constexpr const char* kUsage = "usage: glyvant install FILE... [--mode leave|fonts|folder DIR] [--overwrite]";

struct InstallUsage {
    std::vector<std::string> files;
    InstallMode mode = InstallMode::FontsFolder;
    std::string folder;
    bool overwrite = false;
    std::string error;
};

InstallUsage ParseArguments(const std::vector<std::string>& arguments)
{
    InstallUsage usage;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string mode;
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--overwrite") {
            usage.overwrite = true;
        } else if (!optionsEnded && (argument == "--mode" || TakeOption(argument, "--mode", mode))) {
            if (argument == "--mode") {
                if (i + 1 >= arguments.size())
                    return usage.error = "--mode needs leave, fonts or folder", usage;
                mode = arguments[++i];
            }
            if (mode == "leave") {
                usage.mode = InstallMode::Leave;
            } else if (mode == "fonts") {
                usage.mode = InstallMode::FontsFolder;
            } else if (mode == "folder") {
                if (i + 1 >= arguments.size())
                    return usage.error = "--mode folder needs a folder", usage;
                usage.mode = InstallMode::InstallFolder;
                usage.folder = arguments[++i];
            } else {
                return usage.error = "unknown mode " + mode + " (leave, fonts or folder)", usage;
            }
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return usage.error = "unknown option " + argument, usage;
        } else {
            usage.files.push_back(argument);
        }
    }
    if (usage.files.empty())
        usage.error = "no font file given";
    else if (usage.mode == InstallMode::InstallFolder && !IsFolder(usage.folder))
        usage.error = "cannot use the folder " + usage.folder + ": " + FolderProblem(usage.folder);
    return usage;
}

} // namespace

int RunInstallCommand(const std::vector<std::string>& arguments)
{
    const InstallUsage usage = ParseArguments(arguments);
    if (!usage.error.empty()) {
        std::cerr << "glyvant install: " << PlainText(usage.error) << " (" << kUsage << ")\n";
        return 2;
    }
    LinuxPlatform platform;
    FontInstaller installer(platform);
    const std::string folder = usage.folder.empty() ? std::string() : NormalPath(usage.folder);
    int failures = 0;
    int installed = 0;
    for (const std::string& argument : usage.files) {
        const std::string file = NormalPath(argument);
        const auto fail = [&](const std::string& name, const std::string& reason) {
            std::cerr << "glyvant install: cannot install "
                      << PlainText(name.empty() ? file : name + " (" + file + ")") << ": " << PlainText(reason) << "\n";
            ++failures;
        };
        if (const std::string problem = RegularFileProblem(file); !problem.empty()) {
            fail("", problem);
            continue;
        }
        const std::unique_ptr<TGvFont> record = ReadFontRecord(file);
        if (!record) {
            fail("", "not a font file Glyvant can read (a Type 1 font needs its .pfm file)");
            continue;
        }
        const FontInstaller::Placed placed = installer.Install(*record, usage.mode, folder, usage.overwrite);
        if (!placed.registered) {
            fail(record->FontName, "cannot register it: " + placed.registered.message());
            continue;
        }
        if (!placed.status) {
            fail(record->FontName, placed.status.message() + OverwriteHint(placed.status.message(), usage.overwrite));
            continue;
        }
        if (!placed.loaded) {
            fail(record->FontName, "it is in place but cannot be loaded: " + placed.loaded.message());
            continue;
        }
        ++installed;
        std::cout << "installed " << PlainText(record->FontName) << ": " << PlainText(placed.target);
        if (!placed.metricsTarget.empty())
            std::cout << " and " << PlainText(placed.metricsTarget);
        if (!placed.valueName.empty())
            std::cout << " (registered as \"" << PlainText(placed.valueName) << "\")";
        std::cout << "\n";
    }
    if (installed > 0)
        platform.BroadcastFontChange();
    return failures > 0 ? 1 : 0;
}

} // namespace glyvant

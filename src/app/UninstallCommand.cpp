#include "app/UninstallCommand.h"

#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "catalogue/FolderScanner.h"
#include "catalogue/FontNameList.h"
#include "operations/FontInstaller.h"
#include "platform/FontsRegistry.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"
#include "platform/SettingsStore.h"
#include "platform/XdgPaths.h"
#include "state/ProgramSettings.h"

#include <iostream>
#include <optional>

namespace glyvant {

namespace {

constexpr const char* kUsage = "usage: glyvant uninstall NAME... [--keep|--trash|--move DIR] [--overwrite]";

struct UninstallUsage {
    std::vector<std::string> names;
    UninstallAction action = UninstallAction::Keep;
    std::string folder;
    bool overwrite = false;
    std::string error;
};

UninstallUsage ParseArguments(const std::vector<std::string>& arguments)
{
    UninstallUsage usage;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--keep") {
            usage.action = UninstallAction::Keep;
        } else if (!optionsEnded && argument == "--trash") {
            usage.action = UninstallAction::Trash;
        } else if (!optionsEnded && (argument == "--move" || TakeOption(argument, "--move", usage.folder))) {
            if (argument == "--move") {
                if (i + 1 >= arguments.size())
                    return usage.error = "--move needs a folder", usage;
                usage.folder = arguments[++i];
            }
            usage.action = UninstallAction::Move;
        } else if (!optionsEnded && argument == "--overwrite") {
            usage.overwrite = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return usage.error = "unknown option " + argument, usage;
        } else {
            usage.names.push_back(argument);
        }
    }
    if (usage.names.empty())
        usage.error = "no font name given";
    else if (usage.action == UninstallAction::Move && !IsFolder(usage.folder))
        usage.error = "cannot use the folder " + usage.folder + ": " + FolderProblem(usage.folder);
    return usage;
}

// An installed font as the command finds it.
struct Found {
    std::string valueName; // empty: no registry value
    std::string file;
    std::unique_ptr<TGvFont> record; // null when the file is gone
};

// A font file in the fonts folder whose full name is name.
std::string FindInFontsFolder(const std::string& fontsFolder, const std::string& name)
{
    const std::string wanted = FoldName(name);
    const std::string links = xdg::FontsLinkFolder();
    std::string match;
    FolderScanner(BrowseFileMasks()).Scan(fontsFolder, true, [&](const std::string& folder, const std::string& file) {
        if (IsInsideFolder(folder + "/" + file, links))
            return true;
        const auto record = ReadFontRecord(folder + "/" + file);
        if (record && FoldName(record->FontName) == wanted)
            match = folder + "/" + file;
        return match.empty();
    });
    return match;
}

std::optional<Found> Find(LinuxPlatform& platform, FontInstaller& installer, const std::string& name)
{
    Found found;
    if (const auto data = platform.FontsKeyValue(name))
        found.valueName = name;
    else if (const auto value = installer.FindFontValue(name))
        found.valueName = *value;
    if (!found.valueName.empty()) {
        const std::string data = platform.FontsKeyValue(found.valueName).value_or(std::string());
        found.file = FontsRegistry::FileOf(data, platform.FontsFolder());
    } else {
        found.file = FindInFontsFolder(platform.FontsFolder(), name);
        if (found.file.empty())
            return std::nullopt;
    }
    if (IsRegularFile(found.file))
        found.record = ReadFontRecord(found.file);
    return found;
}

} // namespace

int RunUninstallCommand(const std::vector<std::string>& arguments)
{
    const UninstallUsage usage = ParseArguments(arguments);
    if (!usage.error.empty()) {
        std::cerr << "glyvant uninstall: " << PlainText(usage.error) << " (" << kUsage << ")\n";
        return 2;
    }
    LinuxPlatform platform;
    FontInstaller installer(platform);
    std::string uninstallFolder = usage.folder.empty() ? std::string() : NormalPath(usage.folder);
    int failures = 0;
    int processed = 0;
    for (const std::string& name : usage.names) {
        std::optional<Found> found = Find(platform, installer, name);
        if (!found) {
            std::cerr << "glyvant uninstall: cannot uninstall " << PlainText(name)
                      << ": no font of that name is installed in " << PlainText(platform.FontsFolder())
                      << " or registered in " << PlainText(platform.FontsKey()) << "\n";
            ++failures;
            continue;
        }
        const bool type1 = found->record && found->record->FontType == FontTypeType1;
        const UninstallAction action = type1 ? UninstallAction::Move : usage.action;
        if (action == UninstallAction::Move && uninstallFolder.empty()) {
            ProgramSettings settings;
            SettingsStore store;
            settings.Read(store);
            uninstallFolder = settings.UninstallFolder;
        }
        const std::string metrics = found->record ? found->record->MetricsPath : std::string();

        if (!found->valueName.empty())
            platform.DeleteFontsKeyValue(found->valueName);
        if (!found->file.empty())
            platform.UninstallFont(found->file);
        ++processed;
        const Status disposed = installer.DisposeFiles(found->file, metrics, action, uninstallFolder,
                                                       [&](const std::string&) { return usage.overwrite; });
        if (!disposed) {
            std::cerr << "glyvant uninstall: " << PlainText(name) << " is uninstalled, but its file stays: "
                      << PlainText(disposed.message()) << OverwriteHint(disposed.message(), usage.overwrite) << "\n";
            ++failures;
            continue;
        }
        std::cout << "uninstalled " << PlainText(name) << ": " << PlainText(found->file);
        if (!metrics.empty())
            std::cout << " and " << PlainText(metrics);
        if (action == UninstallAction::Trash)
            std::cout << " (moved to the Trash)";
        else if (action == UninstallAction::Move)
            std::cout << " (moved into " << PlainText(uninstallFolder) << ")";
        else
            std::cout << " (the file stays)";
        std::cout << "\n";
    }
    if (processed > 0)
        platform.BroadcastFontChange();
    return failures > 0 ? 1 : 0;
}

} // namespace glyvant

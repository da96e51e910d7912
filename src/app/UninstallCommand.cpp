/*
 * Uninstalls the fonts named on the command line. For each name it finds the fonts registry value
 * or, failing that, a matching file in the fonts folder. It then deletes the value, uninstalls the
 * file, and disposes of the file by keeping it, moving it to the Trash, or moving it into a
 * folder. Each font's JSON object is built as it goes, and the whole document is printed at the
 * end; in plain mode each success gets a line. A single font change broadcast follows if any font
 * was uninstalled.
 */
#include "app/UninstallCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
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

// An installed font as the command finds it.
struct Found {
    std::string valueName; // empty: no registry value
    std::string file;
    std::unique_ptr<TGvFont> record; // null when the file is gone
};

// A font file in the fonts folder whose full name is name.
std::string FindInFontsFolder(const std::string& fontsFolder, const std::string& name)
{
    // The wanted name and each file's font name both pass through FoldName before they are
    // compared.
    const std::string wanted = FoldName(name);
    const std::string links = xdg::FontsLinkFolder();
    std::string match;
    FolderScanner(BrowseFileMasks()).Scan(fontsFolder, true, [&](const std::string& folder, const std::string& file) {
        // Files under the fonts link folder are passed over.
        if (IsInsideFolder(folder + "/" + file, links))
            return true;
        const auto record = ReadFontRecord(folder + "/" + file);
        if (record && FoldName(record->FontName) == wanted)
            match = folder + "/" + file;
        // Returning false once a match is found stops the scan, so the first match is kept.
        return match.empty();
    });
    return match;
}

std::optional<Found> Find(LinuxPlatform& platform, FontInstaller& installer, const std::string& name)
{
    Found found;
    // The given name may be a value name itself; if not, the installer looks for a value that
    // belongs to it.
    if (const auto data = platform.FontsKeyValue(name))
        found.valueName = name;
    else if (const auto value = installer.FindFontValue(name))
        found.valueName = *value;
    if (!found.valueName.empty()) {
        const std::string data = platform.FontsKeyValue(found.valueName).value_or(std::string());
        // With a value, the file comes from the value's data and the fonts folder; no file search
        // is made.
        found.file = FontsRegistry::FileOf(data, platform.FontsFolder());
    } else {
        found.file = FindInFontsFolder(platform.FontsFolder(), name);
        // A name with no value and no matching file counts as not installed.
        if (found.file.empty())
            return std::nullopt;
    }
    // The record is read only when the file is a regular file. Otherwise it stays null, and the
    // font's type and metrics are unknown.
    if (IsRegularFile(found.file))
        found.record = ReadFontRecord(found.file);
    return found;
}

} // namespace

int RunUninstallCommand(const CommandArguments& arguments)
{
    // The last of the three options given wins, and none of them means Keep.
    const std::string_view chosen = arguments.LastOf({"--keep", "--trash", "--move"});
    const UninstallAction chosenAction = chosen == "--trash" ? UninstallAction::Trash
        : chosen == "--move"                                 ? UninstallAction::Move
                                                             : UninstallAction::Keep;
    const std::string moveFolder = arguments.Value("--move");
    // The --move folder must already exist.
    if (chosenAction == UninstallAction::Move && !IsFolder(moveFolder))
        return arguments.UsageError("cannot use the folder " + moveFolder + ": " + FolderProblem(moveFolder));
    const bool overwrite = arguments.Has("--overwrite");
    const bool asJson = arguments.json();

    LinuxPlatform platform;
    FontInstaller installer(platform);
    // Empty without --move. It is then filled from the program settings, once, the first time a
    // move is needed.
    std::string uninstallFolder = moveFolder.empty() ? std::string() : NormalPath(moveFolder);
    int failures = 0;
    int processed = 0;
    int done = 0;
    JsonWriter json;
    json.BeginObject().Key("fonts").BeginArray();
    // Opens a font's object with its name and paths, null where a path is empty; the caller adds
    // the rest and closes the object.
    const auto entry = [&json](const std::string& name, const std::string& file, const std::string& metrics) {
        json.BeginObject().Field("name", name);
        if (file.empty())
            json.Key("path").Null();
        else
            json.Path("path", file);
        if (metrics.empty())
            json.Key("metricsPath").Null();
        else
            json.Path("metricsPath", metrics);
    };
    for (const std::string& name : arguments.operands()) {
        std::optional<Found> found = Find(platform, installer, name);
        if (!found) {
            const std::string reason = "no font of that name is installed in " + platform.FontsFolder()
                + " or registered in " + platform.FontsKey();
            std::cerr << "glyvant uninstall: cannot uninstall " << PlainText(name) << ": " << PlainText(reason) << "\n";
            ++failures;
            entry(name, {}, {});
            json.Field("uninstalled", false).Key("fileAction").Null().Key("moveFolder").Null();
            json.Field("error", reason).EndObject();
            continue;
        }
        const bool type1 = found->record && found->record->FontType == FontTypeType1;
        // A Type 1 font is always moved, whatever action was chosen.
        const UninstallAction action = type1 ? UninstallAction::Move : chosenAction;
        if (action == UninstallAction::Move && uninstallFolder.empty()) {
            ProgramSettings settings;
            SettingsStore store;
            settings.Read(store);
            uninstallFolder = settings.UninstallFolder;
        }
        const std::string metrics = found->record ? found->record->MetricsPath : std::string();

        // The registry value and the font are removed before the files are disposed of. If
        // disposal then fails, the font is still uninstalled but counts as a failure.
        if (!found->valueName.empty())
            platform.DeleteFontsKeyValue(found->valueName);
        if (!found->file.empty())
            platform.UninstallFont(found->file);
        // processed counts every font that was uninstalled, whether or not its file was disposed
        // of, and it alone decides the broadcast.
        ++processed;
        const Status disposed = installer.DisposeFiles(found->file, metrics, action, uninstallFolder,
                                                       [&](const std::string&) { return overwrite; });
        entry(name, found->file, metrics);
        json.Field("uninstalled", true)
            .Field("fileAction", action == UninstallAction::Move    ? "move"
                                 : action == UninstallAction::Trash ? "trash"
                                                                    : "keep");
        if (action == UninstallAction::Move)
            json.Path("moveFolder", uninstallFolder);
        else
            json.Key("moveFolder").Null();
        if (!disposed) {
            // OverwriteHint adds to the message according to the message and the --overwrite flag.
            const std::string reason = disposed.message() + OverwriteHint(disposed.message(), overwrite);
            std::cerr << "glyvant uninstall: " << PlainText(name) << " is uninstalled, but its file stays: "
                      << PlainText(reason) << "\n";
            ++failures;
            json.Field("error", "its file stays: " + reason).EndObject();
            continue;
        }
        json.Key("error").Null().EndObject();
        ++done;
        // In JSON mode nothing is printed per font; the document goes out at the end.
        if (asJson)
            continue;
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
    // One broadcast covers all the fonts uninstalled in this run.
    if (processed > 0)
        platform.BroadcastFontChange();
    if (asJson)
        std::cout << json.EndArray().Field("done", done).Field("failed", failures).EndObject().text() << "\n";
    // The exit code is 1 when any name was not found or any file could not be disposed of.
    return failures > 0 ? 1 : 0;
}

} // namespace glyvant

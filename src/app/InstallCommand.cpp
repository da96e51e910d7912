/*
 * Implements `glyvant install`: --mode is turned into an InstallMode, a folder named for folder
 * mode is checked before any font is touched, and each operand is then passed through
 * FontInstaller on a LinuxPlatform. A font stops at the first failing stage: file check, read,
 * register, placement or load. Each failure is written to stderr and becomes a JSON object
 * carrying an error, while each success prints a text line or a JSON object. The font-change
 * broadcast is sent once, after the loop.
 */
#include "app/InstallCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "operations/FontInstaller.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"

#include <iostream>

namespace glyvant {

namespace {

// Any other word, including an empty one, selects FontsFolder.
InstallMode ModeOf(const std::string& word)
{
    if (word == "leave")
        return InstallMode::Leave;
    if (word == "folder")
        return InstallMode::InstallFolder;
    return InstallMode::FontsFolder;
}

} // namespace

int RunInstallCommand(const CommandArguments& arguments)
{
    const InstallMode mode = ModeOf(arguments.Value("--mode"));
    // The folder is the extra word given with --mode; it is validated only when the mode is
    // folder.
    const std::string& installFolder = arguments.Extra("--mode");
    if (mode == InstallMode::InstallFolder && !IsFolder(installFolder))
        return arguments.UsageError("cannot use the folder " + installFolder + ": " + FolderProblem(installFolder));
    const bool overwrite = arguments.Has("--overwrite");
    const bool asJson = arguments.json();

    LinuxPlatform platform;
    FontInstaller installer(platform);
    // Normalised once for every font; it stays empty for the other modes.
    const std::string folder = installFolder.empty() ? std::string() : NormalPath(installFolder);
    int failures = 0;
    int installed = 0;
    JsonWriter json;
    json.BeginObject().Key("fonts").BeginArray();
    for (const std::string& argument : arguments.operands()) {
        const std::string file = NormalPath(argument);
        // Writes the failure object even without --json, which is harmless because the buffer is
        // printed only with --json.
        const auto fail = [&](const std::string& name, const std::string& reason) {
            std::cerr << "glyvant install: cannot install "
                      << PlainText(name.empty() ? file : name + " (" + file + ")") << ": " << PlainText(reason) << "\n";
            ++failures;
            json.BeginObject().Path("path", file).Key("fontName");
            if (name.empty())
                json.Null();
            else
                json.String(name);
            // The same keys as a success object, set to null, so every entry in "fonts" has one
            // shape.
            json.Field("installed", false).Key("target").Null().Key("metricsTarget").Null().Key("valueName").Null();
            json.Field("error", reason).EndObject();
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
        // The result is checked in a fixed order (registered, then status, then loaded), and only
        // the first failing stage is reported.
        const FontInstaller::Placed placed = installer.Install(*record, mode, folder, overwrite);
        if (!placed.registered) {
            fail(record->FontName, "cannot register it: " + placed.registered.message());
            continue;
        }
        if (!placed.status) {
            // OverwriteHint receives the message and the --overwrite flag, and its text is
            // appended to the reason.
            fail(record->FontName, placed.status.message() + OverwriteHint(placed.status.message(), overwrite));
            continue;
        }
        if (!placed.loaded) {
            fail(record->FontName, "it is in place but cannot be loaded: " + placed.loaded.message());
            continue;
        }
        ++installed;
        if (asJson) {
            json.BeginObject()
                .Path("path", file)
                .Field("fontName", record->FontName)
                .Field("installed", true)
                .Path("target", placed.target);
            if (placed.metricsTarget.empty())
                json.Key("metricsTarget").Null();
            else
                json.Path("metricsTarget", placed.metricsTarget);
            json.Key("valueName");
            if (placed.valueName.empty())
                json.Null();
            else
                json.String(placed.valueName);
            json.Key("error").Null().EndObject();
            continue;
        }
        std::cout << "installed " << PlainText(record->FontName) << ": " << PlainText(placed.target);
        if (!placed.metricsTarget.empty())
            std::cout << " and " << PlainText(placed.metricsTarget);
        if (!placed.valueName.empty())
            std::cout << " (registered as \"" << PlainText(placed.valueName) << "\")";
        std::cout << "\n";
    }
    // Sent only when at least one font went in, and once for the whole run rather than per font.
    if (installed > 0)
        platform.BroadcastFontChange();
    // "done" and "failed" count fonts, not operands that were skipped for usage.
    if (asJson)
        std::cout << json.EndArray().Field("done", installed).Field("failed", failures).EndObject().text() << "\n";
    return failures > 0 ? 1 : 0;
}

} // namespace glyvant

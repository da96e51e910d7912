#pragma once

#include "platform/DesktopHooks.h"
#include "platform/FileOperations.h"
#include "platform/FontconfigCatalog.h"
#include "platform/FontsRegistry.h"
#include "platform/LastingRejects.h"
#include "platform/PlatformServices.h"
#include "platform/SessionFontTable.h"

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace glyvant {

// The real services on a Linux desktop: fontconfig for the font table and
// the enumeration, XDG folders and key files for the registry, POSIX and the
// freedesktop services for the shell.
class LinuxPlatform final : public PlatformServices {
public:
    // Without desktop hooks (the command line) fonts are loaded for other
    // programs only, and folders open through xdg-open. On construction,
    // session links and rules left for files that are gone are removed.
    explicit LinuxPlatform(DesktopHooks desktop = {});

    Status LoadFont(const std::string& path) override;
    Status UnloadFont(const std::string& path) override;
    // Links every file that needs one first, then lets fontconfig scan the
    // session fonts folder once: that scan both tells which files are fonts
    // and leaves fontconfig's cache ready for other programs.
    std::vector<Status> LoadFonts(const std::vector<std::string>& paths) override;
    Status UninstallFont(const std::string& path) override;
    Status LoadForDrawing(const std::string& path) override;
    Status UnloadForDrawing(const std::string& path) override;
    void BroadcastFontChange() override;

    std::vector<std::string> FamilyList() override;
    std::vector<FaceInfo> EnumFaces(const std::string& family) override;

    std::string FontsFolder() override;
    std::vector<std::string> SystemFontFolders() override;

    std::string FontsKey() override;
    std::vector<std::string> FontsKeyValueNames() override;
    std::optional<std::string> FontsKeyValue(const std::string& name) override;
    Status WriteFontsKeyValue(const std::string& name, const std::string& data) override;
    Status DeleteFontsKeyValue(const std::string& name) override;

    Status RecycleFile(const std::string& path) override;
    Status MoveFile(const std::string& source, const std::string& target, bool overwrite) override;
    Status CopyFile(const std::string& source, const std::string& target, bool overwrite) override;
    bool copiesMayRunTogether() const override { return true; }
    Status ForceDeleteFile(const std::string& path) override;
    bool OpenFolder(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
    bool ShowProperties(const std::string& path) override;

    // The program BroadcastFontChange starts on the changed folders (default
    // "fc-cache"); empty starts nothing. Tests point it elsewhere.
    void SetCacheRefreshProgram(std::string program) { m_cacheRefreshProgram = std::move(program); }

    // Whether the file lies where fontconfig finds it without our help: the
    // fonts folder, a configured font folder, or a fonts registry link.
    bool IsPermanentlyInstalled(const std::string& path);

private:
    // Where installed files are, worked out once for many files.
    struct InstalledPlaces {
        std::vector<std::string> folders; // normal paths
        bool registryLinks = false;       // the fonts registry has links at all
    };
    InstalledPlaces PermanentPlaces();
    bool IsPermanentlyInstalled(const std::string& normalFile, const InstalledPlaces& places);
    // The paths fontconfig may report for an installed file: the file and
    // its fonts registry link.
    std::vector<std::string> ReportedPaths(const std::string& path);
    void NoteChangedFolder(const std::string& path);
    void NoteIfInFontsFolder(const std::string& path);
    // Ok when a reject can name exactly this file and no other one.
    Status CheckExactlyNamed(const std::string& path);
    // Takes the file out of the session's font table; wasLoaded tells
    // whether there was anything to take out.
    Status Unload(const std::string& file, bool& wasLoaded);
    // A file that left its place takes its rules along: they named that
    // file, not the next one to get its name. Best effort.
    void ForgetSessionRulesOf(const std::string& path);
    void ForgetRulesOf(const std::string& path);

    // This process's own copy of a font, held for drawing, for the user's
    // load, or both; it goes when neither holds it any more.
    enum class Hold { Drawing, User };
    Status AddApplicationFont(const std::string& path, Hold hold);
    bool ReleaseApplicationFont(const std::string& path, Hold hold);
    struct ApplicationFont {
        int id = -1;
        bool forDrawing = false;
        bool forUser = false;
    };

    DesktopHooks m_desktop;
    SessionFontTable m_session;
    LastingRejects m_lasting;
    FontconfigCatalog m_catalog;
    FontsRegistry m_registry;
    FileOperations m_files;
    std::unordered_map<std::string, ApplicationFont> m_applicationFonts; // by path
    // Copies of a status run may note folders from several threads.
    std::mutex m_changedMutex;
    std::set<std::string> m_changedFolders;
    std::string m_cacheRefreshProgram = "fc-cache";
};

} // namespace glyvant

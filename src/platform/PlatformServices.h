#pragma once

#include "platform/Status.h"

#include <optional>
#include <string>
#include <vector>

namespace glyvant {

// One face as the system's font enumeration reports it.
struct FaceInfo {
    static constexpr int Raster = 1;
    static constexpr int Device = 2;   // PostScript Type 1
    static constexpr int TrueType = 4; // TrueType and CFF outlines

    std::string faceName; // family name, at most 32 characters
    std::string fullName; // at most 64 characters
    int typeFlags = 0;
    std::string file;     // the file the face comes from, when known
};

// Every service the program asks of the operating system: the font table,
// the font enumeration, the fonts registry, the folders and the shell. The
// rest of the program calls only this, so logic tests can use a double.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Font table, for the login session: what the user's Load and Unload
    // (and install and uninstall) do. Other programs see the change. None
    // of these broadcasts it; a failure says why.
    virtual Status LoadFont(const std::string& path) = 0;
    virtual Status UnloadFont(const std::string& path) = 0;
    // Several loads at once, as one change of the font table; one Status
    // per path, in order.
    virtual std::vector<Status> LoadFonts(const std::vector<std::string>& paths)
    {
        std::vector<Status> results;
        for (const std::string& path : paths)
            results.push_back(LoadFont(path));
        return results;
    }
    // "Just Uninstall": the font leaves the font table, and a file that
    // stays where the system finds fonts stays out at later logins too.
    virtual Status UninstallFont(const std::string& path) { return UnloadFont(path); }

    // A font this program only needs to draw (list rows, the preview): only
    // this process gets it, so other programs never see a font the user did
    // not load, and a crash leaves nothing loaded. Unloading for drawing
    // never ends a load by the user.
    virtual Status LoadForDrawing(const std::string& path) = 0;
    virtual Status UnloadForDrawing(const std::string& path) = 0;
    // Tells this process and others that fonts changed; never waits.
    virtual void BroadcastFontChange() = 0;

    // Family names the system offers, plus "Default".
    virtual std::vector<std::string> FamilyList() = 0;
    // Faces of one family (name compared without regard to case); none for
    // an unknown family.
    virtual std::vector<FaceInfo> EnumFaces(const std::string& family) = 0;

    // The per-user fonts folder, created when first needed. No trailing "/".
    virtual std::string FontsFolder() = 0;
    // The system font folders the font configuration names.
    virtual std::vector<std::string> SystemFontFolders() = 0;

    // The fonts registry: value name -> data (a file name relative to
    // FontsFolder(), or a full path). Names are compared without regard to case.
    virtual std::string FontsKey() = 0;
    virtual std::vector<std::string> FontsKeyValueNames() = 0;
    virtual std::optional<std::string> FontsKeyValue(const std::string& name) = 0;
    virtual Status WriteFontsKeyValue(const std::string& name, const std::string& data) = 0;
    virtual Status DeleteFontsKeyValue(const std::string& name) = 0;

    // Shell.
    virtual Status RecycleFile(const std::string& path) = 0;
    // Never replaces an existing target unless overwrite is set; an overwrite
    // replaces the target atomically.
    virtual Status MoveFile(const std::string& source, const std::string& target, bool overwrite) = 0;
    virtual Status CopyFile(const std::string& source, const std::string& target, bool overwrite) = 0;
    // True when CopyFile may run on several threads at once (for different
    // targets), so that a long copy can use more than one core.
    virtual bool copiesMayRunTogether() const { return false; }
    virtual Status ForceDeleteFile(const std::string& path) = 0;
    virtual bool OpenFolder(const std::string& path) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool ShowProperties(const std::string& path) = 0;
};

} // namespace glyvant

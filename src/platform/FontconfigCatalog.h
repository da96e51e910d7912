#pragma once

#include "platform/PlatformServices.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glyvant {

// The fonts fontconfig offers this process, as the family and face
// enumeration of the font table presents them. One snapshot of fontconfig's
// font list serves every question until Refresh(); families are indexed by
// their case-folded name, since start-up asks for thousands of them.
class FontconfigCatalog {
public:
    FontconfigCatalog();
    ~FontconfigCatalog();
    FontconfigCatalog(const FontconfigCatalog&) = delete;
    FontconfigCatalog& operator=(const FontconfigCatalog&) = delete;

    // Reloads fontconfig's configuration and fonts for this process and
    // forgets the snapshot.
    void Refresh();

    // Family names, sorted without regard to case, plus "Default".
    std::vector<std::string> FamilyList();
    std::vector<FaceInfo> EnumFaces(const std::string& family);
    // The font folders named in fontconfig's configuration (without the
    // sub-folders it scans below them). Kept until Refresh().
    const std::vector<std::string>& ConfiguredFontFolders();

    // What fontconfig (FreeType) makes of the file's first face.
    enum class FileKind { NotAFont, Outline, Bitmap };
    static FileKind Examine(const std::string& path);
    // What fontconfig makes of every file in a folder (not its sub-folders),
    // by path; files that are not fonts are missing. The scan is fontconfig's
    // own and leaves its cache of the folder up to date for every program.
    // fontconfig trusts a cache while the folder's time stamp is unchanged,
    // and that stamp is coarse: force scans again regardless.
    static std::map<std::string, FileKind> ScanFolder(const std::string& folder, bool force = false);
    // The files fontconfig lists that a file pattern naming path matches
    // (fontconfig compares them without regard to case and spaces).
    static std::vector<std::string> FilesMatching(const std::string& path);
    // Type flags by fontconfig's format name: TrueType/CFF 4, Type 1 2,
    // bitmap formats 1.
    static int TypeFlagsForFormat(const std::string& format, bool outline);

private:
    struct Snapshot;
    const Snapshot& Current();

    std::unique_ptr<Snapshot> m_snapshot;
    std::optional<std::vector<std::string>> m_configuredFolders;
};

} // namespace glyvant

#pragma once

#include "platform/FileMasks.h"
#include "platform/FolderWalker.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

class Cancel;

// The catalogue's walk of a folder, and on request its sub-folders: every
// file whose name matches one of the masks ("*.ttf"; without regard to
// case), hidden names included. Order: the files of a folder, sorted by
// name, then its sub-folders, sorted by name, each walked the same way. A
// folder reached twice (through a symbolic link) is walked once; folders
// that cannot be read are skipped without a word; entries that are neither
// regular files nor folders (pipes, sockets, broken links) are never
// reported.
class FolderScanner {
public:
    // folder has no trailing "/" (except the root folder itself). Returning
    // false ends the walk before the next file.
    using FileFound = std::function<bool(const std::string& folder, const std::string& fileName)>;

    // One folder's matching files, sorted; with their facts when asked for,
    // taken before the first of them is reported.
    struct Listing {
        const std::string& folder;
        std::span<const WalkedFile> files;
    };
    // Returning false ends the walk.
    using FolderFound = std::function<bool(const Listing& listing)>;

    explicit FolderScanner(std::vector<std::string> masks);

    // "*.otf;*.ttf" -> {"*.otf", "*.ttf"}; empty parts are dropped.
    static std::vector<std::string> SplitMasks(std::string_view maskList);

    bool Matches(const std::string& fileName) const { return m_masks.Matches(fileName); }

    // Returns false when found ended the walk, true when it ran to the end
    // (also when root could not be read).
    bool Scan(const std::string& root, bool recurse, const FileFound& found) const;
    // The same walk, a folder at a time (folders without matching files are
    // left out). With stat, each file comes with its facts. cancel, when
    // given, is asked before each folder is read.
    bool ScanFolders(const std::string& root, bool recurse, bool stat, const Cancel* cancel,
                     const FolderFound& found) const;

private:
    FileMasks m_masks;
};

// The browse view's masks: OpenType, TrueType and Type 1 files, and the
// TrueType and OpenType collections.
const std::vector<std::string>& BrowseFileMasks();

} // namespace glyvant

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

// Walks a folder, and on request its sub-folders, and reports every file
// whose name matches one of the masks ("*.ttf"; matched without regard to
// case). Order: the files of a folder, sorted by name, then its sub-folders,
// sorted by name, each walked the same way. A folder reached twice (through
// a symbolic link) is walked once; folders that cannot be read are skipped
// without a word; entries that are neither regular files nor folders (pipes,
// sockets, broken links) are never reported.
class FolderScanner {
public:
    // folder has no trailing "/" (except the root folder itself). Returning
    // false ends the walk before the next file.
    using FileFound = std::function<bool(const std::string& folder, const std::string& fileName)>;

    // One folder's matching files, sorted, with the folder still open, so
    // that the caller can examine them relative to folderFd.
    struct Listing {
        const std::string& folder;
        int folderFd;
        const std::vector<std::string>& files;
    };
    // Returning false ends the walk.
    using FolderFound = std::function<bool(const Listing& listing)>;

    explicit FolderScanner(std::vector<std::string> masks);

    // "*.otf;*.ttf" -> {"*.otf", "*.ttf"}; empty parts are dropped.
    static std::vector<std::string> SplitMasks(std::string_view maskList);

    bool Matches(const std::string& fileName) const { return Matches(fileName.c_str()); }
    bool Matches(const char* fileName) const;

    // Returns false when found ended the walk, true when it ran to the end
    // (also when root could not be read).
    bool Scan(const std::string& root, bool recurse, const FileFound& found) const;
    // The same walk, a folder at a time; folders without matching files are
    // reported too.
    bool ScanFolders(const std::string& root, bool recurse, const FolderFound& found) const;

private:
    std::vector<std::string> m_masks;
};

// The browse view's masks: OpenType, TrueType and Type 1 files, and the
// TrueType and OpenType collections.
const std::vector<std::string>& BrowseFileMasks();

// folder + "/" + name, without doubling a "/" that folder ends with.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace glyvant

#pragma once

#include "platform/FileMasks.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace glyvant {

class Cancel;

// What the file system tells about a file, links followed.
struct FileFacts {
    std::uint64_t size = 0;
    timespec modified{};
    timespec accessed{};
    timespec changed{}; // the status change
    std::optional<timespec> born; // where the file system keeps it
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// One file a walk reports.
struct WalkedFile {
    std::string name;
    // False only for the files the masks turn down, when those are asked for.
    bool matched = true;
    // With WalkOptions::stat, for every matched file that could be examined.
    std::optional<FileFacts> facts;
};

struct WalkOptions {
    enum class Order {
        // A folder's files by name, then its sub-folders by name, each
        // walked the same way.
        FilesThenFolders,
        // A folder's files and sub-folders together by name, each sub-folder
        // walked at its place.
        ByName,
    };

    Order order = Order::FilesThenFolders;
    bool recurse = true;
    // Names beginning with "." are walked too.
    bool hiddenNames = true;
    // Null: every file matches.
    const FileMasks* masks = nullptr;
    // The files the masks turn down are reported too, marked.
    bool unmatchedFiles = false;
    // Each matched file is examined while its folder is open (statx
    // relative to it), before any file of the folder is reported.
    bool stat = false;
    // Asked before each folder is read; null: the walk is never cancelled.
    const Cancel* cancel = nullptr;
};

// Walks folder trees and reports their files, in byte-wise name order. A
// folder reached again (through a symbolic link, or as a later root inside
// an earlier one) is walked once per walker, so links never loop and no
// file is reported twice. Folders that cannot be read are passed over;
// entries that are neither regular files nor folders (pipes, sockets,
// broken links) are never reported. Links count as what they point at.
class FolderWalker {
public:
    // A run of files of one folder, in walk order: all of the folder's files
    // (FilesThenFolders), or those between two sub-folders (ByName). Never
    // empty. Returning false ends the walk.
    using FilesFound = std::function<bool(const std::string& folder, std::span<const WalkedFile> files)>;

    explicit FolderWalker(WalkOptions options);

    // root is taken as it is written (no trailing "/" but for "/" itself);
    // the files are JoinPath(folder, name). Returns false when found or the
    // cancel flag ended the walk, true when it ran to the end (also when root
    // could not be read).
    bool Walk(const std::string& root, const FilesFound& found);

private:
    struct Frame;
    // Lists the folder into frame; false when it cannot be read or was
    // walked before.
    bool ReadFolder(Frame& frame);
    bool cancelled() const;

    WalkOptions m_options;
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_visited; // device, inode
};

// folder + "/" + name, without doubling a "/" that folder ends with.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace glyvant

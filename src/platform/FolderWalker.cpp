/*
 * Walks a folder tree depth-first without recursion and hands files to a callback in runs.
 * ReadFolder lists one folder into a Frame, sorted by name, with facts from statx when asked. Walk
 * keeps a stack of Frames and, before entering each sub-folder, reports the files that sort before
 * it, or all files first when the option says so. Each folder is entered once per device and
 * inode, so link cycles end. Cancellation is checked at the start and before each sub-folder.
 */
#include "platform/FolderWalker.h"

#include "platform/Progress.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace glyvant {

namespace {

enum class EntryKind { File, Folder, Other };

// d_type is taken as given for plain files and folders; a link or an unknown type costs an
// fstatat, which follows the link.
EntryKind KindOf(int folderFd, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return EntryKind::File;
    if (entry.d_type == DT_DIR)
        return EntryKind::Folder;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return EntryKind::Other;
    // Links count as what they point at; a broken link is nothing.
    struct stat info {};
    if (fstatat(folderFd, entry.d_name, &info, 0) != 0)
        return EntryKind::Other;
    if (S_ISREG(info.st_mode))
        return EntryKind::File;
    return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

timespec Time(const statx_timestamp& stamp)
{
    return timespec{static_cast<time_t>(stamp.tv_sec), static_cast<long>(stamp.tv_nsec)};
}

std::optional<FileFacts> FactsAt(int folderFd, const std::string& name)
{
    struct statx info {};
    // AT_STATX_SYNC_AS_STAT asks for what stat would return. The birth time is copied only when
    // stx_mask shows the file system supplied it, otherwise born is left as FileFacts starts it.
    if (statx(folderFd, name.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return std::nullopt;
    FileFacts facts;
    facts.size = info.stx_size;
    facts.modified = Time(info.stx_mtime);
    facts.accessed = Time(info.stx_atime);
    facts.changed = Time(info.stx_ctime);
    if ((info.stx_mask & STATX_BTIME) != 0)
        facts.born = Time(info.stx_btime);
    facts.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    facts.inode = info.stx_ino;
    return facts;
}

} // namespace

// One folder being walked: its files and sub-folders, and how far the walk
// has come through them.
struct FolderWalker::Frame {
    std::string folder;
    std::vector<WalkedFile> files;
    std::vector<std::string> folders;
    // The number of files that come before each sub-folder.
    std::vector<std::size_t> filesBefore;
    std::size_t reported = 0;
    std::size_t nextFolder = 0;
};

FolderWalker::FolderWalker(WalkOptions options) : m_options(options) {}

bool FolderWalker::cancelled() const
{
    return m_options.cancel != nullptr && m_options.cancel->requested();
}

bool FolderWalker::ReadFolder(Frame& frame)
{
    DIR* handle = opendir(frame.folder.c_str());
    if (handle == nullptr)
        return false;
    const int fd = dirfd(handle);
    struct stat self {};
    // A folder whose device and inode were already seen, for example one reached again through a
    // link, is refused and so skipped.
    if (fstat(fd, &self) != 0
        || !m_visited.insert({static_cast<std::uint64_t>(self.st_dev), static_cast<std::uint64_t>(self.st_ino)}).second) {
        closedir(handle);
        return false;
    }
    while (const dirent* entry = readdir(handle)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || (!m_options.hiddenNames && name.front() == '.'))
            continue;
        switch (KindOf(fd, *entry)) {
        case EntryKind::File: {
            const bool matched = m_options.masks == nullptr || m_options.masks->Matches(name);
            if (matched || m_options.unmatchedFiles)
                frame.files.push_back({std::string(name), matched, std::nullopt});
            break;
        }
        case EntryKind::Folder:
            if (m_options.recurse)
                frame.folders.emplace_back(name);
            break;
        case EntryKind::Other:
            break;
        }
    }
    std::sort(frame.files.begin(), frame.files.end(),
              [](const WalkedFile& a, const WalkedFile& b) { return a.name < b.name; });
    if (m_options.stat) {
        for (WalkedFile& file : frame.files)
            if (file.matched)
                file.facts = FactsAt(fd, file.name);
    }
    closedir(handle);

    std::sort(frame.folders.begin(), frame.folders.end());
    frame.filesBefore.reserve(frame.folders.size());
    for (const std::string& sub : frame.folders) {
        // With FilesThenFolders every entry is the full file count, so all of a folder's files go
        // out in one run before its first sub-folder.
        if (m_options.order == WalkOptions::Order::FilesThenFolders) {
            frame.filesBefore.push_back(frame.files.size());
            continue;
        }
        // With files a, c, e and sub-folder "b", lower_bound gives 1, so "a" is reported, then "b"
        // is walked, then c and e.
        const auto at = std::lower_bound(frame.files.begin(), frame.files.end(), sub,
                                         [](const WalkedFile& file, const std::string& name) { return file.name < name; });
        frame.filesBefore.push_back(static_cast<std::size_t>(at - frame.files.begin()));
    }
    return true;
}

bool FolderWalker::Walk(const std::string& root, const FilesFound& found)
{
    if (cancelled())
        return false;
    // The folders being walked, the innermost at the back.
    std::vector<Frame> open(1);
    open.back().folder = root;
    // An unreadable root is not a failure: Walk returns true having reported nothing. It returns
    // false only on cancellation or when the callback returns false.
    if (!ReadFolder(open.back()))
        return true;
    while (!open.empty()) {
        Frame& frame = open.back();
        const bool foldersLeft = frame.nextFolder < frame.folders.size();
        // The files up to the next sub-folder, or all the rest, form this run. reported stops a
        // frame from sending a file twice when the loop returns to it after a sub-folder.
        const std::size_t until = foldersLeft ? frame.filesBefore[frame.nextFolder] : frame.files.size();
        if (until > frame.reported) {
            const std::span<const WalkedFile> run(frame.files.data() + frame.reported, until - frame.reported);
            frame.reported = until;
            if (!found(frame.folder, run))
                return false;
        }
        if (!foldersLeft) {
            open.pop_back();
            continue;
        }
        // frame refers into open, and push_back may reallocate. frame is not touched after the
        // push, and the next pass takes open.back() afresh.
        Frame sub;
        sub.folder = JoinPath(frame.folder, frame.folders[frame.nextFolder++]);
        if (cancelled())
            return false;
        // A sub-folder that cannot be opened or was already visited is skipped without a report.
        if (ReadFolder(sub))
            open.push_back(std::move(sub));
    }
    return true;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace glyvant

#include "catalogue/FolderScanner.h"

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace glyvant {

namespace {

enum class EntryKind { File, Folder, Other };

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

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

FolderScanner::FolderScanner(std::vector<std::string> masks) : m_masks(std::move(masks)) {}

std::vector<std::string> FolderScanner::SplitMasks(std::string_view maskList)
{
    std::vector<std::string> masks;
    std::size_t start = 0;
    while (start <= maskList.size()) {
        std::size_t end = maskList.find(';', start);
        if (end == std::string_view::npos)
            end = maskList.size();
        if (end > start)
            masks.emplace_back(maskList.substr(start, end - start));
        start = end + 1;
    }
    return masks;
}

bool FolderScanner::Matches(const char* fileName) const
{
    return std::any_of(m_masks.begin(), m_masks.end(), [&](const std::string& mask) {
        return fnmatch(mask.c_str(), fileName, FNM_CASEFOLD) == 0;
    });
}

bool FolderScanner::Scan(const std::string& root, bool recurse, const FileFound& found) const
{
    return ScanFolders(root, recurse, [&](const Listing& listing) {
        for (const std::string& file : listing.files)
            if (!found(listing.folder, file))
                return false;
        return true;
    });
}

bool FolderScanner::ScanFolders(const std::string& root, bool recurse, const FolderFound& found) const
{
    std::set<std::pair<dev_t, ino_t>> visited;
    // Folders still to walk; the next one is at the back, so sub-folders are
    // pushed in reverse order to be walked in name order.
    std::vector<std::string> pending{WithoutTrailingSlash(root)};
    std::vector<std::string> files;
    std::vector<std::string> folders;
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();

        DIR* handle = opendir(folder.c_str());
        if (handle == nullptr)
            continue;
        const int fd = dirfd(handle);
        struct stat self {};
        if (fstat(fd, &self) != 0 || !visited.insert({self.st_dev, self.st_ino}).second) {
            closedir(handle);
            continue;
        }
        files.clear();
        folders.clear();
        while (const dirent* entry = readdir(handle)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            switch (KindOf(fd, *entry)) {
            case EntryKind::File:
                if (Matches(entry->d_name))
                    files.emplace_back(name);
                break;
            case EntryKind::Folder:
                if (recurse)
                    folders.emplace_back(name);
                break;
            case EntryKind::Other:
                break;
            }
        }
        std::sort(files.begin(), files.end());
        const bool keepGoing = found(Listing{folder, fd, files});
        closedir(handle);
        if (!keepGoing)
            return false;
        std::sort(folders.begin(), folders.end(), std::greater<>());
        for (const std::string& sub : folders)
            pending.push_back(JoinPath(folder, sub));
    }
    return true;
}

const std::vector<std::string>& BrowseFileMasks()
{
    static const std::vector<std::string> masks = [] {
        std::vector<std::string> list = FolderScanner::SplitMasks("*.otf;*.ttf;*.pfb");
        list.push_back("*.ttc");
        list.push_back("*.otc");
        return list;
    }();
    return masks;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace glyvant

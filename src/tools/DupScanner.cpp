#include "tools/DupScanner.h"

#include "catalogue/FolderScanner.h"
#include "tools/DupDates.h"
#include "tools/DupFolders.h"
#include "tools/DupTexts.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace glyvant {

namespace {

constexpr std::uint64_t kFoundPanelEvery = 50;
constexpr std::uint64_t kCheckedPanelEvery = 100;

enum class EntryKind { File, Folder, Other };

struct Entry {
    std::string name;
    EntryKind kind;
};

// The kind of what an entry names, following links.
EntryKind KindOf(const std::string& path, unsigned char type)
{
    if (type == DT_REG)
        return EntryKind::File;
    if (type == DT_DIR)
        return EntryKind::Folder;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return EntryKind::Other;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return EntryKind::Other;
    if (S_ISREG(info.st_mode))
        return EntryKind::File;
    return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

// The folder's entries sorted by name; none when it cannot be read.
std::vector<Entry> ReadFolder(const std::string& folder)
{
    std::vector<Entry> entries;
    DIR* handle = opendir(folder.c_str());
    if (handle == nullptr)
        return entries;
    while (const dirent* entry = readdir(handle)) {
        // Also skips "." and "..".
        if (entry->d_name[0] == '.')
            continue;
        const std::string name = entry->d_name;
        entries.push_back({name, KindOf(JoinPath(folder, name), entry->d_type)});
    }
    closedir(handle);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

} // namespace

DupScanner::DupScanner(DupProgress& progress, std::vector<std::string> masks, std::vector<TDupfile>& files)
    : m_progress(progress), m_masks(std::move(masks)), m_files(files)
{
}

bool DupScanner::Matches(const std::string& name) const
{
    return std::any_of(m_masks.begin(), m_masks.end(),
                       [&name](const std::string& mask) { return MaskMatches(name, mask); });
}

bool DupScanner::EnterFolder(const std::string& folder)
{
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return false;
    return m_visited.insert({static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}).second;
}

bool DupScanner::AddFile(const std::string& path, const std::string& name)
{
    // The birth time where the file system keeps one (statx); otherwise the
    // status change time, the nearest stamp Linux offers for "created".
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return false;
    TDupfile file;
    file.path = path;
    file.name = name;
    file.size = info.stx_size;
    file.modified = DosDays(info.stx_mtime.tv_sec);
    file.accessed = DosDays(info.stx_atime.tv_sec);
    file.created = DosDays((info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec);
    file.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    file.inode = info.stx_ino;
    m_files.push_back(std::move(file));
    return true;
}

bool DupScanner::Findlook(const std::string& folder, bool recursive)
{
    if (!EnterFolder(folder))
        return m_progress.Running();
    for (const Entry& entry : ReadFolder(folder)) {
        if (!m_progress.Running())
            return false;
        const std::string path = JoinPath(folder, entry.name);
        if (entry.kind == EntryKind::Folder) {
            if (recursive && !Findlook(path, recursive))
                return false;
            continue;
        }
        if (entry.kind != EntryKind::File)
            continue;
        if (!m_progress.Step())
            return false;
        if (Matches(entry.name)) {
            ++m_found;
            if (AddFile(path, entry.name) && m_files.size() % kFoundPanelEvery == 0)
                m_progress.SetPanel(DupProgress::PanelFound, FoundText(m_files.size()));
        }
        if (++m_checked % kCheckedPanelEvery == 0)
            m_progress.SetPanel(DupProgress::PanelChecked, CheckedText(m_checked));
    }
    return m_progress.Running();
}

} // namespace glyvant

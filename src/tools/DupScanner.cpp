/*
 * Collects the files that match the masks into a list shared with the caller. Findlook hands a
 * folder to the FolderWalker, which calls TakeFiles with the entries of each folder. Each entry
 * steps the progress and counts as checked; matched entries that have facts become TDupfile
 * entries through AddFile. The counters and the walker persist across Findlook calls.
 */
#include "tools/DupScanner.h"

#include "tools/DupDates.h"
#include "tools/DupTexts.h"

namespace glyvant {

namespace {

constexpr std::uint64_t kFoundPanelEvery = 50;
constexpr std::uint64_t kCheckedPanelEvery = 100;

WalkOptions DupWalk(const FileMasks& masks, bool recursive, const Cancel& cancel)
{
    WalkOptions options;
    options.order = WalkOptions::Order::ByName;
    options.recurse = recursive;
    options.hiddenNames = false;
    // The walker keeps this pointer to m_masks, which is declared before m_walker and so is built
    // first.
    options.masks = &masks;
    // Every file is checked (and counted), the matching ones examined.
    options.unmatchedFiles = true;
    // stat asks the walker for each entry's facts, which AddFile needs.
    options.stat = true;
    options.cancel = &cancel;
    return options;
}

} // namespace

DupScanner::DupScanner(DupProgress& progress, std::vector<std::string> masks, bool recursive,
                       std::vector<TDupfile>& files)
    : m_progress(progress), m_masks(std::move(masks)), m_files(files), m_walker(DupWalk(m_masks, recursive, progress.cancel()))
{
}

void DupScanner::AddFile(const std::string& folder, const WalkedFile& walked)
{
    // The birth time where the file system keeps one; otherwise the status
    // change time, the nearest stamp Linux offers for "created".
    const FileFacts& facts = *walked.facts;
    TDupfile file;
    file.path = JoinPath(folder, walked.name);
    file.name = walked.name;
    file.size = facts.size;
    // Stamps outside the DOS range become 0 and show as empty cells.
    file.modified = DosDays(facts.modified.tv_sec);
    file.accessed = DosDays(facts.accessed.tv_sec);
    file.created = DosDays(facts.born ? facts.born->tv_sec : facts.changed.tv_sec);
    file.device = facts.device;
    file.inode = facts.inode;
    m_files.push_back(std::move(file));
}

bool DupScanner::TakeFiles(const std::string& folder, std::span<const WalkedFile> files)
{
    for (const WalkedFile& file : files) {
        // The scan has no known total, so it passes 0, and the count checked so far serves as the
        // position.
        if (!m_progress.Step(m_checked, 0))
            return false;
        if (file.matched) {
            // Matched files are counted even when they have no facts, so filesFound can exceed the
            // number of files added.
            ++m_found;
            // A file that vanished or cannot be examined is passed over.
            if (file.facts) {
                AddFile(folder, file);
                // The found panel is redrawn once every 50 added files.
                if (m_files.size() % kFoundPanelEvery == 0)
                    m_progress.SetPanel(DupProgress::PanelFound, FoundText(m_files.size()));
            }
        }
        // The count goes up after the entry is handled; the panel is redrawn every 100 entries.
        if (++m_checked % kCheckedPanelEvery == 0)
            m_progress.SetPanel(DupProgress::PanelChecked, CheckedText(m_checked));
    }
    return true;
}

bool DupScanner::Findlook(const std::string& folder)
{
    m_walker.Walk(folder, [this](const std::string& at, std::span<const WalkedFile> files) {
        return TakeFiles(at, files);
    });
    // The walk's own result is not used; cancellation alone says whether the search stopped.
    return m_progress.running();
}

} // namespace glyvant

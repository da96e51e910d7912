/*
 * Reads a folder's font files into browse records. Find is static and touches only the reader, its
 * state, the cache and progress, so it can run on a thread of its own. Run wraps it for the
 * window: it clears the old list, turns each delivered record into an entry of BrowseRecords
 * through a small adapter, and sorts the list afterwards. Cache rows written during a scan go in
 * as one batch, and folders of at least eight files fetch their rows with a single query.
 * DefaultBrowseFolder picks the folder the browse view starts in.
 */
#include "catalogue/BrowseScan.h"

#include "catalogue/FolderScanner.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontColumns.h"
#include "platform/PathNames.h"
#include "platform/SettingsStore.h"
#include "platform/XdgPaths.h"

#include <algorithm>
#include <unistd.h>

namespace glyvant {

namespace {

// Below this many files a folder's rows are looked up one by one: a folder
// query also passes over the rows of its sub-folders.
constexpr std::size_t kFolderQueryFiles = 8;

// Progress is reported when the file count is 0, 20, 40 and so on, with a total of 0 meaning
// unknown.
constexpr std::size_t kReportEvery = 20;

// Falls back to "." when getcwd fails, for example on a path longer than 4096 bytes. On success
// the buffer is cut at the NUL that getcwd wrote.
std::string CurrentFolder()
{
    std::string buffer(4096, '\0');
    if (getcwd(buffer.data(), buffer.size()) == nullptr)
        return ".";
    buffer.resize(buffer.find('\0'));
    return buffer;
}

} // namespace

BrowseScan::BrowseScan(PlatformServices& platform, FontFileReader& reader, CatalogueState& state, FontCache* cache)
    : m_platform(platform), m_reader(reader), m_state(state), m_cache(cache)
{
}

// A preview pane's file is only marked here; it is unloaded at the next change of selection.
// Unloading it now would take the font away from a pane that still draws it.
void BrowseScan::ClearBrowseList()
{
    if (!m_state.PreviewPath1.empty())
        m_state.PreviewUnload1 = true;
    if (!m_state.PreviewPath2.empty())
        m_state.PreviewUnload2 = true;
    auto& records = m_state.BrowseRecords;
    while (!records.empty()) {
        const TGvFont& record = *records.back();
        // A record still LoadPending was never loaded for drawing, so there is nothing to unload
        // for it.
        const bool previewed = record.FontPath == m_state.PreviewPath1 || record.FontPath == m_state.PreviewPath2;
        // Only this process drew it; a load by the user stays.
        if (!previewed && !record.LoadPending && !record.FontPath.empty())
            m_platform.UnloadForDrawing(record.FontPath);
        records.pop_back();
    }
    m_state.BrowseFileCount = 0;
}

BrowseScan::Outcome BrowseScan::Run(const std::string& root, bool recurse, Progress& progress, const Cancel& cancel)
{
    // Clearing first means the adapter's push_back builds the new list from empty.
    ClearBrowseList();
    // Reports go on to the caller; the records join the browse list.
    class Collect final : public ItemProgress<Found> {
    public:
        Collect(Progress& progress, std::vector<Found>& records) : m_progress(progress), m_records(records) {}
        void Advance(std::size_t done, std::size_t total) override { m_progress.Advance(done, total); }
        void Note(int line, const std::string& text) override { m_progress.Note(line, text); }
        void Deliver(Found record) override { m_records.push_back(std::move(record)); }

    private:
        Progress& m_progress;
        std::vector<Found>& m_records;
    } collect(progress, m_state.BrowseRecords);
    const Outcome outcome = Find(m_reader, m_state, m_cache, root, recurse, collect, cancel);
    // Sorting happens after Find returns, so a list cut short by cancel is sorted too.
    SortBrowseRecords(m_state.BrowseRecords);
    return outcome;
}

BrowseScan::Outcome BrowseScan::Find(FontFileReader& reader, CatalogueState& readerState, FontCache* cache,
                                     const std::string& root, bool recurse, ItemProgress<Found>& progress,
                                     const Cancel& cancel)
{
    CatalogueState& state = readerState;
    // Scanning is raised only after the batch step below, so the reader does not see a scan in
    // progress while the batch is being opened.
    state.Scanning = false;
    state.BrowseFileCount = 0;

    // Everything the caller shows goes through progress, on the scan's thread.
    struct MessagesToProgress {
        FontFileReader& reader;
        FontFileReader::ShowMessage previous;
        // The handler refers to progress. The destructor puts the previous handler back on every
        // way out of Find, so the reader is never left holding that reference.
        MessagesToProgress(FontFileReader& scanReader, Progress& progress)
            : reader(scanReader), previous(reader.SetMessageHandler(
                                      [&progress](const std::string& text) { progress.Note(kMessageLine, text); }))
        {
        }
        ~MessagesToProgress() { reader.SetMessageHandler(std::move(previous)); }
    } messages(reader, progress);

    bool batchOpen = false;
    // A batch is tried only on a connected cache with no earlier failure. If BeginBatch fails, the
    // failure is reported and the scan goes on without a batch.
    if (cache != nullptr && cache->IsConnected() && !state.DatabaseProblem) {
        const Status begun = cache->BeginBatch();
        batchOpen = begun.ok();
        if (!batchOpen)
            reader.ReportDatabaseProblem(begun);
    }

    Outcome outcome;
    state.Scanning = true;
    FontCache::FolderRows folderRows;
    // The stamps are taken with the folder listing, each before its file is
    // read: a file that changes while it is read then gets a row that no
    // longer matches, never a stale match.
    const bool stamps = cache != nullptr;
    // Stamps are requested only when a cache exists, since nothing else compares them.
    FolderScanner(BrowseFileMasks())
        .ScanFolders(root, recurse, stamps, &cancel, [&](const FolderScanner::Listing& listing) {
            // A folder of many files asks the cache once for all of them.
            const bool askFolder = listing.files.size() >= kFolderQueryFiles && cache != nullptr &&
                                   cache->IsConnected() && !state.DatabaseProblem;
            // Cleared for each folder so that rows from the previous folder cannot match a file of
            // the same name in this one.
            folderRows.clear();
            if (askFolder) {
                if (const Status looked = cache->LookupFolder(listing.folder, folderRows); !looked)
                    reader.ReportDatabaseProblem(looked);
            }
            for (const WalkedFile& file : listing.files) {
                // Returning false asks the walk to stop. Cancel is checked before and after each
                // file, so at most the file being read is finished.
                if (cancel.Requested())
                    return false;
                if (state.BrowseFileCount % kReportEvery == 0)
                    progress.Advance(state.BrowseFileCount, 0);
                FontFileReader::Known known;
                if (stamps && file.facts)
                    known.stamp = StampOf(*file.facts);
                // With 8 or more files and a usable cache, rowLooked tells the reader that the
                // folder query already ran, so a missing row means the file has no row. With 7
                // files the map stays empty and the flag is false.
                known.rowLooked = askFolder;
                if (const auto row = folderRows.find(file.name); row != folderRows.end())
                    known.row = &row->second;
                FontFileReader::Result result = reader.AddFontbyPath(
                    FontFileReader::View::Browse, JoinPath(listing.folder, file.name), std::string(), known);
                if (result.record)
                    progress.Deliver(std::move(result.record));
                if (cancel.Requested())
                    return false;
            }
            return true;
        });
    outcome.cancelled = cancel.Requested();
    state.Scanning = false;

    // The batch is committed even after a cancel, so rows written for files read before it are
    // kept.
    if (batchOpen) {
        if (const Status committed = cache->CommitBatch(); !committed)
            reader.ReportDatabaseProblem(committed);
    }
    outcome.files = state.BrowseFileCount;
    return outcome;
}

void SortBrowseRecords(std::vector<BrowseScan::Found>& records)
{
    // stable_sort keeps the walking order of records whose names compare equal.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return CompareFonts(a.get(), b.get(), ColumnFontName) < 0;
    });
}

std::optional<std::string> DefaultBrowseFolder(SettingsStore& settings)
{
    constexpr const char* kValue = "BrowseFolder";
    // A value that was never stored gives nothing. A stored folder that no longer exists falls
    // back to home, then to the current folder.
    if (!settings.HasValue(SettingsStore::kParams, kValue))
        return std::nullopt;
    const std::string stored = settings.ReadText(SettingsStore::kParams, kValue, std::string());
    if (IsFolder(stored))
        return stored;
    const std::string home = xdg::Home();
    if (IsFolder(home))
        return home;
    return CurrentFolder();
}

} // namespace glyvant

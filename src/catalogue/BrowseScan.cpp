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

constexpr std::size_t kReportEvery = 20;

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

void BrowseScan::ClearBrowseList()
{
    if (!m_state.PreviewPath1.empty())
        m_state.PreviewUnload1 = true;
    if (!m_state.PreviewPath2.empty())
        m_state.PreviewUnload2 = true;
    auto& records = m_state.BrowseRecords;
    while (!records.empty()) {
        const TGvFont& record = *records.back();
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
    m_state.Scanning = false;
    ClearBrowseList();

    // Everything the caller shows goes through progress, on the scan's thread.
    struct MessagesToProgress {
        FontFileReader& reader;
        FontFileReader::ShowMessage previous;
        MessagesToProgress(FontFileReader& scanReader, Progress& progress)
            : reader(scanReader), previous(reader.SetMessageHandler(
                                      [&progress](const std::string& text) { progress.Note(kMessageLine, text); }))
        {
        }
        ~MessagesToProgress() { reader.SetMessageHandler(std::move(previous)); }
    } messages(m_reader, progress);

    // A window that serves its events during the scan may start another
    // one from within it; the older scan then stops and keeps nothing more.
    const unsigned generation = ++m_generation;
    bool batchOpen = false;
    if (m_cache != nullptr && m_cache->IsConnected() && !m_state.DatabaseProblem) {
        const Status begun = m_cache->BeginBatch();
        batchOpen = begun.ok();
        if (!batchOpen)
            m_reader.ReportDatabaseProblem(begun);
    }

    Outcome outcome;
    m_state.Scanning = true;
    FontCache::FolderRows folderRows;
    // The stamps are taken with the folder listing, each before its file is
    // read: a file that changes while it is read then gets a row that no
    // longer matches, never a stale match.
    const bool stamps = m_cache != nullptr;
    FolderScanner(BrowseFileMasks())
        .ScanFolders(root, recurse, stamps, &cancel, [&](const FolderScanner::Listing& listing) {
            // A folder of many files asks the cache once for all of them.
            const bool askFolder = listing.files.size() >= kFolderQueryFiles && m_cache != nullptr &&
                                   m_cache->IsConnected() && !m_state.DatabaseProblem;
            folderRows.clear();
            if (askFolder) {
                if (const Status looked = m_cache->LookupFolder(listing.folder, folderRows); !looked)
                    m_reader.ReportDatabaseProblem(looked);
            }
            for (const WalkedFile& file : listing.files) {
                if (cancel.Requested())
                    return false;
                if (m_state.BrowseFileCount % kReportEvery == 0) {
                    progress.Advance(m_state.BrowseFileCount, 0);
                    if (generation != m_generation)
                        return false;
                }
                FontFileReader::Known known;
                if (stamps && file.facts)
                    known.stamp = StampOf(*file.facts);
                known.rowLooked = askFolder;
                if (const auto row = folderRows.find(file.name); row != folderRows.end())
                    known.row = &row->second;
                FontFileReader::Result result = m_reader.AddFontbyPath(
                    FontFileReader::View::Browse, JoinPath(listing.folder, file.name), std::string(), known);
                if (result.record)
                    m_state.BrowseRecords.push_back(std::move(result.record));
                if (cancel.Requested())
                    return false;
            }
            return true;
        });
    if (generation != m_generation) {
        outcome.cancelled = true;
        return outcome;
    }
    outcome.cancelled = cancel.Requested();
    m_state.Scanning = false;

    if (batchOpen) {
        if (const Status committed = m_cache->CommitBatch(); !committed)
            m_reader.ReportDatabaseProblem(committed);
    }

    auto& records = m_state.BrowseRecords;
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return CompareFonts(a.get(), b.get(), ColumnFontName) < 0;
    });
    outcome.files = m_state.BrowseFileCount;
    return outcome;
}

std::optional<std::string> DefaultBrowseFolder(SettingsStore& settings)
{
    constexpr const char* kValue = "BrowseFolder";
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

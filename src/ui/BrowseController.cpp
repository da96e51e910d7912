#include "ui/BrowseController.h"

#include "catalogue/FontColumns.h"
#include "platform/PathNames.h"
#include "ui/BrowseTab.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"

#include <QTabWidget>

#include <memory>

namespace glyvant {

namespace {

std::string CacheFileOf(MainState& state)
{
    // Without the window's cache (it could not be opened) the scan reads
    // every file too.
    return state.Cache() != nullptr ? state.Cache()->File() : std::string();
}

} // namespace

BrowseController::BrowseController(MainState& state, FontSelectionPanel& panel, FontListView& list,
                                   BrowseWindow& window)
    : m_state(state), m_panel(panel), m_list(list), m_window(window), m_finder(CacheFileOf(state))
{
}

void BrowseController::ScanSelectedFolder()
{
    const std::string folder = m_panel.Browse()->SelectedFolder();
    if (folder.empty())
        return;
    RunScans(folder);
}

void BrowseController::BrowseTo(const std::string& folder)
{
    m_panel.Tabs()->setCurrentIndex(static_cast<int>(LeftTab::Browse));
    if (m_panel.Browse()->SelectedFolder() == folder)
        ScanSelectedFolder();
    else
        m_panel.Browse()->SelectFolder(folder); // its selection signal starts the scan
    m_list.setFocus();
}

void BrowseController::CancelFind()
{
    m_jobs.Stop();
}

void BrowseController::Finish()
{
    m_finished = true;
    m_jobs.Finish();
}

void BrowseController::RunScans(const std::string& folder)
{
    if (m_finished)
        return;
    // A scan that runs stops at its next file; this one begins after it.
    ScanOnce(folder, m_panel.Browse()->IncludeSubfolders());
}

void BrowseController::ScanOnce(const std::string& folder, bool subfolders)
{
    auto outcome = std::make_shared<BrowseFinder::Outcome>();
    JobRunner::Job<BrowseScan::Found> job;
    job.begin = [this, folder, subfolders] {
        m_panel.Browse()->SetScanning(true);
        // The view lets go of the old records before they are freed.
        m_state.Model(LeftTab::Browse).Clear();
        m_state.Scan().ClearBrowseList();
        m_browsedFolder = folder;
        m_browsedSubfolders = subfolders;
        m_state.Catalogue.Scanning = true;
        m_finder.TakeFacts(m_state.Catalogue);
        // Nothing is selected now, so the buttons go off; while the scan
        // runs they stay off (MainOperationHost::ApplyButtons).
        m_window.SetButtons(LeftTab::Browse);
    };
    job.work = [this, folder, subfolders, outcome](ItemProgress<BrowseScan::Found>& progress, const Cancel& cancel) {
        *outcome = m_finder.Find(folder, subfolders, progress, cancel);
    };
    job.delivered = [this](std::vector<BrowseScan::Found>& found) { AppendFoundRows(found); };
    job.advanced = [this](std::size_t done, std::size_t) {
        m_state.Catalogue.BrowseFileCount = done;
        m_window.Updatestatbar(true);
    };
    job.noted = [this](int, const std::string& text) { m_window.ShowWarning(QString::fromStdString(text)); };
    job.end = [this, outcome](bool) { ScanEnded(*outcome); };
    m_jobs.Start(std::move(job));
}

void BrowseController::AppendFoundRows(std::vector<BrowseScan::Found>& found)
{
    std::vector<TGvFont*> rows;
    rows.reserve(found.size());
    auto& records = m_state.Catalogue.BrowseRecords;
    for (BrowseScan::Found& record : found) {
        rows.push_back(record.get());
        records.push_back(std::move(record));
    }
    m_state.Model(LeftTab::Browse).Append(rows);
}

void BrowseController::ScanEnded(const BrowseFinder::Outcome& outcome)
{
    CatalogueState& catalogue = m_state.Catalogue;
    catalogue.Scanning = false;
    catalogue.BrowseFileCount = outcome.files;
    if (outcome.databaseProblem)
        catalogue.DatabaseProblem = true;
    // A scan replaced by the next folder's leaves its rows as they are: the
    // next one clears them at once; so does a window that closes.
    if (!m_jobs.Replaced() && !m_finished) {
        SortBrowseRecords(catalogue.BrowseRecords);
        std::vector<TGvFont*> found;
        found.reserve(catalogue.BrowseRecords.size());
        for (const auto& record : catalogue.BrowseRecords)
            found.push_back(record.get());
        m_state.Model(LeftTab::Browse).SetEntries(std::move(found));
        m_list.SortBy(ColumnFontName, Qt::AscendingOrder);
        m_list.SelectOnly(0);
        if (m_window.ActiveTab() == LeftTab::Browse)
            m_list.setFocus();
    }
    m_panel.Browse()->SetScanning(false);
    m_window.SetButtons(LeftTab::Browse);
    m_window.Updatestatbar(false);
}

bool BrowseController::BrowseListCovers(const std::string& path) const
{
    if (m_browsedFolder.empty())
        return false;
    if (m_browsedSubfolders)
        return IsInsideFolder(path, m_browsedFolder);
    return ParentFolder(path) == NormalPath(m_browsedFolder);
}

} // namespace glyvant

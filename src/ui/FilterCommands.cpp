/*
 * Connects the filter dialog and the filter menu and tool bar commands to the main window's state,
 * and rebuilds the font lists after each change. The installed list is filtered by a job run
 * through m_jobs: begin copies the records and settings, work picks the shown records from the
 * copies, and end fills the installed model, keeping only records still present. While a job runs,
 * the window title gains a dot per advance, and it gets back its saved text when no newer job has
 * taken over. Finish stops the jobs and makes any later end return early.
 */
#include "ui/FilterCommands.h"

#include "ui/BrowseTab.h"
#include "ui/CollectionCommands.h"
#include "ui/CollectionsTab.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/MainMenus.h"
#include "ui/TfrmFilter.h"
#include "ui/TfrmMain.h"

#include <QAction>
#include <QHeaderView>

#include <memory>
#include <unordered_set>

namespace glyvant {

FilterCommands::FilterCommands(TfrmMain& window) : QObject(&window), m_window(window)
{
    m_frmFilter = new TfrmFilter(window.state().Language, &window);
    // The menu item and the tool bar button run the same handler; the same pairing holds for
    // clearing.
    for (MainAction action : {MainAction::FilterFonts1, MainAction::btnFilter})
        connect(window.menus().action(action), &QAction::triggered, this, &FilterCommands::FilterFonts1Click);
    for (MainAction action : {MainAction::ClearFilter1, MainAction::btnclrFilter})
        connect(window.menus().action(action), &QAction::triggered, this, &FilterCommands::ClearFilter1Click);
    connect(m_frmFilter, &TfrmFilter::setFilter, this, [this] {
        // The dialog's settings go into the state's filter before SetFilter brings the filter into
        // effect.
        m_frmFilter->ApplyTo(m_window.state().Filter);
        SetFilter();
    });
    connect(m_frmFilter, &TfrmFilter::clearFilter, this, &FilterCommands::ClearFilter1Click);
    // Sets the clear commands to match the filter the state starts with.
    updatefilterenable();
}

FilterCommands::~FilterCommands()
{
    delete m_frmFilter;
}

void FilterCommands::FilterFonts1Click()
{
    // The dialog is filled from the current filter each time, so edits from a cancelled run do not
    // carry over.
    m_frmFilter->LoadFrom(m_window.state().Filter);
    m_frmFilter->exec();
}

void FilterCommands::SetFilter()
{
    MainState& state = m_window.state();
    // The filter is brought up to date before FilterChanged is announced; ClearFilter1Click does
    // the same with Clear.
    state.Filter.Update();
    state.FilterChanged();
    updatefilterenable();
    RebuildLists();
}

void FilterCommands::ClearFilter1Click()
{
    MainState& state = m_window.state();
    state.Filter.Clear();
    state.FilterChanged();
    updatefilterenable();
    RebuildLists();
}

void FilterCommands::updatefilterenable()
{
    const bool active = m_window.state().Filter.Active;
    m_window.menus().action(MainAction::ClearFilter1)->setEnabled(active);
    m_window.menus().action(MainAction::btnclrFilter)->setEnabled(active);
}

void FilterCommands::Finish()
{
    // Set before the jobs stop, so any job end seen afterwards returns early and
    // FilterInstalledList starts no new job.
    m_finished = true;
    m_jobs.Finish();
}

void FilterCommands::RebuildLists()
{
    // The installed list is filled later by a job, while the browse and collection lists are read
    // at once.
    FilterInstalledList();
    // The browse and collection lists are read again, whatever tab shows.
    if (m_window.selectionPanel()->browse()->hasSelection())
        m_window.foldertreeChange();
    if (m_window.selectionPanel()->collections()->hasSelection())
        m_window.collectionHandlers().lstCollectionsSelectItem();
    // Buttons and status bar are refreshed now, and again when the installed job ends.
    m_window.SetButtons(m_window.activeTab());
    m_window.Updatestatbar(false);
}

void FilterCommands::FilterInstalledList()
{
    if (m_finished)
        return;
    // The job tests copies: the window may change the records meanwhile.
    struct Work {
        std::vector<TGvFont> copies;
        std::vector<TGvFont*> records;
        CatalogueState facts;
        std::vector<std::size_t> shown;
    };
    // Shared by the job's handlers. records[i] is the live record whose copy is copies[i], so the
    // indexes returned by the work map back to live records.
    auto work = std::make_shared<Work>();
    JobRunner::Job<int> job;
    job.begin = [this, work] {
        MainState& state = m_window.state();
        const CatalogueState& catalogue = state.Catalogue;
        const FontRecordList& installed = catalogue.InstalledFontList;
        work->copies.reserve(installed.size());
        for (std::size_t i = 0; i < installed.size(); ++i) {
            work->records.push_back(installed.recordAt(i));
            work->copies.push_back(*installed.recordAt(i));
        }
        work->facts.ShowRotatedFonts = state.Settings.ShowRotatedFonts;
        work->facts.FilterActive = catalogue.FilterActive;
        work->facts.FilterNeedsFileInfo = catalogue.FilterNeedsFileInfo;
        work->facts.Filter = catalogue.Filter;
        // The title is saved only when m_title is empty, so a job that replaced another keeps the
        // title from before the dots.
        if (m_title.isEmpty())
            m_title = m_window.windowTitle();
    };
    job.work = [work](ItemProgress<int>& progress, const Cancel& cancel) {
        std::vector<const TGvFont*> records;
        records.reserve(work->copies.size());
        for (const TGvFont& copy : work->copies)
            records.push_back(&copy);
        TTrueTypeInfo reader;
        // A fresh reader is made for each run; progress and cancel let the job report advances and
        // stop.
        work->shown = InstalledFontsBuilder::ShownRecords(records, work->facts, reader, progress, cancel);
    };
    // A dot in the title for the files read in full since the last look.
    job.advanced = [this](std::size_t, std::size_t) { m_window.setWindowTitle(m_window.windowTitle() + QLatin1Char('.')); };
    job.end = [this, work](bool stopped) {
        // When a newer job replaced this one, the title stays dotted and m_title is kept for that
        // job to restore.
        if (!m_jobs.replaced()) {
            m_window.setWindowTitle(m_title);
            m_title.clear();
        }
        // Stopped (replaced by the next filter, or the window closes): the
        // next filtering or nothing shows.
        if (stopped || m_finished)
            return;
        MainState& state = m_window.state();
        // Only records still in the list: it may have been rebuilt meanwhile.
        const FontRecordList& installed = state.Catalogue.InstalledFontList;
        // Addresses of the records in the list now. If record 2 was removed after begin, shown
        // indexes 0 and 2 yield only record 0.
        std::unordered_set<const TGvFont*> present;
        for (std::size_t i = 0; i < installed.size(); ++i)
            present.insert(installed.recordAt(i));
        std::vector<TGvFont*> entries;
        entries.reserve(work->shown.size());
        for (const std::size_t i : work->shown)
            if (present.count(work->records[i]) != 0)
                entries.push_back(work->records[i]);
        SortInstalledEntries(entries);
        FontListView* list = m_window.list(LeftTab::Installed);
        state.model(LeftTab::Installed).SetEntries(std::move(entries));
        // Re-applies the sort chosen in the header to the new entries.
        list->SortBy(list->header()->sortIndicatorSection(), list->header()->sortIndicatorOrder());
        // Scrolls to the top only when the installed tab is showing and has rows.
        if (m_window.activeTab() == LeftTab::Installed && state.model(LeftTab::Installed).rowCount() > 0)
            list->scrollTo(state.model(LeftTab::Installed).index(0, 0));
        m_window.SetButtons(m_window.activeTab());
        m_window.Updatestatbar(false);
    };
    m_jobs.Start(std::move(job));
}

} // namespace glyvant

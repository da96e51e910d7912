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
    m_frmFilter = new TfrmFilter(window.State().Language, &window);
    for (MainAction action : {MainAction::FilterFonts1, MainAction::btnFilter})
        connect(window.Menus().Action(action), &QAction::triggered, this, &FilterCommands::FilterFonts1Click);
    for (MainAction action : {MainAction::ClearFilter1, MainAction::btnclrFilter})
        connect(window.Menus().Action(action), &QAction::triggered, this, &FilterCommands::ClearFilter1Click);
    connect(m_frmFilter, &TfrmFilter::setFilter, this, [this] {
        m_frmFilter->ApplyTo(m_window.State().Filter);
        SetFilter();
    });
    connect(m_frmFilter, &TfrmFilter::clearFilter, this, &FilterCommands::ClearFilter1Click);
    updatefilterenable();
}

void FilterCommands::FilterFonts1Click()
{
    m_frmFilter->LoadFrom(m_window.State().Filter);
    m_frmFilter->exec();
}

void FilterCommands::SetFilter()
{
    MainState& state = m_window.State();
    state.Filter.Update();
    state.FilterChanged();
    updatefilterenable();
    RebuildLists();
}

void FilterCommands::ClearFilter1Click()
{
    MainState& state = m_window.State();
    state.Filter.Clear();
    state.FilterChanged();
    updatefilterenable();
    RebuildLists();
}

void FilterCommands::updatefilterenable()
{
    const bool active = m_window.State().Filter.Active;
    m_window.Menus().Action(MainAction::ClearFilter1)->setEnabled(active);
    m_window.Menus().Action(MainAction::btnclrFilter)->setEnabled(active);
}

void FilterCommands::Finish()
{
    m_finished = true;
    m_jobs.Finish();
}

void FilterCommands::RebuildLists()
{
    FilterInstalledList();
    // The browse and collection lists are read again, whatever tab shows.
    if (m_window.SelectionPanel()->Browse()->HasSelection())
        m_window.foldertreeChange();
    if (m_window.SelectionPanel()->Collections()->HasSelection())
        m_window.CollectionHandlers().lstCollectionsSelectItem();
    m_window.SetButtons(m_window.ActiveTab());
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
    auto work = std::make_shared<Work>();
    JobRunner::Job<int> job;
    job.begin = [this, work] {
        MainState& state = m_window.State();
        const CatalogueState& catalogue = state.Catalogue;
        const FontRecordList& installed = catalogue.InstalledFontList;
        work->copies.reserve(installed.size());
        for (std::size_t i = 0; i < installed.size(); ++i) {
            work->records.push_back(installed.RecordAt(i));
            work->copies.push_back(*installed.RecordAt(i));
        }
        work->facts.ShowRotatedFonts = state.Settings.ShowRotatedFonts;
        work->facts.FilterActive = catalogue.FilterActive;
        work->facts.FilterNeedsFileInfo = catalogue.FilterNeedsFileInfo;
        work->facts.Filter = catalogue.Filter;
        if (m_title.isEmpty())
            m_title = m_window.windowTitle();
    };
    job.work = [work](ItemProgress<int>& progress, const Cancel& cancel) {
        std::vector<const TGvFont*> records;
        records.reserve(work->copies.size());
        for (const TGvFont& copy : work->copies)
            records.push_back(&copy);
        TTrueTypeInfo reader;
        work->shown = InstalledFontsBuilder::ShownRecords(records, work->facts, reader, progress, cancel);
    };
    // A dot in the title for the files read in full since the last look.
    job.advanced = [this](std::size_t, std::size_t) { m_window.setWindowTitle(m_window.windowTitle() + QLatin1Char('.')); };
    job.end = [this, work](bool stopped) {
        if (!m_jobs.Replaced()) {
            m_window.setWindowTitle(m_title);
            m_title.clear();
        }
        // Stopped (replaced by the next filter, or the window closes): the
        // next filtering or nothing shows.
        if (stopped || m_finished)
            return;
        MainState& state = m_window.State();
        // Only records still in the list: it may have been rebuilt meanwhile.
        const FontRecordList& installed = state.Catalogue.InstalledFontList;
        std::unordered_set<const TGvFont*> present;
        for (std::size_t i = 0; i < installed.size(); ++i)
            present.insert(installed.RecordAt(i));
        std::vector<TGvFont*> entries;
        entries.reserve(work->shown.size());
        for (const std::size_t i : work->shown)
            if (present.count(work->records[i]) != 0)
                entries.push_back(work->records[i]);
        SortInstalledEntries(entries);
        FontListView* list = m_window.List(LeftTab::Installed);
        state.Model(LeftTab::Installed).SetEntries(std::move(entries));
        list->SortBy(list->header()->sortIndicatorSection(), list->header()->sortIndicatorOrder());
        if (m_window.ActiveTab() == LeftTab::Installed && state.Model(LeftTab::Installed).rowCount() > 0)
            list->scrollTo(state.Model(LeftTab::Installed).index(0, 0));
        m_window.SetButtons(m_window.ActiveTab());
        m_window.Updatestatbar(false);
    };
    m_jobs.Start(std::move(job));
}

} // namespace glyvant

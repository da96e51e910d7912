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
#include <QCoreApplication>
#include <QHeaderView>

namespace glyvant {
namespace {

// Full reads between two redraws of the title's progress dots.
constexpr int kDotsEvery = 20;

} // namespace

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

void FilterCommands::RebuildLists()
{
    MainState& state = m_window.State();
    // The installed list; a filter on texts or embedding reads TrueType and
    // OpenType files in full, with a dot in the title per file.
    FontListView* installed = m_window.List(LeftTab::Installed);
    state.Model(LeftTab::Installed).Clear();
    const QString title = m_window.windowTitle();
    int reads = 0;
    state.FillInstalledView([&] {
        m_window.setWindowTitle(m_window.windowTitle() + QLatin1Char('.'));
        if (++reads % kDotsEvery == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    m_window.setWindowTitle(title);
    installed->SortBy(installed->header()->sortIndicatorSection(), installed->header()->sortIndicatorOrder());
    if (m_window.ActiveTab() == LeftTab::Installed && state.Model(LeftTab::Installed).rowCount() > 0)
        installed->scrollTo(state.Model(LeftTab::Installed).index(0, 0));
    // The browse and collection lists are read again, whatever tab shows.
    if (m_window.SelectionPanel()->Browse()->HasSelection())
        m_window.foldertreeChange();
    if (m_window.SelectionPanel()->Collections()->HasSelection())
        m_window.CollectionHandlers().lstCollectionsSelectItem();
    m_window.SetButtons(m_window.ActiveTab());
    m_window.Updatestatbar(false);
}

} // namespace glyvant

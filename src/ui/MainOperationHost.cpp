#include "ui/MainOperationHost.h"

#include "operations/ButtonRules.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"

#include <QHeaderView>
#include <QPushButton>

namespace glyvant {

MainOperationHost::MainOperationHost(OperationWindow& window) : m_window(window)
{
    for (LeftTab tab : {LeftTab::Installed, LeftTab::Browse, LeftTab::Collections}) {
        FontListView* view = window.list(tab);
        // The views show their models directly, so the view's selection
        // model sits on the FontListModel the operations change.
        m_lists[static_cast<std::size_t>(tab)] =
            std::make_unique<ModelOperationList>(view->listModel(), *view->selectionModel());
    }
}

OperationList& MainOperationHost::list(ListTab tab)
{
    return *m_lists[static_cast<std::size_t>(tab)];
}

void MainOperationHost::FocusList(ListTab tab)
{
    m_window.list(ToLeftTab(tab))->setFocus();
}

void MainOperationHost::RepaintList(ListTab tab)
{
    m_window.list(ToLeftTab(tab))->viewport()->update();
}

void MainOperationHost::RebuildInstalledList()
{
    MainState& state = m_window.state();
    state.model(LeftTab::Installed).Clear();
    state.FillInstalledView();
    // The refilled list keeps the order its header shows.
    FontListView* view = m_window.list(LeftTab::Installed);
    view->SortBy(view->header()->sortIndicatorSection(), view->header()->sortIndicatorOrder());
}

void MainOperationHost::ApplyButtons(const ButtonStates& states)
{
    // A running scan swaps the browse records underneath: nothing to do
    // with them until it ends.
    const bool idle = !m_window.state().Catalogue.Scanning;
    const bool enabled[FontSelectionPanel::OperationCount] = {states.install, states.uninstall, states.load,
                                                              states.unload, states.remove};
    for (int i = 0; i < FontSelectionPanel::OperationCount; ++i)
        m_window.selectionPanel()->operationButton(i)->setEnabled(idle && enabled[i]);
}

void MainOperationHost::UpdateStatusBar()
{
    m_window.Updatestatbar(false);
}

bool MainOperationHost::BrowseListCovers(const std::string& path) const
{
    return m_window.BrowseListCovers(path);
}

void MainOperationHost::CurrentFontChanged()
{
    // The window shows the new caption when the operation is done.
    m_window.state().Preview.SetFont();
}

void MainOperationHost::ReleaseCollectionRecord(TGvFont* record)
{
    m_window.state().collectionFonts().Release(record);
}

} // namespace glyvant

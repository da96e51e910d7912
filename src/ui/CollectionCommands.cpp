#include "ui/CollectionCommands.h"

#include "catalogue/FontNameList.h"
#include "operations/FontOperations.h"
#include "ui/CollectionsTab.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/MainMenus.h"
#include "ui/MainOperationHost.h"
#include "ui/PumpingProgress.h"
#include "ui/TfrmInput.h"
#include "ui/TfrmMain.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <set>

namespace glyvant {
namespace {

constexpr int kPathUnknown = 649;
constexpr int kDeleteQuestionEnd = 655;
constexpr int kDeleteQuestionStart = 656;
constexpr int kRenameTitle = 659;
constexpr int kRenamePrompt = 660;

// A menu caption shows the name as it is: "&" is no accelerator.
QString MenuCaption(const std::string& name)
{
    return QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The selected entries of a list, in list order.
std::vector<TGvFont*> SelectedRecords(const FontListView& view)
{
    std::vector<TGvFont*> records;
    for (int row = 0; row < view.Model().rowCount(); ++row)
        if (view.selectionModel()->isRowSelected(row, QModelIndex()))
            records.push_back(view.Model().EntryAt(row));
    return records;
}

} // namespace

CollectionCommands::CollectionCommands(TfrmMain& window) : QObject(&window), m_window(window)
{
    CollectionsTab& tab = Tab();
    const std::pair<CollectionsTab::Command, void (CollectionCommands::*)()> handlers[] = {
        {CollectionsTab::New, &CollectionCommands::btnNewCollectionClick},
        {CollectionsTab::Delete, &CollectionCommands::btnDeleteCollectionClick},
        {CollectionsTab::Rename, &CollectionCommands::btnRenameCollectionClick},
        {CollectionsTab::Load, &CollectionCommands::btnLoadCollectionClick},
        {CollectionsTab::Unload, &CollectionCommands::btnUnloadCollectionClick},
    };
    for (const auto& [command, handler] : handlers) {
        connect(tab.Button(command), &QPushButton::clicked, this, handler);
        // The menu's "Unload collection" runs the Unload button's action.
        connect(tab.MenuItem(command), &QAction::triggered, this, handler);
    }
    connect(tab.StopButton(), &QToolButton::clicked, this, &CollectionCommands::btnStopClick);
    connect(&tab, &CollectionsTab::selectionChanged, this, &CollectionCommands::lstCollectionsSelectItem);
    connect(m_window.Menus().Action(MainAction::RemoveFromCollection1), &QAction::triggered, this,
            &CollectionCommands::RemoveFromList1Click);

    m_askName = [this](const QString& title, const QString& text) -> std::optional<std::string> {
        TfrmInput input(m_window.State().Language, m_window.State().Collections(), &m_window);
        if (!title.isEmpty())
            input.SetRename({}, title, text);
        if (input.exec() != QDialog::Accepted)
            return std::nullopt;
        return input.Name();
    };
    m_confirm = [this](const QString& text) {
        return QMessageBox::warning(&m_window, m_window.windowTitle(), text,
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            == QMessageBox::Yes;
    };
    UpdateCollectionActions();
}

void CollectionCommands::SetDialogs(AskName askName, Confirm confirm)
{
    m_askName = std::move(askName);
    m_confirm = std::move(confirm);
}

CollectionsTab& CollectionCommands::Tab() const
{
    return *m_window.SelectionPanel()->Collections();
}

std::string CollectionCommands::SelectedCollection() const
{
    return Tab().SelectedName();
}

void CollectionCommands::ReadCollections()
{
    CollectionList& collections = m_window.State().Collections();
    const std::vector<std::string> problems = collections.ReadAll();
    QTreeWidget* list = Tab().List();
    const QSignalBlocker quiet(list);
    list->clear();
    for (std::size_t i = 0; i < collections.size(); ++i)
        Tab().AddRow(collections.at(i).Name, collections.at(i).Count());
    // Shown once the window is up: at start it is still being built.
    for (const std::string& problem : problems)
        QMetaObject::invokeMethod(
            this, [this, text = QString::fromStdString(problem)] { m_window.ShowWarning(text); }, Qt::QueuedConnection);
    createCollectionmenus();
    UpdateCollectionActions();
}

void CollectionCommands::createCollectionmenus()
{
    QMenu* menu = m_window.Menus().Menu(MainAction::AddToCollection1);
    menu->clear();
    for (const std::string& name : Tab().RowNames()) {
        QAction* item = menu->addAction(MenuCaption(name));
        connect(item, &QAction::triggered, this, [this, name] { MyOnClickProc(name); });
    }
}

void CollectionCommands::UpdateCollectionActions()
{
    CollectionsTab& tab = Tab();
    // While a fill runs the list it fills must stay as it is.
    const bool selected = tab.HasSelection() && !m_filling;
    for (int i = CollectionsTab::Delete; i < CollectionsTab::CommandCount; ++i) {
        const auto command = static_cast<CollectionsTab::Command>(i);
        tab.Button(command)->setEnabled(selected);
        tab.MenuItem(command)->setEnabled(selected);
    }
    tab.Button(CollectionsTab::New)->setEnabled(!m_filling);
    tab.MenuItem(CollectionsTab::New)->setEnabled(!m_filling);
}

void CollectionCommands::btnNewCollectionClick()
{
    const std::optional<std::string> name = m_askName({}, {});
    if (!name)
        return;
    CollectionList& collections = m_window.State().Collections();
    if (const Status created = collections.Create(*name); !created) {
        m_window.ShowWarning(QString::fromStdString(created.message()));
        return;
    }
    Tab().AddRow(*name, 0);
    createCollectionmenus();
}

void CollectionCommands::btnRenameCollectionClick()
{
    const std::string current = SelectedCollection();
    if (current.empty() || m_filling)
        return;
    const std::optional<std::string> name =
        m_askName(m_window.Texts().Text(kRenameTitle) + QString::fromStdString(current), m_window.Texts().Text(kRenamePrompt));
    if (!name)
        return;
    if (const Status renamed = m_window.State().Collections().Rename(current, *name); !renamed) {
        m_window.ShowWarning(QString::fromStdString(renamed.message()));
        return;
    }
    {
        // The rows sort again; the selection stays on the collection.
        const QSignalBlocker quiet(Tab().List());
        Tab().RenameRow(current, *name);
    }
    createCollectionmenus();
}

void CollectionCommands::btnDeleteCollectionClick()
{
    const std::string name = SelectedCollection();
    if (name.empty() || m_filling)
        return;
    if (!m_confirm(m_window.Texts().Text(kDeleteQuestionStart) + QString::fromStdString(name)
                   + m_window.Texts().Text(kDeleteQuestionEnd)))
        return;
    MainState& state = m_window.State();
    if (const Status deleted = state.Collections().Delete(name); !deleted) {
        m_window.ShowWarning(QString::fromStdString(deleted.message()));
        return;
    }
    state.Model(LeftTab::Collections).Clear();
    state.CollectionFonts().Clear();
    {
        const QSignalBlocker quiet(Tab().List());
        Tab().RemoveRow(name);
    }
    // A stale sub-menu item is answered when it is used.
    m_window.Updatestatbar(false);
    m_window.SetButtons(LeftTab::Collections);
    UpdateCollectionActions();
}

void CollectionCommands::btnLoadCollectionClick()
{
    if (SelectedCollection().empty() || m_filling)
        return;
    m_window.Operations().Load(ListTab::Collections, true);
    m_window.SetButtons(LeftTab::Collections);
    m_window.Updatestatbar(false);
}

void CollectionCommands::btnUnloadCollectionClick()
{
    if (SelectedCollection().empty() || m_filling)
        return;
    m_window.Operations().Unload(ListTab::Collections, true);
    m_window.SetButtons(LeftTab::Collections);
    m_window.Updatestatbar(false);
}

void CollectionCommands::btnStopClick()
{
    m_cancel.Stop();
}

void CollectionCommands::lstCollectionsSelectItem()
{
    if (m_filling) {
        // The newer selection wins: the running fill stops at its next turn.
        m_fillAgain = true;
        m_cancel.Stop();
        return;
    }
    m_filling = true;
    UpdateCollectionActions();
    do {
        m_fillAgain = false;
        FillOnce();
    } while (m_fillAgain && !m_window.State().Closing);
    m_filling = false;
    Tab().StopButton()->setEnabled(false);
    UpdateCollectionActions();
    m_window.FillingEnded();
}

void CollectionCommands::AppendFilledRows()
{
    FontListModel& model = m_window.State().Model(LeftTab::Collections);
    const auto& records = m_window.State().CollectionFonts().Records();
    for (std::size_t row = static_cast<std::size_t>(model.rowCount()); row < records.size(); ++row)
        model.Append(records[row].get());
}

void CollectionCommands::FillOnce()
{
    MainState& state = m_window.State();
    FontListView* view = m_window.List(LeftTab::Collections);
    FontListModel& model = state.Model(LeftTab::Collections);
    // The view lets go of the records before they go.
    model.Clear();
    state.CollectionFonts().Clear();
    m_window.SetButtons(LeftTab::Collections);
    m_cancel.Reset();
    Tab().StopButton()->setEnabled(true);

    const TFontCollection* collection = state.Collections().Find(SelectedCollection());
    if (collection != nullptr && !SelectedCollection().empty()) {
        // A copy: a change of the collection while events are served must
        // not pull the members from under the fill.
        const TFontCollection members = *collection;
        PumpingProgress<> progress;
        progress.advanced = [this](std::size_t, std::size_t) {
            AppendFilledRows();
            m_window.Updatestatbar(true);
        };
        state.CollectionFonts().Fill(members, progress, m_cancel);
        if (!m_fillAgain) {
            model.SetEntries(state.CollectionFonts().Entries());
            view->SortBy(0, Qt::AscendingOrder);
            view->SelectOnly(0);
        }
    }
    if (m_window.ActiveTab() == LeftTab::Collections)
        view->setFocus();
    m_window.Updatestatbar(false);
    m_window.SetButtons(LeftTab::Collections);
}

void CollectionCommands::MyOnClickProc(const std::string& collectionName)
{
    MainState& state = m_window.State();
    CollectionList& collections = state.Collections();
    if (collections.Find(collectionName) == nullptr) {
        m_window.ShowWarning(QString::fromStdString(collections.MissingMessage(collectionName)));
        return;
    }
    const TFontCollection& collection = *collections.Find(collectionName);
    const std::string name = collection.Name;
    std::vector<CollectionList::Member> fonts;
    for (const TGvFont* record : SelectedRecords(*m_window.ActiveList()))
        fonts.push_back({record->FontPath, record->FontName});
    const CollectionList::AddOutcome outcome = collections.Add(name, fonts);
    if (!outcome.status) {
        m_window.ShowWarning(QString::fromStdString(outcome.status.message()));
        return;
    }
    for (const auto& [index, message] : outcome.refused)
        m_window.ShowWarning(QString::fromStdString(message));
    Tab().SetCount(name, collections.Find(name)->Count());
    if (FoldName(SelectedCollection()) == FoldName(name))
        lstCollectionsSelectItem();
}

void CollectionCommands::RemoveFromList1Click()
{
    MainState& state = m_window.State();
    const std::string name = SelectedCollection();
    if (name.empty() || m_filling || state.Collections().Find(name) == nullptr)
        return;
    FontListView* view = m_window.List(LeftTab::Collections);
    FontListModel& model = state.Model(LeftTab::Collections);
    const std::vector<TGvFont*> selected = SelectedRecords(*view);
    if (selected.empty())
        return;
    std::vector<std::string> paths;
    for (const TGvFont* record : selected)
        paths.push_back(record->FontPath);
    // The file first: a save that fails leaves the list as it was.
    const CollectionList::RemoveOutcome outcome = state.Collections().Remove(name, paths);
    if (!outcome.status) {
        m_window.ShowWarning(QString::fromStdString(outcome.status.message()));
        return;
    }
    // The entry after a removed one, when it stays.
    const std::set<const TGvFont*> isSelected(selected.begin(), selected.end());
    const TGvFont* remembered = nullptr;
    for (const TGvFont* record : selected) {
        const int next = model.RowOf(record) + 1;
        if (next < model.rowCount() && isSelected.count(model.EntryAt(next)) == 0)
            remembered = model.EntryAt(next);
    }
    state.Preview.ReactToSelection = false;
    for (const TGvFont* record : selected) {
        model.RemoveAt(model.RowOf(record));
        state.CollectionFonts().Release(record);
        if (state.Catalogue.CollectionFileCount > 0)
            --state.Catalogue.CollectionFileCount;
    }
    state.Preview.ReactToSelection = true;
    Tab().SetCount(name, state.Collections().Find(name)->Count());
    const int row = remembered != nullptr ? model.RowOf(remembered) : 0;
    view->clearSelection();
    view->SelectOnly(row);
    view->setFocus();
    m_window.SetButtons(LeftTab::Collections);
    m_window.Updatestatbar(false);
}

} // namespace glyvant

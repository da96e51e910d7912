/*
 * Connects the Collections tab's buttons, menu items, stop button and selection, the sub-menu
 * items and the remove action to handlers that first change the CollectionList in the state, then
 * bring the tab's rows and the "Add to collection" sub-menu into line. Selecting a row starts a
 * fill through m_jobs. Its begin empties the list model and collectionFonts, its work reads the
 * members of a copy of the collection with m_finder's reader, delivered appends rows, and end, in
 * FillEnded, sorts and selects. While a fill runs, filling() is true: delete, rename, load, unload
 * and remove return at once and their buttons are disabled. The name and confirm dialogs go
 * through m_askName and m_confirm, which SetDialogs can replace.
 */
#include "ui/CollectionCommands.h"

#include "catalogue/FontNameList.h"
#include "operations/FontOperations.h"
#include "ui/CollectionsTab.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/MainMenus.h"
#include "ui/MainOperationHost.h"
#include "ui/TfrmInput.h"
#include "ui/TfrmMain.h"

#include <QAction>
#include <QDir>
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
    // Each "&" is doubled, so "R&B" is shown as "R&B" with no accelerator.
    return QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The selected entries of a list, in list order.
std::vector<TGvFont*> SelectedRecords(const FontListView& view)
{
    // Walks every row and asks the selection model, so the order follows the rows, not the order
    // of the clicks.
    std::vector<TGvFont*> records;
    for (int row = 0; row < view.listModel().rowCount(); ++row)
        if (view.selectionModel()->isRowSelected(row, QModelIndex()))
            records.push_back(view.listModel().entryAt(row));
    return records;
}

} // namespace

namespace {

std::string CacheFileOf(MainState& state)
{
    // Without the window's cache (it could not be opened) every member is read.
    return state.cache() != nullptr ? state.cache()->file() : std::string();
}

} // namespace

CollectionCommands::CollectionCommands(TfrmMain& window)
    : QObject(&window), m_window(window), m_finder(CacheFileOf(window.state()))
{
    CollectionsTab& page = tab();
    // Pairs each tab command with its handler; the loop below connects both the button and the
    // menu item to it.
    const std::pair<CollectionsTab::Command, void (CollectionCommands::*)()> handlers[] = {
        {CollectionsTab::New, &CollectionCommands::btnNewCollectionClick},
        {CollectionsTab::Delete, &CollectionCommands::btnDeleteCollectionClick},
        {CollectionsTab::Rename, &CollectionCommands::btnRenameCollectionClick},
        {CollectionsTab::Load, &CollectionCommands::btnLoadCollectionClick},
        {CollectionsTab::Unload, &CollectionCommands::btnUnloadCollectionClick},
    };
    for (const auto& [command, handler] : handlers) {
        connect(page.button(command), &QPushButton::clicked, this, handler);
        // The menu's "Unload collection" runs the Unload button's action.
        connect(page.menuItem(command), &QAction::triggered, this, handler);
    }
    connect(page.stopButton(), &QToolButton::clicked, this, &CollectionCommands::btnStopClick);
    connect(&page, &CollectionsTab::selectionChanged, this, &CollectionCommands::lstCollectionsSelectItem);
    connect(m_window.menus().action(MainAction::RemoveFromCollection1), &QAction::triggered, this,
            &CollectionCommands::RemoveFromList1Click);

    // A non-empty title switches the dialog to renaming with that title and text; an empty one
    // leaves it asking for a new name, and anything but Accepted gives nothing.
    m_askName = [this](const QString& title, const QString& text) -> std::optional<std::string> {
        TfrmInput input(m_window.state().Language, m_window.state().collections(), &m_window);
        if (!title.isEmpty())
            input.SetRename({}, title, text);
        if (input.exec() != QDialog::Accepted)
            return std::nullopt;
        return input.name();
    };
    // Only Yes gives true; both No and Cancel give false.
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

CollectionsTab& CollectionCommands::tab() const
{
    return *m_window.selectionPanel()->collections();
}

std::string CollectionCommands::selectedCollection() const
{
    return tab().selectedName();
}

void CollectionCommands::ReadCollections()
{
    CollectionList& collections = m_window.state().collections();
    // The folder is there from the start, for the user to put files in.
    QDir().mkpath(QString::fromStdString(collections.folder()));
    // ReadAll returns one message per problem. The rows are rebuilt with the list's signals
    // blocked, so clearing and adding never fire selectionChanged and start a fill.
    const std::vector<std::string> problems = collections.ReadAll();
    QTreeWidget* list = tab().list();
    const QSignalBlocker quiet(list);
    list->clear();
    for (std::size_t i = 0; i < collections.size(); ++i)
        tab().AddRow(collections.at(i).Name, collections.at(i).count());
    // Shown once the window is up: at start it is still being built.
    for (const std::string& problem : problems)
        QMetaObject::invokeMethod(
            this, [this, text = QString::fromStdString(problem)] { m_window.ShowWarning(text); }, Qt::QueuedConnection);
    // The sub-menu is rebuilt from the rows just added.
    createCollectionmenus();
    UpdateCollectionActions();
}

void CollectionCommands::createCollectionmenus()
{
    QMenu* menu = m_window.menus().menu(MainAction::AddToCollection1);
    // The menu is cleared first so that a rebuild never doubles its items.
    menu->clear();
    for (const std::string& name : tab().rowNames()) {
        QAction* item = menu->addAction(MenuCaption(name));
        // Each item keeps its name by value; MyOnClickProc looks it up again, which answers an
        // item whose collection has since been deleted.
        connect(item, &QAction::triggered, this, [this, name] { MyOnClickProc(name); });
    }
}

void CollectionCommands::UpdateCollectionActions()
{
    CollectionsTab& page = tab();
    // While a fill runs the list it fills must stay as it is.
    const bool selected = page.hasSelection() && !filling();
    // Every command from Delete up to CommandCount needs a selected row and no running fill, while
    // New needs only that no fill runs.
    for (int i = CollectionsTab::Delete; i < CollectionsTab::CommandCount; ++i) {
        const auto command = static_cast<CollectionsTab::Command>(i);
        page.button(command)->setEnabled(selected);
        page.menuItem(command)->setEnabled(selected);
    }
    page.button(CollectionsTab::New)->setEnabled(!filling());
    page.menuItem(CollectionsTab::New)->setEnabled(!filling());
}

void CollectionCommands::btnNewCollectionClick()
{
    // Empty title and text put the dialog in new-collection mode.
    const std::optional<std::string> name = m_askName({}, {});
    if (!name)
        return;
    CollectionList& collections = m_window.state().collections();
    // When Create fails its message is shown and no row is added.
    if (const Status created = collections.Create(*name); !created) {
        m_window.ShowWarning(QString::fromStdString(created.message()));
        return;
    }
    tab().AddRow(*name, 0);
    createCollectionmenus();
}

void CollectionCommands::btnRenameCollectionClick()
{
    const std::string current = selectedCollection();
    if (current.empty() || filling())
        return;
    // The title is the rename title text followed by the current name.
    const std::optional<std::string> name =
        m_askName(m_window.texts().Text(kRenameTitle) + QString::fromStdString(current), m_window.texts().Text(kRenamePrompt));
    if (!name)
        return;
    // The rows change only after the list has accepted the new name.
    if (const Status renamed = m_window.state().collections().Rename(current, *name); !renamed) {
        m_window.ShowWarning(QString::fromStdString(renamed.message()));
        return;
    }
    {
        // The rows sort again; the selection stays on the collection.
        const QSignalBlocker quiet(tab().list());
        tab().RenameRow(current, *name);
    }
    createCollectionmenus();
}

void CollectionCommands::btnDeleteCollectionClick()
{
    const std::string name = selectedCollection();
    if (name.empty() || filling())
        return;
    // The question is the start text, then the name, then the end text; anything but Yes keeps the
    // collection.
    if (!m_confirm(m_window.texts().Text(kDeleteQuestionStart) + QString::fromStdString(name)
                   + m_window.texts().Text(kDeleteQuestionEnd)))
        return;
    MainState& state = m_window.state();
    if (const Status deleted = state.collections().Delete(name); !deleted) {
        m_window.ShowWarning(QString::fromStdString(deleted.message()));
        return;
    }
    // As in a fill's begin, the model drops its rows before the records they point to are cleared.
    state.model(LeftTab::Collections).Clear();
    state.collectionFonts().Clear();
    {
        const QSignalBlocker quiet(tab().list());
        tab().RemoveRow(name);
    }
    // A stale sub-menu item is answered when it is used.
    m_window.Updatestatbar(false);
    m_window.SetButtons(LeftTab::Collections);
    UpdateCollectionActions();
}

void CollectionCommands::btnLoadCollectionClick()
{
    if (selectedCollection().empty() || filling())
        return;
    m_window.operations().Load(ListTab::Collections, true);
    m_window.SetButtons(LeftTab::Collections);
    m_window.Updatestatbar(false);
}

void CollectionCommands::btnUnloadCollectionClick()
{
    if (selectedCollection().empty() || filling())
        return;
    m_window.operations().Unload(ListTab::Collections, true);
    m_window.SetButtons(LeftTab::Collections);
    m_window.Updatestatbar(false);
}

void CollectionCommands::btnStopClick()
{
    m_jobs.Stop();
}

void CollectionCommands::Finish()
{
    // m_finished is set before Finish so that the end handler applied during Finish skips sorting
    // and selecting, and any later selection returns at once.
    m_finished = true;
    m_jobs.Finish();
}

void CollectionCommands::lstCollectionsSelectItem()
{
    if (m_finished)
        return;
    MainState& state = m_window.state();
    // A copy: the collection may change while its members are read.
    auto members = std::make_shared<TFontCollection>();
    // An empty name or an unknown collection leaves members empty, so the fill only clears the
    // list.
    if (const std::string name = selectedCollection(); !name.empty())
        if (const TFontCollection* collection = state.collections().Find(name))
            *members = *collection;
    // Shared by work, which fills it, and end, which reads it.
    auto outcome = std::make_shared<FillOutcome>();
    JobRunner::Job<CollectionView::Found> job;
    job.begin = [this] {
        MainState& current = m_window.state();
        // The view lets go of the records before they go.
        current.model(LeftTab::Collections).Clear();
        current.collectionFonts().Clear();
        m_finder.TakeFacts(current.Catalogue);
        m_window.SetButtons(LeftTab::Collections);
        tab().stopButton()->setEnabled(true);
        UpdateCollectionActions();
    };
    job.work = [this, members, outcome](ItemProgress<CollectionView::Found>& progress, const Cancel& cancel) {
        FontFileReader& reader = m_finder.reader();
        // The flag counts only when it turned on during this read: false before and true after
        // gives true, while true before gives false.
        const bool problemBefore = m_finder.facts().DatabaseProblem;
        outcome->read =
            CollectionView::ReadMembers(reader, m_finder.facts(), m_finder.cache(), *members, progress, cancel);
        outcome->databaseProblem = m_finder.facts().DatabaseProblem && !problemBefore;
    };
    job.delivered = [this](std::vector<CollectionView::Found>& found) { AppendFilledRows(found); };
    // The number of files done so far goes to CollectionFileCount, and the status bar is refreshed
    // with true.
    job.advanced = [this](std::size_t done, std::size_t) {
        m_window.state().Catalogue.CollectionFileCount = done;
        m_window.Updatestatbar(true);
    };
    job.noted = [this](int, const std::string& text) { m_window.ShowWarning(QString::fromStdString(text)); };
    // End ignores its flag; FillEnded decides by replaced() and m_finished.
    job.end = [this, outcome](bool) { FillEnded(*outcome); };
    m_jobs.Start(std::move(job));
}

void CollectionCommands::AppendFilledRows(std::vector<CollectionView::Found>& found)
{
    // The pointers are taken first, while found still holds the records.
    std::vector<TGvFont*> rows;
    rows.reserve(found.size());
    for (const CollectionView::Found& record : found)
        rows.push_back(record.get());
    m_window.state().collectionFonts().Append(found);
    m_window.state().model(LeftTab::Collections).Append(rows);
}

void CollectionCommands::FillEnded(const FillOutcome& outcome)
{
    MainState& state = m_window.state();
    // The count read is stored even for a fill that was replaced or that ended because the window
    // closed.
    state.Catalogue.CollectionFileCount = outcome.read.members;
    if (outcome.databaseProblem)
        state.Catalogue.DatabaseProblem = true;
    FontListView* view = m_window.list(LeftTab::Collections);
    // A fill replaced by the next selection's leaves its rows as they are:
    // the next one clears them at once; so does a window that closes.
    if (!m_jobs.replaced() && !m_finished) {
        state.collectionFonts().Sort();
        state.model(LeftTab::Collections).SetEntries(state.collectionFonts().entries());
        // The records are sorted, handed to the model, sorted in the view by column 0 in ascending
        // order, and the first row is selected.
        view->SortBy(0, Qt::AscendingOrder);
        view->SelectOnly(0);
        // Focus moves to the list only when its tab is the active one.
        if (m_window.activeTab() == LeftTab::Collections)
            view->setFocus();
        tab().stopButton()->setEnabled(false);
    }
    m_window.Updatestatbar(false);
    m_window.SetButtons(LeftTab::Collections);
    UpdateCollectionActions();
}

void CollectionCommands::MyOnClickProc(const std::string& collectionName)
{
    MainState& state = m_window.state();
    CollectionList& collections = state.collections();
    // A sub-menu item whose collection is gone shows the list's message for that name.
    if (collections.Find(collectionName) == nullptr) {
        m_window.ShowWarning(QString::fromStdString(collections.MissingMessage(collectionName)));
        return;
    }
    const TFontCollection& collection = *collections.Find(collectionName);
    const std::string name = collection.Name;
    std::vector<CollectionList::Member> fonts;
    // Each selected record of the active list adds its path and its font name.
    for (const TGvFont* record : SelectedRecords(*m_window.activeList()))
        fonts.push_back({record->FontPath, record->FontName});
    const CollectionList::AddOutcome outcome = collections.Add(name, fonts);
    if (!outcome.status) {
        m_window.ShowWarning(QString::fromStdString(outcome.status.message()));
        return;
    }
    // Each refused font gets its own warning; the others stay added, since the status was good.
    for (const auto& [index, message] : outcome.refused)
        m_window.ShowWarning(QString::fromStdString(message));
    tab().SetCount(name, collections.Find(name)->count());
    // Names are compared folded, so "Serif" selected and "serif" added still refill the list.
    if (FoldName(selectedCollection()) == FoldName(name))
        lstCollectionsSelectItem();
}

void CollectionCommands::RemoveFromList1Click()
{
    MainState& state = m_window.state();
    const std::string name = selectedCollection();
    // Nothing happens without a known selected collection or while a fill runs.
    if (name.empty() || filling() || state.collections().Find(name) == nullptr)
        return;
    FontListView* view = m_window.list(LeftTab::Collections);
    FontListModel& model = state.model(LeftTab::Collections);
    const std::vector<TGvFont*> selected = SelectedRecords(*view);
    if (selected.empty())
        return;
    std::vector<std::string> paths;
    for (const TGvFont* record : selected)
        paths.push_back(record->FontPath);
    // The file first: a save that fails leaves the list as it was.
    const CollectionList::RemoveOutcome outcome = state.collections().Remove(name, paths);
    if (!outcome.status) {
        m_window.ShowWarning(QString::fromStdString(outcome.status.message()));
        return;
    }
    // The entry after a removed one, when it stays.
    const std::set<const TGvFont*> isSelected(selected.begin(), selected.end());
    const TGvFont* remembered = nullptr;
    for (const TGvFont* record : selected) {
        const int next = model.RowOf(record) + 1;
        if (next < model.rowCount() && isSelected.count(model.entryAt(next)) == 0)
            remembered = model.entryAt(next);
    }
    state.Preview.ReactToSelection = false;
    for (const TGvFont* record : selected) {
        // The row is looked up again for each record, since earlier removals shift the rows; the
        // model row goes before the record is released.
        model.RemoveAt(model.RowOf(record));
        state.collectionFonts().Release(record);
        // The file count never goes below zero.
        if (state.Catalogue.CollectionFileCount > 0)
            --state.Catalogue.CollectionFileCount;
    }
    state.Preview.ReactToSelection = true;
    tab().SetCount(name, state.collections().Find(name)->count());
    // RowOf gives the remembered entry's row after the removals; with none remembered, row 0 is
    // selected.
    const int row = remembered != nullptr ? model.RowOf(remembered) : 0;
    view->clearSelection();
    view->SelectOnly(row);
    view->setFocus();
    m_window.SetButtons(LeftTab::Collections);
    m_window.Updatestatbar(false);
}

} // namespace glyvant

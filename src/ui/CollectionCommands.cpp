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

namespace {

std::string CacheFileOf(MainState& state)
{
    // Without the window's cache (it could not be opened) every member is read.
    return state.Cache() != nullptr ? state.Cache()->File() : std::string();
}

} // namespace

CollectionCommands::CollectionCommands(TfrmMain& window)
    : QObject(&window), m_window(window), m_finder(CacheFileOf(window.State()))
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
    // The folder is there from the start, for the user to put files in.
    QDir().mkpath(QString::fromStdString(collections.Folder()));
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
    const bool selected = tab.HasSelection() && !Filling();
    for (int i = CollectionsTab::Delete; i < CollectionsTab::CommandCount; ++i) {
        const auto command = static_cast<CollectionsTab::Command>(i);
        tab.Button(command)->setEnabled(selected);
        tab.MenuItem(command)->setEnabled(selected);
    }
    tab.Button(CollectionsTab::New)->setEnabled(!Filling());
    tab.MenuItem(CollectionsTab::New)->setEnabled(!Filling());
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
    if (current.empty() || Filling())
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
    if (name.empty() || Filling())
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
    if (SelectedCollection().empty() || Filling())
        return;
    m_window.Operations().Load(ListTab::Collections, true);
    m_window.SetButtons(LeftTab::Collections);
    m_window.Updatestatbar(false);
}

void CollectionCommands::btnUnloadCollectionClick()
{
    if (SelectedCollection().empty() || Filling())
        return;
    m_window.Operations().Unload(ListTab::Collections, true);
    m_window.SetButtons(LeftTab::Collections);
    m_window.Updatestatbar(false);
}

void CollectionCommands::btnStopClick()
{
    m_jobs.Stop();
}

void CollectionCommands::Finish()
{
    m_finished = true;
    m_jobs.Finish();
}

void CollectionCommands::lstCollectionsSelectItem()
{
    if (m_finished)
        return;
    MainState& state = m_window.State();
    // A copy: the collection may change while its members are read.
    auto members = std::make_shared<TFontCollection>();
    if (const std::string name = SelectedCollection(); !name.empty())
        if (const TFontCollection* collection = state.Collections().Find(name))
            *members = *collection;
    auto outcome = std::make_shared<FillOutcome>();
    JobRunner::Job<CollectionView::Found> job;
    job.begin = [this] {
        MainState& state = m_window.State();
        // The view lets go of the records before they go.
        state.Model(LeftTab::Collections).Clear();
        state.CollectionFonts().Clear();
        m_finder.TakeFacts(state.Catalogue);
        m_window.SetButtons(LeftTab::Collections);
        Tab().StopButton()->setEnabled(true);
        UpdateCollectionActions();
    };
    job.work = [this, members, outcome](ItemProgress<CollectionView::Found>& progress, const Cancel& cancel) {
        FontFileReader& reader = m_finder.Reader();
        const bool problemBefore = m_finder.Facts().DatabaseProblem;
        outcome->read =
            CollectionView::ReadMembers(reader, m_finder.Facts(), m_finder.Cache(), *members, progress, cancel);
        outcome->databaseProblem = m_finder.Facts().DatabaseProblem && !problemBefore;
    };
    job.delivered = [this](std::vector<CollectionView::Found>& found) { AppendFilledRows(found); };
    job.advanced = [this](std::size_t done, std::size_t) {
        m_window.State().Catalogue.CollectionFileCount = done;
        m_window.Updatestatbar(true);
    };
    job.noted = [this](int, const std::string& text) { m_window.ShowWarning(QString::fromStdString(text)); };
    job.end = [this, outcome](bool) { FillEnded(*outcome); };
    m_jobs.Start(std::move(job));
}

void CollectionCommands::AppendFilledRows(std::vector<CollectionView::Found>& found)
{
    std::vector<TGvFont*> rows;
    rows.reserve(found.size());
    for (const CollectionView::Found& record : found)
        rows.push_back(record.get());
    m_window.State().CollectionFonts().Append(found);
    m_window.State().Model(LeftTab::Collections).Append(rows);
}

void CollectionCommands::FillEnded(const FillOutcome& outcome)
{
    MainState& state = m_window.State();
    state.Catalogue.CollectionFileCount = outcome.read.members;
    if (outcome.databaseProblem)
        state.Catalogue.DatabaseProblem = true;
    FontListView* view = m_window.List(LeftTab::Collections);
    // A fill replaced by the next selection's leaves its rows as they are:
    // the next one clears them at once; so does a window that closes.
    if (!m_jobs.Replaced() && !m_finished) {
        state.CollectionFonts().Sort();
        state.Model(LeftTab::Collections).SetEntries(state.CollectionFonts().Entries());
        view->SortBy(0, Qt::AscendingOrder);
        view->SelectOnly(0);
        if (m_window.ActiveTab() == LeftTab::Collections)
            view->setFocus();
        Tab().StopButton()->setEnabled(false);
    }
    m_window.Updatestatbar(false);
    m_window.SetButtons(LeftTab::Collections);
    UpdateCollectionActions();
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
    if (name.empty() || Filling() || state.Collections().Find(name) == nullptr)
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

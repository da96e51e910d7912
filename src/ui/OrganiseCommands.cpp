/*
 * Handles the favourite folders and the options dialog, reaching the main window only through
 * CommandWindow. The constructor connects the options menu item and tool button, and adds an "Add
 * to Favorites" item to the folder tree's menu. BuildFavoritesMenu keeps three fixed items and
 * rebuilds the folder items after them from Settings.Favorites. As the OptionsHost, this class
 * gives TfrmOptions the state and carries out the effects the dialog reports through ApplyOptions.
 */
#include "ui/OrganiseCommands.h"

#include "platform/PathNames.h"
#include "state/FavoriteFolders.h"
#include "ui/BrowseController.h"
#include "ui/BrowseTab.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/FontViewPanel.h"
#include "ui/MainCommands.h"
#include "ui/MainMenus.h"
#include "ui/TfrmFavorites.h"
#include "ui/UiTexts.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace glyvant {
namespace {

// "Add To Favorites", "Organize Favorites" and the separator.
constexpr qsizetype FixedFavoriteItems = 3;

} // namespace

OrganiseCommands::OrganiseCommands(CommandWindow& window, QObject* parent) : QObject(parent), m_window(window)
{
    MainMenus& menus = m_window.menus();
    // The menu item and the tool button share one handler.
    connect(menus.action(MainAction::SetOptions1), &QAction::triggered, this, &OrganiseCommands::SetOptions1Click);
    connect(menus.action(MainAction::btnOptions), &QAction::triggered, this, &OrganiseCommands::SetOptions1Click);

    QMenu* folderMenu = m_window.selectionPanel()->browse()->folderMenu();
    // Added once per construction and followed by a separator. Like MenuItem1, it adds the tree's
    // selected folder.
    QAction* addFolder = folderMenu->addAction(QString());
    addFolder->setObjectName(QStringLiteral("A1"));
    m_window.texts().Caption(addFolder, "AddtoFavorites1.Caption");
    folderMenu->addSeparator();
    connect(addFolder, &QAction::triggered, this, &OrganiseCommands::MenuItem1Click);
}

MainState& OrganiseCommands::state()
{
    return m_window.state();
}

void OrganiseCommands::BuildFavoritesMenu()
{
    QMenu* menu = m_window.selectionPanel()->browse()->favoritesMenu();
    // The fixed items are made only on the first call, so the first three actions are always those
    // three.
    if (menu->isEmpty()) {
        QAction* add = menu->addAction(QString());
        add->setObjectName(QStringLiteral("MenuItem1"));
        m_window.texts().Caption(add, "MenuItem1.Caption");
        connect(add, &QAction::triggered, this, &OrganiseCommands::MenuItem1Click);
        QAction* organise = menu->addAction(QString());
        organise->setObjectName(QStringLiteral("OrganizeFavorites1"));
        m_window.texts().Caption(organise, "OrganizeFavorites1.Caption");
        connect(organise, &QAction::triggered, this, &OrganiseCommands::OrganizeFavorites1Click);
        menu->addSeparator();
    }
    // The fixed items stay: one of them may be the item being handled now.
    const QList<QAction*> items = menu->actions();
    // Every action after the fixed items is removed and deleted, then made again from the settings
    // list.
    for (qsizetype i = FixedFavoriteItems; i < items.size(); ++i) {
        menu->removeAction(items[i]);
        delete items[i];
    }
    const auto& favourites = m_window.state().Settings.Favorites;
    for (std::size_t i = 0; i < favourites.size(); ++i) {
        // No mnemonics: a folder name may hold "&". The item keeps its
        // folder, so a path with ". " in it needs no taking apart.
        QString caption = QString::fromStdString(FavoriteCaption(i, favourites[i]));
        QAction* item = new QAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")), menu);
        // The item's data holds the favourite's position, counting from one.
        item->setData(static_cast<int>(i + 1));
        // The lambda captures its own copy of the folder string, so later changes to
        // Settings.Favorites do not change what an existing item opens.
        connect(item, &QAction::triggered, this, [this, folder = favourites[i]] { MyOnClickProc2(folder); });
        menu->addAction(item);
    }
}

void OrganiseCommands::MenuItem1Click()
{
    const std::string folder = m_window.selectionPanel()->browse()->selectedFolder();
    // The menu is rebuilt only when AddFavoriteFolder returns true.
    if (AddFavoriteFolder(m_window.state().Settings.Favorites, folder))
        BuildFavoritesMenu();
}

void OrganiseCommands::OrganizeFavorites1Click()
{
    // A modal dialog on the stack. The settings change only when it is accepted.
    TfrmFavorites organiser(m_window.state().Language, m_window.state().Settings.Favorites, m_window.widget());
    if (organiser.exec() != QDialog::Accepted)
        return;
    m_window.state().Settings.Favorites = organiser.folders();
    BuildFavoritesMenu();
}

void OrganiseCommands::MyOnClickProc2(const std::string& folder)
{
    // A favourite whose folder no longer exists shows a warning instead of browsing.
    if (IsFolder(folder))
        m_window.BrowseTo(folder);
    else
        m_window.ShowWarning(m_window.texts().Text("Favorites.FolderMissing"));
    // The browse list gets the focus in both cases.
    m_window.list(LeftTab::Browse)->setFocus();
}

void OrganiseCommands::SetOptions1Click()
{
    // The dialog shows the preview text as the window has it now.
    TfrmOptions options(*this, m_window.widget());
    options.exec();
}

void OrganiseCommands::RebuildInstalledList()
{
    MainState& state = m_window.state();
    FontListView* view = m_window.list(LeftTab::Installed);
    // Clears and refills the installed model, sorts it again by the header's current indicator,
    // selects row 0 and updates the status bar.
    state.model(LeftTab::Installed).Clear();
    state.FillInstalledView();
    view->SortBy(view->header()->sortIndicatorSection(), view->header()->sortIndicatorOrder());
    view->SelectOnly(0);
    m_window.Updatestatbar(false);
}

void OrganiseCommands::ApplyOptions(const OptionsEffects& effects)
{
    MainState& state = m_window.state();
    const ProgramSettings& settings = state.Settings;
    FontSelectionPanel* panel = m_window.selectionPanel();
    // Each flag in effects runs its own step. The font, tool bar and name panel settings below are
    // applied on every call.
    if (effects.rebuildInstalledList)
        RebuildInstalledList();
    if (effects.repaintLists)
        m_window.RepaintLists();
    if (effects.applyPreviewText) {
        // The stored preview text goes through SetListPreviewText first, and the box then shows
        // the text the state holds.
        state.SetListPreviewText(settings.PreviewTextU);
        panel->previewTextBox()->setText(QString::fromStdString(state.Preview.listPreviewText()));
        m_window.RepaintLists();
    }
    if (effects.applyPreviewBox)
        panel->SetPreviewPanel(settings.ShowPreviewBox);
    QLineEdit* preview = panel->previewTextBox();
    QFont font = preview->font();
    font.setFamily(QString::fromStdString(settings.UnicodeFont));
    preview->setFont(font);
    m_window.menus().toolBar()->setVisible(settings.ShowToolbar);
    m_window.fontView()->namePanel()->setVisible(settings.ShowNamePanel);
    // The browse folder is scanned again only when the tree has a folder selected; the open
    // collection is refilled in either case.
    if (effects.rescanLists) {
        if (panel->browse()->hasSelection())
            m_window.browser().ScanSelectedFolder();
        m_window.RefillOpenCollection();
    }
}

void OrganiseCommands::RunCacheWork(std::function<void()> work, std::function<void()> ended)
{
    // Passes both callbacks on to the browse controller's cache job runner.
    m_window.browser().RunCacheJob(std::move(work), std::move(ended));
}

} // namespace glyvant

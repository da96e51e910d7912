/*
 * Builds the main window's menu bar, tool bar and font-list context menu from constant tables
 * keyed by MainAction. Each table row gives an action, an optional shortcut and bit flags.
 * AddItems turns each row into a QAction or a sub-menu and captions it through UiTexts under
 * "<name>.Caption". It records the result in m_actions and m_menus at the action's enum index,
 * which is where action() and menu() look it up later. The constructor must build the menu bar
 * first, because a sub-menu table can be filled only after the row that creates its menu has been
 * added.
 */
#include "ui/MainMenus.h"

#include "ui/DrawnIcons.h"
#include "ui/LayoutRules.h"
#include "ui/UiTexts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <vector>

namespace glyvant {

// Bit flags, combined with | in the tables (for example SubMenu | Disabled). SeparatorLine makes
// AddItems ignore the row's action and shortcut.
enum ItemFlag : int {
    Plain = 0,
    Checkable = 1,
    SubMenu = 2,
    Hidden = 4,
    Disabled = 8,
    SeparatorLine = 16,
};

namespace {

using Item = MainMenus::Item;
using enum MainAction;

struct MenuTable {
    MainAction menu;
    std::vector<Item> items;
};

// The File1 action here is only a placeholder. AddItems tests SeparatorLine before it reads the
// action, so this row writes no entry of m_actions.
const Item Separator{File1, nullptr, SeparatorLine};

// The main menu in menu order, then the sub-menus it names.
const std::vector<MenuTable>& MainMenuTables()
{
    // The first TopLevelMenuCount tables become menu bar menus, in this order. The rest fill
    // sub-menus, and each must come after the table whose row made that sub-menu, or BuildMenuBar
    // reads a null menu. ReopenConfigFile1 is left here as an empty, disabled sub-menu.
    static const std::vector<MenuTable> tables = {
        {File1,
         {{OpenConfigFile1, "Ctrl+O", Plain}, {ReopenConfigFile1, nullptr, SubMenu | Disabled},
          {SaveConfigFile1, "Ctrl+S", Plain}, Separator, {RefreshFontlist1, nullptr, Plain},
          {Print1, "Ctrl+P", Plain}, {CreateHTMLFontBook1, "Ctrl+H", Plain}, Separator,
          {ExploreWindowsFontsFolder1, nullptr, Plain}, {UninstalledFolder1, nullptr, Plain}, Separator,
          {CopyFontListtoClipboard1, nullptr, Plain}, {CopyExtendedFontListtoclipboard1, nullptr, Plain},
          Separator, {Exit1, nullptr, Plain}}},
        {View1,
         {{HideFontSelectionPanel1, "Ctrl+F1", Plain}, {HideFontDetailPanel1, "Ctrl+F2", Plain}, Separator,
          {FontCompare1, "Ctrl+D", Checkable}}},
        {Options1,
         {{SetOptions1, nullptr, Plain}, Separator, {browsefolder1, nullptr, Plain}, Separator,
          {BrowseWindowsfontFolder1, nullptr, Plain}, {BrowseUninstalledFolder1, nullptr, Plain}}},
        {Settings1,
         {{BlackWhite1, nullptr, Plain}, {GreenYellow1, nullptr, Plain}, {BlueAqua1, nullptr, Plain},
          {PurpleYellow1, nullptr, Plain}, {OrangeDarkGreen1, nullptr, Plain}, Separator,
          {Texts1, nullptr, SubMenu}, {Pangrams1, nullptr, SubMenu}, Separator,
          {WrapText1, "Ctrl+W", Checkable}, Separator, {Copy1, nullptr, Plain},
          {SaveimagetoFile1, nullptr, Plain}}},
        {Filter1, {{FilterFonts1, "Ctrl+F", Plain}, {ClearFilter1, "Ctrl+Alt+F", Plain}}},
        {Tools1,
         {{FontRenamer1, nullptr, Plain}, {RegistryCheck1, nullptr, Hidden}, {Registry1, nullptr, Plain},
          {DuplicateFonts1, nullptr, Plain}}},
        {Help1,
         {{ShowHelpFile1, "F1", Plain}, {ShowTips1, nullptr, Plain}, Separator, {VisitWebSite1, nullptr, Plain},
          {VisitGlyvantPage1, nullptr, Plain}, {ViewReadmetxt1, nullptr, Plain}, Separator,
          {About1, nullptr, Plain}}},
        {ReopenConfigFile1, {}},
        {Texts1,
         {{Alphabet1, nullptr, Plain}, {NumericsSymbols1, nullptr, Plain},
          {AlphabetNumericsSymbols1, nullptr, Plain}, {ASCIICharacters1, nullptr, Plain}}},
        {Pangrams1,
         {{Pangram1, nullptr, Plain}, {Pangram2, nullptr, Plain}, {Pangram3, nullptr, Plain},
          {Pangram4, nullptr, Plain}}},
    };
    return tables;
}
// Counts File1 through Help1 in MainMenuTables. A new top-level menu means raising this count and
// placing its table before the sub-menu tables.
constexpr int TopLevelMenuCount = 7;

// The font lists' context menu.
const std::vector<Item>& FontPopupItems()
{
    static const std::vector<Item> items = {
        {popInstall, nullptr, Plain}, {popUninstall, nullptr, Plain}, {popLoad, nullptr, Plain},
        {popUnload, nullptr, Plain}, {popDelete, nullptr, Plain}, Separator,
        {AddToCollection1, nullptr, SubMenu}, {RemoveFromCollection1, nullptr, Plain}, Separator,
        {popCopyFonts, nullptr, Plain}, {popMoveFonts, nullptr, Plain}, {popArchiveFonts, nullptr, Plain},
        Separator, {SelectAllFonts1, nullptr, Plain}, {InvertSelection1, nullptr, Plain}, Separator,
        {ExplorethisFolder1, nullptr, Plain}, {Properties1, nullptr, Plain},
    };
    return items;
}

struct ToolButtonInfo {
    MainAction action;
    DrawnIcons::Tool icon;
};
// The tool buttons, left to right. Each gets a drawn icon and no caption, only its hint text.
constexpr ToolButtonInfo ToolButtons[] = {
    {btnPrint, DrawnIcons::Tool::Print},     {btnReport, DrawnIcons::Tool::Report},
    {btnOptions, DrawnIcons::Tool::Options}, {btnRefresh, DrawnIcons::Tool::Refresh},
    {btnFilter, DrawnIcons::Tool::Filter},   {btnclrFilter, DrawnIcons::Tool::ClearFilter},
    {btnCopyTo, DrawnIcons::Tool::CopyTo},   {btnMoveTo, DrawnIcons::Tool::MoveTo},
    {btnArchive, DrawnIcons::Tool::Archive}, {btnhelp, DrawnIcons::Tool::Help},
};
// The tool bar's least height in pixels, which leaves room around the 24 by 24 icons.
constexpr int ToolBarHeight = 38;

} // namespace

const char* ActionName(MainAction action)
{
    // Built from the same macro as the MainAction enum, so the n-th name belongs to the n-th
    // enumerator and the enum value indexes the array directly. For example, File1 is 0 and gives
    // "File1".
    static constexpr const char* names[] = {
#define GLYVANT_ACTION_NAME(name) #name,
        GLYVANT_MAIN_ACTIONS(GLYVANT_ACTION_NAME)
#undef GLYVANT_ACTION_NAME
    };
    return names[static_cast<std::size_t>(action)];
}

// Parented to the window, so Qt deletes it together with the window.
MainMenus::MainMenus(QMainWindow& window, UiTexts& texts) : QObject(&window), m_texts(texts)
{
    BuildMenuBar(window);
    BuildToolBar(window);
    BuildFontPopup(window);
}

void MainMenus::AddItems(QMenu* menu, const std::vector<Item>& items)
{
    // A SeparatorLine row only adds a separator; its action and shortcut are never read.
    for (const auto& [item, shortcut, flags] : items) {
        if (flags & SeparatorLine) {
            menu->addSeparator();
            continue;
        }
        const std::string name = ActionName(item);
        const auto index = static_cast<std::size_t>(item);
        // A sub-menu row stores both the QMenu and its menu action at the same index, so menu()
        // and action() both work for it. Its shortcut and its Checkable and Hidden flags are not
        // applied.
        if (flags & SubMenu) {
            QMenu* sub = menu->addMenu(QString());
            sub->setObjectName(QString::fromStdString(name));
            m_texts.Caption(sub, name + ".Caption");
            m_menus[index] = sub;
            m_actions[index] = sub->menuAction();
            sub->menuAction()->setEnabled(!(flags & Disabled));
            continue;
        }
        QAction* action = menu->addAction(QString());
        action->setObjectName(QString::fromStdString(name));
        m_texts.Caption(action, name + ".Caption");
        // Shortcuts are portable key strings such as "Ctrl+Alt+F", read as Latin-1.
        if (shortcut != nullptr) {
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        }
        // Each flag test converts to bool. RegistryCheck1 is built but hidden.
        action->setCheckable(flags & Checkable);
        action->setVisible(!(flags & Hidden));
        action->setEnabled(!(flags & Disabled));
        m_actions[index] = action;
    }
}

void MainMenus::BuildMenuBar(QMainWindow& window)
{
    const auto& tables = MainMenuTables();
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const MenuTable& table = tables[t];
        const auto index = static_cast<std::size_t>(table.menu);
        QMenu* menu = nullptr;
        // t is the position in the table list, not the action's value.
        if (static_cast<int>(t) < TopLevelMenuCount) {
            menu = window.menuBar()->addMenu(QString());
            menu->setObjectName(QString::fromLatin1(ActionName(table.menu)));
            m_texts.Caption(menu, std::string(ActionName(table.menu)) + ".Caption");
            m_menus[index] = menu;
            m_actions[index] = menu->menuAction();
        } else {
            // This is null only if the table comes before the row that creates its sub-menu.
            menu = m_menus[index]; // made as a sub-menu above
        }
        AddItems(menu, table.items);
    }
}

void MainMenus::BuildToolBar(QMainWindow& window)
{
    // The tool bar's title and object name are both "pnlTop", and it cannot be moved.
    m_toolBar = window.addToolBar(QStringLiteral("pnlTop"));
    m_toolBar->setObjectName(QStringLiteral("pnlTop"));
    m_toolBar->setMovable(false);
    SetHeightAtLeast(m_toolBar, ToolBarHeight);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButtonInfo& button : ToolButtons) {
        QAction* action = m_toolBar->addAction(DrawnIcons::ToolIcon(button.icon), QString());
        action->setObjectName(QString::fromLatin1(ActionName(button.action)));
        // The callback captures the action and its "<name>.Hint" key and sets both the text and
        // the tooltip from that key, so hovering a button shows its hint.
        m_texts.Custom(action, [this, action, key = std::string(ActionName(button.action)) + ".Hint"] {
            // The hint is all a tool button says.
            action->setText(m_texts.Text(key));
            action->setToolTip(m_texts.Text(key));
        });
        // Tool buttons have their own MainAction entries, separate from the menu items whose
        // handlers they share.
        m_actions[static_cast<std::size_t>(button.action)] = action;
    }
}

void MainMenus::BuildFontPopup(QMainWindow& window)
{
    // Parented to the window but not attached to any menu here; callers reach it through
    // fontPopup().
    m_fontPopup = new QMenu(&window);
    m_fontPopup->setObjectName(QStringLiteral("mnuFontPopup"));
    AddItems(m_fontPopup, FontPopupItems());
}

} // namespace glyvant

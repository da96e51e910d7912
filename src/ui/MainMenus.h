#pragma once

#include <QObject>

#include <array>
#include <cstddef>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace glyvant {

class UiTexts;

// Every item of the main menu (its menus too), the font lists' context menu
// and the tool bar, by its control name: the item's object name and the key
// of its caption ("<name>.Caption") or, on the tool bar, of its hint
// ("<name>.Hint").
#define GLYVANT_MAIN_ACTIONS(X)                                                                                    \
    X(File1) X(OpenConfigFile1) X(ReopenConfigFile1) X(SaveConfigFile1) X(RefreshFontlist1) X(Print1)              \
    X(CreateHTMLFontBook1) X(ExploreWindowsFontsFolder1) X(UninstalledFolder1) X(CopyFontListtoClipboard1)         \
    X(CopyExtendedFontListtoclipboard1) X(Exit1)                                                                   \
    X(View1) X(HideFontSelectionPanel1) X(HideFontDetailPanel1) X(FontCompare1)                                    \
    X(Options1) X(SetOptions1) X(browsefolder1) X(BrowseWindowsfontFolder1) X(BrowseUninstalledFolder1)            \
    X(Settings1) X(BlackWhite1) X(GreenYellow1) X(BlueAqua1) X(PurpleYellow1) X(OrangeDarkGreen1) X(Texts1)        \
    X(Pangrams1) X(WrapText1) X(Copy1) X(SaveimagetoFile1)                                                         \
    X(Filter1) X(FilterFonts1) X(ClearFilter1)                                                                     \
    X(Tools1) X(FontRenamer1) X(RegistryCheck1) X(Registry1) X(DuplicateFonts1)                                    \
    X(Help1) X(ShowHelpFile1) X(ShowTips1) X(VisitWebSite1) X(VisitGlyvantPage1) X(ViewReadmetxt1) X(About1)       \
    X(Alphabet1) X(NumericsSymbols1) X(AlphabetNumericsSymbols1) X(ASCIICharacters1)                               \
    X(Pangram1) X(Pangram2) X(Pangram3) X(Pangram4)                                                                \
    X(popInstall) X(popUninstall) X(popLoad) X(popUnload) X(popDelete) X(AddToCollection1)                         \
    X(RemoveFromCollection1) X(popCopyFonts) X(popMoveFonts) X(popArchiveFonts) X(SelectAllFonts1)                 \
    X(InvertSelection1) X(ExplorethisFolder1) X(Properties1)                                                       \
    X(btnPrint) X(btnReport) X(btnOptions) X(btnRefresh) X(btnFilter) X(btnclrFilter) X(btnCopyTo) X(btnMoveTo)    \
    X(btnArchive) X(btnhelp)

// A mistyped item is a compile error, not a lookup that fails at run time.
enum class MainAction : int {
#define GLYVANT_ACTION_ENUMERATOR(name) name,
    GLYVANT_MAIN_ACTIONS(GLYVANT_ACTION_ENUMERATOR)
#undef GLYVANT_ACTION_ENUMERATOR
};
#define GLYVANT_ACTION_ONE(name) +1
inline constexpr std::size_t MainActionCount = 0 GLYVANT_MAIN_ACTIONS(GLYVANT_ACTION_ONE);
#undef GLYVANT_ACTION_ONE

// The control name of an item ("Exit1").
const char* ActionName(MainAction action);

// The main window's commands: the main menu, the tool bar and the font
// lists' context menu, each item captioned and hinted from the language
// table. The window connects the items to its handlers.
class MainMenus : public QObject {
    Q_OBJECT

public:
    // An item of a menu, its shortcut and its kind (flags in MainMenus.cpp).
    struct Item {
        MainAction action;
        const char* shortcut;
        int flags;
    };

    MainMenus(QMainWindow& window, UiTexts& texts);

    QAction* action(MainAction action) const { return m_actions[static_cast<std::size_t>(action)]; }
    // The menu of a menu or sub-menu item; null for any other item.
    QMenu* menu(MainAction action) const { return m_menus[static_cast<std::size_t>(action)]; }
    QToolBar* toolBar() const { return m_toolBar; }
    QMenu* fontPopup() const { return m_fontPopup; }

private:
    void AddItems(QMenu* menu, const std::vector<Item>& items);
    void BuildMenuBar(QMainWindow& window);
    void BuildToolBar(QMainWindow& window);
    void BuildFontPopup(QMainWindow& window);

    UiTexts& m_texts;
    std::array<QAction*, MainActionCount> m_actions{};
    std::array<QMenu*, MainActionCount> m_menus{};
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fontPopup = nullptr;
};

} // namespace glyvant

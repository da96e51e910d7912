#pragma once

#include "state/MainState.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace glyvant {

class FontListView;
class FontOperations;
class FontSelectionPanel;
class FontViewPanel;
class MainMenus;
class UiTexts;
enum class MainAction : int;

// What the menu and tool bar handlers ask of the main window.
class CommandWindow {
public:
    // The window itself: the parent of the dialogs, and what Exit closes.
    virtual QWidget* Widget() = 0;
    virtual MainState& State() = 0;
    virtual UiTexts& Texts() = 0;
    virtual MainMenus& Menus() = 0;
    virtual FontSelectionPanel* SelectionPanel() const = 0;
    virtual FontViewPanel* FontView() const = 0;
    virtual LeftTab ActiveTab() const = 0;
    virtual FontListView* ActiveList() const = 0;
    virtual FontOperations& Operations() = 0;
    virtual int LeftPanelWidth() const = 0;

    virtual void BrowseTo(const std::string& folder) = 0;
    virtual void SetDefaultBrowseFolder(const std::string& folder) = 0;
    virtual void ApplyPanelVisibility() = 0;
    virtual void RepaintLists() = 0;
    virtual void Updatestatbar(bool busy) = 0;
    virtual void ShowWarning(const QString& text) = 0;

    // The window's handlers that menu items share with its buttons.
    virtual void ShowTips1Click() = 0;
    virtual void RefreshFontlist1Click() = 0;
    virtual void btnInstallClick() = 0;
    virtual void btnUninstallClick() = 0;
    virtual void btnLoadClick() = 0;
    virtual void btnUnloadClick() = 0;
    virtual void btnDeleteClick() = 0;
    virtual void CopyFonts1Click(int tag) = 0;
    virtual void ArchiveFonts1Click() = 0;
    virtual void Registry1Click() = 0;
    virtual void RegistryCheck1Click() = 0;

protected:
    ~CommandWindow() = default;
};

// The handlers of the main window's menus and tool bar that are not part
// of its start, selection, scan and close sequences: panels, samples and
// colour schemes, clipboard, folders, tools, help and the commands whose
// windows come later.
class MainCommands : public QObject {
    Q_OBJECT

public:
    explicit MainCommands(CommandWindow& window, QObject* parent);

    // The favourite folders after the fixed items of their menu.
    void BuildFavoritesMenu();

private:
    void Connect(MainAction action, void (MainCommands::*handler)());
    void Connect(MainAction action, std::function<void()> handler);

    void HideFontSelectionPanel1Click();
    void HideFontDetailPanel1Click();
    void FontCompare1Click();
    void WrapText1Click();
    void CopyFontListtoClipboard1Click();
    void CopyExtendedFontListtoclipboard1Click();
    void ExploreWindowsFontsFolder1Click();
    void UninstalledFolder1Click();
    void BrowseWindowsfontFolder1Click();
    void BrowseUninstalledFolder1Click();
    void browsefolder1Click();
    void FontRenamer1Click();
    void DuplicateFonts1Click();
    void ShowHelpFile1Click();
    void ViewReadmetxt1Click();
    void About1Click();
    void SelectAllFonts1Click();
    void InvertSelection1Click();
    void ExplorethisFolder1Click();
    void Properties1Click();
    // Opens a link or folder; a failure shows the invalid link warning.
    void Open(const std::string& target, bool folder);
    std::string HelpFile(const char* name) const;

    CommandWindow& m_window;
};

} // namespace glyvant

#pragma once

#include "state/MainState.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace glyvant {

class BrowseController;
class FontListView;
class FontOperations;
class FontSelectionPanel;
class FontViewPanel;
class MainMenus;
class UiTexts;
class TfrmPrint;
enum class MainAction : int;

// What the menu and tool bar handlers ask of the main window.
class CommandWindow {
public:
    // The window itself: the parent of the dialogs, and what Exit closes.
    virtual QWidget* widget() = 0;
    virtual MainState& state() = 0;
    virtual UiTexts& texts() = 0;
    virtual MainMenus& menus() = 0;
    virtual FontSelectionPanel* selectionPanel() const = 0;
    virtual FontViewPanel* fontView() const = 0;
    virtual LeftTab activeTab() const = 0;
    virtual FontListView* activeList() const = 0;
    virtual FontOperations& operations() = 0;
    virtual int leftPanelWidth() const = 0;

    virtual FontListView* list(LeftTab tab) const = 0;
    virtual BrowseController& browser() = 0;
    // Fills the open collection again after a list option changed.
    virtual void RefillOpenCollection() = 0;
    // Lets the colour buttons of a window made later (the font book) open
    // the same colour chooser as the main window's own.
    virtual void BindColourButtons(QWidget& root) { (void)root; }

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
    // The collection the collections tab shows, or "".
    virtual std::string openCollectionName() const = 0;

protected:
    ~CommandWindow() = default;
};

// The handlers of the main window's menus and tool bar that are not part
// of its start, selection, scan and close sequences: panels, samples and
// colour schemes, clipboard, folders, tools, help and the commands whose
// windows come later. The favourites and the options are OrganiseCommands'.
class MainCommands : public QObject {
    Q_OBJECT

public:
    explicit MainCommands(CommandWindow& window, QObject* parent);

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
    void Print1Click();
    void CreateHTMLFontBook1Click();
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
    // Made once, so the printer chosen stays chosen until the program ends;
    // the main window owns it.
    QPointer<TfrmPrint> m_print;
};

} // namespace glyvant

#pragma once

#include "state/MainState.h"
#include "ui/BrowseController.h"
#include "ui/MainCommands.h"
#include "ui/MainOperationHost.h"
#include "ui/UiTexts.h"
#include "view/RawFontCache.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QSplitter;

namespace glyvant {

class FontExampleDelegate;
class FontListView;
class FontOperations;
class FontSelectionPanel;
class FontViewPanel;
class MainCommands;
class MainMenus;
class MainOperationHost;
class QtOperationUi;
class StudioPage;

// The main window: the three font lists on the left, the pages that show
// the selected font on the right, the tool bar, the menus and the status
// bar. Its state lives in a MainState; the window binds controls to it and
// runs the start-up, selection and close sequences; its BrowseController
// runs the folder scan.
class TfrmMain : public QMainWindow,
                 public CommandWindow,
                 public OperationWindow,
                 public BrowseWindow {
    Q_OBJECT

public:
    struct Options {
        // Null: the real Linux services.
        std::unique_ptr<PlatformServices> platform;
        // Empty: the user's files.
        std::string settingsFile;
        std::string cacheFile;
        // False: the tip of the day never comes up by itself (measurements).
        bool tipsAtStart = true;
        // The "Log" page and the report's diagnostic section ("trolk").
        bool diagnosticMode = false;
    };

    static constexpr int StatusPanelCount = 5;

    explicit TfrmMain(QWidget* parent = nullptr);
    explicit TfrmMain(Options options, QWidget* parent = nullptr);
    ~TfrmMain() override;

    QWidget* Widget() override { return this; }
    MainState& State() override { return *m_state; }
    UiTexts& Texts() override { return m_texts; }
    MainMenus& Menus() override { return *m_menus; }
    RawFontCache& RawFonts() { return m_rawFonts; }
    FontListView* List(LeftTab tab) const override { return m_lists[static_cast<std::size_t>(tab)]; }
    FontSelectionPanel* SelectionPanel() const override { return m_pnlLeft; }
    FontViewPanel* FontView() const override { return m_pnlRight; }
    StudioPage* Studio() const { return m_studio; }
    LeftTab ActiveTab() const override;
    FontListView* ActiveList() const override { return List(ActiveTab()); }
    QLabel* StatusPanel(int index) const { return m_panels[static_cast<std::size_t>(index)]; }
    // Install, load, delete, copy… on the lists' selections.
    FontOperations& Operations() override { return *m_operations; }

    // Switches the interface language (0 English, 1 French, 2 German) and
    // relabels the window.
    void SetLanguage(int language);

    // Folder browsing.
    void foldertreeChange();
    void btnCancelClick();
    BrowseController& Browser() { return *m_browser; }
    void BrowseTo(const std::string& folder) override;
    void SetDefaultBrowseFolder(const std::string& folder) override;
    bool BrowseListCovers(const std::string& path) const override;

    void Updatestatbar(bool busy) override;
    void setmenus();
    // Repaints the example column of every list.
    void RepaintLists() override;
    // The left panel's width as the splitter has it now.
    int LeftPanelWidth() const override;
    void ApplyPanelVisibility() override;
    void ApplyPreviewSize();
    void ShowTips1Click() override;
    void RefreshFontlist1Click() override;

    // Font operations: the buttons, menu items and context menu of the
    // lists call these for the active list.
    void btnInstallClick() override;
    void btnUninstallClick() override;
    void btnLoadClick() override;
    void btnUnloadClick() override;
    void btnDeleteClick() override;
    void CopyFonts1Click(int tag) override; // 0 copy, 1 move
    void ArchiveFonts1Click() override;
    void Registry1Click() override;
    void RegistryCheck1Click() override;
    void mnuFontPopupPopup();
    // Enables the operation buttons for the selection of the list on tab,
    // when that list is the one shown.
    void SetButtons(LeftTab tab) override;

    // Every message box of the window goes through these.
    void ShowWarning(const QString& text) override;
    // Shows the tip of the day modally; returns the check "show at start".
    virtual bool ShowTipOfTheDay(bool showAtStart);

signals:
    // The first show has been handled: the window is on screen and ready.
    void firstShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWindow();
    void BuildStatusBar();
    void FormCreate();
    void ApplySettings();
    void ApplyWindowPlacement();
    void ApplyGridLayout();
    void ReadDefaultBrowseFolder();
    void FormShow();
    void FinishFirstShow();
    void FormCloseQuery();
    void FormClose();
    void StoreWindowState();
    void Retranslate();
    void ShowBrowseFolderCaption();

    void trvInstalledChange(TGvFont* entry);
    void trvCollectionFontsChange(LeftTab tab, TGvFont* entry);
    void PaneClick(int pane);
    void ShowSelectedFont();
    void LeftTabChanged();
    void RightPageChanged();

    void BuildOperations();
    // After an operation: the buttons and the status bar follow the list.
    void OperationDone();

    std::unique_ptr<MainState> m_state;
    UiTexts m_texts;
    RawFontCache m_rawFonts;
    int m_languageListener = 0;
    bool m_tipsAtStart = true;

    std::array<FontListView*, 3> m_lists{};
    FontExampleDelegate* m_delegate = nullptr;
    FontSelectionPanel* m_pnlLeft = nullptr;
    FontViewPanel* m_pnlRight = nullptr;
    StudioPage* m_studio = nullptr;
    QSplitter* m_RxSplitter1 = nullptr;
    MainMenus* m_menus = nullptr;
    MainCommands* m_commands = nullptr;
    std::array<QLabel*, StatusPanelCount> m_panels{};
    std::unique_ptr<QtOperationUi> m_operationUi;
    std::unique_ptr<MainOperationHost> m_operationHost;
    std::unique_ptr<FontOperations> m_operations;
    std::unique_ptr<BrowseController> m_browser;

    bool m_listsReady = false; // the lists exist: a folder selection may scan
    bool m_shownOnce = false;
    bool m_closed = false;
};

} // namespace glyvant

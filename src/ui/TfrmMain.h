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

class CollectionCommands;
class FilterCommands;
class FontExampleDelegate;
class FontListView;
class FontOperations;
class FontSelectionPanel;
class FontViewPanel;
class MainCommands;
class MainMenus;
class MainOperationHost;
class OrganiseCommands;
class QtOperationUi;
class StudioPage;
class StudioSetupCommands;
class TfrmColor;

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

    QWidget* widget() override { return this; }
    MainState& state() override { return *m_state; }
    UiTexts& texts() override { return m_texts; }
    MainMenus& menus() override { return *m_menus; }
    RawFontCache& rawFonts() { return m_rawFonts; }
    FontListView* list(LeftTab tab) const override { return m_lists[static_cast<std::size_t>(tab)]; }
    FontSelectionPanel* selectionPanel() const override { return m_pnlLeft; }
    FontViewPanel* fontView() const override { return m_pnlRight; }
    StudioPage* studio() const { return m_studio; }
    // The colour picker, made once at start.
    TfrmColor* picker() const { return m_picker; }
    StudioSetupCommands& setupCommands() { return *m_setupCommands; }
    LeftTab activeTab() const override;
    FontListView* activeList() const override { return list(activeTab()); }
    QLabel* statusPanel(int index) const { return m_panels[static_cast<std::size_t>(index)]; }
    // Install, load, delete, copy… on the lists' selections.
    FontOperations& operations() override { return *m_operations; }
    // The collections' and the filter's handlers.
    CollectionCommands& collectionHandlers() { return *m_collectionCommands; }
    FilterCommands& filterHandlers() { return *m_filterCommands; }

    // Switches the interface language (0 English, 1 French, 2 German) and
    // relabels the window.
    void SetLanguage(int language);

    // Folder browsing.
    void foldertreeChange();
    void btnCancelClick();
    BrowseController& browser() override { return *m_browser; }
    // Nothing yet: the collection view has no collection to fill again.
    void RefillOpenCollection() override;
    void BindColourButtons(QWidget& root) override;
    std::string openCollectionName() const override;
    void BrowseTo(const std::string& folder) override;
    void SetDefaultBrowseFolder(const std::string& folder) override;
    bool BrowseListCovers(const std::string& path) const override;

    void Updatestatbar(bool busy) override;
    void setmenus();
    // Repaints the example column of every list.
    void RepaintLists() override;
    // The left panel's width as the splitter has it now.
    int leftPanelWidth() const override;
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
    // The colour buttons ask the picker, or the system's dialog while the
    // "ColorPicker" setting is off.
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
    TfrmColor* m_picker = nullptr;
    StudioSetupCommands* m_setupCommands = nullptr;
    QSplitter* m_RxSplitter1 = nullptr;
    MainMenus* m_menus = nullptr;
    MainCommands* m_commands = nullptr;
    OrganiseCommands* m_organise = nullptr;
    CollectionCommands* m_collectionCommands = nullptr;
    FilterCommands* m_filterCommands = nullptr;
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

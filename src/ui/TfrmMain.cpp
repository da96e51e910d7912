/*
 * Assembles the main window around a MainState. On the left are three font lists (installed,
 * browse, collections) that share one example delegate; on the right is a font view panel; below
 * is a status bar of StatusPanelCount panels; and several command objects take the window itself.
 * The constructor runs FormCreate, which builds the widgets, reads settings, reads the installed
 * fonts behind a delayed progress window, and then applies settings and layout. The first show
 * finishes setup and queues the tip of the day. List selections feed the preview state, and
 * operation buttons go to FontOperations and then to OperationDone. Closing stops background work,
 * stores the window state and saves settings, and the destructor deletes things in the order the
 * lists' pointers into the state require.
 */
#include "ui/TfrmMain.h"

#include "catalogue/FontColumns.h"
#include "operations/FontOperations.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"
#include "ui/BrowseController.h"
#include "ui/BrowseTab.h"
#include "ui/ColourButton.h"
#include "ui/CollectionCommands.h"
#include "ui/CollectionsTab.h"
#include "ui/DrawnIcons.h"
#include "ui/FontExampleDelegate.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/FilterCommands.h"
#include "ui/FontViewPanel.h"
#include "ui/LayoutRules.h"
#include "ui/MainCommands.h"
#include "ui/MainMenus.h"
#include "ui/MainOperationHost.h"
#include "ui/MinimumSizeKeeper.h"
#include "ui/OrganiseCommands.h"
#include "ui/PreviewPane.h"
#include "ui/QtOperationUi.h"
#include "ui/StatusBarPanel.h"
#include "ui/StudioSetupCommands.h"
#include "ui/TfrmColor.h"
#include "ui/StudioPage.h"
#include "ui/TfrmFontRegistry.h"
#include "ui/TfrmTips.h"
#include "view/SampleTexts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <system_error>

namespace glyvant {
namespace {

// Pixel widths of the status bar panels, in panel order; the array length is tied to
// StatusPanelCount, so a new panel needs a width here.
constexpr int StatusWidths[TfrmMain::StatusPanelCount] = {330, 135, 130, 130, 100};
constexpr int SplitterWidth = 5;
constexpr int ProgressDelayMs = 500; // a quick start shows no progress window
constexpr const char* CollectionsFolderName = "Collections";

} // namespace

// Delegates to the main constructor with default Options.
TfrmMain::TfrmMain(QWidget* parent) : TfrmMain(Options(), parent) {}

// m_texts binds to m_state's language, so m_state must be declared before m_texts for the
// initialisation order to hold. The fourth MainState option is passed as an empty string.
TfrmMain::TfrmMain(Options options, QWidget* parent)
    : QMainWindow(parent),
      m_state(std::make_unique<MainState>(MainState::Options{std::move(options.platform),
                                                              std::move(options.settingsFile),
                                                              std::move(options.cacheFile), std::string()})),
      m_texts(m_state->Language, LanguageTable::MainWindow),
      m_tipsAtStart(options.tipsAtStart)
{
    // All setup, including reading the installed fonts, happens inside the constructor; diagnostic
    // mode is set only once the right panel exists.
    FormCreate();
    m_pnlRight->SetDiagnosticMode(options.diagnosticMode);
}

TfrmMain::~TfrmMain()
{
    // The scan's thread ends first; nothing of it is applied any more.
    m_browser.reset();
    // The listener calls Retranslate, which touches widgets about to be deleted, so it is removed
    // before them.
    m_state->Language.RemoveListener(m_languageListener);
    // The lists point into the state: they go first.
    delete centralWidget();
    // So do the filter window and the colour picker, made once at start,
    // which listen to the state's language.
    delete m_filterCommands;
    delete m_picker;
    m_picker = nullptr;
}

// Creates the widgets in dependency order. The lists come before the left panel that holds them,
// and the menus before the right panel, which takes two of their submenus. The panels come before
// the BrowseController and the command objects, which take references to them or to the window.
void TfrmMain::BuildWindow()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(DrawnIcons::ApplicationIcon());
    resize(WindowPlacement::DefaultWidth, WindowPlacement::DefaultHeight);

    m_delegate = new FontExampleDelegate(*m_state, m_rawFonts, this);
    // One view per left tab, each on the state's model for that tab and the shared sort; m_lists
    // is indexed by the LeftTab value.
    for (LeftTab tab : {LeftTab::Installed, LeftTab::Browse, LeftTab::Collections}) {
        auto* view = new FontListView(m_state->model(tab), m_state->Sort);
        view->setItemDelegate(m_delegate);
        m_lists[static_cast<std::size_t>(tab)] = view;
    }
    m_menus = new MainMenus(*this, m_texts);
    m_pnlLeft = new FontSelectionPanel(list(LeftTab::Installed), list(LeftTab::Browse),
                                       list(LeftTab::Collections), m_texts);
    m_pnlRight = new FontViewPanel(*m_state, m_texts);
    m_pnlRight->SetPaneMenus(m_menus->menu(MainAction::Texts1), m_menus->menu(MainAction::Pangrams1));

    m_RxSplitter1 = new QSplitter(Qt::Horizontal, this);
    m_RxSplitter1->setObjectName(QStringLiteral("RxSplitter1"));
    m_RxSplitter1->setHandleWidth(SplitterWidth);
    // Each panel keeps at least NarrowestPanel, and what its controls need.
    m_RxSplitter1->setChildrenCollapsible(false);
    m_RxSplitter1->addWidget(m_pnlLeft);
    m_RxSplitter1->addWidget(m_pnlRight);
    // Only the right panel takes extra width when the window grows; the left keeps its size.
    m_RxSplitter1->setStretchFactor(1, 1);
    setCentralWidget(m_RxSplitter1);
    BuildStatusBar();
    MinimumSizeKeeper::Attach(this, QSize(WindowPlacement::MinimumWidth, WindowPlacement::MinimumHeight));

    // The installed list drives the preview directly, while the browse and collections lists go
    // through trvCollectionFontsChange with their tab.
    connect(list(LeftTab::Installed), &FontListView::entryChanged, this, &TfrmMain::trvInstalledChange);
    for (LeftTab tab : {LeftTab::Browse, LeftTab::Collections})
        connect(list(tab), &FontListView::entryChanged, this,
                [this, tab](TGvFont* entry) { trvCollectionFontsChange(tab, entry); });
    for (FontListView* view : m_lists)
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& where) {
            mnuFontPopupPopup();
            m_menus->fontPopup()->exec(view->viewport()->mapToGlobal(where));
        });
    connect(m_pnlLeft->tabs(), &QTabWidget::currentChanged, this, &TfrmMain::LeftTabChanged);
    connect(m_pnlRight->pages(), &QTabWidget::currentChanged, this, &TfrmMain::RightPageChanged);
    connect(m_pnlRight, &FontViewPanel::paneClicked, this, &TfrmMain::PaneClick);
    connect(m_pnlRight, &FontViewPanel::listsNeedRepaint, this, &TfrmMain::RepaintLists);
    connect(m_pnlRight, &FontViewPanel::statusMessage, this,
            [this](int panel, const QString& text) { statusPanel(panel)->setText(text); });
    connect(m_pnlRight, &FontViewPanel::warning, this, &TfrmMain::ShowWarning);
    BrowseTab* browse = m_pnlLeft->browse();
    connect(browse, &BrowseTab::folderSelected, this, &TfrmMain::foldertreeChange);
    // Refresh rescans only when a folder is selected in the browse tree.
    connect(browse->refreshButton(), &QToolButton::clicked, this, [this] {
        if (m_pnlLeft->browse()->hasSelection())
            foldertreeChange();
    });
    connect(browse->cancelButton(), &QToolButton::clicked, this, &TfrmMain::btnCancelClick);
    connect(m_pnlLeft->previewSizeBox(), &QComboBox::activated, this, [this](int index) {
        // The chosen size index goes into the preview state, then every list recomputes its row
        // heights.
        m_state->Preview.SetListPreviewSize(index);
        ApplyPreviewSize();
    });
    connect(m_pnlLeft->textButton(), &QPushButton::clicked, this, [this] {
        // The box is refilled from the stored text, so it shows what the state kept of the input
        // before the lists repaint.
        m_state->SetListPreviewText(m_pnlLeft->previewTextBox()->text().toStdString());
        m_pnlLeft->previewTextBox()->setText(QString::fromStdString(m_state->Preview.listPreviewText()));
        RepaintLists();
    });
    // Button i is wired to entry i, so this order must match the panel's button order: install,
    // uninstall, load, unload, delete.
    const std::array<void (TfrmMain::*)(), FontSelectionPanel::OperationCount> operations = {
        &TfrmMain::btnInstallClick, &TfrmMain::btnUninstallClick, &TfrmMain::btnLoadClick,
        &TfrmMain::btnUnloadClick, &TfrmMain::btnDeleteClick,
    };
    for (int i = 0; i < FontSelectionPanel::OperationCount; ++i)
        connect(m_pnlLeft->operationButton(i), &QPushButton::clicked, this, operations[static_cast<std::size_t>(i)]);
    // The controller takes the state, the left panel, the browse list and the window, so it is
    // made after all of them.
    m_browser = std::make_unique<BrowseController>(*m_state, *m_pnlLeft, *list(LeftTab::Browse), *this);
    // Operations exist before any command object; until then SetButtons returns without doing
    // anything.
    BuildOperations();
    m_commands = new MainCommands(*this, this);
    m_studio = new StudioPage(*this);
    m_organise = new OrganiseCommands(*this, this);
    m_collectionCommands = new CollectionCommands(*this);
    m_filterCommands = new FilterCommands(*this);
}

void TfrmMain::BuildOperations()
{
    // The UI and host are made first because the operation context below takes references to them
    // and to the state's parts.
    m_operationUi = std::make_unique<QtOperationUi>(this, m_state->Language, DrawnIcons::FontTypeIcons());
    // The host reaches the window only through its OperationWindow interface.
    m_operationHost = std::make_unique<MainOperationHost>(static_cast<OperationWindow&>(*this));
    m_operations = std::make_unique<FontOperations>(OperationContext{
        m_state->platform(), m_state->Catalogue, m_state->Settings, m_state->Language, *m_operationUi,
        *m_operationHost});
}

void TfrmMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statbar"));
    // Each panel gets its fixed width from StatusWidths and the name statbarPanel followed by its
    // index.
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto* panel = new StatusBarPanel(StatusWidths[i], bar);
        panel->setObjectName(QStringLiteral("statbarPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(panel);
        m_panels[static_cast<std::size_t>(i)] = panel;
    }
}

void TfrmMain::FormCreate()
{
    // The lists get their models, the cache was opened by the state.
    BuildWindow();
    // Messages from the font file reader appear as warning boxes over the window.
    m_state->fileReader().SetMessageHandler([this](const std::string& text) { ShowWarning(QString::fromStdString(text)); });
    // The listener handle is kept so the destructor can remove it.
    m_languageListener = m_state->Language.AddListener([this] { Retranslate(); });
    // Settings are read once the widgets exist; ApplySettings further down pushes them into the
    // widgets.
    m_state->ReadSettings();
    setWindowTitle(m_texts.Text("Caption"));
    m_picker = new TfrmColor(m_state->Language, m_state->store(), this);
    BindColourButtons(*this);
    m_setupCommands = new StudioSetupCommands(*this);
    m_state->Preview.ReactToSelection = true;
    m_state->Closing = false;
    // ScreenReady stays false until FormShow runs.
    m_state->Preview.ScreenReady = false;
    statusPanel(2)->clear();
    statusPanel(3)->clear();
    m_filterCommands->updatefilterenable();
    m_collectionCommands->ReadCollections();

    // The installed list, with a progress window only when it takes long.
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProgressDialog> progress;
    ProgressFunctions<> reading;
    // Runs as files are read. Nothing is shown during the first ProgressDelayMs; after that, a
    // dialog without a cancel button appears and tracks progress. For example, 2000 files read in
    // 300 ms show no dialog. If 600 ms have passed at file 800, the dialog appears showing 800 of
    // 2000.
    reading.advanced = [&](std::size_t done, std::size_t maximum) {
        if (!progress && clock.elapsed() < ProgressDelayMs)
            return;
        if (!progress) {
            progress = std::make_unique<QProgressDialog>();
            progress->setWindowTitle(QString::fromLatin1(kReadingFontFilesTitle));
            progress->setCancelButton(nullptr);
            progress->show();
        }
        // The maximum is never below done, so the value stays in range when the reported maximum
        // falls short.
        progress->setMaximum(static_cast<int>(std::max(done, maximum)));
        progress->setValue(static_cast<int>(done));
        // Events are processed so the dialog paints, but user input is left out so nothing can act
        // on the half-built window.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_state->BuildInstalledList(reading);
    progress.reset();
    // From here on a folder selection may start a scan; foldertreeChange ignores selections before
    // this point.
    m_listsReady = true;
    m_pnlLeft->tabs()->setCurrentIndex(static_cast<int>(LeftTab::Installed));

    ApplySettings();
    m_state->FillInstalledView();
    ApplyGridLayout();
    if (m_state->model(LeftTab::Installed).rowCount() > 1)
        m_pnlRight->SetPaneFont(
            QString::fromStdString(m_state->model(LeftTab::Installed).entryAt(0)->FontFace));
    ApplyPreviewSize();
    m_pnlRight->SetPanes();
    m_pnlRight->SetWrap(m_state->Preview.WrapText);
    m_pnlLeft->SetPreviewPanel(m_state->Settings.ShowPreviewBox);

    ReadDefaultBrowseFolder();
    // Stored Unicode pane lines replace the panel's; when none are stored, FormShow fills in the
    // start lines.
    if (!m_state->Settings.UnicodeStrings.empty())
        m_pnlRight->SetPaneLines(m_state->Settings.UnicodeStrings);
    m_organise->BuildFavoritesMenu();
    Updatestatbar(false);
}

void TfrmMain::BindColourButtons(QWidget& root)
{
    for (ColourButton* button : root.findChildren<ColourButton*>())
        button->SetChooser([this](Rgb current, QWidget* parent) -> std::optional<Rgb> {
            if (m_state->Settings.ColorPicker)
                return m_picker->Execute(current);
            const QColor chosen = QColorDialog::getColor(QColor(current.r, current.g, current.b), parent);
            if (!chosen.isValid())
                return std::nullopt;
            return Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                       static_cast<std::uint8_t>(chosen.blue())};
        });
}

void TfrmMain::ApplySettings()
{
    const ProgramSettings& settings = m_state->Settings;
    m_state->ApplySettings();
    m_pnlLeft->previewSizeBox()->setCurrentIndex(m_state->Preview.listPreviewSize());
    QLineEdit* preview = m_pnlLeft->previewTextBox();
    preview->setText(QString::fromStdString(m_state->Preview.listPreviewText()));
    // Only the family changes to the configured Unicode font; the box's size and other font
    // attributes stay.
    QFont unicodeFont = preview->font();
    unicodeFont.setFamily(QString::fromStdString(settings.UnicodeFont));
    preview->setFont(unicodeFont);
    m_menus->toolBar()->setVisible(settings.ShowToolbar);
    m_pnlRight->namePanel()->setVisible(settings.ShowNamePanel);
    m_menus->action(MainAction::FontCompare1)->setChecked(settings.FontCompare);
    m_menus->action(MainAction::WrapText1)->setChecked(settings.Wraptext);
    m_pnlLeft->browse()->SetIncludeSubfolders(settings.Window.SubdirDown);
    m_pnlRight->ApplyPageSettings(settings);
    m_pnlRight->ShowPreviewState();
    ApplyWindowPlacement();
    // The left panel takes its stored width and the right panel the rest, but never less than
    // NarrowestPanel. For example, a 1000-pixel window with a stored 330 gives 330 and 670.
    m_RxSplitter1->setSizes({settings.LeftPanelSize, std::max(NarrowestPanel, width() - settings.LeftPanelSize)});
}

void TfrmMain::ApplyWindowPlacement()
{
    const WindowPlacement& window = m_state->Settings.Window;
    QSize size(window.Width, window.Height);
    // A size stored on a larger screen, or the default on a small or
    // highly scaled one, must not put the window beyond the screen. The
    // window manager's frame comes on top: room for a title bar and borders.
    if (const QScreen* where = screen()) {
        const int border = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // For example, with an available area of 1366x728, a frame width of 2 and a 20-pixel title
        // bar, room is 1362x704. A stored 1600x900 becomes 1362x704, while 800x600 stays as it is.
        const QSize room = where->availableGeometry().size() - QSize(border, titleBar + border);
        size = size.boundedTo(room);
    }
    resize(size);
    // The position is restored only when both coordinates are stored; otherwise the window manager
    // places the window.
    if (window.Left && window.Top)
        move(*window.Left, *window.Top);
    if (window.State == WindowPlacement::ShowState::Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMain::ApplyGridLayout()
{
    // The stored header state is restored into all three lists; an empty blob leaves their default
    // columns.
    const std::vector<std::uint8_t>& layout = m_state->Settings.GridLayout;
    if (layout.empty())
        return;
    const QByteArray state(reinterpret_cast<const char*>(layout.data()), static_cast<qsizetype>(layout.size()));
    for (FontListView* view : m_lists) {
        // If a list rejects the state, that list and the ones after it keep their defaults.
        if (!view->header()->restoreState(state))
            return;
        // The stored sort mark is the order the list comes in.
        view->SortBy(view->header()->sortIndicatorSection(), view->header()->sortIndicatorOrder());
    }
}

void TfrmMain::ReadDefaultBrowseFolder()
{
    const std::optional<std::string> folder = DefaultBrowseFolder(m_state->store());
    // With no stored folder, the tree only reveals the home folder and selects nothing. With a
    // stored folder, the caption and setting take it and the tree then selects it.
    if (!folder) {
        m_pnlLeft->browse()->RevealFolder(xdg::Home());
        return;
    }
    SetDefaultBrowseFolder(*folder);
    m_pnlLeft->browse()->SelectFolder(*folder);
}

void TfrmMain::SetDefaultBrowseFolder(const std::string& folder)
{
    m_state->Settings.Window.BrowseFolder = folder;
    ShowBrowseFolderCaption();
}

void TfrmMain::ShowBrowseFolderCaption()
{
    const std::string& folder = m_state->Settings.Window.BrowseFolder;
    QAction* item = m_menus->action(MainAction::browsefolder1);
    // An empty folder shows the plain caption; otherwise text 105 is followed by the folder path.
    item->setText(folder.empty() ? m_texts.Text("browsefolder1.Caption")
                                 : m_texts.Text(105) + QString::fromStdString(folder));
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // FormShow runs on the first show only; later shows do just the base work.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    FormShow();
}

void TfrmMain::FormShow()
{
    m_state->Preview.ScreenReady = true;
    std::error_code ignored;
    // The collections folder under the program folder is created if missing; a failure is ignored.
    std::filesystem::create_directories(xdg::ProgramFolder() + "/" + CollectionsFolderName, ignored);
    if (m_pnlRight->paneLines().empty())
        m_pnlRight->SetPaneLines(PaneStartLines({}));

    FontListView* installed = list(LeftTab::Installed);
    // Selecting the first installed font sets the preview's current font, which the toggles below
    // read.
    installed->SelectOnly(0);
    // The style buttons follow the text colour button's font, which the
    // selection just gave the first font's bold and italic.
    const TGvFont& first = m_state->Preview.CurrentFont;
    m_state->Preview.Toggles = {first.IsBold, first.IsItalic, false, false};
    m_pnlRight->ShowPreviewState();
    installed->setFocus();
    // Halving waits for the event loop, so the splitter already has its on-screen size.
    QTimer::singleShot(0, this, [this] { m_pnlRight->HalveCompareSplit(); });
    // The tip comes once the window is on screen.
    QMetaObject::invokeMethod(this, &TfrmMain::FinishFirstShow, Qt::QueuedConnection);
}

void TfrmMain::FinishFirstShow()
{
    // Listeners get firstShown before the modal tip dialog opens.
    emit firstShown();
    // The tip dialog's checkbox becomes the new ShowTips setting; no tip is shown once the window
    // is closing.
    if (m_tipsAtStart && m_state->Settings.ShowTips && !m_state->Closing)
        m_state->Settings.ShowTips = ShowTipOfTheDay(true);
    setmenus();
}

bool TfrmMain::ShowTipOfTheDay(bool showAtStart)
{
    TfrmTips tips(m_state->Language, showAtStart, 0, this);
    tips.exec();
    return tips.showAtStart();
}

void TfrmMain::ShowTips1Click()
{
    m_state->Settings.ShowTips = ShowTipOfTheDay(m_state->Settings.ShowTips);
}

void TfrmMain::ShowWarning(const QString& text)
{
    QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A close after FormClose has run is accepted at once, without storing or saving a second
    // time.
    if (m_closed) {
        event->accept();
        return;
    }
    // A running scan or fill stops at its next file, and its end is applied first.
    m_browser->Finish();
    m_collectionCommands->Finish();
    m_filterCommands->Finish();
    FormCloseQuery();
    FormClose();
    event->accept();
}

void TfrmMain::FormCloseQuery()
{
    // A hidden detail panel is toggled back on, with the current left width, before the window
    // state is stored.
    if (m_state->Preview.Panels.hiddenPanel() == PanelVisibility::Hidden::Detail) {
        m_state->Preview.Panels.ToggleDetailPanel(leftPanelWidth());
        ApplyPanelVisibility();
    }
    m_pnlRight->ResetUpperPane();
    StoreWindowState();
    // Fonts are released and the installed and collections lists cleared before settings are
    // saved.
    m_state->ReleaseFonts();
    m_state->model(LeftTab::Installed).Clear();
    m_state->model(LeftTab::Collections).Clear();
    // A failed save is reported but does not stop the close.
    if (const Status saved = m_state->SaveSettings(); !saved)
        ShowWarning(m_texts.Text("Close.ErrorOccurred"));
    m_state->platform().BroadcastFontChange();
}

void TfrmMain::StoreWindowState()
{
    ProgramSettings& settings = m_state->Settings;
    m_state->Preview.StoreSettings(settings);
    settings.UnicodeStrings = m_pnlRight->paneLines();
    m_pnlRight->StorePageSettings(settings);
    settings.LeftPanelSize = leftPanelWidth();
    // Only the installed list's header is saved; ApplyGridLayout restores it into all three lists.
    const QByteArray header = list(LeftTab::Installed)->header()->saveState();
    settings.GridLayout.assign(header.begin(), header.end());
    WindowPlacement& window = settings.Window;
    // The normal geometry is stored, so a maximised window keeps its unmaximised size and place,
    // and State records the maximise separately.
    const QRect normal = normalGeometry();
    window.Left = normal.x();
    window.Top = normal.y();
    window.Width = normal.width();
    window.Height = normal.height();
    window.State = isMaximized() ? WindowPlacement::ShowState::Maximized : WindowPlacement::ShowState::Normal;
    window.SubdirDown = m_pnlLeft->browse()->includeSubfolders();
}

void TfrmMain::FormClose()
{
    m_state->Preview.ReactToSelection = false;
    m_state->Closing = true;
    m_closed = true;
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The compare split is halved again on every resize.
    m_pnlRight->HalveCompareSplit();
}

void TfrmMain::SetLanguage(int language)
{
    // The number is kept in settings for the next start, and the language table switches now.
    m_state->Settings.Language = language;
    m_state->Language.SetLanguage(language);
}

void TfrmMain::Retranslate()
{
    m_texts.Retranslate();
    for (LeftTab tab : {LeftTab::Installed, LeftTab::Browse, LeftTab::Collections})
        m_state->model(tab).Retranslate();
    ShowBrowseFolderCaption();
    ApplyPanelVisibility();
    statusPanel(2)->setText(m_texts.Text(m_state->Preview.compareStatusMessage()));
    Updatestatbar(false);
}

LeftTab TfrmMain::activeTab() const
{
    // The tab index equals the LeftTab value.
    return static_cast<LeftTab>(m_pnlLeft->tabs()->currentIndex());
}

int TfrmMain::leftPanelWidth() const
{
    // While the window is shown but the left panel is hidden, the splitter reports 0 for that
    // panel, so the widget's own width is used instead.
    return m_pnlLeft->isVisible() || !isVisible() ? m_RxSplitter1->sizes().value(0) : m_pnlLeft->width();
}

void TfrmMain::RefillOpenCollection()
{
    if (m_pnlLeft->collections()->hasSelection())
        m_collectionCommands->lstCollectionsSelectItem();
}

std::string TfrmMain::openCollectionName() const
{
    return m_pnlLeft->collections()->hasSelection() ? m_pnlLeft->collections()->selectedName() : std::string();
}

void TfrmMain::Updatestatbar(bool busy)
{
    const LeftTab tab = activeTab();
    // The installed tab has no tree, so it counts as having nothing selected.
    const bool selected = tab == LeftTab::Browse        ? m_pnlLeft->browse()->hasSelection()
                        : tab == LeftTab::Collections ? m_pnlLeft->collections()->hasSelection()
                                                      : false;
    const std::optional<std::string> text =
        m_state->StatusText(tab, selected, static_cast<std::size_t>(list(tab)->selectedCount()), busy);
    // When StatusText returns nothing, panel 0 keeps its current text.
    if (text)
        statusPanel(0)->setText(QString::fromStdString(*text));
}

void TfrmMain::setmenus()
{
    const bool browsing = activeTab() == LeftTab::Browse;
    m_menus->action(MainAction::BrowseWindowsfontFolder1)->setEnabled(browsing);
    m_menus->action(MainAction::BrowseUninstalledFolder1)->setEnabled(browsing);
    const int page = m_pnlRight->pageIndex();
    const bool fontView = page == static_cast<int>(RightPage::FontView);
    // Text, pangram, wrap and compare items apply only to the font view page.
    for (MainAction item : {MainAction::Texts1, MainAction::Pangrams1, MainAction::WrapText1, MainAction::FontCompare1})
        m_menus->action(item)->setEnabled(fontView);
    const bool studio = page == static_cast<int>(RightPage::Studio);
    m_menus->action(MainAction::Copy1)->setEnabled(studio);
    m_menus->action(MainAction::SaveimagetoFile1)->setEnabled(studio);
    // Away from the studio page, status panels 1 to 4 are cleared.
    if (!studio)
        for (int panel = 1; panel < StatusPanelCount; ++panel)
            statusPanel(panel)->clear();
}

void TfrmMain::RepaintLists()
{
    for (FontListView* view : m_lists)
        view->viewport()->update();
}

void TfrmMain::ApplyPreviewSize()
{
    for (FontListView* view : m_lists)
        view->RowHeightChanged();
    // After the row heights change, the installed list scrolls back to its first selected row.
    list(LeftTab::Installed)->ScrollToFirstSelected();
}

void TfrmMain::ApplyPanelVisibility()
{
    const PanelVisibility& panels = m_state->Preview.Panels;
    const bool leftShown = panels.hiddenPanel() != PanelVisibility::Hidden::Selection;
    const bool rightShown = panels.hiddenPanel() != PanelVisibility::Hidden::Detail;
    // When the right panel reappears, the splitter restores the remembered left width and gives
    // the right panel the rest, at least NarrowestPanel.
    if (m_pnlRight->isHidden() && rightShown) {
        m_pnlRight->show();
        const int left = panels.rememberedLeftWidth();
        m_RxSplitter1->setSizes({left, std::max(NarrowestPanel, m_RxSplitter1->width() - left)});
    }
    m_pnlLeft->setVisible(leftShown);
    m_pnlRight->setVisible(rightShown);
    QAction* selection = m_menus->action(MainAction::HideFontSelectionPanel1);
    QAction* detail = m_menus->action(MainAction::HideFontDetailPanel1);
    // Captions and enabled states of both hide items come from the panel visibility state.
    selection->setText(m_texts.Text(panels.selectionItemCaption()));
    detail->setText(m_texts.Text(panels.detailItemCaption()));
    selection->setEnabled(panels.selectionItemEnabled());
    detail->setEnabled(panels.detailItemEnabled());
}

void TfrmMain::LeftTabChanged()
{
    Updatestatbar(false);
    SetButtons(activeTab());
    setmenus();
}

void TfrmMain::RightPageChanged()
{
    setmenus();
    m_pnlRight->UpdateScreen();
}

void TfrmMain::ShowSelectedFont()
{
    m_pnlRight->ShowHeader();
    setWindowTitle(QString::fromStdString(m_state->Preview.windowTitle()));
    m_pnlRight->UpdateScreen();
}

void TfrmMain::trvInstalledChange(TGvFont* entry)
{
    if (entry != nullptr) {
        // The header and caption are redrawn only when SelectFont reports the selection as
        // applied.
        if (m_state->Preview.SelectFont(*entry, SelectionList::Installed).applied)
            ShowSelectedFont();
    }
    SetButtons(LeftTab::Installed);
    Updatestatbar(false);
}

void TfrmMain::trvCollectionFontsChange(LeftTab tab, TGvFont* entry)
{
    Updatestatbar(false);
    SetButtons(tab);
    // Nothing is previewed for a cleared selection, while selection reactions are off (as during
    // PaneClick), or while the installed tab is on show.
    if (entry == nullptr || !m_state->Preview.ReactToSelection || activeTab() == LeftTab::Installed)
        return;
    if (m_state->SelectListFont(*entry))
        ShowSelectedFont();
}

void TfrmMain::PaneClick(int pane)
{
    const LeftTab tab = activeTab();
    // The clicked pane's font is looked up by name in the active tab's list.
    const PaneClickOutcome outcome = m_state->Preview.ClickPane(
        pane, [this, tab](const std::string& name) { return m_state->FindInList(tab, name); });
    // Panes are numbered 1 and 2: the clicked one is highlighted and the other is not.
    m_pnlRight->pane(pane)->SetHighlighted(true);
    m_pnlRight->pane(pane == 1 ? 2 : 1)->SetHighlighted(false);
    if (!outcome.activated)
        return;
    FontListView* view = list(tab);
    // Reactions are off while the list selection changes, so selecting the matching entry does not
    // replace the preview; its file is read directly instead.
    m_state->Preview.ReactToSelection = false;
    view->clearSelection();
    if (outcome.listEntry != nullptr) {
        view->SelectOnly(view->listModel().RowOf(outcome.listEntry));
        m_state->Reader.ReadFontFile(outcome.listEntry->FontPath, true);
    }
    m_state->Preview.ReactToSelection = true;
    m_pnlRight->ShowHeader();
    setWindowTitle(QString::fromStdString(m_state->Preview.windowTitle()));
    m_pnlRight->pane(pane)->SetTitle(QString::fromStdString(m_state->Preview.paneTitle(pane)));
}

void TfrmMain::foldertreeChange()
{
    // Ignored during start-up, before the installed list has been read, and after the window is
    // closed.
    if (!m_listsReady || m_closed)
        return;
    m_browser->ScanSelectedFolder();
}

void TfrmMain::BrowseTo(const std::string& folder)
{
    m_browser->BrowseTo(folder);
}

bool TfrmMain::BrowseListCovers(const std::string& path) const
{
    return m_browser->BrowseListCovers(path);
}

void TfrmMain::btnCancelClick()
{
    m_browser->CancelFind();
    Updatestatbar(false);
}

void TfrmMain::RefreshFontlist1Click()
{
    FontListModel& model = m_state->model(LeftTab::Installed);
    // The installed list is rebuilt from scratch, sorted again by its header's sort mark, and its
    // first row selected.
    model.Clear();
    m_state->builder().Refresh();
    m_state->FillInstalledView();
    FontListView* view = list(LeftTab::Installed);
    view->SortBy(view->header()->sortIndicatorSection(), view->header()->sortIndicatorOrder());
    view->SelectOnly(0);
    Updatestatbar(false);
}

void TfrmMain::OperationDone()
{
    // A moved file changes the path the caption shows.
    setWindowTitle(QString::fromStdString(m_state->Preview.windowTitle()));
    SetButtons(activeTab());
    Updatestatbar(false);
}

void TfrmMain::btnInstallClick()
{
    m_operations->Install(ToListTab(activeTab()));
    OperationDone();
}

void TfrmMain::btnUninstallClick()
{
    m_operations->Uninstall(ToListTab(activeTab()));
    OperationDone();
}

void TfrmMain::btnLoadClick()
{
    m_operations->Load(ToListTab(activeTab()));
    OperationDone();
}

void TfrmMain::btnUnloadClick()
{
    m_operations->Unload(ToListTab(activeTab()));
    OperationDone();
}

void TfrmMain::btnDeleteClick()
{
    m_operations->Delete(ToListTab(activeTab()));
    OperationDone();
}

void TfrmMain::CopyFonts1Click(int tag)
{
    // Tag 0 copies; any other tag moves.
    if (tag == 0)
        m_operations->CopyFonts(ToListTab(activeTab()));
    else
        m_operations->MoveFonts(ToListTab(activeTab()));
    OperationDone();
}

void TfrmMain::ArchiveFonts1Click()
{
    m_operations->ArchiveFonts(ToListTab(activeTab()));
    OperationDone();
}

void TfrmMain::Registry1Click()
{
    TfrmFontRegistry registry(m_state->platform(), m_state->Language, this);
    registry.exec();
}

// The registry doctor stays out of the menus: the Font Registry window
// shows and removes the values whose files are gone.
void TfrmMain::RegistryCheck1Click() {}

void TfrmMain::mnuFontPopupPopup()
{
    // Popup item states are computed for the active tab's list.
    const PopupStates states = m_operations->Popup(ToListTab(activeTab()));
    const std::pair<MainAction, bool> items[] = {
        {MainAction::popInstall, states.buttons.install},
        {MainAction::popUninstall, states.buttons.uninstall},
        {MainAction::popLoad, states.buttons.load},
        {MainAction::popUnload, states.buttons.unload},
        {MainAction::popDelete, states.buttons.remove},
        {MainAction::RemoveFromCollection1, states.removeFromCollection},
        {MainAction::AddToCollection1, states.addToCollection},
        {MainAction::Properties1, states.properties},
        {MainAction::ExplorethisFolder1, states.exploreFolder},
    };
    for (const auto& [item, enabled] : items)
        m_menus->action(item)->setEnabled(enabled);
}

void TfrmMain::SetButtons(LeftTab tab)
{
    // A hidden list's selection changes when an operation rebuilds it; the
    // buttons belong to the list on show.
    if (m_operations == nullptr || tab != activeTab())
        return;
    m_operationHost->ApplyButtons(m_operations->Buttons(ToListTab(tab)));
}

} // namespace glyvant

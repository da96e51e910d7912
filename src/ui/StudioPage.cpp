/*
 * Builds and drives the studio page: a toolbar, the effects tabs, a scrollable picture view, a
 * sample text box placed in the font view's size and colour bar, and a context menu on the
 * picture. The controls write into the shared state's StudioLook and PreviewState fields and then
 * ask the font view to update, and the font view's studioUpdate signal comes back to UpdateScreen.
 * edt3DtextChange snapshots a scene and renders it as a job on m_renders, and TakeRender installs
 * the result. Mouse events on the view drive the state's selection while Timer1 ticks its outline,
 * and saves run as jobs on m_saves on a copy of the picture.
 */
#include "ui/StudioPage.h"

#include "state/MainState.h"
#include "studio/PictureFiles.h"
#include "studio/StudioRenderer.h"
#include "studio/StudioState.h"
#include "ui/ColourButton.h"
#include "ui/FontSelectionPanel.h"
#include "ui/FontViewPanel.h"
#include "ui/MainMenus.h"
#include "ui/StudioEffects.h"
#include "ui/StudioView.h"
#include "ui/TfrmMain.h"
#include "ui/UiTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace glyvant {

namespace {

// Index of the studio tab in the font view's pages; rendering, status updates and the sample box's
// visibility all depend on that tab being current.
constexpr int StudioPageIndex = static_cast<int>(RightPage::Studio);
// Interval of Timer1, which runs from a mouse press until release or clearing and calls
// SelectionTick, so the outline is redrawn 20 times a second.
constexpr int SelectionTickMs = 50;
// Cap on the sample edit's length; UpdateScreen compares the edit with the setting cut to this
// length, so a longer setting does not reset the edit on every update.
constexpr int MaxTextLength = 256;
// Panels of the status bar: picture size, position or file, selection.
constexpr int PicturePanel = 1;
constexpr int PositionPanel = 2;
constexpr int SelectionPanel = 3;
// Used between width and height in both ShowPictureSize and ShowSelectionSize.
constexpr int SavedPictureMessage = 469; // " by "
constexpr int PictureCaption = 468;      // " Picture: "

// Converts a Qt file name to the local 8-bit encoding with QFile::encodeName, for the std::string
// paths the studio's picture functions take.
std::string FilePath(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

// The position buttons row by row, as (X, Y) steps; the centre resets.
constexpr std::pair<int, int> PositionSteps[9] = {{1, -1}, {0, -1}, {-1, -1}, {1, 0}, {0, 0},
                                                  {-1, 0}, {1, 1},  {0, 1},   {-1, 1}};
// Index row * 3 + column of the middle of the 3x3 grid, whose step is (0, 0); its button calls
// CentreShadow instead of MoveShadow.
constexpr int CentreButton = 4;

} // namespace

// The parent is the studio tab of the font view's pages. The toolbar must be built before
// BindEffects, which binds its three check boxes, and the effects tabs, scroll area and view must
// exist before the menu and bindings connect to them.
StudioPage::StudioPage(TfrmMain& window)
    : QWidget(window.fontView()->pages()->widget(StudioPageIndex)),
      m_window(window),
      m_state(window.state()),
      m_texts(window.texts())
{
    setObjectName(QStringLiteral("pnlStudio"));
    // The tab page gets a zero-margin layout holding only this widget, so the studio fills the
    // whole tab.
    QWidget* page = parentWidget();
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildToolBar());
    auto* body = new QHBoxLayout;
    m_pgcEffects = new StudioEffects(m_texts, this);
    m_ScrollBox1 = new QScrollArea(this);
    m_ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The scroll area does not resize the view to fit: the view keeps its own size and scroll bars
    // appear when it is larger than the viewport.
    m_ScrollBox1->setWidgetResizable(false);
    m_ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With autoFillBackground the Window colour fills the area around a picture smaller than the
    // viewport.
    QPalette moneyGreen = m_ScrollBox1->palette();
    moneyGreen.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    m_ScrollBox1->setPalette(moneyGreen);
    m_ScrollBox1->setBackgroundRole(QPalette::Window);
    m_ScrollBox1->setAutoFillBackground(true);
    m_imgResult = new StudioView;
    m_ScrollBox1->setWidget(m_imgResult);
    body->addWidget(m_pgcEffects);
    // Stretch 1 gives the picture area all the spare width, while the effects tabs keep their own
    // size.
    body->addWidget(m_ScrollBox1, 1);
    layout->addLayout(body, 1);

    BuildSampleBox();
    BuildPictureMenu();
    BindEffects();
    BindColours();

    // Not started here; PictureMousePressed starts it, and release, clearing, cropping, updates
    // and new renders stop it.
    m_Timer1 = new QTimer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(SelectionTickMs);
    connect(m_Timer1, &QTimer::timeout, this, &StudioPage::SelectionTick);
    connect(m_imgResult, &StudioView::pressed, this, &StudioPage::PictureMousePressed);
    connect(m_imgResult, &StudioView::moved, this, &StudioPage::PictureMouseMoved);
    connect(m_imgResult, &StudioView::released, this, &StudioPage::PictureMouseReleased);

    FontViewPanel* view = window.fontView();
    connect(view, &FontViewPanel::studioUpdate, this, &StudioPage::UpdateScreen);
    // The selection panel's preview text re-renders the studio too; edt3DtextChange returns at
    // once while another tab is current.
    connect(window.selectionPanel()->previewTextBox(), &QLineEdit::textChanged, this, &StudioPage::edt3DtextChange);
    // The sample label and edit sit in a bar that all the tabs share, so they are shown only while
    // the studio tab is current.
    connect(view->pages(), &QTabWidget::currentChanged, this, [this](int index) {
        m_lblSample->setVisible(index == StudioPageIndex);
        m_edt3DText->setVisible(index == StudioPageIndex);
    });
    MainMenus& menus = window.menus();
    connect(menus.action(MainAction::Copy1), &QAction::triggered, this, &StudioPage::Copy1Click);
    connect(menus.action(MainAction::SaveimagetoFile1), &QAction::triggered, this, &StudioPage::SaveimagetoFile1Click);

    // Handlers call these dialog callbacks instead of opening dialogs themselves. savePath returns
    // an empty string on cancel or with no file selected, and SaveimagetoFile1Click treats that as
    // cancel.
    Ask.savePath = [this] {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(m_texts.Text("Studio.SaveFilter").split(QStringLiteral(";;")));
        // Appended when the typed name has no extension; StudioSaveFormat then picks the format
        // from the path.
        dialog.setDefaultSuffix(QStringLiteral("JPG"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                      : QString();
    };
    // Asked only for GIF saves; Yes gives true.
    Ask.transparentGif = [this] {
        return QMessageBox::question(this, m_window.windowTitle(), m_texts.Text(471), QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    };
    // getOpenFileName returns an empty string on cancel, which btnSelectPicClick takes as no
    // change.
    Ask.backgroundPath = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), m_texts.Text("Studio.OpenFilter"));
    };
    // Puts the preview colours on the colour buttons from the first time they are shown.
    ShowSwatches();
}

StudioState& StudioPage::Studio()
{
    return m_state.Studio;
}

// Each button takes its caption from the key name + ".Caption". A hint is set only when the
// language table has a ".Hint" key for it, so buttons without hint text get none.
QWidget* StudioPage::BuildToolBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl3d"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    const std::pair<const char*, void (StudioPage::*)()> buttons[] = {
        {"btnSave", &StudioPage::SaveimagetoFile1Click},
        {"btnCopy", &StudioPage::Copy1Click},
        {"btnCrop", &StudioPage::btnCropClick},
        {"btnClearSelection", &StudioPage::btnClearSelectionClick},
    };
    for (const auto& [name, handler] : buttons) {
        auto* button = new QPushButton(bar);
        button->setObjectName(QString::fromLatin1(name));
        m_texts.Caption(button, std::string(name) + ".Caption");
        if (m_state.Language.Has(LanguageTable::MainWindow, std::string(name) + ".Hint"))
            m_texts.Hint(button, std::string(name) + ".Hint");
        connect(button, &QPushButton::clicked, this, handler);
        layout->addWidget(button);
    }
    layout->addSpacing(12);
    // Pointers to the member pointers let one loop create m_chkAntiAlias, m_chkReverse and
    // m_chkflip; they get captions only here, and BindEffects binds them.
    const std::pair<QCheckBox**, const char*> boxes[] = {
        {&m_chkAntiAlias, "chkAntiAlias"}, {&m_chkReverse, "chkReverse"}, {&m_chkflip, "chkflip"}};
    for (const auto& [box, name] : boxes) {
        *box = new QCheckBox(bar);
        (*box)->setObjectName(QString::fromLatin1(name));
        m_texts.Caption(*box, std::string(name) + ".Caption");
        layout->addWidget(*box);
    }
    layout->addStretch(1);
    return bar;
}

// Adds the label and the edit to the layout of the font view's size and colour bar, sized for
// about 20 average characters of text.
void StudioPage::BuildSampleBox()
{
    QWidget* bar = m_window.fontView()->sizeColourBar();
    m_lblSample = new QLabel(bar);
    m_lblSample->setObjectName(QStringLiteral("lblSample"));
    m_texts.Caption(m_lblSample, "lblSample.Caption");
    m_edt3DText = new QLineEdit(bar);
    m_edt3DText->setObjectName(QStringLiteral("edt3DText"));
    m_edt3DText->setMaxLength(MaxTextLength);
    m_edt3DText->setMinimumWidth(m_edt3DText->fontMetrics().averageCharWidth() * 20);
    bar->layout()->addWidget(m_lblSample);
    bar->layout()->addWidget(m_edt3DText);
    // Visibility starts out matching the current tab; after that the constructor's currentChanged
    // connection keeps it in step.
    const bool shown = m_window.fontView()->pageIndex() == StudioPageIndex;
    m_lblSample->setVisible(shown);
    m_edt3DText->setVisible(shown);
    // The text is the setting itself, so text that other pages append to
    // the setting shows here too.
    connect(m_edt3DText, &QLineEdit::textChanged, this, [this](const QString& text) {
        // UpdateScreen sets this edit's text under a QSignalBlocker, so copying the setting back
        // into the edit does not come back here and render twice.
        m_state.Settings.UnicodeString = text.toStdString();
        edt3DtextChange();
    });
}

// Builds the picture's context menu: a presets submenu, then copy and save actions that reuse the
// toolbar's handlers. It opens on both the view and the scroll viewport, so a right click on the
// empty area around a small picture works too.
void StudioPage::BuildPictureMenu()
{
    m_PopupMenu2 = new QMenu(this);
    m_PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QMenu* presets = m_PopupMenu2->addMenu(QString());
    presets->setObjectName(QStringLiteral("PresetColors1"));
    m_texts.Caption(presets, "PresetColors1.Caption");
    const char* const schemes[] = {"BlackWhite1", "GreenYellow1", "BlueAqua1", "PurpleYellow1", "OrangeDarkGreen1"};
    for (int i = 0; i < static_cast<int>(std::size(schemes)); ++i) {
        QAction* scheme = presets->addAction(QString());
        m_texts.Caption(scheme, std::string(schemes[i]) + ".Caption");
        // i is captured by value, so each action keeps its own index: BlackWhite1 passes 0 and
        // OrangeDarkGreen1 passes 4 to ApplyColourScheme.
        connect(scheme, &QAction::triggered, this, [this, i] { m_window.fontView()->ApplyColourScheme(i); });
    }
    m_PopupMenu2->addSeparator();
    QAction* copy = m_PopupMenu2->addAction(QString());
    copy->setObjectName(QStringLiteral("popCopyPicture"));
    m_texts.Caption(copy, "popCopyPicture.Caption");
    connect(copy, &QAction::triggered, this, &StudioPage::Copy1Click);
    QAction* save = m_PopupMenu2->addAction(QString());
    save->setObjectName(QStringLiteral("popSavePicture"));
    m_texts.Caption(save, "popSavePicture.Caption");
    connect(save, &QAction::triggered, this, &StudioPage::SaveimagetoFile1Click);
    for (QWidget* widget : {static_cast<QWidget*>(m_imgResult), m_ScrollBox1->viewport()}) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, widget](const QPoint& where) { m_PopupMenu2->exec(widget->mapToGlobal(where)); });
    }
}

// field points to one bool of StudioLook, so one lambda serves every switch. ShowLook sets these
// boxes with signals blocked, so restoring a look neither writes back nor refreshes.
void StudioPage::BindSwitch(QCheckBox* box, bool StudioLook::*field)
{
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
        Studio().Look.*field = on;
        RefreshScreen();
    });
}

void StudioPage::BindEffects()
{
    StudioEffects& e = *m_pgcEffects;
    // This table must pair each box with the same field as ShowLook's table; chkReverse drives
    // flipVertical and chkflip drives flipHorizontal in both.
    const std::pair<QCheckBox*, bool StudioLook::*> switches[] = {
        {m_chkAntiAlias, &StudioLook::antialiased},     {m_chkReverse, &StudioLook::flipVertical},
        {m_chkflip, &StudioLook::flipHorizontal},       {e.chkgradient, &StudioLook::gradient},
        {e.chkHorizontal, &StudioLook::horizontal},     {e.chkbg, &StudioLook::gradientBackground},
        {e.chkoutline, &StudioLook::outline},           {e.chkoutlineshadow, &StudioLook::outlineShadow},
        {e.chkShadow1, &StudioLook::shadow1},           {e.chkShadow2, &StudioLook::shadow2},
        {e.chkBlur, &StudioLook::blur},                 {e.chkBlurText, &StudioLook::blurText},
        {e.chkBlurShadow, &StudioLook::blurShadow},
    };
    for (const auto& [box, field] : switches)
        BindSwitch(box, field);
    // QPushButton::toggled is emitted only by a checkable button, so this handler runs only while
    // btnFullShadow is checkable.
    connect(e.btnFullShadow, &QPushButton::toggled, this, [this](bool down) {
        Studio().Look.fullShadow = down;
        RefreshScreen();
    });
    // A new range also moves the bounds of the offset bar. The offset bar is set under a blocker,
    // so its own handler does not run; the labels and the screen are updated once, here.
    connect(e.ScrollBar1, &QScrollBar::valueChanged, this, [this](int range) {
        Studio().SetGradientRange(range);
        StudioEffects& effects = *m_pgcEffects;
        const auto [low, high] = GradientOffsetBounds(range);
        {
            const QSignalBlocker blocker(effects.ScrollBar2);
            effects.ScrollBar2->setRange(low, high);
            // The value comes from the state as it stands after SetGradientRange.
            effects.ScrollBar2->setValue(Studio().Look.gradientOffset);
        }
        effects.ShowSliderLabels();
        RefreshScreen();
    });
    connect(e.ScrollBar2, &QScrollBar::valueChanged, this, [this](int offset) {
        Studio().Look.gradientOffset = offset;
        m_pgcEffects->ShowSliderLabels();
        RefreshScreen();
    });
    // The size is always stored, but the screen is redrawn only when the outline is on, since the
    // outline is the only thing it changes.
    connect(e.edtPensize, &QSpinBox::valueChanged, this, [this](int size) {
        Studio().Look.penSize = size;
        if (Studio().Look.outline)
            RefreshScreen();
    });
    // As with the pen size: stored always, redrawn only while blur is on.
    connect(e.edtBlurRadius, &QSpinBox::valueChanged, this, [this](int radius) {
        Studio().Look.blurRadius = radius;
        if (Studio().Look.blur)
            RefreshScreen();
    });
    connect(e.ScrollBar3, &QScrollBar::valueChanged, this, [this](int offset) {
        Studio().Look.textOffsetH = offset;
        RefreshScreen();
    });
    connect(e.ScrollBar4, &QScrollBar::valueChanged, this, [this](int offset) {
        Studio().Look.textOffsetV = offset;
        RefreshScreen();
    });
    // For example, index 0 (top left) calls MoveShadow(1, -1) and index 8 (bottom right) calls
    // MoveShadow(-1, 1).
    for (int i = 0; i < 9; ++i)
        connect(e.positions[static_cast<std::size_t>(i)], &QToolButton::clicked, this, [this, i] {
            if (i == CentreButton)
                Studio().CentreShadow();
            else
                Studio().MoveShadow(PositionSteps[i].first, PositionSteps[i].second);
            RefreshScreen();
        });
    connect(e.btnSelectPic, &QPushButton::clicked, this, &StudioPage::btnSelectPicClick);
    connect(e.btnClearImage, &QPushButton::clicked, this, &StudioPage::btnClearImageClick);
    // The left button passes clockwise = false.
    connect(e.btnRotateLeft, &QToolButton::clicked, this, [this] { RotateClick(false); });
    connect(e.btnRotateRight, &QToolButton::clicked, this, [this] { RotateClick(true); });
    connect(e.btnKeepChanges, &QPushButton::clicked, this, &StudioPage::btnKeepChangesClick);
    connect(e.btnUndoChanges, &QPushButton::clicked, this, &StudioPage::btnUndoChangesClick);
    // The true argument selects a horizontal mirror.
    connect(e.btnFlipHorizontal, &QPushButton::clicked, this, [this] { FlipClick(true); });
    connect(e.btnFlipVertical, &QPushButton::clicked, this, [this] { FlipClick(false); });
}

// Each colour button writes its own PreviewState colour, redraws the swatches and re-renders. The
// two gradient buttons also carry switch and invert actions.
void StudioPage::BindColours()
{
    StudioEffects& e = *m_pgcEffects;
    PreviewState& preview = m_state.Preview;
    const std::pair<ColourButton*, Rgb PreviewState::*> buttons[] = {
        {e.btnShadow1, &PreviewState::Shadow1},
        {e.btnShadow2, &PreviewState::Shadow2},
        {e.btnGradient1, &PreviewState::Gradient1},
        {e.btnGradient2, &PreviewState::Gradient2},
    };
    for (const auto& [button, field] : buttons)
        connect(button, &ColourButton::colourChosen, this, [this, &preview, field = field](Rgb colour) {
            preview.*field = colour;
            ShowSwatches();
            edt3DtextChange();
        });
    // mnuColors of the gradient buttons.
    for (ColourButton* button : {e.btnGradient1, e.btnGradient2}) {
        auto* switchColours = new QAction(button);
        m_texts.Caption(switchColours, "SwitchColors1.Caption");
        connect(switchColours, &QAction::triggered, this, [this, &preview] {
            // Swaps the two gradient colours, then re-renders with them.
            preview.SwitchGradientColors();
            ShowSwatches();
            edt3DtextChange();
        });
        auto* invert = new QAction(button);
        m_texts.Caption(invert, "InvertColors1.Caption");
        connect(invert, &QAction::triggered, this, [this, &preview] {
            preview.InvertColors();
            ShowSwatches();
            // The font view's swatches, the screen and the lists follow.
            m_window.fontView()->ShowPreviewState();
        });
        button->addAction(switchColours);
        button->addAction(invert);
    }
}

// Copies the four effect colours from PreviewState into their buttons; it only displays them.
void StudioPage::ShowSwatches()
{
    const PreviewState& preview = m_state.Preview;
    m_pgcEffects->btnShadow1->SetColour(preview.Shadow1);
    m_pgcEffects->btnShadow2->SetColour(preview.Shadow2);
    m_pgcEffects->btnGradient1->SetColour(preview.Gradient1);
    m_pgcEffects->btnGradient2->SetColour(preview.Gradient2);
}

// Pushes the whole StudioLook into every control, with each control's signals blocked so that none
// of the bound handlers write back or refresh.
void StudioPage::ShowLook()
{
    const StudioLook& look = Studio().Look;
    StudioEffects& e = *m_pgcEffects;
    const std::pair<QAbstractButton*, bool> switches[] = {
        {m_chkAntiAlias, look.antialiased},   {m_chkReverse, look.flipVertical},   {m_chkflip, look.flipHorizontal},
        {e.chkgradient, look.gradient},       {e.chkHorizontal, look.horizontal},  {e.chkbg, look.gradientBackground},
        {e.chkoutline, look.outline},         {e.chkoutlineshadow, look.outlineShadow},
        {e.chkShadow1, look.shadow1},         {e.chkShadow2, look.shadow2},        {e.chkBlur, look.blur},
        {e.chkBlurText, look.blurText},       {e.chkBlurShadow, look.blurShadow},  {e.btnFullShadow, look.fullShadow},
    };
    for (const auto& [box, on] : switches) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    const auto [low, high] = GradientOffsetBounds(look.gradientRange);
    // These blockers last to the end of the method. The offset's range is set before its value,
    // otherwise Qt would clamp the value to the old range.
    const QSignalBlocker range(e.ScrollBar1), offset(e.ScrollBar2), pen(e.edtPensize), radius(e.edtBlurRadius);
    e.ScrollBar1->setValue(look.gradientRange);
    e.ScrollBar2->setRange(low, high);
    e.ScrollBar2->setValue(look.gradientOffset);
    e.edtPensize->setValue(look.penSize);
    e.edtBlurRadius->setValue(look.blurRadius);
    e.ShowSliderLabels();
    ShowSwatches();
}

// Goes through the font view's UpdateScreen rather than rendering here.
void StudioPage::RefreshScreen()
{
    m_window.fontView()->UpdateScreen();
}

// The timer is stopped before the selection is cleared, so no tick redraws an outline. The edit's
// text and font follow the settings, and a render runs only when render is true.
void StudioPage::UpdateScreen(bool render)
{
    m_Timer1->stop();
    Studio().Selection.Clear();
    m_imgResult->SetOutline({});
    ShowSwatches();
    const QString text = QString::fromStdString(m_state.Settings.UnicodeString);
    // Without the blocker, setText would cut the text to MaxTextLength and the edit's handler
    // would write that shorter text back into the setting.
    if (m_edt3DText->text() != text.left(MaxTextLength)) {
        const QSignalBlocker blocker(m_edt3DText);
        m_edt3DText->setText(text);
    }
    const QString unicodeFont = QString::fromStdString(m_state.Settings.UnicodeFont);
    // The edit shows the text in the family of the settings' Unicode font, and the font is
    // replaced only when that family differs.
    if (m_edt3DText->font().family() != unicodeFont) {
        QFont font = m_edt3DText->font();
        font.setFamily(unicodeFont);
        m_edt3DText->setFont(font);
    }
    if (render)
        edt3DtextChange();
}

// Starts from the face of the active preview font. When the current font has a file path and
// m_faces finds a face in it, that face's family is used instead. MakeStudioFont then builds the
// font from the family and the preview.
QFont StudioPage::StudioFontNow()
{
    const PreviewFont preview = m_state.Preview.activePreviewFont();
    QString family = QString::fromStdString(preview.face);
    // The selected font's own file, nothing from other fonts; a font
    // without a usable file is drawn by its face name.
    if (const std::string& file = m_state.Preview.CurrentFont.FontPath; !file.empty())
        if (const FileFaces::Face face = m_faces.FaceFor(file))
            family = face.family;
    return MakeStudioFont(family, preview);
}

// Renders only while the studio tab is current. The selection and its status panels are cleared
// first, because the new picture replaces the one they refer to.
void StudioPage::edt3DtextChange()
{
    if (m_window.fontView()->pageIndex() != StudioPageIndex)
        return;
    m_Timer1->stop();
    Studio().Selection.Clear();
    m_imgResult->SetOutline({});
    ClearSelectionPanels();
    const PreviewState& preview = m_state.Preview;
    const StudioColours colours{preview.TextColor, preview.BackgroundColor, preview.Shadow1,
                                preview.Shadow2,   preview.Gradient1,       preview.Gradient2};
    auto render = std::make_shared<StudioRender>();
    JobRunner::Job<int> job;
    // The scene is built now from the text, font, colours and viewport size and captured by value,
    // so later edits do not change a render in progress. The result is shared with end through the
    // shared_ptr.
    job.work = [render, scene = Studio().Scene(m_edt3DText->text(), StudioFontNow(), colours, m_ScrollBox1->size())](
                   ItemProgress<int>&, const Cancel& cancel) { *render = RenderStudio(scene, cancel); };
    // A render that was replaced leaves the picture to the newer one.
    job.end = [this, render](bool stopped) {
        if (!stopped)
            TakeRender(*render);
    };
    m_renders.Start(std::move(job));
}

// On failure the warning shows the status message and the old picture stays. On success the
// picture moves into the state and the view.
void StudioPage::TakeRender(StudioRender& render)
{
    if (!render.status) {
        m_window.ShowWarning(m_texts.Text("Studio.NoMemory") + QLatin1Char('\n')
                             + QString::fromStdString(render.status.message()));
        return;
    }
    // A selection made on the picture this one replaces does not fit it.
    m_Timer1->stop();
    Studio().SetPicture(std::move(render.picture));
    m_imgResult->SetPicture(Studio().picture());
    m_imgResult->SetOutline({});
    // The status bar is shared by all tabs, so its panels change only while the studio tab is
    // current.
    if (m_window.fontView()->pageIndex() == StudioPageIndex) {
        ClearSelectionPanels();
        ShowPictureSize();
    }
}

// Used after changes made in place (crop, mirror, undo): shows the state's picture with the
// current selection outline and its size.
void StudioPage::ShowPicture()
{
    m_imgResult->SetPicture(Studio().picture());
    m_imgResult->SetOutline(Studio().Selection.Drawn);
    ShowPictureSize();
}

void StudioPage::SetStatus(int panel, const QString& text)
{
    m_window.statusPanel(panel)->setText(text);
}

// For a 640 x 480 picture: text 468, "640", text 469, "480".
void StudioPage::ShowPictureSize()
{
    const QImage& picture = Studio().picture();
    SetStatus(PicturePanel, m_texts.Text(PictureCaption) + QString::number(picture.width())
                                + m_texts.Text(SavedPictureMessage) + QString::number(picture.height()));
}

void StudioPage::ClearSelectionPanels()
{
    SetStatus(PositionPanel, QString());
    SetStatus(SelectionPanel, QString());
}

void StudioPage::ShowPosition(QPoint at)
{
    // For the point (12, 30) this shows the "Studio.Pos" text followed by "12,30)".
    SetStatus(PositionPanel, m_texts.Text("Studio.Pos") + QString::number(at.x()) + QLatin1Char(',')
                                 + QString::number(at.y()) + QLatin1Char(')'));
}

void StudioPage::ShowSelectionSize()
{
    const QSize size = Studio().Selection.shownSize();
    SetStatus(SelectionPanel, m_texts.Text("Studio.Selection") + QString::number(size.width())
                                  + m_texts.Text(SavedPictureMessage) + QString::number(size.height()));
}

// Starting the timer lets the outline be redrawn on every tick while the drag goes on.
void StudioPage::PictureMousePressed(QPoint at)
{
    Studio().Selection.Press(at);
    m_Timer1->start();
}

// While a selection is being dragged, each scroll bar steps by AutoScrollStep for the pointer on
// its axis, so dragging toward an edge scrolls. The position panel then shows the selection's
// bottom right corner instead of the pointer. The cursor follows in both cases.
void StudioPage::PictureMouseMoved(QPoint at)
{
    StudioSelection& selection = Studio().Selection;
    const QSize size = Studio().picture().size();
    if (selection.Selecting) {
        for (QScrollBar* bar : {m_ScrollBox1->horizontalScrollBar(), m_ScrollBox1->verticalScrollBar()}) {
            const bool across = bar == m_ScrollBox1->horizontalScrollBar();
            const int visible = across ? m_ScrollBox1->viewport()->width() : m_ScrollBox1->viewport()->height();
            // QScrollBar::setValue clamps to the bar's range, so a step past either end stops
            // there.
            bar->setValue(bar->value() + AutoScrollStep(across ? at.x() : at.y(), bar->value(), visible, bar->maximum()));
        }
        selection.Move(at, size);
        m_imgResult->SetOutline(selection.Drawn);
        ShowPosition({selection.Rect.right, selection.Rect.bottom});
        ShowSelectionSize();
    } else {
        ShowPosition(at);
    }
    m_imgResult->SetSelectionCursor(selection.CursorAt(at));
}

// A release is ignored unless a selection is in progress.
void StudioPage::PictureMouseReleased(QPoint at)
{
    StudioSelection& selection = Studio().Selection;
    if (!selection.Selecting)
        return;
    selection.Release(Studio().picture().size());
    m_imgResult->SetOutline(selection.Drawn);
    ShowPosition(at);
    ShowSelectionSize();
    m_Timer1->stop();
}

// Called by Timer1 between a press and its release or clearing; it advances the selection and
// redraws its outline.
void StudioPage::SelectionTick()
{
    StudioSelection& selection = Studio().Selection;
    selection.Tick();
    m_imgResult->SetOutline(selection.Drawn);
}

void StudioPage::btnClearSelectionClick()
{
    m_Timer1->stop();
    Studio().Selection.Clear();
    m_imgResult->SetOutline({});
    ClearSelectionPanels();
}

// Without a selection only warning 573 is shown. Otherwise the timer stops before Crop, and the
// cropped picture is shown with its new size.
void StudioPage::btnCropClick()
{
    if (!Studio().Selection.hasSelection()) {
        m_window.ShowWarning(m_texts.Text(573));
        return;
    }
    m_Timer1->stop();
    Studio().Crop();
    ClearSelectionPanels();
    ShowPicture();
}

// The clipboard stays unchanged when the copied picture is null.
void StudioPage::Copy1Click()
{
    const QImage copied = Studio().copiedPicture();
    if (!copied.isNull())
        QGuiApplication::clipboard()->setImage(copied);
}

void StudioPage::FlipClick(bool horizontal)
{
    Studio().Mirror(horizontal);
    ShowPicture();
}

// Nothing is redrawn here.
void StudioPage::btnKeepChangesClick()
{
    Studio().Keep();
}

void StudioPage::btnUndoChangesClick()
{
    Studio().Undo();
    ShowPicture();
}

// Does nothing on cancel. A failed read shows PictureReadMessage's text, split by "\n", and
// changes nothing else. On success the position panel shows text 637 with the full path, the label
// shows only the file name, and the screen re-renders with the background.
void StudioPage::btnSelectPicClick()
{
    const QString chosen = Ask.backgroundPath();
    if (chosen.isEmpty())
        return;
    const std::string path = FilePath(chosen);
    const PictureRead read = Studio().OpenBackground(path, m_state.Preview.BackgroundColor);
    if (!read) {
        m_window.ShowWarning(QString::fromStdString(PictureReadMessage(m_state.Language, read, path, "\n")));
        return;
    }
    SetStatus(PositionPanel, m_texts.Text(637) + chosen);
    m_pgcEffects->lblName->setText(QFileInfo(chosen).fileName());
    RefreshScreen();
}

void StudioPage::btnClearImageClick()
{
    Studio().ClearBackground();
    m_pgcEffects->lblName->clear();
    RefreshScreen();
}

// The outline is cleared before rotating. When RotateBackground fails, the NoMemory warning is
// shown and the screen is not refreshed.
void StudioPage::RotateClick(bool clockwise)
{
    m_imgResult->SetOutline({});
    if (!Studio().RotateBackground(clockwise)) {
        m_window.ShowWarning(m_texts.Text("Studio.NoMemory"));
        return;
    }
    RefreshScreen();
}

// Does nothing when there is no picture or the dialog is cancelled. The format comes from the
// chosen path.
void StudioPage::SaveimagetoFile1Click()
{
    const QImage picture = Studio().picture();
    if (picture.isNull())
        return;
    const QString chosen = Ask.savePath();
    if (chosen.isEmpty())
        return;
    const std::string path = FilePath(chosen);
    const PictureFormat format = StudioSaveFormat(path);
    GifOptions gif;
    // Only GIF asks about transparency; other formats keep GifOptions' default.
    if (format == PictureFormat::Gif)
        gif.transparentBottomLeft = Ask.transparentGif();
    // The picture as it is now; later edits do not reach this file.
    auto saved = std::make_shared<Status>(Status::Ok());
    JobRunner::Job<int> job;
    job.work = [saved, picture, path, format, gif](ItemProgress<int>&, const Cancel&) {
        *saved = SavePicture(picture, path, format, gif);
    };
    // end ignores the stopped flag and reports only a failed status, with the chosen name and the
    // status message.
    job.end = [this, saved, chosen](bool) {
        if (!*saved)
            m_window.ShowWarning(m_texts.Text("Studio.SaveFailed") + QLatin1Char('\n') + chosen + QLatin1Char('\n')
                                 + QString::fromStdString(saved->message()));
    };
    // A save still writing ends first: starting another would drop a third
    // one that waited behind it.
    if (m_saves.busy())
        m_saves.Finish();
    m_saves.Start(std::move(job));
}

} // namespace glyvant

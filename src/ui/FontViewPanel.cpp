/*
 * Builds and drives the right half of the main window: the name header, the bar of style, colour
 * and size controls, and the tab pages. Each control writes into the shared MainState's preview
 * state and then calls UpdateScreen. UpdateScreen asks PreviewState what to refresh for the
 * current tab and passes the result to the two panes, a character map, the search page or the info
 * page. When state is pushed back into the controls, signal blockers keep their change handlers
 * from writing it again. The two preview panes mirror each other's text through the m_syncing
 * guard.
 */
#include "ui/FontViewPanel.h"

#include "platform/PathNames.h"
#include "state/MainState.h"
#include "chars/CharMapRules.h"
#include "chars/GridSizes.h"
#include "ui/CharMapPage.h"
#include "ui/CharSearchPage.h"
#include "ui/ColourButton.h"
#include "ui/ElidedLabel.h"
#include "ui/FontInfoPage.h"
#include "ui/LayoutRules.h"
#include "ui/PreviewPane.h"
#include "ui/UiTexts.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace glyvant {
namespace {

constexpr int NamePanelHeight = 48;
constexpr int SizeColourHeight = 30;
constexpr int HeaderPointSize = 18;
constexpr int PaneMinimumHeight = 50;
constexpr int SizeTick = 10;
// The size slider keeps room for this many average characters.
constexpr int SliderCharacters = 16;
// Status bar panel index that SetPanes passes with statusMessage.
constexpr int ComparePanel = 2;
// Text id that UiTexts::Text turns into the first line of ProblemText.
constexpr int InvalidFontMessage = 704;

// Object name and caption key of one tab of the page control.
struct PageInfo {
    const char* name;
    const char* key;
};
// The entries are in tab order. Each index other than 0 is cast to RightPage for BuildPage, so
// this order must stay in step with that enum's values.
constexpr PageInfo PageTable[] = {
    {"tshText", "tshText.Caption"},       {"tsh3d", "tsh3d.Caption"},
    {"tshASCII", "tshASCII.Caption"},     {"tshCharmap", "tshCharmap.Caption"},
    {"tshCharFind", "tshCharFind.Caption"}, {"tshInfo", "tshInfo.Caption"},
    {"tshLog", "tshLog.Caption"},
};
// Index of the "tshLog" entry, the seventh in PageTable. SetDiagnosticMode shows and hides that
// tab.
constexpr int LogPage = 6;

// Makes a checkable, auto-raised tool button of at least 26 by 24 pixels, showing one letter drawn
// in a font that already carries the style it toggles.
QToolButton* Toggle(QWidget* parent, const char* name, const QString& letter, QFont font)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setText(letter);
    button->setFont(font);
    SetSizeAtLeast(button, 26, 24);
    return button;
}

} // namespace

// The order matters. The size bar creates m_cbxGridFontSize, and the loop creates both maps and
// the search page. BuildCharMaps runs last because it wires the maps to each other and uses the
// combo box.
FontViewPanel::FontViewPanel(MainState& state, UiTexts& texts, QWidget* parent)
    : QWidget(parent), m_state(state), m_texts(texts)
{
    setObjectName(QStringLiteral("pnlRight"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildNamePanel());
    layout->addWidget(BuildSizeColourBar());

    m_pgcRightSide = new QTabWidget(this);
    m_pgcRightSide->setObjectName(QStringLiteral("pgcRightSide"));
    for (int page = 0; page < static_cast<int>(std::size(PageTable)); ++page) {
        // Index 0 is Font View, built here with its splitter and panes. Every other page comes
        // from BuildPage.
        QWidget* widget = page == 0 ? BuildFontViewPage() : BuildPage(static_cast<RightPage>(page));
        widget->setObjectName(QString::fromLatin1(PageTable[page].name));
        m_pgcRightSide->addTab(widget, QString());
        m_texts.Tab(m_pgcRightSide, page, PageTable[page].key);
    }
    // The log tab stays hidden until SetDiagnosticMode(true).
    m_pgcRightSide->setTabVisible(LogPage, false);
    layout->addWidget(m_pgcRightSide, 1);
    BuildCharMaps();
}

void FontViewPanel::BuildCharMaps()
{
    // Each map is wired to the other, so showing, hiding or resizing the detail area on one map
    // repeats on the other.
    for (CharMapPage* page : {m_codePageMap, m_unicodeMap}) {
        connect(page, &CharMapPage::statusMessage, this, &FontViewPanel::statusMessage);
        // The two detail toggles and splitters move together.
        CharMapPage* other = page == m_codePageMap ? m_unicodeMap : m_codePageMap;
        connect(page, &CharMapPage::detailToggled, this, [this, other](bool shown) {
            m_state.Settings.CharDetail = shown;
            other->SetDetailShown(shown);
        });
        connect(page, &CharMapPage::detailHeightChanged, other, &CharMapPage::SetDetailHeight);
    }
    // Choosing a block in the Unicode map starts a full refresh, so the grid repaints with that
    // block.
    connect(m_unicodeMap, &CharMapPage::blockChosen, this, [this] { UpdateScreen(); });
    connect(m_pgcRightSide, &QTabWidget::currentChanged, this, &FontViewPanel::PageShown);
    {
        // Blocked so the default index does not reach GridSizeChanged, which would overwrite the
        // stored setting and call UpdateScreen while the panel is still being built.
        const QSignalBlocker blocker(m_cbxGridFontSize);
        m_cbxGridFontSize->setCurrentIndex(DefaultGridSizeIndex);
    }
    CalculateGridProportions();
    // Sets the size list's visibility for the tab that shows first.
    PageShown(m_pgcRightSide->currentIndex());
}

// The grid size list shows only on the two map pages and the character search page. Only the maps
// need their cell layout recomputed, because the width may have changed while they were hidden.
void FontViewPanel::PageShown(int page)
{
    const bool grids = page == static_cast<int>(RightPage::CodePageMap) || page == static_cast<int>(RightPage::UnicodeMap)
        || page == static_cast<int>(RightPage::CharacterSearch);
    m_cbxGridFontSize->setVisible(grids);
    if (page == static_cast<int>(RightPage::CodePageMap) || page == static_cast<int>(RightPage::UnicodeMap))
        CalculateGridProportions();
}

void FontViewPanel::GridSizeChanged(int itemIndex)
{
    // A negative index means no item is selected. Returning keeps the stored setting at its last
    // valid item.
    if (itemIndex < 0)
        return;
    m_state.Settings.Window.GridFontSizeItemIndex = itemIndex;
    CalculateGridProportions();
    UpdateScreen();
    // The search page takes the item index itself, not the pixel size.
    m_charSearch->SetGridSize(itemIndex);
}

// Reads the index from the settings, not from the combo box, and converts it to a size with
// GridFontSizeOf. Both maps get the same proportions, worked out from the tab control's current
// width.
void FontViewPanel::CalculateGridProportions()
{
    const int size = GridFontSizeOf(m_state.Settings.Window.GridFontSizeItemIndex);
    const GridProportions proportions = glyvant::CalculateGridProportions(size, m_pgcRightSide->width());
    m_codePageMap->SetGridLayout(size, proportions);
    m_unicodeMap->SetGridLayout(size, proportions);
}

void FontViewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int page = m_pgcRightSide->currentIndex();
    // Only a visible map is relaid out. A hidden map catches up in PageShown when its tab is
    // chosen.
    if (page == static_cast<int>(RightPage::CodePageMap) || page == static_cast<int>(RightPage::UnicodeMap))
        CalculateGridProportions();
}

// Creates one page by kind and keeps a pointer to it for the accessors and settings methods. Any
// kind without its own case gets an empty widget.
QWidget* FontViewPanel::BuildPage(RightPage page)
{
    switch (page) {
    case RightPage::CharacterSearch:
        m_charSearch = new CharSearchPage(m_state, m_texts, m_pgcRightSide);
        connect(m_charSearch, &CharSearchPage::statusMessage, this, &FontViewPanel::statusMessage);
        connect(m_charSearch, &CharSearchPage::warning, this, &FontViewPanel::warning);
        return m_charSearch;
    case RightPage::CodePageMap:
        m_codePageMap = new CharMapPage(CharMapPage::Kind::CodePage, m_state, m_texts, m_pgcRightSide);
        return m_codePageMap;
    case RightPage::UnicodeMap:
        m_unicodeMap = new CharMapPage(CharMapPage::Kind::Unicode, m_state, m_texts, m_pgcRightSide);
        return m_unicodeMap;
    case RightPage::FontInfo:
        m_fontInfo = new FontInfoPage(m_state, m_pgcRightSide);
        return m_fontInfo;
    case RightPage::Log: {
        // The log page is a read-only plain text box, reached through log().
        auto* logPage = new QWidget(m_pgcRightSide);
        auto* layout = new QVBoxLayout(logPage);
        layout->setContentsMargins(0, 0, 0, 0);
        m_memlog = new QPlainTextEdit(logPage);
        m_memlog->setObjectName(QStringLiteral("memlog"));
        m_memlog->setReadOnly(true);
        layout->addWidget(m_memlog);
        return logPage;
    }
    default:
        return new QWidget(m_pgcRightSide);
    }
}

void FontViewPanel::SetDiagnosticMode(bool on)
{
    m_pgcRightSide->setTabVisible(LogPage, on);
    // Also passes the mode to the info page, which uses it for its report.
    m_fontInfo->SetDiagnosticMode(on);
}

void FontViewPanel::ApplyPageSettings(const ProgramSettings& settings)
{
    m_charSearch->ApplySettings(settings);
    // A stored index past the end becomes GridSizeCount - 1, and a negative one becomes 0, so the
    // settings can never pick a size that does not exist.
    const int item = std::clamp(settings.Window.GridFontSizeItemIndex, 0, GridSizeCount - 1);
    {
        const QSignalBlocker blocker(m_cbxGridFontSize);
        m_cbxGridFontSize->setCurrentIndex(item);
    }
    // Applied at start without the change handler: the search list keeps
    // its rows until the user picks a size.
    m_state.Settings.Window.GridFontSizeItemIndex = item;
    CalculateGridProportions();
    m_codePageMap->SetDetailShown(settings.CharDetail);
    m_unicodeMap->SetDetailShown(settings.CharDetail);
    // The detail heights are optional settings and are applied only when they were stored.
    if (settings.Window.Char1Height)
        m_codePageMap->SetDetailHeight(*settings.Window.Char1Height);
    if (settings.Window.Char2Height)
        m_unicodeMap->SetDetailHeight(*settings.Window.Char2Height);
}

void FontViewPanel::StorePageSettings(ProgramSettings& settings) const
{
    m_charSearch->StoreSettings(settings);
    // currentIndex() is -1 when the list is empty; that is stored as item 0.
    settings.Window.GridFontSizeItemIndex = std::max(0, m_cbxGridFontSize->currentIndex());
    // The code page map's detail flag is enough, because the two maps keep their detail shown or
    // hidden together.
    settings.CharDetail = m_codePageMap->detailShown();
    settings.Window.Char1Height = m_codePageMap->detailHeight();
    settings.Window.Char2Height = m_unicodeMap->detailHeight();
}

QWidget* FontViewPanel::BuildNamePanel()
{
    m_pnlName = new QWidget(this);
    m_pnlName->setObjectName(QStringLiteral("pnlName"));
    // ElidedLabel receives its full text later, from ShowHeader.
    SetHeightAtLeast(m_pnlName, NamePanelHeight);
    auto* layout = new QHBoxLayout(m_pnlName);
    layout->setContentsMargins(4, 0, 4, 0);
    m_lblheader = new ElidedLabel(m_pnlName);
    m_lblheader->setObjectName(QStringLiteral("lblheader"));
    m_lblheader->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Sans Serif"), HeaderPointSize);
    // The style hint lets font matching fall back to some sans-serif face when no family of that
    // name is found.
    font.setStyleHint(QFont::SansSerif);
    m_lblheader->setFont(font);
    layout->addWidget(m_lblheader);
    return m_pnlName;
}

QWidget* FontViewPanel::BuildSizeColourBar()
{
    auto* bar = new QWidget(this);
    m_pnlSizeColor = bar;
    bar->setObjectName(QStringLiteral("pnlSizeColor"));
    SetHeightAtLeast(bar, SizeColourHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);

    QFont bold = font();
    bold.setBold(true);
    QFont italic = font();
    italic.setItalic(true);
    QFont underline = font();
    underline.setUnderline(true);
    QFont strikeOut = font();
    strikeOut.setStrikeOut(true);
    m_btnBold = Toggle(bar, "btnBold", QStringLiteral("B"), bold);
    m_btnItalic = Toggle(bar, "btnItalic", QStringLiteral("I"), italic);
    m_btnUnderline = Toggle(bar, "btnUnderline", QStringLiteral("U"), underline);
    m_btnStrikeOut = Toggle(bar, "btnStrikeOut", QStringLiteral("S"), strikeOut);
    // Pointers to members let one loop connect all four buttons, each to its own field of the
    // preview toggles.
    const std::pair<QToolButton*, bool StyleToggles::*> toggles[] = {
        {m_btnBold, &StyleToggles::bold},
        {m_btnItalic, &StyleToggles::italic},
        {m_btnUnderline, &StyleToggles::underline},
        {m_btnStrikeOut, &StyleToggles::strikeOut},
    };
    for (const auto& [button, field] : toggles) {
        // The hint key comes from the object name, for example "btnBold.Hint".
        m_texts.Hint(button, button->objectName().toStdString() + ".Hint");
        layout->addWidget(button);
        // The init-capture copies this button's member pointer into its own lambda.
        connect(button, &QToolButton::toggled, this, [this, field = field](bool on) {
            m_state.Preview.Toggles.*field = on;
            UpdateScreen();
        });
    }
    layout->addSpacing(8);

    auto* lblTextColor = new QLabel(bar);
    m_texts.Caption(lblTextColor, "lblTextColor.Caption");
    m_colorbtnText = new ColourButton(QStringLiteral("colorbtnText"), bar);
    m_texts.Hint(m_colorbtnText, "colorbtnText.Hint");
    auto* lblBGColor = new QLabel(bar);
    m_texts.Caption(lblBGColor, "lblBGColor.Caption");
    m_colorbtnBG = new ColourButton(QStringLiteral("colorbtnBG"), bar);
    m_texts.Hint(m_colorbtnBG, "colorbtnBG.Hint");
    // A chosen colour goes into the preview state first, and the refresh then reads it from there.
    connect(m_colorbtnText, &ColourButton::colourChosen, this, [this](Rgb colour) {
        m_state.Preview.TextColor = colour;
        UpdateScreen();
    });
    connect(m_colorbtnBG, &ColourButton::colourChosen, this, [this](Rgb colour) {
        m_state.Preview.BackgroundColor = colour;
        UpdateScreen();
    });
    // The right-click menu of both colour buttons.
    for (ColourButton* button : {m_colorbtnText, m_colorbtnBG}) {
        auto* switchColours = new QAction(button);
        m_texts.Caption(switchColours, "SwitchColors1.Caption");
        // Swapping and inverting change both colours in the state, so ColoursChanged repaints both
        // buttons from the state, not from the button that was clicked.
        connect(switchColours, &QAction::triggered, this, [this] {
            m_state.Preview.SwitchColors();
            ColoursChanged();
        });
        auto* invert = new QAction(button);
        m_texts.Caption(invert, "InvertColors1.Caption");
        connect(invert, &QAction::triggered, this, [this] {
            m_state.Preview.InvertColors();
            ColoursChanged();
        });
        button->addAction(switchColours);
        button->addAction(invert);
    }
    layout->addWidget(lblTextColor);
    layout->addWidget(m_colorbtnText);
    layout->addWidget(lblBGColor);
    layout->addWidget(m_colorbtnBG);
    layout->addSpacing(8);

    auto* lblSize = new QLabel(bar);
    m_texts.Caption(lblSize, "lblSize.Caption");
    m_RxSpinEdit1 = new QSpinBox(bar);
    m_RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    // The spin box and the slider share one range, so any value from either control is valid for
    // the other.
    m_RxSpinEdit1->setRange(PreviewState::MinimumSize, PreviewState::MaximumSize);
    m_texts.Hint(m_RxSpinEdit1, "RxSpinEdit1.Hint");
    // Key presses on the spin box pass through eventFilter first.
    m_RxSpinEdit1->installEventFilter(this);
    m_RxSlider1 = new QSlider(Qt::Horizontal, bar);
    m_RxSlider1->setObjectName(QStringLiteral("RxSlider1"));
    m_RxSlider1->setRange(PreviewState::MinimumSize, PreviewState::MaximumSize);
    m_RxSlider1->setTickInterval(SizeTick);
    m_RxSlider1->setTickPosition(QSlider::TicksBelow);
    m_RxSlider1->setMinimumWidth(m_RxSlider1->fontMetrics().averageCharWidth() * SliderCharacters);
    // Both controls feed SizeChanged, which writes the stored size back into both of them.
    connect(m_RxSpinEdit1, &QSpinBox::valueChanged, this, &FontViewPanel::SizeChanged);
    connect(m_RxSlider1, &QSlider::valueChanged, this, &FontViewPanel::SizeChanged);
    layout->addWidget(lblSize);
    layout->addWidget(m_RxSpinEdit1);
    layout->addWidget(m_RxSlider1, 1);

    m_cbxGridFontSize = new QComboBox(bar);
    m_cbxGridFontSize->setObjectName(QStringLiteral("cbxGridFontSize"));
    // The routine given to Custom rebuilds the items from the texts "GridSize.0" up to
    // "GridSize.<GridSizeCount-1>" and keeps the selected item. If the list was empty (index -1),
    // it selects DefaultGridSizeIndex. The blocker keeps clear() and the re-adding from reaching
    // GridSizeChanged.
    m_texts.Custom(m_cbxGridFontSize, [this] {
        const QSignalBlocker blocker(m_cbxGridFontSize);
        const int current = m_cbxGridFontSize->currentIndex();
        m_cbxGridFontSize->clear();
        for (int i = 0; i < GridSizeCount; ++i)
            m_cbxGridFontSize->addItem(m_texts.Text("GridSize." + std::to_string(i)));
        m_cbxGridFontSize->setCurrentIndex(current < 0 ? DefaultGridSizeIndex : current);
    });
    connect(m_cbxGridFontSize, &QComboBox::currentIndexChanged, this, &FontViewPanel::GridSizeChanged);
    layout->addWidget(m_cbxGridFontSize);
    return bar;
}

QWidget* FontViewPanel::BuildFontViewPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_RxSplitter4 = new QSplitter(Qt::Vertical, page);
    m_RxSplitter4->setObjectName(QStringLiteral("RxSplitter4"));
    // Neither pane can be dragged down to nothing; each also keeps at least PaneMinimumHeight.
    m_RxSplitter4->setChildrenCollapsible(false);
    m_memo1 = new PreviewPane(QStringLiteral("memo1"), m_RxSplitter4);
    m_memo3 = new PreviewPane(QStringLiteral("memo3"), m_RxSplitter4);
    // Overrides the object name the constructor gave this pane.
    m_memo3->setObjectName(QStringLiteral("pnlTextBottom"));
    for (PreviewPane* pane : {m_memo1, m_memo3}) {
        pane->setMinimumHeight(PaneMinimumHeight);
        pane->editor()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane->editor(), &QWidget::customContextMenuRequested, this,
                [this, pane](const QPoint& where) { ShowPaneMenu(pane, where); });
        // Pane numbers 1 and 2 match those taken by pane(int).
        connect(pane, &PreviewPane::clicked, this, [this, pane] { emit paneClicked(pane == m_memo1 ? 1 : 2); });
    }
    // Both panes always hold the same text.
    connect(m_memo1->editor(), &QPlainTextEdit::textChanged, this, [this] { CopyPaneText(m_memo1, m_memo3); });
    // Each copy fires textChanged on the other editor. The m_syncing guard in CopyPaneText stops
    // that from copying back.
    connect(m_memo3->editor(), &QPlainTextEdit::textChanged, this, [this] { CopyPaneText(m_memo3, m_memo1); });
    layout->addWidget(m_RxSplitter4);
    return page;
}

QSize FontViewPanel::minimumSizeHint() const
{
    // As narrow as the splitter allows, but never so narrow that the
    // style, colour and size controls are squeezed.
    QSize size = QWidget::minimumSizeHint();
    // NarrowestPanel sets a lower bound on the width the layout computes; the height is left
    // unchanged.
    size.setWidth(std::max(size.width(), NarrowestPanel));
    return size;
}

int FontViewPanel::pageIndex() const
{
    return m_pgcRightSide->currentIndex();
}

void FontViewPanel::ShowPreviewState()
{
    const PreviewState& preview = m_state.Preview;
    const std::pair<QToolButton*, bool> toggles[] = {
        {m_btnBold, preview.Toggles.bold},
        {m_btnItalic, preview.Toggles.italic},
        {m_btnUnderline, preview.Toggles.underline},
        {m_btnStrikeOut, preview.Toggles.strikeOut},
    };
    for (const auto& [button, on] : toggles) {
        // Blocked so setting each button does not write its field back and start one refresh per
        // control. A single UpdateScreen runs at the end.
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    }
    m_colorbtnText->SetColour(preview.TextColor);
    m_colorbtnBG->SetColour(preview.BackgroundColor);
    {
        const QSignalBlocker spin(m_RxSpinEdit1);
        const QSignalBlocker slider(m_RxSlider1);
        m_RxSpinEdit1->setValue(preview.size());
        m_RxSlider1->setValue(preview.size());
    }
    SetWrap(preview.WrapText);
    UpdateScreen();
}

void FontViewPanel::UpdateScreen()
{
    // The preview state decides, from the current tab index, whether anything needs redrawing and
    // on which page.
    const ScreenUpdate update = m_state.Preview.UpdateScreen(pageIndex());
    // Emitted on every call, with true only when a refresh is due and the studio page is current.
    emit studioUpdate(update.refresh && update.page == RightPage::Studio);
    // With nothing to refresh, the lists are not repainted either.
    if (!update.refresh)
        return;
    if (update.page == RightPage::FontView) {
        // The first pane look goes to the upper pane and the second to the lower one, which is
        // hidden unless fonts are being compared.
        ShowPane(m_memo1, update.panes[0]);
        ShowPane(m_memo3, update.panes[1]);
    } else if (update.page == RightPage::CodePageMap || update.page == RightPage::UnicodeMap) {
        CharMapPage* page = update.page == RightPage::CodePageMap ? m_codePageMap : m_unicodeMap;
        // The background comes from the update, while the text colour and style come directly from
        // the preview state.
        page->Repaint(m_state.Preview.TextColor, update.background, m_state.Preview.Toggles);
        // The status bar speaks of the current cell as soon as the map shows.
        page->CellClick();
    } else if (update.page == RightPage::CharacterSearch) {
        m_charSearch->Repaint(update.font, m_state.Preview.TextColor, update.background);
    } else if (update.page == RightPage::FontInfo) {
        m_fontInfo->UpdateScreen();
    }
    emit listsNeedRepaint();
}

void FontViewPanel::ShowPane(PreviewPane* pane, const PaneLook& look)
{
    pane->SetLook(look);
    // A font without a file, or whose file is gone, is drawn by its face
    // name, as the list rows are; a file that is there but cannot be drawn
    // shows why instead of the text.
    QString message;
    if (!look.file.empty()) {
        // A face that tests true can be drawn from its file by family name. Otherwise it carries
        // the problem and detail that ProblemText uses.
        const FileFaces::Face face = m_faces.FaceFor(look.file);
        if (face)
            pane->DrawInFileFace(face.family);
        else if (PathExists(look.file))
            message = ProblemText(face, look.file);
    }
    // The message is empty when the face is drawn, when there is no file, or when the file does
    // not exist.
    pane->ShowMessage(message);
}

QString FontViewPanel::ProblemText(const FileFaces::Face& face, const std::string& file) const
{
    // Any problem other than NotAFile and CannotRead is reported as "Preview.NotAFont".
    const char* reason = face.problem == FileFaces::Problem::NotAFile ? "Preview.NotAFile"
        : face.problem == FileFaces::Problem::CannotRead             ? "Preview.CannotRead"
                                                                      : "Preview.NotAFont";
    // Builds the message text, a blank line, the reason, and then the path, decoded with
    // QFile::decodeName as a local file name. Any detail follows in parentheses.
    QString text = m_texts.Text(InvalidFontMessage) + QStringLiteral("\n\n") + m_texts.Text(reason)
        + QLatin1Char('\n') + QFile::decodeName(QByteArray::fromStdString(file));
    if (!face.detail.empty())
        text += QStringLiteral("\n(") + QString::fromStdString(face.detail) + QLatin1Char(')');
    return text;
}

void FontViewPanel::ShowHeader()
{
    // ElidedLabel keeps the full name and shortens only what it draws.
    m_lblheader->SetFullText(QString::fromStdString(m_state.Preview.header()));
}

void FontViewPanel::SetPanes()
{
    const bool compare = m_state.Preview.compare();
    // In compare mode the lower pane shows and the upper pane shows its title; the upper pane is
    // highlighted as the active one.
    m_memo3->setVisible(compare);
    m_memo1->SetTitleVisible(compare);
    if (compare) {
        m_memo1->SetHighlighted(true);
        m_memo3->SetHighlighted(false);
        // Focus is moved only while the panel is on screen.
        if (isVisible())
            m_memo1->editor()->setFocus();
    } else {
        ShowHeader();
        m_memo1->SetTitle(QString::fromStdString(m_state.Preview.paneTitle(1)));
    }
    emit statusMessage(ComparePanel, m_texts.Text(m_state.Preview.compareStatusMessage()));
    // UpdateScreen is called here only when Font View is already current. Otherwise the tab change
    // emits currentChanged instead.
    if (m_pgcRightSide->currentIndex() != 0)
        m_pgcRightSide->setCurrentIndex(0);
    else
        UpdateScreen();
    HalveCompareSplit();
}

void FontViewPanel::SetWrap(bool wrap)
{
    // The flag goes into the state first, so ShowPreviewState and later refreshes see the same
    // value that the panes now have.
    m_state.Preview.WrapText = wrap;
    m_memo1->SetWrap(wrap);
    m_memo3->SetWrap(wrap);
}

void FontViewPanel::ApplyColourScheme(int index)
{
    m_state.Preview.ApplyColourScheme(index);
    ColoursChanged();
}

void FontViewPanel::ColoursChanged()
{
    m_colorbtnText->SetColour(m_state.Preview.TextColor);
    m_colorbtnBG->SetColour(m_state.Preview.BackgroundColor);
    UpdateScreen();
    // Emitted even when UpdateScreen found nothing to refresh, so the list rows always pick up new
    // colours.
    emit listsNeedRepaint();
}

void FontViewPanel::SizeChanged(int size)
{
    // SetSize may store a value other than the one requested. Both controls then show the state's
    // size under blockers, so neither one calls back in here.
    m_state.Preview.SetSize(size);
    const QSignalBlocker spin(m_RxSpinEdit1);
    const QSignalBlocker slider(m_RxSlider1);
    m_RxSpinEdit1->setValue(m_state.Preview.size());
    m_RxSlider1->setValue(m_state.Preview.size());
    UpdateScreen();
}

void FontViewPanel::SetPaneLines(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    // Only the upper editor is set; its textChanged copies the text into the lower one. For
    // example, {"a", "b"} becomes "a\nb" in both panes.
    m_memo1->editor()->setPlainText(text.join(QLatin1Char('\n')));
    // The carets of both panes go back to the start, because replacing the text does not put them
    // there.
    for (PreviewPane* pane : {m_memo1, m_memo3})
        pane->editor()->moveCursor(QTextCursor::Start);
}

std::vector<std::string> FontViewPanel::paneLines() const
{
    std::vector<std::string> lines;
    const QTextDocument* document = m_memo1->editor()->document();
    // An empty document still has one block. Returning early gives no lines instead of a single
    // empty one.
    if (document->isEmpty())
        return lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

void FontViewPanel::SetPaneFont(const QString& face)
{
    // Only the family changes, so the editor keeps its size and style.
    QFont font = m_memo1->editor()->font();
    font.setFamily(face);
    m_memo1->editor()->setFont(font);
}

void FontViewPanel::SetPaneMenus(QMenu* texts, QMenu* pangrams)
{
    m_textsMenu = texts;
    m_pangramsMenu = pangrams;
}

void FontViewPanel::ShowPaneMenu(PreviewPane* pane, const QPoint& where)
{
    QMenu* menu = pane->editor()->createStandardContextMenu(where);
    // The separator is added only when at least one of the extra submenus is present.
    if (m_textsMenu != nullptr || m_pangramsMenu != nullptr)
        menu->addSeparator();
    for (QMenu* sub : {m_textsMenu, m_pangramsMenu})
        if (sub != nullptr)
            menu->addMenu(sub);
    // exec blocks until the menu closes, so deleting the menu right after is done only once it is
    // no longer shown.
    menu->exec(pane->editor()->viewport()->mapToGlobal(where));
    delete menu;
}

void FontViewPanel::CopyPaneText(PreviewPane* from, PreviewPane* to)
{
    // Set while copying, so the textChanged that this copy fires on the other editor returns here
    // without copying back.
    if (m_syncing)
        return;
    m_syncing = true;
    to->editor()->setPlainText(from->editor()->toPlainText());
    m_syncing = false;
}

void FontViewPanel::HalveCompareSplit()
{
    const int height = m_RxSplitter4->height();
    // The upper pane takes the odd pixel: a height of 301 gives sizes {151, 150}.
    m_RxSplitter4->setSizes({height - height / 2, height / 2});
}

void FontViewPanel::ResetUpperPane()
{
    QPlainTextEdit* editor = m_memo1->editor();
    // The pane counts as already reset when it is not wrapped and neither scroll bar is forced
    // off. In that case nothing changes.
    const bool plain = !m_memo1->wraps() && editor->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        && editor->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    if (plain)
        return;
    // Otherwise the pane is shown on Font View and its wrapping is turned off.
    m_pgcRightSide->setCurrentIndex(0);
    m_memo1->SetWrap(false);
}

bool FontViewPanel::eventFilter(QObject* watched, QEvent* event)
{
    // "-" and "+" would step the size; the spin box ignores them.
    if (watched == m_RxSpinEdit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key before the spin box sees it.
        if (key == Qt::Key_Minus || key == Qt::Key_Plus)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace glyvant

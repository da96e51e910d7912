/*
 * One page of the character map, for code pages or for Unicode blocks as its Kind says. A combo
 * box picks the table: for code pages it is filled from the current font's code pages and refilled
 * on each opening, for Unicode it holds every block, filled once, with the font's blocks marked
 * bold. A CharGrid shows the table, its cells painted here, and a label under the splitter shows
 * the current character large. The current cell becomes a character code through the
 * CharacterTables functions from m_columns and either m_charset or m_block; cell changes send
 * status texts and redraw the label, and Enter or a double-click appends a character to the studio
 * text. SetGridLayout gives the grid its cell size and shape, and Repaint its colours, style and
 * font.
 */
#include "ui/CharMapPage.h"

#include "chars/CharacterTables.h"
#include "state/MainState.h"
#include "ui/CharGrid.h"
#include "ui/FontListView.h"
#include "ui/OpeningComboBox.h"
#include "ui/UiTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyvant {

namespace {

// Up to 20 tables are shown in the open list before it scrolls.
constexpr int kVisibleItems = 20;
constexpr int kGridMinimum = 100;
constexpr int kDetailMinimum = 50;
// Starting height of the character label; the splitter scales the starting sizes to its real
// height.
constexpr int kDetailDefault = 120;
// Top offset passed when drawing the large Unicode character.
constexpr int kUnicodeDetailTop = 4;

// An opaque colour from the three channels.
QColor ToColor(Rgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

} // namespace

CharMapPage::CharMapPage(Kind kind, MainState& state, UiTexts& texts, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_state(state), m_texts(texts)
{
    const bool codePages = kind == Kind::CodePage;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout();
    auto* label = new QLabel(this);
    label->setObjectName(codePages ? QStringLiteral("lblCodepage") : QStringLiteral("lblSelectTable"));
    m_texts.Caption(label, codePages ? "lblCodepage.Caption" : "lblSelectTable.Caption");
    auto* list = new OpeningComboBox(this);
    m_list = list;
    m_list->setObjectName(codePages ? QStringLiteral("cbxCodepages") : QStringLiteral("cbxUnicodePages"));
    m_list->setMaxVisibleItems(kVisibleItems);
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_list);
    if (codePages)
        m_texts.Hint(m_list, "cbxCodepages.Hint");
    else
        m_list->setItemDelegate(new QStyledItemDelegate(m_list)); // honours the bold of each item
    m_detailToggle = new QToolButton(this);
    m_detailToggle->setObjectName(codePages ? QStringLiteral("btnShowChar") : QStringLiteral("btnShowchar2"));
    m_detailToggle->setCheckable(true);
    m_detailToggle->setChecked(true);
    m_detailToggle->setText(QStringLiteral("A"));
    m_texts.Hint(m_detailToggle, "btnShowChar.Hint");
    bar->addWidget(label);
    bar->addWidget(m_list);
    bar->addStretch(1);
    bar->addWidget(m_detailToggle);
    layout->addLayout(bar);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(codePages ? QStringLiteral("RxSplitter5") : QStringLiteral("RxSplitter6"));
    m_splitter->setChildrenCollapsible(false);
    m_grid = new CharGrid(codePages ? QStringLiteral("grdASCII") : QStringLiteral("grdUnicode"), m_splitter);
    m_grid->setMinimumHeight(kGridMinimum);
    m_detail = new QLabel(m_splitter);
    m_detail->setObjectName(codePages ? QStringLiteral("pnlChar1") : QStringLiteral("pnlchar2"));
    m_detail->setMinimumHeight(kDetailMinimum);
    m_detail->setMinimumWidth(1);
    // The image follows the panel; it never holds the panel at its size.
    m_detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(m_detail);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setSizes({400, kDetailDefault});
    layout->addWidget(m_splitter, 1);

    m_grid->SetPainter([this](QPainter& painter, const QRect& rect, int row, int column, bool selected) {
        PaintCell(painter, rect, row, column, selected);
    });
    connect(m_grid, &CharGrid::cellChanged, this, &CharMapPage::CellClick);
    // pressed fires on a click even when the current cell stays the same, so a click on the
    // current cell still refreshes the status bar.
    connect(m_grid, &CharGrid::pressed, this, &CharMapPage::CellClick);
    // This runs on every mouse move; CellClick's DrawDetail(false) skips the redraw while the code
    // stays the same.
    connect(m_grid, &CharGrid::mouseMoved, this, [this] {
        // The grid takes the keyboard from a font list the mouse left.
        if (qobject_cast<FontListView*>(QApplication::focusWidget()) != nullptr)
            m_grid->setFocus();
        CellClick();
    });
    connect(m_grid, &CharGrid::cellActivated, this, &CharMapPage::Activate);
    connect(m_list, &QComboBox::currentIndexChanged, this, &CharMapPage::ListChanged);
    // SetDetailShown blocks the toggle's signals, so calling it from the toggle's own handler does
    // not loop.
    connect(m_detailToggle, &QToolButton::toggled, this, [this](bool shown) {
        SetDetailShown(shown);
        emit detailToggled(shown);
    });
    // Sent after each drag of the handle, with the label's new height.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { emit detailHeightChanged(detailHeight()); });

    if (codePages) {
        m_texts.Custom(this, [this] { Fillcodepages(); });
        // The list offers what the font selected now supports.
        connect(list, &OpeningComboBox::aboutToOpen, this, &CharMapPage::Fillcodepages);
    }
    else
        FillBlocks();
}

int CharMapPage::PixelsOf(int points) const
{
    // Points to pixels at the screen's vertical DPI: 10 points at 96 DPI give 10 × 96 / 72 = 13
    // pixels; never below 1.
    return std::max(1, points * logicalDpiY() / 72);
}

void CharMapPage::SetGridLayout(int gridFontSize, const GridProportions& proportions)
{
    // At least 1, so the relocation never works with 0 columns before the first layout.
    const int oldColumns = std::max(m_columns, 1);
    // Taken before m_columns changes, since RelocateCell needs both the old and the new column
    // count.
    const GridCell current = RelocateCell({m_grid->currentRow(), m_grid->currentColumn()}, oldColumns,
                                          proportions.columns);
    m_gridFontSize = gridFontSize;
    m_columns = proportions.columns;
    m_grid->SetCellSize(proportions.columnWidth, proportions.rowHeight);
    // Code pages take their row count from the proportions; a Unicode block's row count depends on
    // the block and the column count.
    const int rows = m_kind == Kind::CodePage ? proportions.asciiRows : UnicodeGridRows(m_block, m_columns);
    m_grid->SetShape(rows, m_columns);
    // SetShape only clamps the old cell; this puts the relocated cell in its place.
    m_grid->SetCurrent(current.row, current.column);
    m_grid->viewport()->update();
}

void CharMapPage::Repaint(Rgb text, Rgb background, const StyleToggles& toggles)
{
    m_text = ToColor(text);
    m_background = ToColor(background);
    m_style = {toggles.bold, toggles.italic, toggles.underline, toggles.strikeOut};
    const TGvFont& font = m_state.Catalogue.CurrentFont;
    m_glyphs.SetFile(font.FontPath);
    if (m_kind == Kind::CodePage) {
        // Refilling only when the font's code pages or file changed keeps the chosen code page
        // across repaints of the same font.
        if (font.Codepages != m_listedCodepages || font.FontPath != m_listedFile)
            Fillcodepages();
    } else {
        MarkBoldBlocks();
    }
    m_grid->viewport()->update();
    DrawDetail(true);
}

std::int64_t CharMapPage::currentCode() const
{
    const GridCell cell{m_grid->currentRow(), m_grid->currentColumn()};
    return m_kind == Kind::CodePage ? AsciiCellCode(cell, m_columns) : UnicodeCellCode(m_block, cell, m_columns);
}

bool CharMapPage::ChooseRow(int tableRow)
{
    // The search is by the table row stored as item data, not by list position; a code page the
    // font lacks is not listed, and false is returned.
    const int index = m_list->findData(tableRow);
    if (index < 0)
        return false;
    m_list->setCurrentIndex(index);
    return true;
}

void CharMapPage::Fillcodepages()
{
    const TGvFont& font = m_state.Catalogue.CurrentFont;
    m_listedCodepages = font.Codepages;
    m_listedFile = font.FontPath;
    // Kept by name, so the same code page can stay chosen when the new font offers it too.
    const QString remembered = m_list->currentText();
    // While this is set, ListChanged ignores the index changes caused by clear and addItem.
    m_filling = true;
    m_list->clear();
    for (int row : CodePageRows(font.Codepages))
        m_list->addItem(QString::fromStdString(CodePageBlockName(static_cast<std::size_t>(row), m_state.Language)),
                        row);
    m_filling = false;
    const int again = remembered.isEmpty() ? -1 : m_list->findText(remembered);
    if (again >= 0) {
        // The same table is chosen again, so ListChanged is kept from running.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentIndex(again);
        return;
    }
    // Not offered any more: back to "Default Codepage".
    m_list->setCurrentIndex(-1);
    m_list->setCurrentIndex(0);
}

void CharMapPage::FillBlocks()
{
    const auto blocks = UnicodeBlocks();
    // Signals are blocked for the filling and the choice of the first block, so ListChanged does
    // not run here.
    const QSignalBlocker blocker(m_list);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        m_list->addItem(QLatin1Char(' ') + QString::fromLatin1(blocks[i].name.data(), qsizetype(blocks[i].name.size())),
                        static_cast<int>(i));
    m_list->setCurrentIndex(0);
}

void CharMapPage::MarkBoldBlocks()
{
    const TGvFont& font = m_state.Catalogue.CurrentFont;
    for (int i = 0; i < m_list->count(); ++i) {
        // Item i is block i, because FillBlocks adds the blocks in order.
        const bool bold = UnicodeBlockIsBold(i, font.Unicodes1, font.Unicodes2, font.Unicodes3);
        QFont itemFont = m_list->font();
        itemFont.setBold(bold);
        // An empty value clears a bold left over from the previous font.
        m_list->setItemData(i, bold ? QVariant(itemFont) : QVariant(), Qt::FontRole);
    }
}

void CharMapPage::ListChanged(int index)
{
    // Changes during filling are ignored, as is -1 from an emptied list.
    if (m_filling || index < 0)
        return;
    const int row = m_list->itemData(index).toInt();
    if (m_kind == Kind::CodePage) {
        m_codePageRow = row;
        // The item data is an index into CodePageBlocks, as Fillcodepages stored it.
        m_charset = CodePageBlocks()[static_cast<std::size_t>(row)].charset;
        m_grid->viewport()->update();
        DrawDetail(true);
        // CellClick sends the new code page's status texts; its own DrawDetail(false) would skip
        // the redraw, since the code did not change, hence the forced draw first.
        CellClick();
        return;
    }
    m_block = row;
    // A new block can need another row count; SetShape keeps the current cell, clamped.
    m_grid->SetShape(UnicodeGridRows(m_block, m_columns), m_columns);
    m_grid->viewport()->update();
    emit blockChosen();
    CellClick();
}

CellGlyph CharMapPage::GlyphOfCode(std::int64_t code) const
{
    // A code page cell's glyph depends on the chosen character set; a Unicode cell's on the code
    // alone.
    return m_kind == Kind::CodePage ? AsciiCellGlyph(m_charset, code) : UnicodeCellGlyph(code);
}

void CharMapPage::PaintCell(QPainter& painter, const QRect& rect, int row, int column, bool selected)
{
    const GridCell cell{row, column};
    const std::int64_t code =
        m_kind == Kind::CodePage ? AsciiCellCode(cell, m_columns) : UnicodeCellCode(m_block, cell, m_columns);
    const CellLook look =
        m_kind == Kind::CodePage ? AsciiCellLook(code, selected) : UnicodeCellLook(m_block, code, selected);
    QColor background = m_background;
    QColor text = m_text;
    switch (look) {
    case CellLook::Selected:
        background = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
        break;
    // Blank cells are filled white and nothing else is drawn.
    case CellLook::Blank:
        painter.fillRect(rect, Qt::white);
        return;
    case CellLook::BlackOnWhite:
        background = Qt::white;
        text = Qt::black;
        break;
    case CellLook::Preview:
        break;
    }
    painter.fillRect(rect, background);
    int push = 0;
    // At some grid font sizes the cell also shows its code in the top left corner, and the glyph
    // is pushed by NumberPush to leave room for it.
    if (CellShowsNumber(m_gridFontSize)) {
        QFont number(QStringLiteral("Sans Serif"));
        number.setStyleHint(QFont::SansSerif);
        number.setPointSize(NumberPointSize);
        painter.setFont(number);
        painter.setPen(text);
        painter.drawText(rect.adjusted(NumberLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(code));
        push = NumberPush;
    }
    // The glyph uses the grid's point size turned into pixels and the style toggles from Repaint.
    m_glyphs.Draw(painter, rect, GlyphOfCode(code), PixelsOf(m_gridFontSize), text, m_style, true, push);
}

void CharMapPage::CellClick()
{
    const std::int64_t code = currentCode();
    // A map on a page not shown (its grid re-laid out by a resize) leaves
    // the status bar to the page that is.
    if (isVisible()) {
        const CellStatus status = m_kind == Kind::CodePage ? AsciiCellStatus(m_charset, code, m_state.Language)
                                                           : UnicodeCellStatus(code, m_state.Language);
        // Four status panels, starting at FirstStatusPanel.
        for (int i = 0; i < 4; ++i)
            emit statusMessage(FirstStatusPanel + i, QString::fromStdString(status.panels[i]));
    }
    DrawDetail(false);
}

void CharMapPage::Activate(bool byDoubleClick)
{
    const std::int64_t code = currentCode();
    // An empty result appends nothing; code pages can give different characters for Enter and for
    // a double-click.
    std::optional<std::uint32_t> character;
    if (m_kind == Kind::Unicode)
        character = UnicodeAppendCharacter(code);
    else
        character = byDoubleClick ? AsciiDoubleClickCharacter(code) : AsciiEnterCharacter(code);
    if (character)
        m_state.AppendToStudioText(*character);
}

void CharMapPage::SetDetailShown(bool shown)
{
    {
        // Only the setChecked call is silenced, so calls from outside do not send detailToggled
        // back.
        const QSignalBlocker blocker(m_detailToggle);
        m_detailToggle->setChecked(shown);
    }
    m_detail->setVisible(shown);
    DrawDetail(true);
}

bool CharMapPage::detailShown() const
{
    return m_detailToggle->isChecked();
}

int CharMapPage::detailHeight() const
{
    const QList<int> sizes = m_splitter->sizes();
    // When the splitter reports no height for the label, as while the label is hidden, the label's
    // own height is used.
    return sizes.size() == 2 && sizes[1] > 0 ? sizes[1] : m_detail->height();
}

void CharMapPage::SetDetailHeight(int height)
{
    // A height below the minimum becomes 50; with a 400 pixel splitter the sizes are then 350 and
    // 50. A splitter shorter than height plus 100, as before layout, is treated as that tall,
    // leaving the grid 100.
    height = std::max(height, kDetailMinimum);
    const int total = std::max(m_splitter->height(), height + kGridMinimum);
    m_splitter->setSizes({total - height, height});
    DrawDetail(true);
}

void CharMapPage::DrawDetail(bool force)
{
    const std::int64_t code = currentCode();
    if (!force && m_lastDrawn == code)
        return;
    // At least 1 × 1, so a label of size zero still gets a pixmap.
    const QSize size = m_detail->size().expandedTo(QSize(1, 1));
    QPixmap image(size);
    image.fill(m_background);
    QPainter painter(&image);
    // The character's size is 9/16 of the image height taken as points: a 120 pixel label gives 67
    // points, which at 96 DPI is 89 pixels.
    const int pixels = PixelsOf(size.height() * 9 / 16);
    // The image shows the character in the default character set.
    const CellGlyph glyph = m_kind == Kind::CodePage ? AsciiCellGlyph(1, code) : UnicodeCellGlyph(code);
    m_glyphs.Draw(painter, QRect(QPoint(0, 0), size), glyph, pixels, m_text, {}, false,
                  m_kind == Kind::Unicode ? kUnicodeDetailTop : 0);
    painter.end();
    m_detail->setPixmap(image);
    // Remembered so that DrawDetail(false) can skip the same code next time.
    m_lastDrawn = code;
}

void CharMapPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The image is made at the label's size, so every resize needs a forced redraw.
    DrawDetail(true);
}

} // namespace glyvant

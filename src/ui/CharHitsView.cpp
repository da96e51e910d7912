/*
 * Sets up the character search's result tree as a flat list of whole rows over CharHitsModel, with
 * starting widths for its columns. A delegate gives every row the view's RowHeight and paints the
 * "Char" column itself with the font and colours set by SetCharLook, leaving the other columns to
 * the default painting. SetCharLook and SetRowHeight store that state and make the view repaint or
 * lay out again. Wheel events go to StepSelectionByWheel instead of scrolling, and mouse moves
 * take the focus from a font list.
 */
#include "ui/CharHitsView.h"

#include "chars/CharHitsModel.h"
#include "ui/FontListView.h"
#include "ui/WheelStepping.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace glyvant {
namespace {

// One starting width per model column, in column order; the array's size is tied to ColumnCount.
constexpr int ColumnWidths[CharHitsModel::ColumnCount] = {100, 80, 230, 160};
constexpr int CharColumnExtra = 20;

// Rows of the list's height; the "Char" cell in the preview's look.
class CharCellDelegate : public QStyledItemDelegate {
public:
    explicit CharCellDelegate(CharHitsView& view) : QStyledItemDelegate(&view), m_view(view) {}

    // The width comes from the default delegate, the height from the view, so a change of
    // RowHeight reaches every row once the view lays out again.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_view.RowHeight());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != CharHitsModel::ColumnChar) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        // A selected cell uses the palette's highlight colours; otherwise the preview's background
        // and text colours.
        painter->fillRect(option.rect, selected ? option.palette.highlight().color() : m_view.CharBackground());
        painter->setFont(m_view.CharFont());
        painter->setPen(selected ? option.palette.highlightedText().color() : m_view.CharText());
        // Clipping keeps large or wide glyphs inside their own cell.
        painter->setClipRect(option.rect);
        painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
        painter->restore();
    }

private:
    CharHitsView& m_view;
};

} // namespace

CharHitsView::CharHitsView(CharHitsModel& model, QWidget* parent) : QTreeView(parent), m_model(model)
{
    setObjectName(QStringLiteral("trvChars"));
    setModel(&model);
    setItemDelegate(new CharCellDelegate(*this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewport()->setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    for (int column = 0; column < CharHitsModel::ColumnCount; ++column)
        header()->resizeSection(column, ColumnWidths[column]);
    MarkAsCharacterList(*this);
}

int CharHitsView::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    // A current row that is not selected, as after a Ctrl-click took it out of the selection,
    // gives -1 as well as no current row at all.
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return -1;
    return current.row();
}

int CharHitsView::FirstSelectedRow() const
{
    int first = -1;
    // selectedRows() is not ordered by row, so the lowest is searched: rows 5, 2 and 9 give 2.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void CharHitsView::SetCharLook(const QFont& font, const QColor& text, const QColor& background)
{
    m_charFont = font;
    m_charText = text;
    m_charBackground = background;
    viewport()->update();
}

void CharHitsView::SetRowHeight(int height)
{
    m_rowHeight = height;
    // The "Char" column follows the row height: 24 makes it 44 pixels wide.
    header()->resizeSection(CharHitsModel::ColumnChar, height + CharColumnExtra);
    // The view asks the delegate again for every row.
    scheduleDelayedItemsLayout();
}

void CharHitsView::wheelEvent(QWheelEvent* event)
{
    // The base wheel handling is not called, so the wheel never scrolls the list; m_wheelRest is
    // passed so its value outlasts each event.
    StepSelectionByWheel(*this, event, m_wheelRest);
}

void CharHitsView::mouseMoveEvent(QMouseEvent* event)
{
    // The wheel acts on the list under the mouse rather than on a font list.
    if (qobject_cast<FontListView*>(QApplication::focusWidget()) != nullptr)
        setFocus();
    // The base class still gets the move, so hover and drag selection keep working.
    QTreeView::mouseMoveEvent(event);
}

} // namespace glyvant

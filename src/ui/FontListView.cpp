/*
 * Shows one FontListModel as a list of whole rows with multiple selection, under the lists' own
 * rules for sorting, searching and the wheel. Header clicks go through SortState to SortBy, which
 * sorts the model and keeps the selection in view. Typed keys build up a text for the model's
 * incremental search, and the wheel goes to StepSelectionByWheel. Every selection change is
 * reduced to one entry and sent out with entryChanged.
 */
#include "ui/FontListView.h"

#include "catalogue/FontColumns.h"
#include "catalogue/FontListModel.h"
#include "catalogue/SortState.h"
#include "ui/WheelStepping.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QWheelEvent>

namespace glyvant {
namespace {

constexpr int HeaderHeight = 20;

} // namespace

FontListView::FontListView(FontListModel& model, SortState& sort, QWidget* parent)
    : QTreeView(parent), m_model(model), m_sort(sort)
{
    setModel(&model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not sort by itself; SortBy sorts the model directly, so the shared rule
    // decides the order.
    setSortingEnabled(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    viewport()->setMouseTracking(true);

    QHeaderView* head = header();
    head->setSectionsMovable(true);
    head->setSectionsClickable(true);
    head->setHighlightSections(true);
    head->setSortIndicatorShown(true);
    // The mark starts on the name column, ascending, the same as m_order's first value.
    head->setSortIndicator(ColumnFontName, Qt::AscendingOrder);
    head->setStretchLastSection(false);
    // At least the classic height, and as high as the captions need.
    head->setMinimumHeight(HeaderHeight);
    // Each column starts at the width ColumnWidth gives it.
    for (int column = 0; column < FontColumnCount; ++column)
        head->resizeSection(column, ColumnWidth(column));
    connect(head, &QHeaderView::sectionClicked, this, &FontListView::HeaderClicked);
}

int FontListView::FirstSelectedRow() const
{
    // Scans all selected rows for the smallest row number; with nothing selected the result stays
    // -1.
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

TGvFont* FontListView::FirstSelectedEntry() const
{
    return m_model.EntryAt(FirstSelectedRow());
}

int FontListView::SelectedCount() const
{
    return static_cast<int>(selectionModel()->selectedRows().size());
}

void FontListView::SelectOnly(int row)
{
    const QModelIndex index = m_model.index(row, 0);
    // A row out of range gives an invalid index, and then nothing changes.
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void FontListView::ScrollToFirstSelected()
{
    const int row = FirstSelectedRow();
    if (row >= 0)
        scrollTo(m_model.index(row, 0));
}

void FontListView::SortBy(int column, Qt::SortOrder order)
{
    // The order is kept so the next header click can be judged against it.
    m_order = order;
    header()->setSortIndicator(column, order);
    m_model.sort(column, order);
    ScrollToFirstSelected();
}

void FontListView::HeaderClicked(int column)
{
    // The header has flipped its own mark already; the shared rule decides.
    SortBy(column, m_sort.HeaderClick(column, m_order));
}

void FontListView::RowHeightChanged()
{
    // Uniform rows: the height is asked once per layout.
    doItemsLayout();
    viewport()->update();
}

void FontListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    // Keys more than 500 ms apart start a new search text, closer ones extend it: "a" then "r" in
    // quick succession searches for "ar", but after a pause the "r" is searched alone.
    if (!m_lastKey.isValid() || m_lastKey.elapsed() > IncrementalSearchTimeoutMs)
        m_typed.clear();
    m_lastKey.restart();
    m_typed += search;
    // The search starts from the current row, or from row 0 if there is none.
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    const int found = m_model.IndexOfIncremental(m_typed.toStdString(), current);
    if (found >= 0)
        SelectOnly(found);
}

void FontListView::wheelEvent(QWheelEvent* event)
{
    // The view never scrolls by the wheel itself; m_wheelRest lives on in the view between wheel
    // events.
    StepSelectionByWheel(*this, event, m_wheelRest);
}

void FontListView::mouseMoveEvent(QMouseEvent* event)
{
    // Over a font list, the wheel acts on it again, not on a character list
    // that had the focus.
    if (IsCharacterList(QApplication::focusWidget()))
        setFocus();
    QTreeView::mouseMoveEvent(event);
}

void FontListView::mousePressEvent(QMouseEvent* event)
{
    // A right click on an unselected row selects only that row; on a selected row it only moves
    // the current index, so a multiple selection survives for the context menu. The base handler
    // is skipped for every right click.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && !selectionModel()->isRowSelected(index.row(), QModelIndex()))
            SelectOnly(index.row());
        else if (index.isValid())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
    QTreeView::mousePressEvent(event);
}

void FontListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    TGvFont* entry = nullptr;
    const QModelIndex current = currentIndex();
    // The current row wins when it is also selected; otherwise the first index of the newly
    // selected range is used, and a change that only deselects sends null.
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), QModelIndex()))
        entry = m_model.EntryAt(current.row());
    else if (!selected.isEmpty())
        entry = m_model.EntryAt(selected.indexes().first().row());
    emit entryChanged(entry);
}

} // namespace glyvant

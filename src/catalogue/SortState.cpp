/*
 * Turns a header click into a sort direction, and remembers the clicked column so that a second
 * click on it reverses the direction.
 */
#include "catalogue/SortState.h"

#include "catalogue/FontColumns.h"

namespace glyvant {

Qt::SortOrder SortState::HeaderClick(int column, Qt::SortOrder current)
{
    Qt::SortOrder order = current;
    // m_lastSortColumn starts at 0, so a first click on column 0 counts as a repeat.
    if (column == m_lastSortColumn)
        order = current == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else if (column == ColumnFontName)
        order = Qt::AscendingOrder;
    else if (column == ColumnExample || column == ColumnStyle)
        order = Qt::DescendingOrder;
    m_lastSortColumn = column;
    return order;
}

} // namespace glyvant

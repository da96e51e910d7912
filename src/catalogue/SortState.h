#pragma once

#include <Qt>

namespace glyvant {

// The column of the last header click, shared by the three font views, and
// the direction a header click gives.
class SortState {
public:
    int lastSortColumn() const { return m_lastSortColumn; }

    // A click on the header of column, given the clicked view's current
    // direction: the same column as last time reverses it; otherwise the
    // name column sorts ascending, example and style descending, and the
    // other columns keep the current direction. Returns the new direction
    // and remembers column.
    Qt::SortOrder HeaderClick(int column, Qt::SortOrder current);

private:
    int m_lastSortColumn = 0;
};

} // namespace glyvant

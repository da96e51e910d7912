#pragma once

#include "operations/StatusRun.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glyvant {

// How the status window sorts its lines when a column header is clicked:
// the same column again reverses the direction; a new column starts
// ascending for "Font Name", descending for "Status" and "File Name", and
// keeps the current direction for "Folder". Lines compare by their cell
// texts without regard to case.
class StatusSortOrder {
public:
    enum Column : int { FontName = 0, Status = 1, FileName = 2, Folder = 3 };

    void Click(int column);

    int column() const { return m_column; } // -1 before the first click
    bool ascending() const { return m_ascending; }

    static std::string CellText(const StatusEntry& entry, int column);
    // The entries' indexes in display order (stable for equal texts).
    std::vector<std::size_t> Order(const std::vector<StatusEntry>& entries) const;

private:
    int m_column = -1;
    bool m_ascending = true;
};

} // namespace glyvant

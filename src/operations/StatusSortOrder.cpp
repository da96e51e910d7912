/*
 * Keeps the clicked column and direction and turns them into a display order of entry indexes,
 * comparing the cell texts after FoldCase.
 */
#include "operations/StatusSortOrder.h"

#include "platform/PathNames.h"

#include <algorithm>
#include <numeric>

namespace glyvant {

// Clicking the same column only reverses the direction; a new Folder column keeps the direction it
// finds.
void StatusSortOrder::Click(int column)
{
    if (column == m_column) {
        m_ascending = !m_ascending;
        return;
    }
    m_column = column;
    if (column == FontName)
        m_ascending = true;
    else if (column == Status || column == FileName)
        m_ascending = false;
}

// An unknown column gives an empty text, so all lines compare equal and keep list order.
std::string StatusSortOrder::CellText(const StatusEntry& entry, int column)
{
    switch (column) {
    case FontName:
        return entry.name;
    case Status:
        return entry.status;
    case FileName:
        return entry.fileName;
    case Folder:
        return entry.folder;
    default:
        return {};
    }
}

std::vector<std::size_t> StatusSortOrder::Order(const std::vector<StatusEntry>& entries) const
{
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Before any click the display order is the list order.
    if (m_column < 0)
        return order;
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    // Keys are folded once per entry, not at every comparison.
    for (const StatusEntry& entry : entries)
        keys.push_back(FoldCase(CellText(entry, m_column)));
    // Descending swaps the operands instead of reversing the result, so equal texts still keep
    // their list order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return m_ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    return order;
}

} // namespace glyvant

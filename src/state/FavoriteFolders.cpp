/*
 * Keeps the favourite-folder list and the organiser's selection and button states in step. One
 * free function appends a folder without duplicates, and another numbers menu captions from 1.
 * FavoritesEditor owns a working copy of the list, a selected row index (None is -1) and the
 * remove, up and down enabled flags. Show, Click and Delete recompute the flags from the
 * selection, the moves refresh only up and down, and Add changes the selection without touching
 * the flags.
 */
#include "state/FavoriteFolders.h"

#include <algorithm>
#include <utility>

namespace glyvant {

bool AddFavoriteFolder(std::vector<std::string>& favourites, const std::string& folder)
{
    if (folder.empty() || std::find(favourites.begin(), favourites.end(), folder) != favourites.end())
        return false;
    favourites.push_back(folder);
    return true;
}

std::string FavoriteCaption(std::size_t index, const std::string& folder)
{
    // Index 0 with "/fonts" gives "1. /fonts".
    return std::to_string(index + 1) + ". " + folder;
}

FavoritesEditor::FavoritesEditor(std::vector<std::string> folders) : m_folders(std::move(folders)) {}

FavoritesEditor::Buttons FavoritesEditor::ButtonsForSelection() const
{
    const int count = static_cast<int>(m_folders.size());
    // With three folders, row 0 gives {true, false, true}, row 2 gives {true, true, false}, and
    // None gives all false.
    const bool any = m_selected >= 0 && m_selected < count;
    return {any, any && m_selected > 0, any && m_selected < count - 1};
}

void FavoritesEditor::Show()
{
    m_selected = None;
    m_buttons = ButtonsForSelection();
}

void FavoritesEditor::Click(int row)
{
    // Any row outside the list, None included, clears the selection.
    m_selected = row >= 0 && row < static_cast<int>(m_folders.size()) ? row : None;
    m_buttons = ButtonsForSelection();
}

void FavoritesEditor::Add(const std::string& folder)
{
    if (folder.empty())
        return;
    const auto found = std::find(m_folders.begin(), m_folders.end(), folder);
    if (found != m_folders.end()) {
        // A duplicate is not appended again; the row that already holds it becomes selected.
        m_selected = static_cast<int>(found - m_folders.begin());
        return;
    }
    m_folders.push_back(folder);
    m_selected = static_cast<int>(m_folders.size()) - 1;
}

void FavoritesEditor::Delete()
{
    if (m_selected < 0 || m_selected >= static_cast<int>(m_folders.size()))
        return;
    m_folders.erase(m_folders.begin() + m_selected);
    if (m_folders.empty()) {
        m_selected = None;
        m_buttons.remove = false;
        return;
    }
    // The index is kept, so the next folder slides into the selection. Deleting the last row moves
    // it up one: deleting row 2 of three leaves row 1 selected.
    m_selected = std::min(m_selected, static_cast<int>(m_folders.size()) - 1);
    m_buttons = ButtonsForSelection();
}

void FavoritesEditor::MoveUp()
{
    // Row 0 cannot move higher, and a selection outside the list does nothing.
    if (m_selected <= 0 || m_selected >= static_cast<int>(m_folders.size()))
        return;
    std::swap(m_folders[static_cast<std::size_t>(m_selected)], m_folders[static_cast<std::size_t>(m_selected - 1)]);
    --m_selected;
    const Buttons now = ButtonsForSelection();
    // Only up and down are copied; remove keeps its value.
    m_buttons.up = now.up;
    m_buttons.down = now.down;
}

void FavoritesEditor::MoveDown()
{
    // The last row cannot move lower, and no selection does nothing.
    if (m_selected < 0 || m_selected + 1 >= static_cast<int>(m_folders.size()))
        return;
    std::swap(m_folders[static_cast<std::size_t>(m_selected)], m_folders[static_cast<std::size_t>(m_selected + 1)]);
    ++m_selected;
    const Buttons now = ButtonsForSelection();
    m_buttons.up = now.up;
    m_buttons.down = now.down;
}

} // namespace glyvant

#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace glyvant {

// Adds folder at the end of favourites unless it is there already; folders
// compare exactly, as Linux file names do. Returns whether it was added.
bool AddFavoriteFolder(std::vector<std::string>& favourites, const std::string& folder);

// A favourite's menu caption: its number from 1, ". " and the folder.
std::string FavoriteCaption(std::size_t index, const std::string& folder);

// The organiser's working copy of the favourite folders, with the list's
// selection and the enabled state of its buttons. The buttons follow the
// selection where the organiser updates them: when it is shown, on a click
// in the list, after Delete and (Up and Down only) after a move; selecting
// the entry that Add found or appended leaves them as they were.
class FavoritesEditor {
public:
    static constexpr int None = -1;

    struct Buttons {
        bool remove = false;
        bool up = false;
        bool down = false;
        bool operator==(const Buttons&) const = default;
    };

    explicit FavoritesEditor(std::vector<std::string> folders);

    const std::vector<std::string>& folders() const { return m_folders; }
    int selected() const { return m_selected; }
    const Buttons& enabled() const { return m_buttons; }

    // The organiser comes up: nothing is selected.
    void Show();
    // A click in the list on row (None: below the last entry).
    void Click(int row);
    // A folder chosen in the picker: the entry that holds it is selected,
    // or it is appended and selected.
    void Add(const std::string& folder);
    void Delete();
    void MoveUp();
    void MoveDown();

private:
    Buttons ButtonsForSelection() const;

    std::vector<std::string> m_folders;
    int m_selected = None;
    Buttons m_buttons;
};

} // namespace glyvant

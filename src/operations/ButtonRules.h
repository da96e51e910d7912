#pragma once

#include "catalogue/ExampleText.h"
#include "catalogue/TGvFont.h"
#include "operations/OperationKinds.h"

#include <vector>

namespace glyvant {

// Which of the five operation buttons (and menu items) are enabled.
struct ButtonStates {
    bool install = false;
    bool uninstall = false;
    bool load = false;
    bool unload = false;
    bool remove = false; // "Delete"
    bool operator==(const ButtonStates&) const = default;
};

// The items of the font lists' context menu that follow the focused entry.
struct PopupStates {
    ButtonStates buttons;
    bool removeFromCollection = false;
    bool addToCollection = false;
    bool properties = false;
    bool exploreFolder = false;
    bool operator==(const PopupStates&) const = default;
};

// The buttons for one entry: each needs a font type up to Type 1, most
// need the file, and Install, Load and Delete a file that reads as a font
// (a record with a name).
ButtonStates ButtonsForEntry(ListTab tab, const TGvFont& record, const FileExists& exists = FileExistsOnDisk);

// The buttons for the selection of the list on tab: none without a
// selection, the entry's own rules for one, all five for several (each
// operation then checks its entries itself).
ButtonStates ButtonsForSelection(ListTab tab, const std::vector<TGvFont*>& selected,
                                 const FileExists& exists = FileExistsOnDisk);

// The context menu of the list on tab, for its focused entry (or none).
PopupStates PopupForEntry(ListTab tab, const TGvFont* focused, const FileExists& exists = FileExistsOnDisk);

} // namespace glyvant

/*
 * Works out which operation buttons and context-menu items are enabled from a record's fields,
 * whether its file exists (through the given exists check) and the list tab. Selection and popup
 * rules both build on ButtonsForEntry.
 */
#include "operations/ButtonRules.h"

namespace glyvant {

ButtonStates ButtonsForEntry(ListTab tab, const TGvFont& record, const FileExists& exists)
{
    // An empty path is never passed to exists.
    const bool fileExists = !record.FontPath.empty() && exists(record.FontPath);
    // Relies on the ordering of font types: every value up to Type 1 counts as known.
    const bool knownType = record.FontType <= FontTypeType1;
    // A file the reader found no font in has nothing to install or load,
    // and is not offered for deletion as if it were a font.
    const bool readable = !record.FontName.empty();
    ButtonStates states;
    states.install = readable && fileExists && !record.IsInstalled && knownType;
    states.uninstall = fileExists && record.IsInstalled && knownType;
    states.load = readable && !record.IsActive && knownType;
    states.unload = fileExists && record.IsActive && knownType;
    // Delete is never offered on the Installed tab.
    states.remove = readable && fileExists && knownType && tab != ListTab::Installed;
    return states;
}

ButtonStates ButtonsForSelection(ListTab tab, const std::vector<TGvFont*>& selected, const FileExists& exists)
{
    if (selected.empty())
        return {};
    if (selected.size() == 1)
        return ButtonsForEntry(tab, *selected.front(), exists);
    // With several entries, all five are enabled.
    return {true, true, true, true, true};
}

PopupStates PopupForEntry(ListTab tab, const TGvFont* focused, const FileExists& exists)
{
    PopupStates states;
    if (focused == nullptr)
        return states;
    states.buttons = ButtonsForEntry(tab, *focused, exists);
    states.removeFromCollection = tab == ListTab::Collections;
    states.addToCollection = true;
    states.properties = true;
    states.exploreFolder = true;
    return states;
}

} // namespace glyvant

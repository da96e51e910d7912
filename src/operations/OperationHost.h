#pragma once

#include "operations/OperationKinds.h"

#include <string>

namespace glyvant {

struct ButtonStates;
class OperationList;
struct TGvFont;

// What the operations ask of the main window besides dialogs: its three
// lists and the things only the window can do to them.
class OperationHost {
public:
    virtual ~OperationHost() = default;

    virtual OperationList& list(ListTab tab) = 0;
    // Gives the list the keyboard focus.
    virtual void FocusList(ListTab tab) = 0;
    virtual void RepaintList(ListTab tab) = 0;
    // Refills the installed list from the installed-font list (LoadFonts).
    virtual void RebuildInstalledList() = 0;
    virtual void ApplyButtons(const ButtonStates& states) = 0;
    virtual void UpdateStatusBar() = 0;
    // A deleted font's record of the collection list: its entry is out of
    // the view; the collection list may free it.
    virtual void ReleaseCollectionRecord(TGvFont* record) = 0;
    // Whether the browse list would show a file at path: it lies in the
    // folder the list was filled from (or below it, with subfolders).
    virtual bool BrowseListCovers(const std::string& path) const = 0;
    // The catalogue's CurrentFont changed (its file moved): the preview's
    // header and caption name it anew.
    virtual void CurrentFontChanged() = 0;
};

} // namespace glyvant

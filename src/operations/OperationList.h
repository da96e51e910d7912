#pragma once

#include "catalogue/TGvFont.h"

#include <vector>

namespace glyvant {

// One font list as the operations see it: the records it shows in view
// order, its selection and its focus. The list never owns the records.
class OperationList {
public:
    virtual ~OperationList() = default;

    virtual std::vector<TGvFont*> entries() const = 0;
    virtual std::vector<TGvFont*> selectedEntries() const = 0; // in list order
    virtual TGvFont* focusedEntry() const = 0;
    // Drops every entry that shows record; the record itself stays.
    virtual void RemoveEntry(const TGvFont* record) = 0;
    // Makes record the only selected entry and the focused one; the list's
    // change handling (the preview) follows.
    virtual void SelectAndFocus(const TGvFont* record) = 0;
    virtual void SelectAll() = 0;
    virtual void InvertSelection() = 0;

    bool Contains(const TGvFont* record) const;
};

} // namespace glyvant

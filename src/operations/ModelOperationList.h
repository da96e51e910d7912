#pragma once

#include "operations/OperationList.h"

class QItemSelectionModel;

namespace glyvant {

class FontListModel;

// A font list the window shows with a FontListModel and the view's
// selection model (which must sit on that model, not on a proxy): the
// operations remove rows and move the selection through them, so the view
// follows by itself.
class ModelOperationList final : public OperationList {
public:
    ModelOperationList(FontListModel& model, QItemSelectionModel& selection);

    std::vector<TGvFont*> entries() const override;
    std::vector<TGvFont*> selectedEntries() const override;
    TGvFont* focusedEntry() const override;
    void RemoveEntry(const TGvFont* record) override;
    void SelectAndFocus(const TGvFont* record) override;
    void SelectAll() override;
    void InvertSelection() override;

private:
    void ApplyToAllRows(int command);

    FontListModel& m_model;
    QItemSelectionModel& m_selection;
};

} // namespace glyvant

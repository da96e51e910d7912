/*
 * Adapts a FontListModel and its selection model to the OperationList interface by row number:
 * reads go row by row through the model, removals through the model, and selection changes through
 * the selection model.
 */
#include "operations/ModelOperationList.h"

#include "catalogue/FontListModel.h"

#include <QItemSelectionModel>

namespace glyvant {

ModelOperationList::ModelOperationList(FontListModel& model, QItemSelectionModel& selection)
    : m_model(model), m_selection(selection)
{
}

std::vector<TGvFont*> ModelOperationList::entries() const
{
    return m_model.entries();
}

std::vector<TGvFont*> ModelOperationList::selectedEntries() const
{
    std::vector<TGvFont*> selected;
    const int rows = m_model.rowCount();
    // Walking rows in ascending order gives the list order the interface promises; the root parent
    // fits a flat list.
    for (int row = 0; row < rows; ++row)
        if (m_selection.isRowSelected(row, QModelIndex()))
            selected.push_back(m_model.entryAt(row));
    return selected;
}

TGvFont* ModelOperationList::focusedEntry() const
{
    const QModelIndex current = m_selection.currentIndex();
    return current.isValid() ? m_model.entryAt(current.row()) : nullptr;
}

void ModelOperationList::RemoveEntry(const TGvFont* record)
{
    // RowOf is asked again after each removal, since the rows shift; the loop ends when it answers
    // a negative row, so every row showing the record goes.
    for (int row = m_model.RowOf(record); row >= 0; row = m_model.RowOf(record))
        m_model.RemoveAt(row);
}

void ModelOperationList::SelectAndFocus(const TGvFont* record)
{
    const int row = m_model.RowOf(record);
    if (row < 0)
        return;
    m_selection.setCurrentIndex(m_model.index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ModelOperationList::ApplyToAllRows(int command)
{
    const int rows = m_model.rowCount();
    // An empty model has no last row to build a range from.
    if (rows == 0)
        return;
    const QItemSelection all(m_model.index(0, 0), m_model.index(rows - 1, m_model.columnCount() - 1));
    m_selection.select(all, QItemSelectionModel::SelectionFlags(command));
}

void ModelOperationList::SelectAll()
{
    ApplyToAllRows(QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ModelOperationList::InvertSelection()
{
    ApplyToAllRows(QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

} // namespace glyvant

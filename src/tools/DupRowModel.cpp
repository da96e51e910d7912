/*
 * Shows the result rows as a Qt table with one row per file. SetRows and ChangeRows reset the
 * whole model. ChangeMarks tells views only that the check states of the first column changed.
 * data formats each cell on demand through DupCellFormat, whose day and time caches outlive each
 * list of rows.
 */
#include "tools/DupRowModel.h"

#include "tools/DupTexts.h"

#include <utility>

namespace glyvant {

DupRowModel::DupRowModel(QObject* parent) : QAbstractTableModel(parent) {}

void DupRowModel::SetRows(std::vector<DupRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void DupRowModel::ChangeMarks(const std::function<void(std::vector<DupRow>& rows)>& rule)
{
    rule(m_rows);
    // With no rows, index(rowCount() - 1, ...) would be invalid, so no signal is sent; only the
    // first column carries the check box.
    if (!m_rows.empty())
        emit dataChanged(index(0, DupColumnFilename), index(rowCount() - 1, DupColumnFilename), {Qt::CheckStateRole});
}

void DupRowModel::ChangeRows(const std::function<void(std::vector<DupRow>& rows)>& change)
{
    // A reset is needed because the change may remove rows, which would leave views holding
    // indices to rows that are gone.
    beginResetModel();
    change(m_rows);
    endResetModel();
}

int DupRowModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has child rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DupRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : DupColumnCount;
}

QVariant DupRowModel::data(const QModelIndex& index, int role) const
{
    // Guards against indices that point past the current rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DupRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(m_format.Text(row, column));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(DupColumnAlignment(column));
    case Qt::ToolTipRole:
        if (column == DupColumnFilename)
            return QString::fromStdString(row.path);
        break;
    case Qt::CheckStateRole:
        if (column == DupColumnFilename)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        break;
    default:
        break;
    }
    return {};
}

bool DupRowModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() != DupColumnFilename
        || role != Qt::CheckStateRole)
        return false;
    // Any state other than Checked, PartiallyChecked included, unmarks the row.
    m_rows[static_cast<std::size_t>(index.row())].checked =
        static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags DupRowModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the first column is checkable, which matches what data and setData accept.
    if (index.isValid() && index.column() == DupColumnFilename)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant DupRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections get no text.
    if (orientation != Qt::Horizontal || section < 0 || section >= DupColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(DupColumnHeader(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(DupColumnAlignment(section));
    return {};
}

} // namespace glyvant

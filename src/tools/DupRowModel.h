#pragma once

#include "tools/DupCellFormat.h"
#include "tools/DupRow.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace glyvant {

// The result list of the duplicate search as a table: one row per file, its
// texts made only when a row is drawn, and the mark as the first column's
// check box. A search of thousands of files is shown at once, however many
// rows it found.
class DupRowModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DupRowModel(QObject* parent = nullptr);

    const std::vector<DupRow>& Rows() const { return m_rows; }
    void SetRows(std::vector<DupRow> rows);
    // A rule that changes only the rows' marks.
    void ChangeMarks(const std::function<void(std::vector<DupRow>& rows)>& rule);
    // A change that may remove rows.
    void ChangeRows(const std::function<void(std::vector<DupRow>& rows)>& change);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<DupRow> m_rows;
    DupCellFormat m_format;
};

} // namespace glyvant

/*
 * Shows a table that holds no data of its own: Model keeps only a row and a column count, and
 * Delegate hands the painting of each visible cell to the owner's painter with the cell's
 * rectangle, row, column and selection state. SetShape resets the model, which drops the current
 * index, so it reads the current cell first and sets it again, clamped to the new shape. Selection
 * changes, Enter and double-clicks on a cell, and mouse moves are passed on as the grid's three
 * signals.
 */
#include "ui/CharGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace glyvant {

class CharGrid::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // A flat table: any valid parent has no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    // The cells carry no data; all they show comes from the painter.
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void SetShape(int rows, int columns)
    {
        // The reset makes the view drop and ask again for every index, the current one included.
        beginResetModel();
        m_rows = rows;
        m_columns = columns;
        endResetModel();
    }

private:
    int m_rows = 0;
    int m_columns = 0;
};

class CharGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CharGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Without a painter nothing is drawn in the cell.
        if (m_grid->m_painter)
            m_grid->m_painter(*painter, option.rect, index.row(), index.column(),
                              (option.state & QStyle::State_Selected) != 0);
    }

private:
    CharGrid* m_grid;
};

CharGrid::CharGrid(const QString& name, QWidget* parent) : QTableView(parent), m_model(new Model(this))
{
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setMouseTracking(true);
    setTabKeyNavigation(false);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit cellChanged(); });
}

void CharGrid::SetShape(int rows, int columns)
{
    // Read before the model reset, which clears the current index.
    const int row = currentRow();
    const int column = currentColumn();
    // Same shape: no reset, so the current cell stays as it is.
    if (rows == m_model->rowCount() && columns == m_model->columnCount())
        return;
    m_model->SetShape(rows, columns);
    // The old cell is clamped into the new shape: (7, 3) with 5 rows and 16 columns becomes (4,
    // 3). With 0 rows, rows - 1 is -1, SetCurrent turns it into 0, finds no such index and sets
    // nothing.
    SetCurrent(std::min(row, rows - 1), std::min(column, columns - 1));
}

void CharGrid::SetCellSize(int width, int height)
{
    horizontalHeader()->setDefaultSectionSize(width);
    // The minimum section size is lowered to the width when it is below 5, so a width of 3 is not
    // widened by the header's minimum.
    horizontalHeader()->setMinimumSectionSize(std::min(width, 5));
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setMinimumSectionSize(std::min(height, 5));
}

int CharGrid::rows() const
{
    return m_model->rowCount();
}

int CharGrid::columns() const
{
    return m_model->columnCount();
}

int CharGrid::currentRow() const
{
    // currentIndex() has row -1 when there is no current cell; that becomes 0.
    return std::max(0, currentIndex().row());
}

int CharGrid::currentColumn() const
{
    return std::max(0, currentIndex().column());
}

void CharGrid::SetCurrent(int row, int column)
{
    // Negative values become 0; a cell past the shape gives an invalid index and is ignored.
    const QModelIndex index = m_model->index(std::max(0, row), std::max(0, column));
    if (index.isValid())
        setCurrentIndex(index);
}

void CharGrid::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are taken here and not passed to the table view; they activate with
    // byDoubleClick false.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit cellActivated(false);
        return;
    }
    QTableView::keyPressEvent(event);
}

void CharGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    emit mouseMoved();
}

void CharGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The base class moves the current cell first; only a double-click that hits a cell activates,
    // not one on empty space.
    if (indexAt(event->position().toPoint()).isValid())
        emit cellActivated(true);
}

} // namespace glyvant

#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace glyvant {

// A grid of equal cells without headers whose cells the owner paints; only
// the visible cells are painted. It tells its owner when the current cell
// changes, on a double-click, on Enter and on every mouse move.
class CharGrid : public QTableView {
    Q_OBJECT

public:
    using CellPainter = std::function<void(QPainter& painter, const QRect& rect, int row, int column, bool selected)>;

    explicit CharGrid(const QString& name, QWidget* parent = nullptr);

    void SetPainter(CellPainter painter) { m_painter = std::move(painter); }
    // Row and column counts; the current cell is kept when it still lies inside.
    void SetShape(int rows, int columns);
    void SetCellSize(int width, int height);
    int rows() const;
    int columns() const;
    // The current cell, (0, 0) when there is none.
    int currentRow() const;
    int currentColumn() const;
    void SetCurrent(int row, int column);

signals:
    void cellChanged();
    void cellActivated(bool byDoubleClick);
    void mouseMoved();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Model;
    class Delegate;
    Model* m_model;
    CellPainter m_painter;
};

} // namespace glyvant

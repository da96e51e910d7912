#pragma once

#include <QElapsedTimer>
#include <QTreeView>

#include <string>

namespace glyvant {

class FontListModel;
class SortState;
struct TGvFont;

// One of the three font lists: whole rows, several selected at once, a
// right click selects, the header sorts by the shared rule of the three
// lists, typing finds a font by name (500 ms between keys), and the mouse
// wheel moves the selection one row at a time instead of scrolling.
class FontListView : public QTreeView {
    Q_OBJECT

public:
    static constexpr int IncrementalSearchTimeoutMs = 500;

    FontListView(FontListModel& model, SortState& sort, QWidget* parent = nullptr);

    FontListModel& Model() const { return m_model; }

    // The lowest selected row, or -1.
    int FirstSelectedRow() const;
    TGvFont* FirstSelectedEntry() const;
    int SelectedCount() const;
    // Selects only this row, makes it current and scrolls it into view.
    void SelectOnly(int row);
    void ScrollToFirstSelected();
    // Sorts by column in that order and shows the header's sort mark there.
    void SortBy(int column, Qt::SortOrder order);
    // Row height of the preview size: the delegate answers it, the view
    // lays its rows out again.
    void RowHeightChanged();

    void keyboardSearch(const QString& search) override;

signals:
    // The selection changed; entry is the row that became current and
    // selected, or else the first selected one, or null.
    void entryChanged(TGvFont* entry);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void HeaderClicked(int column);

    FontListModel& m_model;
    SortState& m_sort;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QString m_typed;
    QElapsedTimer m_lastKey;
    int m_wheelRest = 0;
};

} // namespace glyvant

#pragma once

#include <QColor>
#include <QFont>
#include <QTreeView>

namespace glyvant {

class CharHitsModel;

// The result list of the character search (trvChars): whole rows, several
// selected at once, the wheel stepping the selection as in the font lists.
// Its "Char" column is drawn in the preview's font and colours; the other
// columns in the list's own.
class CharHitsView : public QTreeView {
    Q_OBJECT

public:
    static constexpr int DefaultRowHeight = 24;

    explicit CharHitsView(CharHitsModel& model, QWidget* parent = nullptr);

    CharHitsModel& Model() const { return m_model; }
    // The row of the focused hit, or -1 when it is not selected.
    int FocusedRow() const;
    // The lowest selected row, or -1.
    int FirstSelectedRow() const;

    // The font and colours of the "Char" column.
    void SetCharLook(const QFont& font, const QColor& text, const QColor& background);
    const QFont& CharFont() const { return m_charFont; }
    const QColor& CharText() const { return m_charText; }
    const QColor& CharBackground() const { return m_charBackground; }

    int RowHeight() const { return m_rowHeight; }
    // Every row that height; the "Char" column 20 pixels wider.
    void SetRowHeight(int height);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CharHitsModel& m_model;
    QFont m_charFont;
    QColor m_charText{Qt::black};
    QColor m_charBackground{Qt::white};
    int m_rowHeight = DefaultRowHeight;
    int m_wheelRest = 0;
};

} // namespace glyvant

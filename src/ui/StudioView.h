#pragma once

#include "studio/StudioSelection.h"

#include <QImage>
#include <QWidget>

namespace glyvant {

// The studio picture at 1:1 (imgResult), always the picture's size, with
// the selection's outline drawn over it by inverting the pixels under it.
// The outline is the view's own: the picture never holds it.
class StudioView : public QWidget {
    Q_OBJECT

public:
    explicit StudioView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Shown() const { return m_picture; }
    // The outline of rect; none for an empty one.
    void SetOutline(const SelectionRect& rect);
    const SelectionRect& Outline() const { return m_outline; }
    void SetSelectionCursor(SelectionCursor cursor);

signals:
    void pressed(QPoint at);
    void moved(QPoint at);
    void released(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    SelectionRect m_outline;
};

} // namespace glyvant

/*
 * Shows the studio picture at its own size, draws the selection outline over it by inverting
 * pixels, and reports left-button presses and releases and every mouse move as signals in widget
 * coordinates. The owner sets the picture and the outline; the view only repaints and reports.
 */
#include "ui/StudioView.h"

#include <QMouseEvent>
#include <QPainter>

namespace glyvant {

StudioView::StudioView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgResult"));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Zero-sized until the first picture arrives, so the scroll area has nothing to show.
    setFixedSize(0, 0);
}

void StudioView::SetPicture(const QImage& picture)
{
    m_picture = picture;
    // The widget takes the picture's exact size, which keeps the 1:1 mapping the mouse signals
    // rely on.
    setFixedSize(picture.size());
    update();
}

void StudioView::SetOutline(const SelectionRect& rect)
{
    // An equal outline returns before update, so moves that keep the same rectangle cause no
    // repaint.
    if (rect == m_outline)
        return;
    m_outline = rect;
    update();
}

void StudioView::SetSelectionCursor(SelectionCursor cursor)
{
    switch (cursor) {
    case SelectionCursor::SizeNorthEastSouthWest:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case SelectionCursor::SizeNorthWestSouthEast:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case SelectionCursor::Cross:
        setCursor(Qt::CrossCursor);
        break;
    }
}

void StudioView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawImage(0, 0, m_picture);
    if (m_outline.IsEmpty())
        return;
    // Inverted pixels show on any picture; drawn here, never into it. Each
    // pixel of the outline is inverted once.
    const QRect area = QRect(QPoint(m_outline.left, m_outline.top), QPoint(m_outline.right, m_outline.bottom)).normalized();
    // NotDestination inverts whatever is already drawn, whatever the fill colour; inverting a
    // pixel twice would restore it, which is why the edges below never overlap.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    const auto invert = [&](const QRect& part) {
        if (part.isValid())
            painter.fillRect(part, Qt::black);
    };
    // The top row spans the full width and the bottom row is drawn only when the height exceeds 1.
    // The side columns skip both of those rows: a 10x5 area gives sides 3 high, and a height of 1
    // gives a height of -1, which invert skips as invalid.
    invert(QRect(area.left(), area.top(), area.width(), 1));
    if (area.height() > 1)
        invert(QRect(area.left(), area.bottom(), area.width(), 1));
    invert(QRect(area.left(), area.top() + 1, 1, area.height() - 2));
    if (area.width() > 1)
        invert(QRect(area.right(), area.top() + 1, 1, area.height() - 2));
}

void StudioView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void StudioView::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is on, so moves are sent with any button held or none at all.
    emit moved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void StudioView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

} // namespace glyvant

/*
 * Status bar label whose size hint is at least its given width; the Maximum policy lets layouts
 * shrink it below that.
 */
#include "ui/StatusBarPanel.h"

#include <algorithm>

namespace glyvant {

StatusBarPanel::StatusBarPanel(int width, QWidget* parent) : QLabel(parent), m_width(width)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

QSize StatusBarPanel::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    size.setWidth(std::max(size.width(), m_width));
    return size;
}

} // namespace glyvant

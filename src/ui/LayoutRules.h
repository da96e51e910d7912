#pragma once

#include <QSizePolicy>
#include <QWidget>

namespace glyvant {

// The window's sizes are logical pixels, and each is a lower bound: at a
// larger font or a fractional scale a row grows to what its contents need
// instead of cutting them.

// Neither side of the main splitter can be made narrower than this.
inline constexpr int NarrowestPanel = 200;

// The widget is exactly as high as its contents need, and at least height.
inline void SetHeightAtLeast(QWidget* widget, int height)
{
    widget->setMinimumHeight(height);
    QSizePolicy policy = widget->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    widget->setSizePolicy(policy);
}

// At least this size, and no larger than its contents need.
inline void SetSizeAtLeast(QWidget* widget, int width, int height)
{
    widget->setMinimumSize(width, height);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace glyvant

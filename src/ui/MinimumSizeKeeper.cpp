/*
 * Keeps a widget's smallest size at the larger of a fixed size and its layout's total minimum, and
 * checks again on each layout request and show event.
 */
#include "ui/MinimumSizeKeeper.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace glyvant {

void MinimumSizeKeeper::Attach(QWidget* window, QSize least)
{
    // The keeper is parented to the window, so it lives and dies with it; no pointer to it is
    // kept.
    new MinimumSizeKeeper(window, least);
}

MinimumSizeKeeper::MinimumSizeKeeper(QWidget* window, QSize least) : QObject(window), m_window(window), m_least(least)
{
    window->installEventFilter(this);
    Update();
}

bool MinimumSizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // A changed caption or a control shown or hidden asks for a new layout.
    if (watched == m_window && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        Update();
    return QObject::eventFilter(watched, event);
}

void MinimumSizeKeeper::Update()
{
    // expandedTo takes the larger value in each dimension. For example, 400x300 and a layout
    // minimum of 350x420 give 400x420.
    QSize needed = m_least;
    if (QLayout* layout = m_window->layout())
        needed = needed.expandedTo(layout->totalMinimumSize());
    if (needed != m_window->minimumSize())
        m_window->setMinimumSize(needed);
}

} // namespace glyvant

/*
 * Turns mouse presses, moves and releases on the studio picture into a selection rectangle and
 * picks the cursor shown near its corners. Press takes a corner or starts fresh, Move drags
 * (Right, Bottom), and Release orders and clamps the corners.
 */
#include "studio/StudioSelection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace glyvant {

namespace {

constexpr int GripDistance = 3;   // a press this near a corner takes it
constexpr int CursorDistance = 2; // the sizing cursor this near
constexpr int ScrollStep = 10;

bool Near(QPoint at, int x, int y, int distance)
{
    // The test is strict: with distance 3 a point counts as near within 2 pixels on each axis.
    return std::abs(at.x() - x) < distance && std::abs(at.y() - y) < distance;
}

bool NearAnyCorner(const SelectionRect& rect, QPoint at, int distance)
{
    return Near(at, rect.left, rect.top, distance) || Near(at, rect.right, rect.top, distance)
        || Near(at, rect.left, rect.bottom, distance) || Near(at, rect.right, rect.bottom, distance);
}

} // namespace

void StudioSelection::Press(QPoint at)
{
    // With Rect (10, 10, 50, 40), a press at (11, 39) sets left to 50, so (50, 10) stays put and
    // the old left edge moves with the mouse.
    if (HasSelection() && NearAnyCorner(Rect, at, GripDistance)) {
        // The opposite corner stays; (Right, Bottom) follows the mouse.
        if (std::abs(at.y() - Rect.top) < GripDistance)
            Rect.top = Rect.bottom;
        if (std::abs(at.x() - Rect.left) < GripDistance)
            Rect.left = Rect.right;
    } else {
        // A new selection: a click without a drag selects the one pixel
        // pressed, never a rectangle left over from the last one.
        Rect = {at.x(), at.y(), at.x(), at.y()};
    }
    Selecting = true;
}

void StudioSelection::Move(QPoint at, QSize picture)
{
    if (!Selecting)
        return;
    // The max with 0 keeps the clamp's range valid for an empty picture.
    Rect.right = std::clamp(at.x(), 0, std::max(picture.width() - 1, 0));
    Rect.bottom = std::clamp(at.y(), 0, std::max(picture.height() - 1, 0));
    Drawn = Rect;
}

void StudioSelection::Release(QSize picture)
{
    Selecting = false;
    // Ordering first leaves left <= right and top <= bottom for the clamps below and for Area.
    if (Rect.bottom < Rect.top)
        std::swap(Rect.top, Rect.bottom);
    if (Rect.right < Rect.left)
        std::swap(Rect.left, Rect.right);
    const int lastX = std::max(picture.width() - 1, 0);
    const int lastY = std::max(picture.height() - 1, 0);
    Rect.left = std::clamp(Rect.left, 0, lastX);
    Rect.right = std::clamp(Rect.right, 0, lastX);
    Rect.top = std::clamp(Rect.top, 0, lastY);
    Rect.bottom = std::clamp(Rect.bottom, 0, lastY);
    Drawn = Rect;
}

void StudioSelection::Clear()
{
    Rect = {};
    Drawn = {};
    Selecting = false;
}

QRect StudioSelection::Area(QSize picture) const
{
    if (!HasSelection())
        return {};
    // A QRect built from two points is inclusive, so Rect (5, 5, 5, 5) gives one pixel; the
    // intersection drops any part off the picture.
    const QRect area = QRect(QPoint(Rect.left, Rect.top), QPoint(Rect.right, Rect.bottom)).normalized();
    return area & QRect(QPoint(0, 0), picture);
}

QSize StudioSelection::ShownSize() const
{
    // The abs keeps the size right during a drag, before Release orders the corners.
    return {std::abs(Rect.right - Rect.left) + 1, std::abs(Rect.top - Rect.bottom) + 1};
}

SelectionCursor StudioSelection::CursorAt(QPoint at) const
{
    if (!HasSelection())
        return SelectionCursor::Cross;
    if (Near(at, Rect.right, Rect.top, CursorDistance) || Near(at, Rect.left, Rect.bottom, CursorDistance))
        return SelectionCursor::SizeNorthEastSouthWest;
    if (Near(at, Rect.left, Rect.top, CursorDistance) || Near(at, Rect.right, Rect.bottom, CursorDistance))
        return SelectionCursor::SizeNorthWestSouthEast;
    return SelectionCursor::Cross;
}

// With position 4 and the coordinate before it, the step is -4, not -10. Near the end the step
// stops at maximum, so position 40 with maximum 45 goes on 5.
int AutoScrollStep(int coordinate, int position, int visible, int maximum)
{
    if (coordinate < position)
        return -std::min(position, ScrollStep);
    if (coordinate >= position + visible)
        return std::min(std::max(maximum - position, 0), ScrollStep);
    return 0;
}

} // namespace glyvant

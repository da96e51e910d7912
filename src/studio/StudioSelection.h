#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace glyvant {

// Left, top, right, bottom in picture pixels; (0, 0, 0, 0) means nothing is
// selected (the sum of the four is the test).
struct SelectionRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool IsEmpty() const { return left + top + right + bottom == 0; }
    bool operator==(const SelectionRect&) const = default;
};

enum class SelectionCursor { Cross, SizeNorthEastSouthWest, SizeNorthWestSouthEast };

// The rectangle the mouse selects on the studio picture. A press near a
// corner of the selection takes hold of it, the opposite corner staying;
// anywhere else it starts a new one. The moving corner follows the mouse,
// kept on the picture; the release puts the corners in order. Every action
// uses Area(): the selection from Left to Right and Top to Bottom inclusive,
// clamped to the picture.
class StudioSelection {
public:
    SelectionRect Rect;  // the selection
    SelectionRect Drawn; // the one whose outline is shown now
    bool Selecting = false;

    void Press(QPoint at);
    // While selecting: the moving corner goes to at, kept on the picture.
    void Move(QPoint at, QSize picture);
    void Release(QSize picture);
    // The outline catches up with the selection (the 50 ms timer).
    void Tick() { Drawn = Rect; }
    void Clear();

    bool HasSelection() const { return !Rect.IsEmpty(); }
    // The inclusive area, or a null rectangle when nothing is selected.
    QRect Area(QSize picture) const;
    // (|Right - Left| + 1) by (|Bottom - Top| + 1), as the status bar shows it.
    QSize ShownSize() const;
    SelectionCursor CursorAt(QPoint at) const;
};

// The change of a scroll position that brings coordinate into view while
// dragging: at most 10 back when it lies before the visible part, at most
// 10 on when it lies at or after its end; 0 inside.
int AutoScrollStep(int coordinate, int position, int visible, int maximum);

} // namespace glyvant

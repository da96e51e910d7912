#pragma once

class QAbstractItemView;
class QWheelEvent;
class QWidget;

namespace glyvant {

// The wheel handler of the font lists and the character search list: the
// wheel never scrolls the list; each notch towards the user moves the
// selection from the first selected row to the next one, away from the user
// to the previous one, and scrolls it into view. Fine-grained wheels and
// touch pads add up to whole notches in rest.
void StepSelectionByWheel(QAbstractItemView& view, QWheelEvent* event, int& rest);

// Marks a list whose focus a font list takes when the mouse moves over the
// font list (the character grids and the character search list).
void MarkAsCharacterList(QAbstractItemView& view);
bool IsCharacterList(const QWidget* widget);

} // namespace glyvant

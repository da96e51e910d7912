#pragma once

namespace glyvant {

// The character grids' size list: item index 0 "Tiny" to 7 "Colossal".
inline constexpr int GridSizeCount = 8;
inline constexpr int DefaultGridSizeIndex = 3; // "Large"

// The point size of a size list item; an index outside the list gives the
// default item's size.
int GridFontSizeOf(int itemIndex);

// The row height of the character search list at a size list item: 4 x
// index + size + 25 pixels; its "Char" column is 20 pixels wider than that.
int CharSearchRowHeight(int itemIndex);

} // namespace glyvant

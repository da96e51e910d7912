/*
 * Turns a size list item index into the grid's point size and the search list row height; a bad
 * index counts as DefaultGridSizeIndex.
 */
#include "chars/GridSizes.h"

namespace glyvant {
namespace {

constexpr int Sizes[GridSizeCount] = {8, 12, 16, 28, 50, 75, 100, 150};

int Valid(int itemIndex)
{
    return itemIndex >= 0 && itemIndex < GridSizeCount ? itemIndex : DefaultGridSizeIndex;
}

} // namespace

int GridFontSizeOf(int itemIndex)
{
    return Sizes[Valid(itemIndex)];
}

int CharSearchRowHeight(int itemIndex)
{
    const int index = Valid(itemIndex);
    // Item 3 (Large), for example, gives 4 * 3 + 28 + 25 = 65 pixels.
    return 4 * index + Sizes[index] + 25;
}

} // namespace glyvant

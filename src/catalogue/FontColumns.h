#pragma once

#include "catalogue/TGvFont.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyvant {

// The columns shared by the installed, browse and collection views.
enum FontColumn : int {
    ColumnFontName = 0,
    ColumnExample = 1,
    ColumnStyle = 2,
    ColumnType = 3,
    ColumnFileName = 4,
    ColumnPath = 5,
    ColumnFamily = 6,
};
inline constexpr int FontColumnCount = 7;

// Header text and initial width in pixels; "" and 0 for a column that does
// not exist.
const char* ColumnHeader(int column);
int ColumnWidth(int column);

// "Roman (Serif)" … "Decorative", "Unknown (Other)" for anything else.
std::string FontStyleText(std::int32_t fontFamily);
// "TrueType" … "Vector Font", "Unknown" for anything else.
std::string FontTypeText(std::int16_t fontType);

// "/a/b.ttf" -> "b.ttf"; a path without "/" is all file name.
std::string FileNamePart(std::string_view path);
// "/a/b.ttf" -> "/a/", keeping the trailing "/"; "" without a folder.
std::string FolderPart(std::string_view path);

// The text a cell shows, for every column but the example (column 1, see
// ExampleText), which gives "".
std::string CellText(const TGvFont& record, int column);

// Orders two texts ignoring the case of a-z only (they fold to A-Z), then by
// byte, which for UTF-8 is code point order. <0, 0 or >0.
int CompareFontTexts(std::string_view a, std::string_view b);

// The sort order of the views: -1, 0 or 1. Either record missing, or the
// example column: equal. Name and family columns compare the fields, the
// others the texts shown.
int CompareFonts(const TGvFont* a, const TGvFont* b, int column);

// Incremental search: typed matches when it equals the font name (".." for
// a record without one) over the length of the shorter of the two, ignoring
// case. So "ari" finds "Arial" and "Arial Black" finds "Arial".
bool IncrementalSearchMatches(std::string_view typed, const TGvFont& record);

// Icon of the name column: TrueType 0, OpenType 1, Type 1 2, other 3.
int FontIconIndex(std::int16_t fontType);

// Sizes offered by the preview-size box.
struct PreviewSize {
    const char* item;
    int nodeHeight;  // pixels per list row
    int exampleSize; // points of the example text
};
inline constexpr int PreviewSizeCount = 4;
inline constexpr int DefaultPreviewSize = 1; // "Medium"
// The size at index, clamped into the table.
const PreviewSize& PreviewSizeAt(int index);

} // namespace glyvant

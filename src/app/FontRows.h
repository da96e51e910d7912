#pragma once

#include "catalogue/TGvFont.h"

#include <array>
#include <string>
#include <vector>

namespace glyvant {

// The preview text the example column starts from until the user sets one.
inline constexpr const char* kDefaultPreviewText = "ABC abc 123";

// The seven cells of a font view's row, as the views show them.
// In a collection's rows, a member whose file is gone shows "Font not Found".
std::array<std::string, 7> RowCells(TGvFont& record, bool collectionView = false);

// One line of cells separated by tabs, each cell as plain text (PlainText),
// so that every row stays one line.
std::string RowLine(TGvFont& record, bool collectionView = false);
// The same line, appended to out.
void AppendRowLine(TGvFont& record, std::string& out, bool collectionView = false);

// Prints the rows, then, in text, a line of counts; in JSON one object with
// the fonts (AppendFontObject, with the installed state when withState) under
// "fonts" and the counts beside them. files < 0 leaves the file count out.
void PrintRows(const std::vector<TGvFont*>& rows, bool json, bool withState, long files);

} // namespace glyvant

#pragma once

#include "catalogue/TGvFont.h"

#include <QJsonObject>

#include <array>
#include <string>
#include <vector>

namespace glyvant {

// The preview text the example column starts from until the user sets one.
inline constexpr const char* kDefaultPreviewText = "ABC abc 123";

// The seven cells of a font view's row, as the views show them.
std::array<std::string, 7> RowCells(TGvFont& record);

// One line of cells separated by tabs; tabs and line breaks inside a cell
// become spaces, so that every row stays one line.
std::string RowLine(TGvFont& record);
// The same line, appended to out.
void AppendRowLine(TGvFont& record, std::string& out);

// The cells keyed by their column headers.
QJsonObject RowObject(TGvFont& record);

// Prints the rows, then, in text, a line of counts; in JSON one object with
// the rows under "fonts" and the counts beside them. files < 0 leaves the
// file count out.
void PrintRows(const std::vector<TGvFont*>& rows, bool json, long files);

} // namespace glyvant

#pragma once

#include <optional>
#include <string>

namespace glyvant {

// The font book window's number fields.

// Whether the key goes into a number field (lines per page, width, font
// size, height): without Ctrl Backspace, Enter, Delete and the digits (the
// keypad's too); with Ctrl, C, and V only when the clipboard holds a whole
// number. Every other key is swallowed. Keys are Qt::Key values.
bool NumberFieldTakesKey(int key, bool control, const std::string& clipboard);

// The field's number, or nothing when it is not a whole number above 0.
std::optional<int> FieldNumber(const std::string& text);

// What an empty or zero field becomes: "2" columns, "10" lines, "30"
// points, "400" width, "50" height; any other text stays.
std::string FieldOrDefault(const std::string& text, const char* fallback);

// The image size suggested for the text lines as typed, from their widths
// and heights in Arial at the chosen size.
struct SuggestedSize {
    int width = 0;
    int height = 0;
};
SuggestedSize SuggestImageSize(double width1, int height1, double width2, int height2, bool line2Empty);

} // namespace glyvant

/*
 * Widget-free rules for the font book window's number fields: the keys they accept, how their text
 * is parsed, their fallbacks and a suggested picture size.
 */
#include "output/BookFieldRules.h"

#include <QtCore/qnamespace.h>

#include <charconv>
#include <cmath>

namespace glyvant {

bool NumberFieldTakesKey(int key, bool control, const std::string& clipboard)
{
    // With Ctrl held, only copy and a paste of a valid number pass; Ctrl with a digit is
    // swallowed.
    if (control) {
        if (key == Qt::Key_C)
            return true;
        return key == Qt::Key_V && FieldNumber(clipboard).has_value();
    }
    return key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete
        || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

std::optional<int> FieldNumber(const std::string& text)
{
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // "12" gives 12, while "+3", " 3", "12a", "0" and values beyond int give nothing.
    if (text.empty() || error != std::errc() || stop != end || value < 1)
        return std::nullopt;
    return value;
}

std::string FieldOrDefault(const std::string& text, const char* fallback)
{
    // "000" takes the fallback; "007" stays.
    const bool zero = !text.empty() && text.find_first_not_of('0') == std::string::npos;
    return text.empty() || zero ? std::string(fallback) : text;
}

SuggestedSize SuggestImageSize(double width1, int height1, double width2, int height2, bool line2Empty)
{
    SuggestedSize size;
    size.width = static_cast<int>(std::lround(1.2 * width1));
    if (!line2Empty)
        size.width = std::max(size.width, static_cast<int>(std::lround(1.2 * width2)));
    size.height = line2Empty ? height1 + 10 : height1 + height2 + 10;
    return size;
}

} // namespace glyvant

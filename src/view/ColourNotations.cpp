/*
 * Writes an RGB colour as text in one of ten notations and reads such text back; the names list,
 * the enum and the switch cases share one order. The hex notations read only the last six hex
 * digits of the text. The decimal ones go through Integers, which splits on commas, and each value
 * is range-checked before it becomes a byte. HSV and HLS round the colour model's real conversions
 * halves to even.
 */
#include "view/ColourNotations.h"

#include "platform/HexDigits.h"
#include "view/ColourModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace glyvant {

namespace {

// Indexed by the enum value, so this order must stay that of ColourNotation.
constexpr std::array<const char*, ColourNotationCount> Names = {
    "HTML Hex", "Delphi Hex", "VB Hex", "C++ Hex", "RGB Values", "RGB %Values", "HSV (HSB)", "CMY", "CMYK", "HLS"};

std::string Hex2(int value)
{
    // Masks to the low byte and writes the high digit first: 128 takes kHexDigits entries 8 and
    // then 0.
    return {kHexDigits[(value >> 4) & 15], kHexDigits[value & 15]};
}

std::string Joined(std::initializer_list<int> values)
{
    // Commas without blanks: {255,128,0} gives "255,128,0".
    std::string text;
    for (int value : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return text;
}

// The last six characters as three two-digit hex numbers, in text order.
std::optional<std::array<int, 3>> LastSixHex(std::string_view text)
{
    // Any prefix is ignored, so "#FF8000" and "xyFF8000" read alike. A non-hex character among the
    // six, negative from HexValue, gives nothing.
    if (text.size() < 6)
        return std::nullopt;
    text = text.substr(text.size() - 6);
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        values[i] = high * 16 + low;
    }
    return values;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A decimal whole number, optionally signed; no blanks.
std::optional<int> Integer(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Nine digits at most keep value below 1,000,000,000, within int. A lone sign leaves nothing
    // and fails.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// count integers separated by commas; blanks are allowed around the last
// one only.
std::optional<std::vector<int>> Integers(std::string_view text, std::size_t count)
{
    std::vector<int> values;
    // Fields before the last are not trimmed, so "1,2, 3 " reads but " 1,2,3" does not. With count
    // 3, "1,2,3,4" fails because "3,4" is no integer.
    while (values.size() + 1 < count) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        const std::optional<int> value = Integer(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        text.remove_prefix(comma + 1);
    }
    const std::optional<int> last = Integer(Trimmed(text));
    if (!last)
        return std::nullopt;
    values.push_back(*last);
    return values;
}

bool Within(int value, int low, int high)
{
    return value >= low && value <= high;
}

std::uint8_t Byte(int value)
{
    // No range check here; callers check 0..255 first.
    return static_cast<std::uint8_t>(value);
}

} // namespace

const char* ColourNotationName(int index)
{
    return index >= 0 && index < ColourNotationCount ? Names[static_cast<std::size_t>(index)] : "";
}

std::optional<int> ColourNotationNamed(std::string_view text)
{
    // Only plain digits count as an index, so "03" is 3. "+3" and "12" go on to the name
    // comparison, which they fail.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (const std::optional<int> index = Integer(text); digits && index && Within(*index, 0, ColourNotationCount - 1))
        return index;
    for (int i = 0; i < ColourNotationCount; ++i) {
        const std::string_view name = Names[static_cast<std::size_t>(i)];
        // The whole name must match with case ignored, so "html hex" gives 0 and "HTML" gives
        // nothing.
        if (name.size() == text.size()
            && std::equal(name.begin(), name.end(), text.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a))
                                                      == std::tolower(static_cast<unsigned char>(b)); }))
            return i;
    }
    return std::nullopt;
}

std::string WriteColour(Rgb colour, int notation)
{
    const int r = colour.r, g = colour.g, b = colour.b;
    switch (static_cast<ColourNotation>(notation)) {
    case ColourNotation::HtmlHex: return "#" + Hex2(r) + Hex2(g) + Hex2(b);
    // Delphi, VB and C++ put blue first: (255,128,0) is "#FF8000" in HTML but "$000080FF" in
    // Delphi.
    case ColourNotation::DelphiHex: return "$00" + Hex2(b) + Hex2(g) + Hex2(r);
    case ColourNotation::VbHex: return "&h" + Hex2(b) + Hex2(g) + Hex2(r);
    case ColourNotation::CppHex: return "0x00" + Hex2(b) + Hex2(g) + Hex2(r);
    case ColourNotation::RgbValues: return Joined({r, g, b});
    // 128 / 2.55 is about 50.2, written as 50.
    case ColourNotation::RgbPercent: return Joined({RoundEven(r / 2.55), RoundEven(g / 2.55), RoundEven(b / 2.55)});
    case ColourNotation::Hsv: {
        const Hsv hsv = RgbToHsv(colour);
        return Joined({RoundEven(hsv.h), RoundEven(hsv.s), RoundEven(hsv.v)});
    }
    case ColourNotation::Cmy: return Joined({255 - r, 255 - g, 255 - b});
    case ColourNotation::Cmyk: {
        const int c = 255 - r, m = 255 - g, y = 255 - b;
        // The black part is the smallest of C, M and Y and is taken off each: (255,128,0) gives
        // 0,127,255 with k 0.
        const int k = std::min({c, m, y});
        return Joined({c - k, m - k, y - k, k});
    }
    case ColourNotation::Hls: {
        const Hls hls = RgbToHls(colour);
        return Joined({RoundEven(hls.h), RoundEven(hls.l), RoundEven(hls.s)});
    }
    }
    // Reached for a notation outside the enum, which gets the empty text.
    return {};
}

std::optional<Rgb> ReadColour(std::string_view text, int notation)
{
    // Checked before the text is looked at, so any text, even an empty one, reads as black.
    if (notation < 0 || notation >= ColourNotationCount)
        return Rgb{0, 0, 0};
    const auto notationKind = static_cast<ColourNotation>(notation);
    switch (notationKind) {
    case ColourNotation::HtmlHex:
    case ColourNotation::DelphiHex:
    case ColourNotation::VbHex:
    case ColourNotation::CppHex: {
        const auto hex = LastSixHex(text);
        if (!hex)
            return std::nullopt;
        const auto [first, second, third] = *hex;
        if (notationKind == ColourNotation::HtmlHex)
            return Rgb{Byte(first), Byte(second), Byte(third)};
        // The non-HTML notations hold blue first: "$000080FF" ends in 00 80 FF and reads as
        // (255,128,0).
        return Rgb{Byte(third), Byte(second), Byte(first)};
    }
    case ColourNotation::Cmyk: {
        const auto values = Integers(text, 4);
        if (!values)
            return std::nullopt;
        const int k = (*values)[3];
        if (!Within(k, 0, 255))
            return std::nullopt;
        int channels[3];
        for (std::size_t i = 0; i < 3; ++i) {
            const int value = (*values)[i];
            // A value plus k above 255 would give a negative channel. "0,127,255,0" reads as
            // (255,128,0).
            if (!Within(value, 0, 255) || value + k > 255)
                return std::nullopt;
            channels[i] = 255 - (value + k);
        }
        return Rgb{Byte(channels[0]), Byte(channels[1]), Byte(channels[2])};
    }
    default: break;
    }
    const auto values = Integers(text, 3);
    if (!values)
        return std::nullopt;
    const int a = (*values)[0], b = (*values)[1], c = (*values)[2];
    switch (notationKind) {
    case ColourNotation::RgbValues:
        if (!Within(a, 0, 255) || !Within(b, 0, 255) || !Within(c, 0, 255))
            return std::nullopt;
        return Rgb{Byte(a), Byte(b), Byte(c)};
    case ColourNotation::RgbPercent:
        if (!Within(a, 0, 100) || !Within(b, 0, 100) || !Within(c, 0, 100))
            return std::nullopt;
        // 50 percent is 127.5 and rounds to 128, so 128, written as 50, reads back as 128.
        return Rgb{Byte(RoundEven(a * 255 / 100.0)), Byte(RoundEven(b * 255 / 100.0)),
                   Byte(RoundEven(c * 255 / 100.0))};
    case ColourNotation::Cmy:
        if (!Within(a, 0, 255) || !Within(b, 0, 255) || !Within(c, 0, 255))
            return std::nullopt;
        return Rgb{Byte(255 - a), Byte(255 - b), Byte(255 - c)};
    case ColourNotation::Hsv:
    case ColourNotation::Hls:
        if (!Within(a, 0, 360) || !Within(b, 0, 255) || !Within(c, 0, 255))
            return std::nullopt;
        // Hue 360 passes the check, and both conversions then give the same colour as hue 0.
        return notationKind == ColourNotation::Hsv ? HsvToRgb(a, b, c) : HlsToRgb(a, b, c);
    default: return std::nullopt;
    }
}

} // namespace glyvant

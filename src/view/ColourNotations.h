#pragma once

#include "platform/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace glyvant {

// The ten ways the picker writes a colour as text, in list order.
enum class ColourNotation : int {
    HtmlHex = 0,
    DelphiHex,
    VbHex,
    CppHex,
    RgbValues,
    RgbPercent,
    Hsv,
    Cmy,
    Cmyk,
    Hls,
};
inline constexpr int ColourNotationCount = 10;

// The list item of a notation ("HTML Hex"); index 0..9.
const char* ColourNotationName(int index);
// The notation named by an index ("3") or an item name (case ignored).
std::optional<int> ColourNotationNamed(std::string_view text);

// The colour in a notation; "" for an index outside the list (no notation
// chosen yet).
std::string WriteColour(Rgb colour, int notation);

// A colour text read in a notation, or nothing when it cannot be read: a
// text of the wrong shape, or a value outside its range (channels 0..255,
// percent 0..100, hue 0..360, CMYK value + k at most 255). Without a
// notation any text reads as black.
std::optional<Rgb> ReadColour(std::string_view text, int notation);

} // namespace glyvant

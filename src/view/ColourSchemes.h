#pragma once

#include "platform/SettingsStore.h"

#include <array>
#include <string_view>

namespace glyvant {

// A colour scheme of the Settings menu: the preview's text and background
// and the studio's two shadow colours.
struct ColourScheme {
    std::string_view caption;
    Rgb text;
    Rgb background;
    Rgb shadow2; // the shadow button hinted "Select Shadow Color"
    Rgb shadow1;
};

inline constexpr int ColourSchemeCount = 5;

// The schemes in menu order: "Black - White", "Green - Yellow",
// "Blue - Aqua", "Purple - Yellow", "Orange - Dark Green".
const std::array<ColourScheme, ColourSchemeCount>& ColourSchemes();

// Each of red, green and blue replaced by 255 minus its value.
Rgb InvertColour(Rgb colour);

} // namespace glyvant

#pragma once

#include "platform/SettingsStore.h"
#include "view/Magnifier.h"
#include "view/PaletteFile.h"

#include <string>

namespace glyvant {

// What the colour picker keeps between showings and runs, in the settings
// file's group "Colors": its place and window state, the zoom switch and
// list item, the notation, the colour frame's font, the crosshair and the
// six swatches.
struct PickerSettings {
    static constexpr const char* Group = "Colors";
    static constexpr int NoPlace = -32768;

    int left = NoPlace;
    int top = NoPlace;
    int windowState = 0; // 0 normal, 1 minimised, 2 maximised
    bool zoomOn = true;
    int zoomItem = Magnifier::DefaultZoom - 1; // "Zoom x 5"
    int displayItem = -1;                      // no notation chosen
    std::string fontName = "Sans Serif";
    int fontSize = 8;
    int fontStyle = 0; // 1 bold, 2 italic, 4 underline, 8 strikeout
    Rgb fontColour{255, 255, 255};
    Crosshair crosshair = Crosshair::Cross;
    Palette swatches{Rgb{0xFF, 0x00, 0xAE}, Rgb{0xD0, 0xFF, 0x00}, Rgb{0x3A, 0xE2, 0xCE},
                     Rgb{0x00, 0xFF, 0xA9}, Rgb{0xFF, 0xDD, 0x00}, Rgb{0xFF, 0xDD, 0x00}};

    bool operator==(const PickerSettings&) const = default;

    // Missing or impossible values keep their defaults.
    static PickerSettings Read(SettingsStore& store);
    Status Write(SettingsStore& store) const;
};

} // namespace glyvant

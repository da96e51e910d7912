#pragma once

#include "platform/SettingsStore.h"
#include "view/ColourModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyvant {

// Which controls changed the colour: their own values stay as typed.
enum class PickerSource {
    RgbEdits,
    RgbBars,
    HsvEdits,
    HsvBars,
    Other,
};

// What the picker's controls show for one colour (updatevalues without
// the widgets): the colour, the brightness bar, hue, saturation and value
// (from the source's own controls or computed), the row of the named
// colour list (-1 none) and the colour text in the notation (-1 none).
struct PickerValues {
    Rgb colour;
    int brightness = 0;
    Hsv hsv;
    int hsvBars[3] = {0, 0, 0};
    int namedRow = -1;
    std::string text;
};
PickerValues UpdateValues(Rgb colour, PickerSource source, Hsv fromControls, int notation);

// A picture as 0xFFRRGGBB words, row by row.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    PixelBuffer() = default;
    PixelBuffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xFF000000u) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
std::uint32_t PixelOf(Rgb colour);
Rgb ColourOfPixel(std::uint32_t pixel);

// The six ramps, in the order red, green, blue, hue, saturation, value.
enum class Ramp { Red, Green, Blue, Hue, Saturation, Value };
// Column i carries trunc(255 / width * i) for the ramp's own component; the
// others keep colour's, or hsv's (rounded) for the last three.
void DrawRamp(PixelBuffer& ramp, Ramp kind, Rgb colour, const int hsvBars[3]);

// The hue and saturation wheel: a circle of radius d div 2 on black, hue
// 0 to the right growing counterclockwise, saturation 255 at the rim, the
// given value throughout. Hue and saturation of each pixel depend on the
// side only, so they are worked out once; a redraw for another value is
// then a table walk (it runs on every mouse move over the wheel).
class ColourWheel {
public:
    explicit ColourWheel(int side);
    int side() const { return m_side; }
    // Draws into a picture of side x side pixels.
    void Draw(PixelBuffer& wheel, int value) const;

private:
    struct Cell {
        std::int16_t hue = -1; // -1: outside the circle
        std::uint8_t saturation = 0;
    };
    int m_side;
    std::vector<Cell> m_cells;
};
// One drawing, for a picture whose height is the side.
void DrawWheel(PixelBuffer& wheel, int value);
// Where a press at (x, y) on a wheel of side d points: hue 0..360 (0 to the
// right comes out as 360) and saturation, 255 at or beyond the rim.
struct WheelPoint {
    int hue = 0;
    int saturation = 0;
};
WheelPoint WheelPointAt(int x, int y, int side);

} // namespace glyvant

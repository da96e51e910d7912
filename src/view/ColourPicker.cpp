/*
 * Works out what the colour picker shows for a colour and draws its pictures into 0xFFRRGGBB pixel
 * buffers: six one-component ramps and a hue and saturation wheel. The wheel's per-pixel hue and
 * saturation are tabled once per side. WheelPointAt maps a press back with the drawing's
 * orientation: right 360, up 90, left 180, down 270.
 */
#include "view/ColourPicker.h"

#include "view/ColourNotations.h"
#include "view/NamedColours.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glyvant {

namespace {

int Distance255(int dx, int dy, int radius)
{
    // Scales a distance so that the radius reads as 255: 5 pixels out on a radius of 10 gives
    // 127.5, rounded to 128.
    return RoundEven(std::sqrt(static_cast<double>(dx * dx + dy * dy)) * 255 / radius);
}

} // namespace

PickerValues UpdateValues(Rgb colour, PickerSource source, Hsv fromControls, int notation)
{
    PickerValues values;
    values.colour = colour;
    values.brightness = BrightnessOf(colour);
    const bool ownHsv = source == PickerSource::HsvEdits || source == PickerSource::HsvBars;
    // When the HSV controls made the change, their typed values are kept. Recomputing them from
    // RGB would, for a grey, reset hue and saturation to 0.
    values.hsv = ownHsv ? fromControls : RgbToHsv(colour);
    values.hsvBars[0] = RoundEven(values.hsv.h);
    values.hsvBars[1] = RoundEven(values.hsv.s);
    values.hsvBars[2] = RoundEven(values.hsv.v);
    values.namedRow = NamedColourRow(colour);
    values.text = WriteColour(colour, notation);
    return values;
}

std::uint32_t PixelOf(Rgb colour)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(colour.r) << 16) | (static_cast<std::uint32_t>(colour.g) << 8)
           | colour.b;
}

Rgb ColourOfPixel(std::uint32_t pixel)
{
    // Each cast keeps the low byte of its shift, which drops the alpha.
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
}

void DrawRamp(PixelBuffer& ramp, Ramp kind, Rgb colour, const int hsvBars[3])
{
    if (ramp.width <= 0 || ramp.height <= 0)
        return;
    // Column i gets trunc(255 / width * i), so the last column stays below 255; width 256 gives
    // 254 there. The hue ramp rescales that value to degrees, so 128 becomes 181.
    const double step = 255.0 / ramp.width;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(ramp.width));
    for (int i = 0; i < ramp.width; ++i) {
        const int value = static_cast<int>(step * i);
        Rgb c = colour;
        switch (kind) {
        case Ramp::Red: c.r = static_cast<std::uint8_t>(value); break;
        case Ramp::Green: c.g = static_cast<std::uint8_t>(value); break;
        case Ramp::Blue: c.b = static_cast<std::uint8_t>(value); break;
        case Ramp::Hue: c = HsvToRgbInt(RoundEven(360.0 * value / 255), hsvBars[1], hsvBars[2]); break;
        case Ramp::Saturation: c = HsvToRgbInt(hsvBars[0], value, hsvBars[2]); break;
        case Ramp::Value: c = HsvToRgbInt(hsvBars[0], hsvBars[1], value); break;
        }
        row[static_cast<std::size_t>(i)] = PixelOf(c);
    }
    // One row is built and copied to every line, so pixels must hold width * height words, as the
    // sized constructor gives.
    for (int y = 0; y < ramp.height; ++y)
        std::copy(row.begin(), row.end(), ramp.pixels.begin() + static_cast<std::ptrdiff_t>(y) * ramp.width);
}

ColourWheel::ColourWheel(int side) : m_side(std::max(0, side)), m_cells(static_cast<std::size_t>(m_side) * m_side)
{
    const int c = m_side / 2;
    // A side below 2 leaves every cell outside the circle.
    if (c <= 0)
        return;
    for (int y = 0; y < m_side; ++y)
        for (int x = 0; x < m_side; ++x) {
            const int dx = x - c, dy = y - c;
            if (dx * dx + dy * dy > c * c)
                continue;
            // atan2 with x and y swapped measures from straight down. Adding 180 and then 90 puts
            // right at 360, up at 90, left at 180 and down at 270.
            const double a = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
            int hue = RoundEven((a / std::numbers::pi + 1) * 180) + 90;
            if (hue > 360)
                hue -= 360;
            Cell& cell = m_cells[static_cast<std::size_t>(y) * m_side + x];
            cell.hue = static_cast<std::int16_t>(hue);
            cell.saturation = static_cast<std::uint8_t>(std::min(255, Distance255(dx, dy, c)));
        }
}

void ColourWheel::Draw(PixelBuffer& wheel, int value) const
{
    std::fill(wheel.pixels.begin(), wheel.pixels.end(), 0xFF000000u);
    // Rows step by the buffer's width, and anything beyond the table stays black.
    const int rows = std::min(m_side, wheel.height);
    const int columns = std::min(m_side, wheel.width);
    for (int y = 0; y < rows; ++y) {
        const Cell* cells = m_cells.data() + static_cast<std::size_t>(y) * m_side;
        std::uint32_t* out = wheel.pixels.data() + static_cast<std::size_t>(y) * wheel.width;
        for (int x = 0; x < columns; ++x)
            if (cells[x].hue >= 0)
                out[x] = PixelOf(HsvToRgbInt(cells[x].hue, cells[x].saturation, value));
    }
}

void DrawWheel(PixelBuffer& wheel, int value)
{
    // Builds the table afresh from the height on each call.
    ColourWheel(wheel.height).Draw(wheel, value);
}

WheelPoint WheelPointAt(int x, int y, int side)
{
    const int c = side / 2;
    WheelPoint point;
    if (c <= 0)
        return point;
    // Screen y grows downwards, so c - y turns it upright. Adding 360 puts the angle in 180..540,
    // which is brought back to 0..360 with right at 360.
    const double degrees = std::atan2(static_cast<double>(c - y), static_cast<double>(x - c)) * 180 / std::numbers::pi;
    point.hue = RoundEven(degrees + 360);
    if (point.hue > 360)
        point.hue -= 360;
    point.saturation = std::min(255, Distance255(x - c, y - c, c));
    return point;
}

} // namespace glyvant

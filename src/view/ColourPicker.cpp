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
    return RoundEven(std::sqrt(static_cast<double>(dx * dx + dy * dy)) * 255 / radius);
}

} // namespace

PickerValues UpdateValues(Rgb colour, PickerSource source, Hsv fromControls, int notation)
{
    PickerValues values;
    values.colour = colour;
    values.brightness = BrightnessOf(colour);
    const bool ownHsv = source == PickerSource::HsvEdits || source == PickerSource::HsvBars;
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
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
}

void DrawRamp(PixelBuffer& ramp, Ramp kind, Rgb colour, const int hsvBars[3])
{
    if (ramp.width <= 0 || ramp.height <= 0)
        return;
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
    for (int y = 0; y < ramp.height; ++y)
        std::copy(row.begin(), row.end(), ramp.pixels.begin() + static_cast<std::ptrdiff_t>(y) * ramp.width);
}

void DrawWheel(PixelBuffer& wheel, int value)
{
    const int side = wheel.height;
    const int c = side / 2;
    std::fill(wheel.pixels.begin(), wheel.pixels.end(), 0xFF000000u);
    if (c <= 0)
        return;
    for (int y = 0; y < side && y < wheel.height; ++y) {
        for (int x = 0; x < side && x < wheel.width; ++x) {
            const int dx = x - c, dy = y - c;
            if (dx * dx + dy * dy > c * c)
                continue;
            const double a = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
            int hue = RoundEven((a / std::numbers::pi + 1) * 180) + 90;
            if (hue > 360)
                hue -= 360;
            const int saturation = Distance255(dx, dy, c);
            wheel.pixels[static_cast<std::size_t>(y) * wheel.width + x] =
                PixelOf(HsvToRgbInt(hue, saturation, value));
        }
    }
}

WheelPoint WheelPointAt(int x, int y, int side)
{
    const int c = side / 2;
    WheelPoint point;
    if (c <= 0)
        return point;
    const double degrees = std::atan2(static_cast<double>(c - y), static_cast<double>(x - c)) * 180 / std::numbers::pi;
    point.hue = RoundEven(degrees + 360);
    if (point.hue > 360)
        point.hue -= 360;
    point.saturation = std::min(255, Distance255(x - c, y - c, c));
    return point;
}

} // namespace glyvant

/*
 * Paints linear colour gradients into 24-bit pixels, across columns when horizontal and down rows
 * otherwise. EachLine walks the lines in order and gives each one a colour: from before the band,
 * to after it, and evenly stepped colours inside it. The band's width and place come from range
 * and offset as percentages of the line count. PaintGradientLines paints every pixel of each line,
 * while PaintGradientPixels changes only pixels equal to match.
 */
#include "studio/Gradient.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace glyvant {

namespace {

// 127.5 and 128.5 both give 128; values outside 0..255 are clamped.
std::uint8_t Channel(double value)
{
    // The default rounding mode rounds half to even.
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

// Calls paint(line, colour) for every line in order.
template <typename Paint>
void EachLine(int lines, const GradientSpec& gradient, Paint&& paint)
{
    const int band = std::max(lines * gradient.range / 100, 1);
    const int outside = (lines - band) / 2;
    const int shift = gradient.offset * lines / 100;
    const double step[3] = {(gradient.to.r - gradient.from.r) / static_cast<double>(band),
                            (gradient.to.g - gradient.from.g) / static_cast<double>(band),
                            (gradient.to.b - gradient.from.b) / static_cast<double>(band)};
    int counter = 1;
    Rgb current = gradient.from;
    for (int line = 0; line < lines; ++line) {
        // Inside the band a line takes current, computed after the previous line from the
        // counter's value then; the counter then advances.
        Rgb colour = current;
        if (line <= shift + outside)
            colour = gradient.from;
        else if (line >= shift + lines - outside)
            colour = gradient.to;
        else
            ++counter;
        paint(line, colour);
        current = {Channel(gradient.from.r + counter * step[0]), Channel(gradient.from.g + counter * step[1]),
                   Channel(gradient.from.b + counter * step[2])};
    }
}

} // namespace

void PaintGradientLines(QImage& picture, const GradientSpec& gradient)
{
    const int width = picture.width();
    const int height = picture.height();
    std::uint8_t* base = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    if (gradient.horizontal) {
        EachLine(width, gradient, [&](int x, Rgb colour) {
            for (int y = 0; y < height; ++y) {
                std::uint8_t* pixel = base + y * stride + x * 3;
                pixel[0] = colour.r;
                pixel[1] = colour.g;
                pixel[2] = colour.b;
            }
        });
        return;
    }
    EachLine(height, gradient, [&](int y, Rgb colour) {
        std::uint8_t* pixel = base + y * stride;
        for (int x = 0; x < width; ++x, pixel += 3) {
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
        }
    });
}

void PaintGradientPixels(QImage& picture, const GradientSpec& gradient, Rgb match)
{
    const int width = picture.width();
    const int height = picture.height();
    std::uint8_t* base = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const auto recolour = [&](std::uint8_t* pixel, Rgb colour) {
        // Only pixels exactly equal to match change. The gradient still advances over every line,
        // so the colour a pixel gets depends on its line alone.
        if (pixel[0] == match.r && pixel[1] == match.g && pixel[2] == match.b) {
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
        }
    };
    if (gradient.horizontal) {
        EachLine(width, gradient, [&](int x, Rgb colour) {
            for (int y = 0; y < height; ++y)
                recolour(base + y * stride + x * 3, colour);
        });
        return;
    }
    EachLine(height, gradient, [&](int y, Rgb colour) {
        std::uint8_t* pixel = base + y * stride;
        for (int x = 0; x < width; ++x, pixel += 3)
            recolour(pixel, colour);
    });
}

} // namespace glyvant

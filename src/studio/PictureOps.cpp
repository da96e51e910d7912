/*
 * Pixel operations on 24-bit pictures that work on raw scanline bytes, three per pixel. Row
 * addresses use bytesPerLine or scanLine, because rows may be padded beyond width * 3. None of
 * these functions checks the format, so callers must pass Format_RGB888 pictures.
 */
#include "studio/PictureOps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace glyvant {

namespace {
constexpr int Channels = 3;
}

void AverageNeighbours(QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    // A picture narrower or shorter than three pixels has no interior pixel to smooth.
    if (width < 3 || height < 3)
        return;
    std::uint8_t* base = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = 1; y < height - 1; ++y) {
        const std::uint8_t* above = base + (y - 1) * stride;
        std::uint8_t* row = base + y * stride;
        const std::uint8_t* below = base + (y + 1) * stride;
        // i counts bytes, not pixels. Starting at Channels skips the first pixel, and stopping
        // before (width - 1) * Channels skips the last. For width 5, i runs from 3 to 11, which
        // covers pixels 1 to 3.
        for (int i = Channels; i < (width - 1) * Channels; ++i)
            row[i] = static_cast<std::uint8_t>((above[i] + below[i] + row[i - Channels] + row[i + Channels]) >> 2);
    }
}

QImage RotatePicture90(const QImage& picture, bool clockwise)
{
    const int width = picture.width();
    const int height = picture.height();
    // The width and height swap. For example, a 4 x 2 picture becomes 2 x 4.
    QImage turned(height, width, QImage::Format_RGB888);
    if (turned.isNull())
        return turned;
    std::uint8_t* out = turned.bits();
    const qsizetype stride = turned.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = picture.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Example for width 4, height 2, clockwise: pixel (3, 0) goes to toX = 2 - 1 - 0 = 1,
            // toY = 3.
            const int toX = clockwise ? height - 1 - y : y;
            const int toY = clockwise ? x : width - 1 - x;
            std::memcpy(out + toY * stride + toX * Channels, from + x * Channels, Channels);
        }
    }
    return turned;
}

void MirrorArea(QImage& picture, const QRect& area, bool horizontal)
{
    // normalized() makes a rectangle with negative width or height usable, and the intersection
    // clips it to the picture.
    const QRect inside = area.normalized() & picture.rect();
    if (inside.isEmpty())
        return;
    if (horizontal) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            std::uint8_t* row = picture.scanLine(y);
            // l and r move toward each other and swap one pixel at a time. For columns 2 to 6,
            // pairs 2/6 and 3/5 swap and column 4 stays.
            for (int l = inside.left(), r = inside.right(); l < r; ++l, --r)
                std::swap_ranges(row + l * Channels, row + (l + 1) * Channels, row + r * Channels);
        }
        return;
    }
    const qsizetype bytes = static_cast<qsizetype>(inside.width()) * Channels;
    const qsizetype offset = static_cast<qsizetype>(inside.left()) * Channels;
    // Whole row spans swap from the outside in; an odd middle row stays.
    for (int t = inside.top(), b = inside.bottom(); t < b; ++t, --b)
        std::swap_ranges(picture.scanLine(t) + offset, picture.scanLine(t) + offset + bytes, picture.scanLine(b) + offset);
}

void CopyArea(const QImage& from, QImage& to, const QRect& area)
{
    // Clipping to both rectangles keeps reads inside from and writes inside to.
    const QRect inside = area.normalized() & from.rect() & to.rect();
    if (inside.isEmpty())
        return;
    const qsizetype offset = static_cast<qsizetype>(inside.left()) * Channels;
    const qsizetype bytes = static_cast<qsizetype>(inside.width()) * Channels;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        std::memcpy(to.scanLine(y) + offset, from.constScanLine(y) + offset, static_cast<std::size_t>(bytes));
}

} // namespace glyvant

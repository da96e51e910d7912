/*
 * Works out the magnifier's geometry for a zoom factor: the screen block copied around the
 * pointer, the stretched cell of its centre pixel, and the point the crosshair is drawn around.
 * CrosshairCentre builds on CentreCell, which builds on MagnifierBlock taken at the origin.
 * GrabMethodFor separately chooses how the screen can be sampled.
 */
#include "view/Magnifier.h"

#include <algorithm>

namespace glyvant {

namespace {

int ClampedZoom(int zoom)
{
    return std::clamp(zoom, Magnifier::MinZoom, Magnifier::MaxZoom);
}

} // namespace

PixelRect MagnifierBlock(int px, int py, int zoom)
{
    zoom = ClampedZoom(zoom);
    PixelRect block;
    // Integer division: zoom 5 gives a 32 by 26 block, and zoom 20 gives 8 by 6.
    block.width = Magnifier::Width / zoom;
    block.height = Magnifier::Height / zoom;
    // At zoom 5 the block starts 16 pixels left of and 13 above the pointer.
    block.x = px - block.width / 2;
    block.y = py - block.height / 2;
    return block;
}

PixelRect CentreCell(int zoom)
{
    const PixelRect block = MagnifierBlock(0, 0, zoom);
    const int column = block.width / 2;
    const int row = block.height / 2;
    // A source pixel i covers [i * W / w, (i + 1) * W / w) when stretched.
    PixelRect cell;
    // Zoom 5: the block is 32x26, so column 16 and row 13; x = 2576/32 = 80, width = 2737/32 - 80
    // = 5, y = 65, height = 5.
    cell.x = column * Magnifier::Width / block.width;
    cell.y = row * Magnifier::Height / block.height;
    cell.width = (column + 1) * Magnifier::Width / block.width - cell.x;
    cell.height = (row + 1) * Magnifier::Height / block.height - cell.y;
    return cell;
}

std::pair<int, int> CrosshairOffset(int zoom)
{
    // Uses the zoom as given, without clamping, and any factor not listed gets no shift. Zoom 5
    // puts the mark at (82, 66).
    switch (zoom) {
    case 2:
    case 5:
    case 10: return {0, -1};
    case 6: return {1, 1};
    case 7: return {-1, 1};
    case 9: return {3, 1};
    case 11: return {3, 3};
    case 12:
    case 13: return {1, -1};
    case 14:
    case 17: return {3, 1};
    case 18:
    case 19:
    case 20: return {0, 1};
    default: return {0, 0};
    }
}

std::pair<int, int> CrosshairCentre(int zoom)
{
    const PixelRect cell = CentreCell(zoom);
    const auto [dx, dy] = CrosshairOffset(zoom);
    return {cell.x + cell.width / 2 + dx, cell.y + cell.height / 2 + dy};
}

GrabMethod GrabMethodFor(std::string_view waylandDisplay, std::string_view platform, bool portal)
{
    // The Wayland test comes first, so a set WAYLAND_DISPLAY wins even when Qt runs on "xcb".
    // Without a portal, Wayland cannot be sampled.
    if (!waylandDisplay.empty() || platform == "wayland")
        return portal ? GrabMethod::Portal : GrabMethod::None;
    if (platform == "xcb")
        return GrabMethod::Screen;
    return GrabMethod::None;
}

} // namespace glyvant

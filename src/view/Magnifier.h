#pragma once

#include <string_view>
#include <utility>

namespace glyvant {

// The picker's magnifier: a block of screen pixels around the pointer,
// stretched to the magnifier's size, with the centre pixel marked.
struct Magnifier {
    static constexpr int Width = 161;
    static constexpr int Height = 130;
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 20;
    static constexpr int DefaultZoom = 5;
    static constexpr int CrossArm = 10;
};

enum class Crosshair { None = 0, Cross = 1, Rectangle = 2 };

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The screen block copied for a zoom factor (clamped to 1..20), centred on
// the pointer at (px, py): (161 div z) by (130 div z) pixels.
PixelRect MagnifierBlock(int px, int py, int zoom);
// The cell of the block's centre pixel once stretched over the magnifier.
PixelRect CentreCell(int zoom);
// The small shift of the centre mark for a zoom factor.
std::pair<int, int> CrosshairOffset(int zoom);
// The point the mark is drawn around: the centre of the centre cell,
// shifted.
std::pair<int, int> CrosshairCentre(int zoom);

// How the screen can be sampled in this session: X11 grabs the screen,
// Wayland (WAYLAND_DISPLAY set, also under XWayland) asks the desktop
// portal for one colour per click, anything else cannot.
enum class GrabMethod { Screen, Portal, None };
// waylandDisplay: the WAYLAND_DISPLAY variable; platform: Qt's platform
// name ("xcb", "wayland", "offscreen"...); portal: whether the desktop
// portal answers on the session bus.
GrabMethod GrabMethodFor(std::string_view waylandDisplay, std::string_view platform, bool portal);

} // namespace glyvant

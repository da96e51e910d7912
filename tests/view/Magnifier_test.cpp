// The magnifier's block and centre mark, and how the session decides the
// way of sampling the screen.
#include "view/Magnifier.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

TEST(Magnifier, BlockIsCentredOnThePointer)
{
    // The expected sizes are 161 by 130 divided by the zoom and rounded down, as in zoom 5 giving
    // 32 by 26 and zoom 20 giving 8 by 6. Each block starts half its size up and left of the
    // pointer: 500 − 16, 400 − 13.
    EXPECT_EQ(MagnifierBlock(500, 400, 5), (PixelRect{500 - 16, 400 - 13, 32, 26}));
    EXPECT_EQ(MagnifierBlock(10, 10, 1), (PixelRect{10 - 80, 10 - 65, 161, 130}));
    EXPECT_EQ(MagnifierBlock(0, 0, 20), (PixelRect{-4, -3, 8, 6}));
    // A zoom above 20 gives the zoom 20 block.
    EXPECT_EQ(MagnifierBlock(0, 0, 99), MagnifierBlock(0, 0, 20)); // zoom is 1..20
}

TEST(Magnifier, CentreCellHoldsTheCentrePixelForEveryZoom)
{
    for (int zoom = Magnifier::MinZoom; zoom <= Magnifier::MaxZoom; ++zoom) {
        const PixelRect block = MagnifierBlock(0, 0, zoom);
        const PixelRect cell = CentreCell(zoom);
        // The magnifier pixel in the cell's middle shows the pointer's pixel.
        const int mx = cell.x + cell.width / 2, my = cell.y + cell.height / 2;
        // A magnifier pixel mx maps to screen x = block.x + mx × block.width / Width; at the
        // cell's middle that must be 0, the pointer's column.
        EXPECT_EQ(block.x + mx * block.width / Magnifier::Width, 0) << zoom;
        EXPECT_EQ(block.y + my * block.height / Magnifier::Height, 0) << zoom;
        // The cell is at least one zoomed pixel wide and stays inside the magnifier.
        EXPECT_GE(cell.width, zoom);
        EXPECT_LE(cell.x + cell.width, Magnifier::Width);
    }
    EXPECT_EQ(CrosshairOffset(9), (std::pair{3, 1}));
    EXPECT_EQ(CrosshairOffset(13), (std::pair{1, -1}));
    EXPECT_EQ(CrosshairOffset(19), (std::pair{0, 1}));
    EXPECT_EQ(CrosshairOffset(3), (std::pair{0, 0}));
    const PixelRect cell = CentreCell(5);
    // At zoom 5 the crosshair centre is the cell's middle, one pixel higher.
    EXPECT_EQ(CrosshairCentre(5), (std::pair{cell.x + cell.width / 2, cell.y + cell.height / 2 - 1}));
}

TEST(Magnifier, TheSessionDecidesHowTheScreenIsSampled)
{
    struct Case {
        const char* wayland;
        const char* platform;
        bool portal;
        GrabMethod method;
    };
    // Without a wayland value, an xcb session grabs the screen directly, portal or not. With one,
    // only the portal can sample, and the offscreen and minimal platforms never do.
    const Case cases[] = {
        {"", "xcb", false, GrabMethod::Screen},
        {"", "xcb", true, GrabMethod::Screen},
        {"wayland-0", "xcb", true, GrabMethod::Portal}, // XWayland: the X server cannot see other windows
        {"wayland-0", "xcb", false, GrabMethod::None},
        {"wayland-0", "wayland", true, GrabMethod::Portal},
        {"", "wayland", false, GrabMethod::None},
        {"", "offscreen", true, GrabMethod::None},
        {"", "minimal", false, GrabMethod::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrabMethodFor(c.wayland, c.platform, c.portal), c.method) << c.wayland << " " << c.platform;
}

} // namespace
} // namespace glyvant::test

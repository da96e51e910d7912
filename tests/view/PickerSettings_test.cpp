// The picker's stored settings: the described start values, a round trip
// through the "Colors" group, and impossible values falling back.
#include "view/PickerSettings.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

TEST(PickerSettings, StartValuesRoundTripAndFallbacks)
{
    ScopedXdgEnvironment environment;
    SettingsStore store;
    // An empty store gives exactly the default-constructed settings.
    const PickerSettings start = PickerSettings::Read(store);
    EXPECT_EQ(start, PickerSettings{});
    EXPECT_EQ(start.swatches[1], (Rgb{0xD0, 0xFF, 0x00}));
    EXPECT_EQ(start.zoomItem, 4); // "Zoom x 5"
    EXPECT_EQ(start.crosshair, Crosshair::Cross);
    EXPECT_EQ(start.displayItem, -1);

    PickerSettings changed = start;
    // Edge values that must survive: zoom item 19 and display item 9 are kept, as is a negative
    // top.
    changed.left = 10, changed.top = -20, changed.zoomOn = false, changed.zoomItem = 19, changed.displayItem = 9;
    changed.fontName = "DejaVu Serif", changed.fontSize = 14, changed.fontStyle = 5;
    changed.fontColour = {1, 2, 3};
    changed.crosshair = Crosshair::Rectangle;
    changed.swatches[5] = {9, 8, 7};
    ASSERT_TRUE(changed.Write(store));
    EXPECT_EQ(PickerSettings::Read(store), changed);

    // Written straight into the Colors group rather than through Write. Zoom item 20, display item
    // 12 and font size 0 are each out of range, and each falls back on its own start value: 4, -1
    // and 8.
    for (const auto& [name, value] : {std::pair{"cbxZoom.ItemIndex", "20"}, std::pair{"cbxDisplay.ItemIndex", "12"},
                                      std::pair{"Panel1.Font.Size", "0"}})
        ASSERT_TRUE(store.WriteText("Colors", name, value));
    const PickerSettings fallen = PickerSettings::Read(store);
    EXPECT_EQ(fallen.zoomItem, 4);
    EXPECT_EQ(fallen.displayItem, -1);
    EXPECT_EQ(fallen.fontSize, 8);
}

} // namespace
} // namespace glyvant::test

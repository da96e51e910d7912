// The picker's colour model: the two HSV conversions, the brightness bar,
// Random, the named colour list against Qt's CSS names, and the wheel: hue
// at the compass points, full saturation at the rim, and the mouse picking
// the colour drawn under it.
#include "view/ColourPicker.h"

#include "view/ColourModel.h"
#include "view/NamedColours.h"

#include <QColor>
#include <QString>

#include <gtest/gtest.h>

#include <set>

namespace glyvant::test {
namespace {

TEST(ColourModel, HsvBothWays)
{
    // Orange 255,136,0: the hue is 60 x 136 / 255 = 32.0, saturation and value are both 255.
    const Hsv hsv = RgbToHsv({255, 136, 0});
    EXPECT_EQ(RoundEven(hsv.h), 32);
    EXPECT_EQ(RoundEven(hsv.s), 255);
    EXPECT_EQ(RoundEven(hsv.v), 255);
    // Black has saturation 0, and a grey has hue 0.
    EXPECT_EQ(RgbToHsv({0, 0, 0}).s, 0);
    EXPECT_EQ(RgbToHsv({200, 200, 200}).h, 0);
    // 255,0,1 gives 60 x (0 - 1) / 255, a small negative hue, so the result is just under 360.
    EXPECT_DOUBLE_EQ(RgbToHsv({255, 0, 1}).h, 360 - 60.0 / 255); // negative hue gets 360 added
    // The hue bar at 360 gives the colour of 0.
    EXPECT_EQ(HsvToRgb(360, 200, 180), HsvToRgb(0, 200, 180));
    EXPECT_EQ(HsvToRgbInt(360, 200, 180), HsvToRgbInt(0, 200, 180));
    EXPECT_EQ(HsvToRgbInt(120, 255, 255), (Rgb{0, 255, 0}));
    EXPECT_EQ(HsvToRgbInt(240, 0, 77), (Rgb{77, 77, 77}));
    // Over a grid of hues, saturations and values, the floating and the whole-number conversions
    // may differ by at most 2 per channel.
    for (int h = 0; h < 360; h += 7)
        for (int s = 0; s < 256; s += 15)
            for (int v = 0; v < 256; v += 15) {
                const Rgb real = HsvToRgb(h, s, v);
                const Rgb whole = HsvToRgbInt(h, s, v);
                EXPECT_LE(std::abs(real.r - whole.r), 2) << h << "," << s << "," << v;
                EXPECT_LE(std::abs(real.g - whole.g), 2) << h << "," << s << "," << v;
                EXPECT_LE(std::abs(real.b - whole.b), 2) << h << "," << s << "," << v;
            }
}

TEST(ColourModel, BrightnessBar)
{
    EXPECT_EQ(BrightnessOf({255, 40, 5}), 100);
    // Only the channels below 255 rise, each by trunc(30 x 3 / 2).
    EXPECT_EQ(WithBrightness({255, 40, 5}, 130), (Rgb{255, 85, 50}));
    // Only the channels above 0 fall, and none below 0.
    EXPECT_EQ(WithBrightness({90, 0, 30}, 20), (Rgb{60, 0, 0}));
    EXPECT_EQ(WithBrightness({10, 0, 200}, 20), (Rgb{0, 0, 125}));
    EXPECT_EQ(WithBrightness({12, 200, 7}, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(WithBrightness({12, 200, 7}, 255), (Rgb{255, 255, 255}));
    EXPECT_EQ(WithBrightness({12, 200, 7}, 73), (Rgb{12, 200, 7}));
    // Each channel becomes 255 minus itself: 255 - 136 = 119.
    EXPECT_EQ(Inverted({255, 136, 0}), (Rgb{0, 119, 255}));
}

// Seed 7 makes the draws repeatable; over 20000 draws no channel reaches 255, and every red value
// from 0 to 254 turns up.
TEST(ColourModel, RandomNeverGivesFullChannels)
{
    std::mt19937 generator(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const Rgb c = RandomColour(generator);
        EXPECT_LT(c.r, 255);
        EXPECT_LT(c.g, 255);
        EXPECT_LT(c.b, 255);
        seen.insert(c.r);
    }
    EXPECT_EQ(seen.size(), 255u); // 0..254 all come up
}

TEST(NamedColours, AreTheCssColoursInListOrder)
{
    // 141 rows; "mediumpurple" appears twice, at 84 and 86. Qt must accept each name as a colour,
    // and its colour must equal the row's.
    const auto rows = NamedColours();
    ASSERT_EQ(rows.size(), 141u);
    EXPECT_STREQ(rows.front().name, "aliceblue");
    EXPECT_STREQ(rows.back().name, "yellowgreen");
    EXPECT_STREQ(rows[84].name, "mediumpurple");
    EXPECT_STREQ(rows[86].name, "mediumpurple");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QColor css(QString::fromLatin1(rows[i].name));
        ASSERT_TRUE(css.isValid()) << rows[i].name;
        EXPECT_EQ(rows[i].colour, (Rgb{static_cast<std::uint8_t>(css.red()), static_cast<std::uint8_t>(css.green()),
                                       static_cast<std::uint8_t>(css.blue())}))
            << rows[i].name;
        // Names rise strictly except at row 86, where the duplicate breaks the order.
        if (i > 0 && i != 86) { // the second "mediumpurple" is out of order
            EXPECT_LT(std::string_view(rows[i - 1].name), std::string_view(rows[i].name));
        }
    }
}

TEST(NamedColours, TheListSelectsTheLastMatchingRow)
{
    // Of two rows with the same colour the later one wins: 86 over 84, "cyan" over "aqua",
    // "magenta" over the row listed before it; no match gives -1.
    EXPECT_EQ(NamedColourRow({0x93, 0x70, 0xDB}), 86);           // the second "mediumpurple"
    EXPECT_STREQ(NamedColours()[NamedColourRow({0, 255, 255})].name, "cyan"); // not "aqua"
    EXPECT_STREQ(NamedColours()[NamedColourRow({255, 0, 255})].name, "magenta");
    EXPECT_EQ(NamedColourRow({1, 2, 3}), -1);
    // With notation 0 the text is the '#' hex form.
    const PickerValues values = UpdateValues({0x93, 0x70, 0xDB}, PickerSource::Other, {}, 0);
    EXPECT_EQ(values.namedRow, 86);
    EXPECT_EQ(values.text, "#9370DB");
}

TEST(ColourPicker, UpdateKeepsTheSourcesOwnHsv)
{
    const Hsv typed{200, 100, 50};
    // When the colour came from the HSV boxes, the typed HSV is kept as it was, not recomputed
    // from RGB; notation -1 writes no text.
    const PickerValues own = UpdateValues(HsvToRgb(200, 100, 50), PickerSource::HsvEdits, typed, -1);
    EXPECT_EQ(own.hsv.h, 200);
    EXPECT_EQ(own.hsvBars[0], 200);
    EXPECT_EQ(own.text, "");
    // A grey from the red, green and blue boxes computes hue 0.
    const PickerValues computed = UpdateValues({50, 50, 50}, PickerSource::RgbEdits, typed, 4);
    EXPECT_EQ(computed.hsv.h, 0);
    EXPECT_EQ(computed.hsvBars[2], 50);
    EXPECT_EQ(computed.brightness, 50);
    EXPECT_EQ(computed.text, "50,50,50");
}

TEST(ColourPicker, RampsCarryTheirComponent)
{
    // The ramp is 100 pixels wide and 3 high.
    PixelBuffer ramp(100, 3);
    const int bars[3] = {0, 255, 255};
    DrawRamp(ramp, Ramp::Green, {10, 20, 30}, bars);
    EXPECT_EQ(ColourOfPixel(ramp.at(0, 0)), (Rgb{10, 0, 30}));
    // At x 99 green is 2.55 x 99 = 252.45, cut to 252; at x 0 it is 0, while red and blue stay as
    // given.
    EXPECT_EQ(ColourOfPixel(ramp.at(99, 2)), (Rgb{10, 252, 30})); // trunc(2.55 x 99)
    DrawRamp(ramp, Ramp::Hue, {10, 20, 30}, bars);
    EXPECT_EQ(ColourOfPixel(ramp.at(0, 1)), (Rgb{255, 0, 0}));
    // At x 50, 2.55 x 50 = 127.5 cuts to 127, and 360 x 127 / 255 = 179.3 rounds to hue 179.
    EXPECT_EQ(ColourOfPixel(ramp.at(50, 1)), HsvToRgbInt(RoundEven(360.0 * 127 / 255), 255, 255));
}

TEST(ColourWheel, HueAtTheCompassPointsAndFullSaturationAtTheRim)
{
    // Side 103 puts the centre at pixel 51.
    constexpr int Side = 103, C = Side / 2;
    PixelBuffer wheel(Side, Side);
    DrawWheel(wheel, 255);
    EXPECT_EQ(ColourOfPixel(wheel.at(Side - 1, C)), HsvToRgbInt(0, 255, 255));   // right: hue 0, at the rim
    // The top row is hue 90, so hue runs counter-clockwise on screen, where y grows downward.
    EXPECT_EQ(ColourOfPixel(wheel.at(C, 0)), HsvToRgbInt(90, 255, 255));         // top: 90
    EXPECT_EQ(ColourOfPixel(wheel.at(0, C)), HsvToRgbInt(180, 255, 255));        // left: 180
    EXPECT_EQ(ColourOfPixel(wheel.at(C, Side - 1)), HsvToRgbInt(270, 255, 255)); // bottom: 270
    EXPECT_EQ(ColourOfPixel(wheel.at(C, C)), (Rgb{255, 255, 255}));              // centre: saturation 0
    EXPECT_EQ(ColourOfPixel(wheel.at(0, 0)), (Rgb{0, 0, 0}));                    // outside: black

    // Picking at the right edge gives hue 360, not 0, which HsvToRgbInt draws as the same colour
    // as 0.
    const std::pair<std::pair<int, int>, int> points[] = {
        {{Side - 1, C}, 360}, {{C, 0}, 90}, {{0, C}, 180}, {{C, Side - 1}, 270}};
    for (const auto& [at, hue] : points) {
        const WheelPoint point = WheelPointAt(at.first, at.second, Side);
        EXPECT_EQ(point.hue, hue);
        EXPECT_EQ(point.saturation, 255);
    }
    // A point outside the rim is held to full saturation.
    EXPECT_EQ(WheelPointAt(Side + 40, C, Side).saturation, 255); // beyond the rim
}

TEST(ColourWheel, TheMouseTakesTheColourDrawnUnderIt)
{
    constexpr int Side = 103, C = Side / 2;
    // Tried at two values, so the check does not rest on full brightness.
    for (const int value : {255, 128}) {
        PixelBuffer wheel(Side, Side);
        DrawWheel(wheel, value);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                // Only pixels inside the circle of radius 51 are picked.
                if ((x - C) * (x - C) + (y - C) * (y - C) > C * C)
                    continue;
                const WheelPoint point = WheelPointAt(x, y, Side);
                // The picked hue and saturation must give exactly the drawn pixel; ASSERT stops at
                // the first mismatch.
                ASSERT_EQ(HsvToRgbInt(point.hue, point.saturation, value), ColourOfPixel(wheel.at(x, y)))
                    << x << "," << y;
            }
    }
}

} // namespace
} // namespace glyvant::test

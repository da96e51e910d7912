// The picker's ten colour notations: the example colour in each, write then
// read over a cube of colours, the described edge cases, and texts that
// cannot be read or hold values out of range.
#include "view/ColourNotations.h"

#include "view/ColourModel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace glyvant::test {
namespace {

TEST(ColourNotations, WritesTheExampleInAllTen)
{
    const char* expected[ColourNotationCount] = {"#FF8800",   "$000088FF",  "&h0088FF",   "0x000088FF",  "255,136,0",
                                                 "100,53,0",  "32,255,255", "0,119,255",  "0,119,255,0", "32,128,255"};
    for (int i = 0; i < ColourNotationCount; ++i) {
        EXPECT_EQ(WriteColour({255, 136, 0}, i), expected[i]) << ColourNotationName(i);
        const std::optional<Rgb> back = ReadColour(expected[i], i);
        ASSERT_TRUE(back) << ColourNotationName(i);
        // Percent rounds 136 to 53 %, which reads as 135; the HLS reader's
        // usual formula gives blue 1.
        const Rgb exact = i == 5 ? Rgb{255, 135, 0} : i == 9 ? Rgb{255, 136, 1} : Rgb{255, 136, 0};
        EXPECT_EQ(*back, exact) << ColourNotationName(i);
    }
    EXPECT_EQ(WriteColour({255, 136, 0}, -1), "");
}

TEST(ColourNotations, WriteThenReadGivesTheColourBack)
{
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 5) {
                const Rgb colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                 static_cast<std::uint8_t>(b)};
                for (int i = 0; i < ColourNotationCount; ++i) {
                    const std::string text = WriteColour(colour, i);
                    const std::optional<Rgb> back = ReadColour(text, i);
                    ASSERT_TRUE(back) << text;
                    // Percent and HSV lose precision by rounding (hue to a
                    // whole degree moves a channel by up to 2); HLS also
                    // because its writer divides by 512 - (max + min) where
                    // the usual reader uses 510.
                    constexpr int Slack[ColourNotationCount] = {0, 0, 0, 0, 0, 1, 2, 0, 0, 4};
                    const int slack = Slack[i];
                    EXPECT_LE(std::abs(back->r - r), slack) << ColourNotationName(i) << " " << text;
                    EXPECT_LE(std::abs(back->g - g), slack) << ColourNotationName(i) << " " << text;
                    EXPECT_LE(std::abs(back->b - b), slack) << ColourNotationName(i) << " " << text;
                }
            }
}

struct ReadCase {
    const char* text;
    int notation;
    std::optional<Rgb> colour;
};

TEST(ColourNotations, ReadsTheEdgeCasesAndRefusesWhatItCannotRead)
{
    const ReadCase cases[] = {
        {"xyz12ab34", 0, Rgb{0x12, 0xAB, 0x34}}, // only the last six count
        {"100,50,0", 5, Rgb{255, 128, 0}},      // 127.5 rounds to the even 128
        {"255,136, 0 ", 4, Rgb{255, 136, 0}},   // blanks around the last value
        {"0x00FF0000", 3, Rgb{0, 0, 255}},
        {"360,255,255", 6, Rgb{255, 0, 0}},     // hue 360 is hue 0
        {"0,0,128", 6, Rgb{128, 128, 128}},     // saturation 0: grey
        {"0,0,0,0", 8, Rgb{255, 255, 255}},
        {"anything", -1, Rgb{0, 0, 0}},         // no notation chosen: black
        // Wrong shapes.
        {"#12AB3", 0, std::nullopt},
        {"#12AB3G", 0, std::nullopt},
        {"1,2", 4, std::nullopt},
        {"1,2,3,4", 4, std::nullopt},
        {"1, 2,3", 4, std::nullopt},
        {"a,b,c", 7, std::nullopt},
        {"", 4, std::nullopt},
        // Values out of range.
        {"256,0,0", 4, std::nullopt},
        {"-1,0,0", 4, std::nullopt},
        {"101,0,0", 5, std::nullopt},
        {"361,0,0", 6, std::nullopt},
        {"0,256,0", 6, std::nullopt},
        {"0,0,256", 9, std::nullopt},
        {"0,300,0", 7, std::nullopt},
        {"200,0,0,100", 8, std::nullopt}, // value + k above 255
        {"0,0,0,256", 8, std::nullopt},
    };
    for (const ReadCase& c : cases) {
        const std::optional<Rgb> read = ReadColour(c.text, c.notation);
        EXPECT_EQ(read.has_value(), c.colour.has_value()) << c.text << " in " << c.notation;
        if (read && c.colour) {
            EXPECT_EQ(*read, *c.colour) << c.text;
        }
    }
}

TEST(ColourNotations, NamesNotationsByIndexOrItem)
{
    EXPECT_EQ(ColourNotationNamed("0"), 0);
    EXPECT_EQ(ColourNotationNamed("9"), 9);
    EXPECT_EQ(ColourNotationNamed("rgb %values"), 5);
    EXPECT_EQ(ColourNotationNamed("HSV (HSB)"), 6);
    EXPECT_FALSE(ColourNotationNamed("10"));
    EXPECT_FALSE(ColourNotationNamed("-1"));
    EXPECT_FALSE(ColourNotationNamed("HSV"));
}

} // namespace
} // namespace glyvant::test

// The studio gradient, line by line, against colours worked out by hand.
#include "studio/Gradient.h"
#include "studio/StudioLook.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace glyvant::test {
namespace {

// One pixel per line: ten rows of one column, or one row of ten columns.
std::vector<Rgb> Lines(const GradientSpec& gradient, int lines = 10)
{
    // Lines gives the gradient its own direction: a horizontal one needs a single row of `lines`
    // columns, a vertical one a single column of `lines` rows, so in both cases pixel i is line i.
    QImage picture = gradient.horizontal ? QImage(lines, 1, QImage::Format_RGB888)
                                         : QImage(1, lines, QImage::Format_RGB888);
    // White is neither From, To nor any band colour, so a line that PaintGradientLines left
    // unpainted would fail the comparison.
    picture.fill(Qt::white);
    PaintGradientLines(picture, gradient);
    std::vector<Rgb> colours;
    for (int i = 0; i < lines; ++i) {
        // RGB888 packs 3 bytes per pixel, so in the single row pixel i starts at byte i * 3; in
        // the single column it is the first pixel of row i.
        const std::uint8_t* pixel = gradient.horizontal ? picture.constScanLine(0) + i * 3 : picture.constScanLine(i);
        colours.push_back({pixel[0], pixel[1], pixel[2]});
    }
    return colours;
}

// From is black, so each band colour is just its step count times To divided by the band length.
constexpr Rgb From{0, 0, 0};
constexpr Rgb To{100, 200, 255};

TEST(Gradient, BandAtRange75)
{
    // Band of 7 lines (10 - 7 odd: it ends on "to"), 1 line of "from" before.
    const std::vector<Rgb> expected = {From,           From,           {14, 29, 36},  {29, 57, 73},  {43, 86, 109},
                                       {57, 114, 146}, {71, 143, 182}, {86, 171, 219}, {100, 200, 255}, To};
    // For example index 7, the eighth line, is 6 of 7 steps: 6 × 255 / 7 = 218.6, rounded to 219
    // in blue.
    EXPECT_EQ(Lines({From, To, false, 75, 0}), expected);
    EXPECT_EQ(Lines({From, To, true, 75, 0}), expected); // columns, left to right
}

TEST(Gradient, BandAtRange100EndsOneStepShortAndRoundsHalfToEven)
{
    // Steps of 10, 20 and 25.5: 76.5 becomes 76, 127.5 becomes 128.
    const std::vector<Rgb> expected = {From,           {10, 20, 26},  {20, 40, 51},   {30, 60, 76},   {40, 80, 102},
                                       {50, 100, 128}, {60, 120, 153}, {70, 140, 178}, {80, 160, 204}, {90, 180, 230}};
    EXPECT_EQ(Lines({From, To, false, 100, 0}), expected);
}

TEST(Gradient, BandAtRange1IsOneLine)
{
    // Even 1 % of 10 lines gives a band of one line, so the picture splits evenly into From and
    // To.
    const std::vector<Rgb> expected = {From, From, From, From, From, To, To, To, To, To};
    EXPECT_EQ(Lines({From, To, false, 1, 0}), expected);
}

TEST(Gradient, NegativeOffsetMovesTheBandUp)
{
    // Range 50, offset -20 %: the band of 5 lines moves up by 2.
    const std::vector<Rgb> expected = {From, {20, 40, 51}, {40, 80, 102}, {60, 120, 153}, {80, 160, 204},
                                       To,   To,           To,            To,             To};
    // -20 % of 10 lines is 2 lines; without the offset, the 5 lines left over would put 2 From
    // lines before the band.
    EXPECT_EQ(Lines({From, To, false, 50, -20}), expected);
}

TEST(Gradient, PixelModeRecoloursOnlyTheMatchingColour)
{
    QImage picture(1, 4, QImage::Format_RGB888);
    const QRgb rows[] = {qRgb(1, 2, 3), qRgb(9, 9, 9), qRgb(1, 2, 3), qRgb(1, 2, 4)};
    for (int y = 0; y < 4; ++y)
        picture.setPixel(0, y, rows[y]);
    // Range 100 over 4 rows steps 50 per row, so row 2 takes 100; row 3 differs from the match
    // colour by one in blue and is left alone, so only exact matches are recoloured.
    PaintGradientPixels(picture, {{0, 0, 0}, {200, 200, 200}, false, 100, 0}, {1, 2, 3});
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(0, 1), qRgb(9, 9, 9));
    EXPECT_EQ(picture.pixel(0, 2), qRgb(100, 100, 100));
    EXPECT_EQ(picture.pixel(0, 3), qRgb(1, 2, 4));
}

TEST(Gradient, OffsetBoundsFollowTheRange)
{
    // The allowed offset widens as the range narrows; Clamped pulls an offset below the lower
    // bound up to it, so -5 becomes 0 at range 100.
    EXPECT_EQ(GradientOffsetBounds(75), (std::pair{-12, 13}));
    EXPECT_EQ(GradientOffsetBounds(100), (std::pair{0, 2}));
    EXPECT_EQ(GradientOffsetBounds(1), (std::pair{-49, 50}));
    StudioLook look;
    look.gradientRange = 100;
    look.gradientOffset = -5;
    EXPECT_EQ(look.Clamped().gradientOffset, 0);
}

} // namespace
} // namespace glyvant::test

// Smoothing, quarter turns, mirrored areas and area copies on small
// pictures worked out by hand.
#include "studio/PictureOps.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyvant::test {
namespace {

// A grey picture from rows of values.
QImage Grey(const std::vector<std::vector<int>>& rows)
{
    // The width comes from the first row, so there must be at least one row and every row must
    // have that length.
    QImage picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int v = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

// Pixels told apart by their place.
QImage Numbered(int width, int height)
{
    // Red holds x and green y, so pixels differ as long as both sides stay under 256; blue is a
    // fixed 7.
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x, y, 7));
    return picture;
}

TEST(PictureOps, AverageNeighboursUsesSmoothedValuesAboveAndLeftAndTruncates)
{
    QImage picture = Grey({{10, 20, 30, 40}, {50, 0, 70, 83}, {90, 100, 110, 120}, {1, 2, 3, 4}});
    // Only interior pixels change, in place and in reading order, so each takes the new values
    // above and to its left; the border rows and columns stay. A picture only two rows high has no
    // interior pixel and is left as it was.
    AverageNeighbours(picture);
    // (20+100+50+70)/4 = 60; (30+110+60+83)/4 = 70.75 -> 70;
    // (60+2+90+110)/4 = 65.5 -> 65; (70+3+65+120)/4 = 64.5 -> 64.
    EXPECT_EQ(picture, Grey({{10, 20, 30, 40}, {50, 60, 70, 83}, {90, 65, 64, 120}, {1, 2, 3, 4}}));

    QImage thin = Grey({{1, 2, 3}, {4, 5, 6}});
    AverageNeighbours(thin);
    EXPECT_EQ(thin, Grey({{1, 2, 3}, {4, 5, 6}}));
}

TEST(PictureOps, QuarterTurns)
{
    const QImage picture = Numbered(3, 2);
    const QImage left = RotatePicture90(picture, false);
    const QImage right = RotatePicture90(picture, true);
    ASSERT_EQ(left.size(), QSize(2, 3));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // The left turn sends (x, y) to (y, width − 1 − x), a counter-clockwise quarter turn;
            // the right turn sends it to (height − 1 − y, x). In both the size swaps to 2 × 3.
            EXPECT_EQ(left.pixel(y, 3 - 1 - x), picture.pixel(x, y));
            EXPECT_EQ(right.pixel(2 - 1 - y, x), picture.pixel(x, y));
        }
    QImage turned = picture;
    for (int i = 0; i < 4; ++i)
        turned = RotatePicture90(turned, false);
    // Four left turns give the picture back, as does a right turn undone by a left one.
    EXPECT_EQ(turned, picture);
    EXPECT_EQ(RotatePicture90(right, false), picture);
}

TEST(PictureOps, MirrorAreaTurnsOnlyTheInclusiveArea)
{
    const QImage picture = Numbered(5, 4);
    QImage mirrored = picture;
    // A QRect built from two corner points includes both, so the area is columns 1 to 3 and rows 1
    // to 2; mirroring maps x to 1 + 3 − x = 4 − x and leaves other pixels alone.
    MirrorArea(mirrored, QRect(QPoint(1, 1), QPoint(3, 2)), true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            EXPECT_EQ(mirrored.pixel(x, y), picture.pixel(inside ? 4 - x : x, y)) << x << "," << y;
        }
    mirrored = picture;
    // Rows 1 to 3 swap vertically, y becoming 4 − y, and row 0 stays.
    MirrorArea(mirrored, QRect(QPoint(0, 1), QPoint(4, 3)), false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(mirrored.pixel(x, y), picture.pixel(x, y >= 1 ? 4 - y : y)) << x << "," << y;
    // The whole picture, exactly.
    mirrored = picture;
    MirrorArea(mirrored, mirrored.rect(), true);
    EXPECT_EQ(mirrored, picture.mirrored(true, false));
}

TEST(PictureOps, CopyAreaCopiesOnlyWhatBothPicturesCover)
{
    const QImage from = Numbered(4, 4);
    QImage to(6, 3, QImage::Format_RGB888);
    to.fill(Qt::black);
    // From is 4 × 4 and To is 6 × 3, so of the area (2, 1) to (5, 5) only columns 2 to 3 and rows
    // 1 to 2 lie in both; those pixels copy to the same place and the rest stay black.
    CopyArea(from, to, QRect(QPoint(2, 1), QPoint(5, 5)));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool copied = x >= 2 && x <= 3 && y >= 1;
            EXPECT_EQ(to.pixel(x, y), copied ? from.pixel(x, y) : qRgb(0, 0, 0)) << x << "," << y;
        }
}

} // namespace
} // namespace glyvant::test

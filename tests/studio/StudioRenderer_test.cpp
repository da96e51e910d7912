// The studio picture: its size, where shadows and copies go, the text's own
// colour on every text pixel, and each late step against its own operation
// on the picture without it.
#include "studio/StudioRenderer.h"

#include "StudioFonts.h"
#include "studio/GBlur.h"
#include "studio/PictureOps.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <set>

namespace glyvant::test {
namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Green{0, 128, 0};

StudioScene Scene(const QString& text = QStringLiteral("Ab1"))
{
    StudioScene scene;
    scene.text = text;
    scene.font = BoxFont();
    scene.look.colours.text = Black;
    scene.look.colours.background = White;
    scene.look.colours.shadow1 = Red;
    scene.look.colours.shadow2 = Blue;
    scene.look.shadow1 = false;
    scene.area = QSize(640, 480);
    return scene;
}

QImage Render(const StudioScene& scene)
{
    StudioRender render = RenderStudio(scene);
    EXPECT_TRUE(render.status) << render.status.message();
    EXPECT_EQ(render.picture.format(), QImage::Format_RGB888);
    return render.picture;
}

Rgb At(const QImage& picture, int x, int y)
{
    const std::uint8_t* pixel = picture.constScanLine(y) + x * 3;
    return {pixel[0], pixel[1], pixel[2]};
}

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const QImage& picture, Rgb colour)
{
    PixelSet pixels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (At(picture, x, y) == colour)
                pixels.insert({x, y});
    return pixels;
}

PixelSet Shifted(const PixelSet& pixels, int dx, int dy)
{
    PixelSet shifted;
    for (auto [x, y] : pixels)
        shifted.insert({x + dx, y + dy});
    return shifted;
}

PixelSet Without(PixelSet pixels, const PixelSet& removed)
{
    for (const auto& pixel : removed)
        pixels.erase(pixel);
    return pixels;
}

TEST(StudioRenderer, SizesThePictureFromTextMarginsAndArea)
{
    StudioScene scene = Scene();
    const QFontMetrics metrics(scene.font);
    const int textWidth = metrics.horizontalAdvance(scene.text);
    const int textHeight = metrics.height();
    ASSERT_GT(textWidth, 0);

    // The text fits: 30 pixels extra in width, margins of 10.
    QImage picture = Render(scene);
    EXPECT_EQ(picture.size(), QSize(textWidth + 20 + 30, textHeight + 20));

    // An area narrower and lower than text and margins.
    scene.area = QSize(textWidth / 2, 5);
    picture = Render(scene);
    EXPECT_EQ(picture.size(), QSize(textWidth + 20 + 30, textHeight + 20));
    scene.area = QSize(textWidth + 5, textHeight + 5);
    picture = Render(scene);
    EXPECT_EQ(picture.size(), QSize(textWidth + 5 + 20 + 30, textHeight + 5 + 20));

    // Margins follow the shadow offset, which stays within 1000.
    scene.area = QSize(640, 480);
    scene.look.shadowOffsetX = -7;
    scene.look.shadowOffsetY = 123456;
    picture = Render(scene);
    EXPECT_EQ(picture.height(), std::max(textHeight, 480) + 2 * 1005);
    EXPECT_EQ(picture.width(), textWidth + 2 * 12 + 30);

    // A long text is cut at 5000 pixels.
    scene = Scene(QString(400, QLatin1Char('A')));
    picture = Render(scene);
    EXPECT_EQ(picture.width(), 5000);
}

TEST(StudioRenderer, TextIsDrawnInItsColourOnlyWithoutAntialiasing)
{
    StudioScene scene = Scene();
    scene.look.colours.text = Green;
    const QImage picture = Render(scene);
    const PixelSet text = PixelsOf(picture, Green);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.size() + PixelsOf(picture, White).size(),
              static_cast<std::size_t>(picture.width() * picture.height()))
        << "a pixel has neither the text nor the background colour";
    // The top-left corner of the text box is at the margins (10, 10); the
    // box of "A" starts 50 units (about 2 pixels) in and 100 units below the
    // ascent line.
    const auto first = *std::min_element(text.begin(), text.end());
    EXPECT_GE(first.first, 10);
    EXPECT_LE(first.first, 13);
}

TEST(StudioRenderer, ShadowsLieAtTheirOffsets)
{
    StudioScene scene = Scene();
    const PixelSet text = PixelsOf(Render(scene), Black);

    // At start (-1, +1): shadow 1 one pixel right and below, shadow 2 one
    // pixel left and above.
    scene.look.shadow1 = true;
    scene.look.shadow2 = true;
    const QImage both = Render(scene);
    EXPECT_EQ(PixelsOf(both, Black), text);
    EXPECT_EQ(PixelsOf(both, Red), Without(Shifted(text, 1, 1), text));
    EXPECT_EQ(PixelsOf(both, Blue), Without(Without(Shifted(text, -1, -1), text), Shifted(text, 1, 1)));
}

TEST(StudioRenderer, FullShadowDrawsEveryStepToTheOffset)
{
    StudioScene scene = Scene();
    scene.look.shadowOffsetX = 7;
    scene.look.shadowOffsetY = -3;
    const PixelSet text = PixelsOf(Render(scene), Black);
    scene.look.shadow1 = true;
    scene.look.fullShadow = true;
    const QImage picture = Render(scene);
    // Shadow 1 at (-7, -3)... i.e. (-X, +Y): eight copies, k = 0..7, the
    // vertical steps trunc(k / 7 * -3): 0 0 0 -1 -1 -2 -2 -3.
    const int verticalSteps[] = {0, 0, 0, -1, -1, -2, -2, -3};
    PixelSet expected;
    for (int k = 0; k <= 7; ++k) {
        EXPECT_EQ(FullShadowStep(k, 7, -3), verticalSteps[k]) << k;
        const PixelSet copy = Shifted(text, -k, verticalSteps[k]);
        expected.insert(copy.begin(), copy.end());
    }
    EXPECT_EQ(PixelsOf(picture, Red), Without(expected, text));

    // Offset (0, 0): margins of 10, one copy right under the text.
    scene.look.shadowOffsetX = 0;
    scene.look.shadowOffsetY = 0;
    const QImage under = Render(scene);
    EXPECT_TRUE(PixelsOf(under, Red).empty());
    EXPECT_EQ(PixelsOf(under, Black), Shifted(text, -2, 0)); // margins (12, 10) before
}

TEST(StudioRenderer, FullShadowStepsReachEveryPixelOfTheOffset)
{
    // With an offset of 22 each copy moves one pixel; in floating point
    // 15 / 22 * 22 comes out just under 15 and would skip a pixel.
    for (int k = 0; k <= 22; ++k)
        EXPECT_EQ(FullShadowStep(k, 22, 22), k);
    EXPECT_EQ(FullShadowStep(0, 0, 0), 0);
    EXPECT_EQ(FullShadowStep(3, 7, -3), -1);
}

TEST(StudioRenderer, OutlineDrawsOnlyTheEdgeOfTheLetters)
{
    StudioScene scene = Scene(QStringLiteral("A"));
    const PixelSet filled = PixelsOf(Render(scene), Black);
    scene.look.outline = true;
    scene.look.penSize = 1;
    const QImage outlined = Render(scene);
    const PixelSet edge = PixelsOf(outlined, Black);
    ASSERT_FALSE(edge.empty());
    EXPECT_LT(edge.size(), filled.size() / 2);
    // The middle of the box stays background.
    const auto [left, top] = *filled.begin();
    const auto [right, bottom] = *filled.rbegin();
    EXPECT_EQ(At(outlined, (left + right) / 2, (top + bottom) / 2), White);
}

TEST(StudioRenderer, FlipsMirrorTheWholeRender)
{
    StudioScene scene = Scene();
    scene.look.shadow1 = true;
    scene.look.gradient = true;
    const QImage plain = Render(scene);
    for (auto [vertical, horizontal] : {std::pair{true, false}, {false, true}, {true, true}}) {
        scene.look.flipVertical = vertical;
        scene.look.flipHorizontal = horizontal;
        EXPECT_EQ(Render(scene), plain.mirrored(horizontal, vertical)) << vertical << horizontal;
    }
}

TEST(StudioRenderer, SmoothingComesAfterTheFlips)
{
    StudioScene scene = Scene();
    scene.look.shadow1 = true;
    QImage expected = Render(scene).mirrored(true, false);
    AverageNeighbours(expected);
    scene.look.flipHorizontal = true;
    scene.look.antialiased = true;
    EXPECT_EQ(Render(scene), expected);
}

TEST(StudioRenderer, BlurTextBlursTheFinishedPictureAndBlurShadowTheShadowsOnly)
{
    StudioScene scene = Scene();
    scene.look.shadow1 = true;
    scene.look.shadow2 = true;
    scene.look.blurRadius = 4;
    QImage expected = Render(scene);
    ASSERT_TRUE(GBlur(expected, 4));
    scene.look.blur = true;
    scene.look.blurShadow = false;
    scene.look.blurText = true;
    EXPECT_EQ(Render(scene), expected);

    // Blur Shadow: the text stays sharp on top of blurred shadows.
    scene.look.blurShadow = true;
    scene.look.blurText = false;
    const QImage shadowsBlurred = Render(scene);
    EXPECT_EQ(PixelsOf(shadowsBlurred, Black), PixelsOf(Render(Scene()), Black));
    // Both: the shadows twice, the text once.
    QImage twice = shadowsBlurred;
    ASSERT_TRUE(GBlur(twice, 4));
    scene.look.blurText = true;
    EXPECT_EQ(Render(scene), twice);
    // Without "On" neither blurs.
    scene.look.blur = false;
    EXPECT_EQ(PixelsOf(Render(scene), Black), PixelsOf(Render(Scene()), Black));
}

TEST(StudioRenderer, PixelGradientRecoloursExactlyTheTextPixels)
{
    StudioScene scene = Scene();
    scene.look.shadow1 = true;
    scene.look.colours.shadow1 = Red;
    const QImage plain = Render(scene);
    const PixelSet text = PixelsOf(plain, Black);
    scene.look.gradient = true;
    scene.look.colours.gradient1 = {10, 20, 30};
    scene.look.colours.gradient2 = {10, 20, 30};
    const QImage graded = Render(scene);
    EXPECT_EQ(PixelsOf(graded, {10, 20, 30}), text);
    EXPECT_EQ(PixelsOf(graded, Red), PixelsOf(plain, Red));

    // With "Background" the lines fill the whole picture under the text.
    scene.look.gradientBackground = true;
    const QImage lines = Render(scene);
    EXPECT_EQ(PixelsOf(lines, Black), text);
    EXPECT_EQ(PixelsOf(lines, White).size(), 0u);
}

TEST(StudioRenderer, BackgroundPictureSetsTheSizeAndTheTextOffsetMovesTheText)
{
    StudioScene scene = Scene(QStringLiteral("A"));
    scene.hasBackground = true;
    scene.background = QImage(400, 150, QImage::Format_RGB888);
    scene.background.fill(QColor(1, 2, 3));
    const QFontMetrics metrics(scene.font);
    const int textWidth = metrics.horizontalAdvance(scene.text);
    const int textHeight = metrics.height();

    const QImage start = Render(scene);
    ASSERT_EQ(start.size(), QSize(400, 150));
    EXPECT_EQ(At(start, 0, 0), (Rgb{1, 2, 3}));
    const auto startFirst = *PixelsOf(start, Black).begin();

    scene.look.textOffsetH = 100; // half the slider
    scene.look.textOffsetV = 200; // all of it
    const QImage moved = Render(scene);
    const auto movedFirst = *PixelsOf(moved, Black).begin();
    EXPECT_EQ(movedFirst.first - startFirst.first, (400 - textWidth) / 2);
    EXPECT_EQ(movedFirst.second - startFirst.second, 150 - textHeight);
    // The background picture itself is not drawn on.
    EXPECT_EQ(scene.background.pixelColor(200, 100), QColor(1, 2, 3));
}

} // namespace
} // namespace glyvant::test

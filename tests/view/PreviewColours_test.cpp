/*
 * Checks the menu colour schemes, the swap and invert commands of PreviewState, and the framed
 * swatch images of PaintSwatch. Schemes set text, background and both shadows while the gradients
 * keep their values, and an index past the last scheme gives black text and a grey shadow. The
 * swatch tests check the image size and the colour of every pixel.
 */
#include "catalogue/CatalogueState.h"
#include "view/ColourSchemes.h"
#include "view/ColourSwatch.h"
#include "view/PreviewState.h"

#include <gtest/gtest.h>

namespace glyvant {
namespace {

Rgb Hex(const char* text)
{
    // value() throws if the text does not parse, which fails the test.
    return SettingsStore::ParseColour(text).value();
}

TEST(ColourSchemes, MenuSchemesSetTextBackgroundAndShadows)
{
    struct Case {
        const char* caption;
        const char* text;
        const char* background;
        const char* shadow2;
        const char* shadow1;
    };
    const std::vector<Case> cases = {
        {"Black - White", "000000", "FFFFFF", "FFFFFF", "666666"},
        {"Green - Yellow", "FFFF00", "008000", "FFFFFF", "000000"},
        {"Blue - Aqua", "00FFFF", "0000FF", "FFFFFF", "139CBC"},
        {"Purple - Yellow", "FFFF00", "7D5096", "FFFFFF", "000000"},
        {"Orange - Dark Green", "FF8800", "309090", "309090", "000000"},
    };
    // The table must cover every scheme, so a scheme added later cannot go unchecked.
    ASSERT_EQ(cases.size(), ColourSchemes().size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(ColourSchemes()[i].caption, c.caption);
        CatalogueState catalogue;
        PreviewState state{catalogue};
        // A marker gradient showing that no scheme touches the gradients.
        state.Gradient1 = {1, 1, 1};
        state.ApplyColourScheme(static_cast<int>(i));
        EXPECT_EQ(state.TextColor, Hex(c.text)) << c.caption;
        EXPECT_EQ(state.BackgroundColor, Hex(c.background)) << c.caption;
        EXPECT_EQ(state.Shadow2, Hex(c.shadow2)) << c.caption;
        EXPECT_EQ(state.Shadow1, Hex(c.shadow1)) << c.caption;
        EXPECT_EQ(state.Gradient1, (Rgb{1, 1, 1})) << c.caption;
    }
    CatalogueState catalogue;
    PreviewState state{catalogue};
    state.ApplyColourScheme(ColourSchemeCount);
    EXPECT_EQ(state.TextColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(state.Shadow1, (Rgb{128, 128, 128}));
}

TEST(ColourSchemes, SwitchAndInvert)
{
    CatalogueState catalogue;
    PreviewState state{catalogue};
    state.TextColor = {10, 20, 30};
    state.BackgroundColor = {200, 100, 0};
    state.Shadow1 = {0, 0, 0};
    state.Shadow2 = {255, 128, 1};
    state.Gradient1 = {1, 2, 3};
    state.Gradient2 = {4, 5, 6};

    // SwitchColors swaps only text and background; shadows and gradients stay.
    state.SwitchColors();
    EXPECT_EQ(state.TextColor, (Rgb{200, 100, 0}));
    EXPECT_EQ(state.BackgroundColor, (Rgb{10, 20, 30}));
    EXPECT_EQ(state.Shadow1, (Rgb{0, 0, 0}));
    EXPECT_EQ(state.Gradient1, (Rgb{1, 2, 3}));

    state.SwitchGradientColors();
    EXPECT_EQ(state.Gradient1, (Rgb{4, 5, 6}));
    EXPECT_EQ(state.Gradient2, (Rgb{1, 2, 3}));
    EXPECT_EQ(state.TextColor, (Rgb{200, 100, 0}));

    // Each channel becomes 255 minus itself: 200, 100, 0 gives 55, 155, 255, and 255, 128, 1 gives
    // 0, 127, 254. The gradients stay as they are.
    state.InvertColors();
    EXPECT_EQ(state.TextColor, (Rgb{55, 155, 255}));
    EXPECT_EQ(state.BackgroundColor, (Rgb{245, 235, 225}));
    EXPECT_EQ(state.Shadow1, (Rgb{255, 255, 255}));
    EXPECT_EQ(state.Shadow2, (Rgb{0, 127, 254}));
    EXPECT_EQ(state.Gradient1, (Rgb{4, 5, 6}));
    EXPECT_EQ(state.Gradient2, (Rgb{1, 2, 3}));
}

TEST(ColourSwatch, BlackFrameOneWideAndTwoAtTheBottom)
{
    const Rgb colour{0x12, 0x34, 0x56};
    // The swatch is 8 narrower and 6 lower than the button, so 40 by 26 gives 32 by 20. It has a
    // one-pixel black frame and a second black row at the bottom.
    const QImage image = PaintSwatch(QSize(40, 26), colour);
    ASSERT_EQ(image.size(), QSize(32, 20));
    const QRgb black = qRgb(0, 0, 0);
    const QRgb inside = qRgb(0x12, 0x34, 0x56);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inner = x >= 1 && x <= image.width() - 2 && y >= 1 && y <= image.height() - 3;
            ASSERT_EQ(image.pixel(x, y), inner ? inside : black) << x << "," << y;
        }
    }
}

TEST(ColourSwatch, ButtonsTooSmall)
{
    struct Case {
        QSize button;
        QSize swatch; // empty: no image
    };
    // Width 8 or height 6 leaves nothing, so there is no image; 10 by 9 gives 2 by 3, where the
    // frame takes every pixel.
    const std::vector<Case> cases = {
        {QSize(8, 20), QSize()},
        {QSize(20, 6), QSize()},
        {QSize(-1, -1), QSize()},
        {QSize(10, 9), QSize(2, 3)}, // all frame, no inside
    };
    for (const Case& c : cases) {
        const QImage image = PaintSwatch(c.button, {255, 0, 0});
        EXPECT_EQ(image.isNull(), c.swatch.isEmpty()) << c.button.width() << "x" << c.button.height();
        if (!image.isNull()) {
            EXPECT_EQ(image.size(), c.swatch);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0));
        }
    }
}

} // namespace
} // namespace glyvant

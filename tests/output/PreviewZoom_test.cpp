/*
 * Checks zoom steps, the scale each zoom mode gives, and which page buttons are enabled.
 */
#include "output/PreviewZoom.h"

#include <gtest/gtest.h>

namespace glyvant {
namespace {

TEST(PreviewZoom, InAndOutFollowTheListAndLeaveTheFits)
{
    struct Case {
        PreviewZoom from;
        PreviewZoom in;
        PreviewZoom out;
    };
    const Case cases[] = {
        {PreviewZoom::Percent25, PreviewZoom::Percent50, PreviewZoom::Percent25},
        {PreviewZoom::Percent100, PreviewZoom::Percent150, PreviewZoom::Percent50},
        {PreviewZoom::Percent300, PreviewZoom::Percent300, PreviewZoom::Percent200},
        {PreviewZoom::PageWidth, PreviewZoom::Percent100, PreviewZoom::Percent50},
        {PreviewZoom::PageHeight, PreviewZoom::Percent100, PreviewZoom::Percent50},
        {PreviewZoom::WholePage, PreviewZoom::Percent100, PreviewZoom::Percent50},
    };
    for (const Case& c : cases) {
        // Zoom stops at 25 and 300; the fit modes step to 100 going in and 50 going out.
        EXPECT_EQ(ZoomedIn(c.from), c.in) << int(c.from);
        EXPECT_EQ(ZoomedOut(c.from), c.out) << int(c.from);
    }
}

TEST(PreviewZoom, ScalesAndPageButtons)
{
    const QSizeF page(2480, 3508);
    // At 100 percent the scale is screen dpi over page dpi, 96/300.
    EXPECT_DOUBLE_EQ(PreviewScale(PreviewZoom::Percent100, page, 300, {500, 500}, 96), 96.0 / 300);
    // 620/2480 and 877/3508 both equal 0.25.
    EXPECT_DOUBLE_EQ(PreviewScale(PreviewZoom::PageWidth, page, 300, {620, 500}, 96), 0.25);
    EXPECT_DOUBLE_EQ(PreviewScale(PreviewZoom::WholePage, page, 300, {620, 877}, 96), 0.25);
    // The last page enables previous but not next.
    const PageButtons one = PageButtonsFor(1, 1);
    EXPECT_FALSE(one.first || one.previous || one.next || one.last);
    const PageButtons middle = PageButtonsFor(2, 3);
    EXPECT_TRUE(middle.first && middle.previous && middle.next && middle.last);
    const PageButtons end = PageButtonsFor(3, 3);
    EXPECT_TRUE(end.previous && !end.next);
}

} // namespace
} // namespace glyvant

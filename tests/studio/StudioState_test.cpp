// The studio's selection and edits without widgets: dragging, corners,
// clamping, and crop, copy, mirror, keep and undo on one inclusive area.
#include "studio/StudioState.h"

#include "StudioPictures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Valid pixels run from 0 to 19 across and 0 to 9 down; moves outside are clamped into that range.
const QSize Picture(20, 10);

// A single move between press and release; the returned Rect is the one Release has put in order.
SelectionRect Drag(StudioSelection& selection, QPoint from, QPoint to, QSize picture = Picture)
{
    selection.Press(from);
    selection.Move(to, picture);
    selection.Release(picture);
    return selection.Rect;
}

TEST(StudioSelection, DraggingUpAndLeftIsPutInOrderAtRelease)
{
    StudioSelection selection;
    selection.Press({10, 8});
    selection.Move({2, 3}, Picture);
    // Sizes count both end pixels: columns 2..10 give 9 and rows 3..8 give 6.
    EXPECT_EQ(selection.ShownSize(), QSize(9, 6)) << "sizes are shown positive while dragging";
    // While dragging, Drawn keeps the pressed corner first and the moving corner second, not yet
    // ordered.
    EXPECT_EQ(selection.Drawn, (SelectionRect{10, 8, 2, 3}));
    selection.Release(Picture);
    EXPECT_EQ(selection.Rect, (SelectionRect{2, 3, 10, 8}));
    EXPECT_FALSE(selection.Selecting);
}

TEST(StudioSelection, TheMovingCornerStaysOnThePicture)
{
    StudioSelection selection;
    selection.Press({5, 5});
    // The moving corner is clamped to (19, 0) and the pressed corner stays at (5, 5); Rect keeps
    // that order until the release sorts it.
    selection.Move({500, -40}, Picture);
    EXPECT_EQ(selection.Rect, (SelectionRect{5, 5, 19, 0}));
    selection.Release(Picture);
    EXPECT_EQ(selection.Rect, (SelectionRect{5, 0, 19, 5}));
    // A press outside the picture and a release there too.
    EXPECT_EQ(Drag(selection, {-7, 30}, {-9, 40}), (SelectionRect{0, 9, 0, 9}));
}

TEST(StudioSelection, APressNearACornerTakesHoldOfIt)
{
    StudioSelection selection;
    Drag(selection, {2, 3}, {10, 8});
    // Near the top-left corner: the bottom-right one stays.
    EXPECT_EQ(Drag(selection, {3, 4}, {0, 0}), (SelectionRect{0, 0, 10, 8}));
    // Near the top-right corner: the bottom-left one stays.
    EXPECT_EQ(Drag(selection, {11, 1}, {15, 2}), (SelectionRect{0, 2, 15, 8}));
    // Near the bottom-right corner: the top-left one stays.
    EXPECT_EQ(Drag(selection, {14, 7}, {4, 4}), (SelectionRect{0, 2, 4, 4}));
    // Three pixels away is not near: a new selection.
    EXPECT_EQ(Drag(selection, {7, 7}, {9, 9}), (SelectionRect{7, 7, 9, 9}));
}

TEST(StudioSelection, AClickSelectsItsPixelAndTheCornerAtZeroIsNoSelection)
{
    StudioSelection selection;
    Drag(selection, {2, 3}, {10, 8});
    // A press and release with no move selects just the pressed pixel, and replaces the earlier
    // selection.
    selection.Press({15, 6});
    selection.Release(Picture);
    EXPECT_EQ(selection.Rect, (SelectionRect{15, 6, 15, 6}));
    // Area turns the inclusive corners into a QRect, so a single pixel has width and height 1.
    EXPECT_EQ(selection.Area(Picture), QRect(15, 6, 1, 1));

    // A click at (0, 0) gives corners (0, 0, 0, 0), which counts as no selection, so Area is null.
    selection.Press({0, 0});
    selection.Release(Picture);
    EXPECT_FALSE(selection.HasSelection());
    EXPECT_TRUE(selection.Area(Picture).isNull());
}

TEST(StudioSelection, CursorsNearTheCorners)
{
    StudioSelection selection;
    // With no selection every point shows the cross.
    EXPECT_EQ(selection.CursorAt({0, 0}), SelectionCursor::Cross);
    Drag(selection, {2, 3}, {10, 8});
    // Near the top-right or bottom-left corner the cursor is the north-east/south-west arrow; near
    // top-left or bottom-right it is the north-west/south-east one.
    EXPECT_EQ(selection.CursorAt({11, 2}), SelectionCursor::SizeNorthEastSouthWest);
    EXPECT_EQ(selection.CursorAt({2, 8}), SelectionCursor::SizeNorthEastSouthWest);
    EXPECT_EQ(selection.CursorAt({1, 4}), SelectionCursor::SizeNorthWestSouthEast);
    EXPECT_EQ(selection.CursorAt({10, 8}), SelectionCursor::SizeNorthWestSouthEast);
    // Two pixels from the corner (10, 8) is already too far and gives the cross.
    EXPECT_EQ(selection.CursorAt({12, 8}), SelectionCursor::Cross);
}

TEST(StudioSelection, AutoScrollMovesAtMostTenPixels)
{
    // In these cases, with the second value at 30 and the third at 100, a first value from 30 to
    // 129 gives no step; below that range the step is -10, and from 130 up it is +10.
    EXPECT_EQ(AutoScrollStep(5, 30, 100, 200), -10);
    EXPECT_EQ(AutoScrollStep(1, 3, 100, 200), -3);
    EXPECT_EQ(AutoScrollStep(130, 30, 100, 200), 10);
    EXPECT_EQ(AutoScrollStep(129, 30, 100, 200), 0);
    EXPECT_EQ(AutoScrollStep(400, 195, 100, 200), 5);
    EXPECT_EQ(AutoScrollStep(30, 30, 100, 200), 0);
}

class StudioEditing : public testing::Test {
protected:
    StudioState studio;
    // Seed 4 gives the same picture every run; SetUp hands it to a fresh StudioState for each
    // test.
    QImage original = MixedPicture(20, 10, 4);

    void SetUp() override { studio.SetPicture(original); }
    // Selections are clamped to the current picture, which crops and background changes can
    // resize.
    void Select(QPoint from, QPoint to) { Drag(studio.Selection, from, to, studio.Picture().size()); }
};

TEST_F(StudioEditing, CropKeepsTheInclusiveArea)
{
    // Without a selection Crop refuses and leaves the picture as it was.
    EXPECT_FALSE(studio.Crop());
    EXPECT_EQ(studio.Picture(), original);
    // Pressed at (4, 7) and released at (2, 1): the crop covers columns 2..4 and rows 1..7, both
    // ends included, so the result is 3 by 7.
    Select({4, 7}, {2, 1});
    ASSERT_TRUE(studio.Crop());
    EXPECT_EQ(studio.Picture(), original.copy(QRect(QPoint(2, 1), QPoint(4, 7))));
    EXPECT_FALSE(studio.Selection.HasSelection());
    // One pixel.
    studio.SetPicture(original);
    Select({3, 2}, {3, 2});
    ASSERT_TRUE(studio.Crop());
    EXPECT_EQ(studio.Picture(), original.copy(3, 2, 1, 1));
}

TEST_F(StudioEditing, CopyTakesTheSelectionOrTheWholePicture)
{
    // Without a selection the copy is the whole picture.
    EXPECT_EQ(studio.CopiedPicture(), original);
    Select({5, 5}, {19, 9});
    // The corners (5, 5) and (19, 9) are both included, giving 15 by 5; copying leaves the picture
    // unchanged.
    EXPECT_EQ(studio.CopiedPicture(), original.copy(QRect(QPoint(5, 5), QPoint(19, 9))));
    EXPECT_EQ(studio.Picture(), original);
}

TEST_F(StudioEditing, MirrorThenUndoGivesTheKeptArea)
{
    // Without a selection Mirror(true) flips the whole picture left to right.
    studio.Mirror(true);
    EXPECT_EQ(studio.Picture(), original.mirrored(true, false));
    studio.SetPicture(original);
    // Keep stores the current picture for Undo and sets the background name to ".".
    studio.Keep();
    EXPECT_EQ(studio.BackgroundImageName, ".");
    Select({2, 2}, {6, 4});
    // Mirror(false) flips top to bottom, only inside the selected columns 2..6 and rows 2..4.
    studio.Mirror(false);
    // Rows 2 and 4 of columns 2..6 change places; row 3 stays.
    QImage expected = original;
    for (int x = 2; x <= 6; ++x) {
        expected.setPixel(x, 2, original.pixel(x, 4));
        expected.setPixel(x, 4, original.pixel(x, 2));
    }
    EXPECT_EQ(studio.Picture(), expected);
    studio.Undo();
    EXPECT_EQ(studio.Picture(), original);
}

TEST_F(StudioEditing, UndoCopiesOnlyWhatTheKeptPictureCovers)
{
    // The kept picture is only 5 by 4, smaller than the 20 by 10 picture Undo will later act on.
    studio.SetPicture(original.copy(0, 0, 5, 4));
    studio.Keep();
    QImage larger(20, 10, QImage::Format_RGB888);
    larger.fill(Qt::black);
    studio.SetPicture(larger);
    // Undo copies kept pixels only inside the selection; with none selected, the black picture
    // stays as it is.
    studio.Undo();
    EXPECT_EQ(studio.Picture(), larger) << "nothing without a selection";
    Select({0, 0}, {19, 9});
    // The selection covers the whole picture, but only the 5 by 4 area the kept picture covers is
    // written back; the rest stays black.
    studio.Undo();
    QImage expected = larger;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            expected.setPixel(x, y, original.pixel(x, y));
    EXPECT_EQ(studio.Picture(), expected);
}

TEST_F(StudioEditing, BackgroundPicturesOpenTurnAndClear)
{
    TempDir folder;
    ASSERT_TRUE(original.save(QString::fromStdString(folder.file("back.png"))));
    // The third argument is passed as {0, 0, 0} on both opens.
    ASSERT_TRUE(studio.OpenBackground(folder.file("back.png"), {0, 0, 0}));
    EXPECT_EQ(studio.BackgroundImageName, folder.file("back.png"));
    // A missing file changes nothing.
    EXPECT_FALSE(studio.OpenBackground(folder.file("none.png"), {0, 0, 0}));
    EXPECT_EQ(studio.BackgroundImageName, folder.file("back.png"));
    EXPECT_EQ(studio.Background(), original);

    Select({1, 1}, {3, 3});
    // A quarter turn swaps the sides, 20 by 10 becoming 10 by 20, and clears the selection; four
    // turns bring back the original.
    ASSERT_TRUE(studio.RotateBackground(true));
    EXPECT_FALSE(studio.Selection.HasSelection());
    EXPECT_EQ(studio.Background().size(), QSize(10, 20));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(studio.RotateBackground(true));
    EXPECT_EQ(studio.Background(), original);
    studio.ClearBackground();
    EXPECT_FALSE(studio.HasBackground());
    EXPECT_EQ(studio.Background(), original) << "the picture itself stays";
}

TEST(StudioStateLook, ShadowButtonsAndRangeKeepTheirBounds)
{
    StudioState studio;
    // Starting from the centre, this call leaves both offsets at 0.
    studio.MoveShadow(1, -1);
    EXPECT_EQ(studio.Look.shadowOffsetX, 0);
    EXPECT_EQ(studio.Look.shadowOffsetY, 0);
    studio.Look.shadowOffsetX = 999;
    // The offset is clamped at 1000: 999 moved by 5 becomes 1000, not 1004.
    studio.MoveShadow(5, 0);
    EXPECT_EQ(studio.Look.shadowOffsetX, 1000);
    studio.CentreShadow();
    EXPECT_EQ(studio.Look.shadowOffsetX, 0);
    studio.Look.gradientOffset = 13;
    // A new range pulls the gradient offset in: 13 becomes 2 at range 100, and -12 becomes -5 at
    // range 90.
    studio.SetGradientRange(100);
    EXPECT_EQ(studio.Look.gradientOffset, 2);
    studio.Look.gradientOffset = -12;
    studio.SetGradientRange(90);
    EXPECT_EQ(studio.Look.gradientOffset, -5);
}

} // namespace
} // namespace glyvant::test

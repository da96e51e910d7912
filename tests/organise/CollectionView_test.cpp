// Filling the collection view: order, missing members, the stop request and
// what is unloaded when the view is emptied.
#include "organise/CollectionView.h"

#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Fixture whose reader and view share one catalogue state, so the counts and preview flags a test
// checks on state are the ones the view itself changed.
class CollectionViewTest : public testing::Test {
protected:
    // Copies a fixture font from FixtureDir into the temporary folder under a new name and returns
    // the new path; a failed write is reported, but the test goes on with that path.
    std::string Copy(const std::string& fixture, const std::string& name)
    {
        const std::string target = folder.file(name);
        EXPECT_TRUE(WriteFile(target, ReadFileBytes(FixtureDir() + "/" + fixture)));
        return target;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& record : view.records())
            names.push_back(record->FontName);
        return names;
    }

    TempDir folder;
    FakePlatform platform;
    TTrueTypeInfo tables;
    CatalogueState state;
    // Members are initialised in declaration order, so the reader and the view must stay below the
    // fields they are given.
    FontFileReader reader{tables, state, nullptr};
    CollectionView view{platform, reader, state};
};

TEST_F(CollectionViewTest, MembersAreReadSortedAndAGoneFileStaysUnderItsName)
{
    TFontCollection collection;
    // The second path names a file that is never written and the fourth is empty; both still count
    // among the four members.
    collection.FontPaths = {Copy("GlyvantTestSerif-Italic.otf", "serif.otf"), folder.file("gone.pfb"),
                            Copy("GlyvantTestSans-Regular.ttf", "sans.ttf"), ""};
    collection.FontNames = {"stored serif", "Gone Type One", "stored sans", "Blank"};
    const CollectionView::Outcome outcome = view.Fill(collection);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.members, 4u);
    EXPECT_EQ(state.CollectionFileCount, 4u);
    // Rows are sorted by name. The two files that were read show the name read from the font,
    // while the missing file and the empty path keep their stored names.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Blank", "Glyvant Test Sans", "Glyvant Test Serif Italic",
                                                 "Gone Type One"}));
    const TGvFont& gone = *view.records().back();
    EXPECT_TRUE(gone.IsMissing);
    EXPECT_EQ(gone.FontType, FontTypeType1);
    EXPECT_FALSE(gone.LoadPending);
    // Index 1 is the sans file, which was read and so still waits for its load.
    EXPECT_TRUE(view.records()[1]->LoadPending);
}

TEST_F(CollectionViewTest, AStopBeforeMemberTwentyLeavesTwentyRows)
{
    TFontCollection collection;
    const std::string font = Copy("GlyvantTestSans-Regular.ttf", "sans.ttf");
    // Hard links give 45 distinct paths to the one copied font.
    for (int i = 0; i < 45; ++i) {
        const std::string path = folder.file("sans" + std::to_string(i) + ".ttf");
        ASSERT_EQ(link(font.c_str(), path.c_str()), 0);
        collection.FontPaths.push_back(path);
        collection.FontNames.push_back("Sans");
    }
    Cancel stop;
    std::vector<std::size_t> reports;
    ProgressFunctions<> progress;
    progress.advanced = [&](std::size_t done, std::size_t total) {
        reports.push_back(done);
        EXPECT_EQ(total, 45u);
        if (done == 20)
            stop.Stop();
    };
    const CollectionView::Outcome outcome = view.Fill(collection, progress, stop);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(view.records().size(), 20u);
    // Progress came only at 0 and at 20 of 45; stopping inside the report for 20 leaves exactly 20
    // rows, so the stop is seen before the twenty-first member is read.
    EXPECT_EQ(reports, (std::vector<std::size_t>{0, 20}));
}

TEST_F(CollectionViewTest, EmptyingUnloadsOnlyWhatWasLoadedToDrawARow)
{
    TFontCollection collection;
    collection.FontPaths = {Copy("GlyvantTestSans-Regular.ttf", "drawn.ttf"),
                            Copy("GlyvantTestSans-Bold.ttf", "pending.ttf"),
                            Copy("GlyvantTestSerif-Italic.otf", "previewed.otf"), folder.file("missing.ttf")};
    collection.FontNames = {"a", "b", "c", "d"};
    view.Fill(collection);
    for (const auto& record : view.records()) {
        // Drawn rows no longer wait for their load.
        if (record->FontPath != folder.file("pending.ttf"))
            record->LoadPending = false;
    }
    state.PreviewPath1 = folder.file("previewed.otf");
    view.Clear();
    // Only the drawn row is unloaded through the platform: the pending row was never loaded, the
    // previewed file is flagged through PreviewUnload1 instead, and the missing file has nothing
    // to unload.
    EXPECT_EQ(platform.drawUnloadCalls(), (std::vector<std::string>{folder.file("drawn.ttf")}));
    EXPECT_TRUE(state.PreviewUnload1);
    EXPECT_TRUE(view.records().empty());
    EXPECT_EQ(state.CollectionFileCount, 0u);
}

} // namespace
} // namespace glyvant::test

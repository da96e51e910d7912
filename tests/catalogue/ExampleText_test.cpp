/*
 * Tests ExampleText, which builds the text shown for one font record from the preview text and
 * reports in mustLoad whether the font must be loaded before it is drawn. In the collection view
 * it may also set the record's IsMissing. The parameterised table drives it with an injected
 * FileExists that counts its calls, so each case also proves it checks the disk at most once. The
 * two plain tests use the real disk: one shows that IsMissing sticks to a collection entry, the
 * other shows which paths FileExistsOnDisk accepts.
 */
#include "catalogue/ExampleText.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant {
namespace {

// One row per case: the record and call inputs first (fontName through loadPending), then the
// expected text, IsMissing and mustLoad.
struct ExampleCase {
    const char* name;
    std::string fontName;
    bool fileExists;
    std::string previewText;
    bool collectionView;
    bool missingBefore;
    bool loadPending;
    std::string expectedText;
    bool expectedMissing;
    bool expectedLoad;
};

class ExampleTextCases : public testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleTextCases, GiveTheTextAndTheLoadDecision)
{
    const ExampleCase& c = GetParam();
    TGvFont record;
    record.FontName = c.fontName;
    record.FontPath = "/fonts/file.ttf";
    record.IsMissing = c.missingBefore;
    record.LoadPending = c.loadPending;
    // Counts calls to the injected check so the test can enforce at most one disk check per call.
    int checks = 0;
    // Also asserts that the path checked is the record's FontPath and no other.
    const FileExists exists = [&](const std::string& path) {
        ++checks;
        EXPECT_EQ(path, "/fonts/file.ttf");
        return c.fileExists;
    };
    const ExampleResult result = ExampleText(record, c.previewText, c.collectionView, exists);
    EXPECT_EQ(result.text, c.expectedText);
    EXPECT_EQ(record.IsMissing, c.expectedMissing);
    EXPECT_EQ(result.mustLoad, c.expectedLoad);
    // ExampleText leaves LoadPending as it found it in every case, even when it asks for a load.
    EXPECT_EQ(record.LoadPending, c.loadPending) << "the caller clears it after loading";
    EXPECT_LE(checks, 1) << "one disk check per cell at most";
}

// An empty fontName stands for a file that could not be read. Outside the collection view the file
// is checked only for such rows: "OtherViewsDoNotCheckTheFile" gives "Arial" even though the file
// is gone. The placeholder is matched in any letter case and expanded once; a name holding
// "<FONTNAME>" is not expanded again.
INSTANTIATE_TEST_SUITE_P(Cases, ExampleTextCases, testing::Values(
    ExampleCase{"UnreadableFileThatExists", "", true, "<FONTNAME>", false, false, false, "Invalid font", false, false},
    ExampleCase{"UnreadableFileThatIsGone", "", false, "<FONTNAME>", false, false, false, "Font not Found", false, false},
    ExampleCase{"PlaceholderInTwoCases", "Arial", true, "Hello <fontname> and <FONTNAME>!", false, false, false,
                "Hello Arial and Arial!", false, false},
    ExampleCase{"PlaceholderMixedCaseAndAdjacent", "Ari", true, "<<FontName><fontNAME>", false, false, false,
                "<AriAri", false, false},
    ExampleCase{"IncompletePlaceholderKept", "Arial", true, "<FONTNAM> <FONT NAME>", false, false, false,
                "<FONTNAM> <FONT NAME>", false, false},
    ExampleCase{"NameHoldingThePlaceholderIsNotExpandedAgain", "A<FONTNAME>", true, "x<fontname>y", false, false,
                false, "xA<FONTNAME>y", false, false},
    ExampleCase{"OtherViewsDoNotCheckTheFile", "Arial", false, "<FONTNAME>", false, false, true, "Arial", false, true},
    ExampleCase{"PendingFontLoads", "Arial", true, "Abc", true, false, true, "Abc", false, true},
    ExampleCase{"CollectionFileGone", "Arial", false, "<FONTNAME>", true, false, true, "Font not Found", true, false},
    ExampleCase{"CollectionMissingStaysMissing", "Arial", true, "<FONTNAME>", true, true, true, "Font not Found", true,
                false},
    ExampleCase{"CollectionUnreadableMissingFile", "", false, "Abc", true, false, false, "Font not Found", true,
                false}),
    [](const testing::TestParamInfo<ExampleCase>& testInfo) { return std::string(testInfo.param.name); });

// A collection entry whose file goes away keeps "Font not Found" even when
// the file comes back, since IsMissing lives as long as the record.
TEST(ExampleText, CollectionEntryStaysMissingOnDisk)
{
    test::TempDir folder;
    TGvFont record;
    record.FontName = "Face";
    record.FontPath = folder.file("face.ttf");
    // No checker is passed here, so the check goes to the real file at record.FontPath.
    const auto show = [&] { return ExampleText(record, "<FONTNAME> 123", true).text; };

    ASSERT_TRUE(test::WriteFile(record.FontPath, "x"));
    EXPECT_EQ(show(), "Face 123");
    std::filesystem::remove(record.FontPath);
    // Removing the file sets IsMissing on the record; the next write below brings the file back,
    // but the text stays "Font not Found".
    EXPECT_EQ(show(), "Font not Found");
    ASSERT_TRUE(test::WriteFile(record.FontPath, "x"));
    EXPECT_EQ(show(), "Font not Found");
    EXPECT_TRUE(record.IsMissing);
}

TEST(ExampleText, OnlyRegularFilesExist)
{
    test::TempDir folder;
    ASSERT_TRUE(test::WriteFile(folder.file("a.ttf"), "x"));
    std::filesystem::create_symlink(folder.file("a.ttf"), folder.file("link.ttf"));
    std::filesystem::create_symlink(folder.file("gone.ttf"), folder.file("dangling.ttf"));
    // A link to an existing file counts as the file, but a dangling link, a folder and an empty
    // path do not.
    EXPECT_TRUE(FileExistsOnDisk(folder.file("a.ttf")));
    EXPECT_TRUE(FileExistsOnDisk(folder.file("link.ttf")));
    EXPECT_FALSE(FileExistsOnDisk(folder.file("dangling.ttf")));
    EXPECT_FALSE(FileExistsOnDisk(folder.path()));
    EXPECT_FALSE(FileExistsOnDisk(""));
}

} // namespace
} // namespace glyvant

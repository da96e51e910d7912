// Reading font files: the built fixtures, files that are not fonts, and real
// fonts cut short.
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/TrueTypeTestSupport.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant::test {
namespace {

namespace fs = std::filesystem;

// Expected values for one fixture: selection holds the fsSelection bits, and weightName is the
// text given for the weight class.
struct FixtureCase {
    const char* file;
    const char* fullName;
    const char* subFamily;
    std::uint16_t selection;
    std::uint16_t weight;
    const char* weightName;
    bool isOpenType;
    bool hasPostScriptOutlines;
};

TEST(TTrueTypeInfoFiles, FixtureFontsReadAsBuilt)
{
    // Selection 0x40 goes with Regular, 0x20 with Bold and 0x01 with Italic. Only the .otf has
    // PostScript outlines, and the signed .ttf is OpenType without them.
    const FixtureCase cases[] = {
        {"GlyvantTestSans-Regular.ttf", "Glyvant Test Sans", "Regular", 0x40, 400, "Normal (Regular)", false, false},
        {"GlyvantTestSans-Bold.ttf", "Glyvant Test Sans Bold", "Bold", 0x20, 700, "Bold", false, false},
        {"GlyvantTestSerif-Italic.otf", "Glyvant Test Serif Italic", "Italic", 0x01, 400, "Normal (Regular)", true,
         true},
        {"GlyvantTestSigned.ttf", "Glyvant Test Signed", "Regular", 0x40, 400, "Normal (Regular)", true, false},
        {"GlyvantTestPair.ttc", "Glyvant Test Pair", "Regular", 0x40, 400, "Normal (Regular)", false, false},
    };
    TTrueTypeInfo info;
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        // One TTrueTypeInfo reads every file in turn, so each fixture's values must replace those
        // of the one before.
        ASSERT_TRUE(info.ReadFontFile(FixtureDir() + "/" + c.file, false));
        const TrueTypeValues& v = info.values();
        EXPECT_EQ(v.FullName, c.fullName);
        EXPECT_EQ(v.SubFamilyName, c.subFamily);
        EXPECT_EQ(v.Selection, c.selection);
        EXPECT_EQ(v.WeightClass, c.weight);
        EXPECT_EQ(v.WeightName, c.weightName);
        EXPECT_EQ(v.IsOpenType, c.isOpenType);
        EXPECT_EQ(v.HasPostScriptOutlines, c.hasPostScriptOutlines);
        // Made the same way for every fixture.
        EXPECT_EQ(v.NumGlyphs, 64);
        EXPECT_EQ(v.Copyright, "Copyright © 2024 Glyvant test fonts");
        EXPECT_EQ(v.Designer, "Zoé Test");
        // The French Windows records come last in the table.
        EXPECT_EQ(v.Version, "Version 1,000");
        // Only the Macintosh record qualifies for the trademark.
        EXPECT_EQ(v.Trademark, "Glyvant is a trademark of nobody");
        EXPECT_EQ(v.VendorID, "GLYV");
        EXPECT_EQ(v.EmbeddingFlags, 0x0008);
        EXPECT_EQ(v.CodePages, (std::vector<std::string>{"Latin 1", "Macintosh Character Set (US Roman)"}));
        // The Unicode ranges come back as a string of 128 digits: 127 zeros and a final 1.
        EXPECT_EQ(v.UnicodePages, std::string(127, '0') + "1");
    }
}

// Whatever came before, a failed read leaves only its own Status (and what the
// directory gave) behind.
TEST(TTrueTypeInfoFiles, FailedReadsClearThePreviousValues)
{
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.file("empty.ttf"), ""));
    ASSERT_TRUE(WriteFile(dir.file("notes.ttf"), "These are not the glyphs you are looking for."));
    ASSERT_TRUE(WriteFile(dir.file("cff-stub.otf"), "OTTO"));
    // A directory with a font's name must fail to open, just as a missing path does.
    fs::create_directory(dir.file("folder.ttf"));

    struct Case {
        const char* label;
        std::string path;
        std::uint8_t status;
        bool flags; // the file starts with "O"
    };
    const Case cases[] = {
        {"missing file", dir.file("missing.ttf"), TTrueTypeInfo::StatusCannotOpen, false},
        {"folder", dir.file("folder.ttf"), TTrueTypeInfo::StatusCannotOpen, false},
        {"empty file", dir.file("empty.ttf"), TTrueTypeInfo::StatusNoNameTable, false},
        {"text file", dir.file("notes.ttf"), TTrueTypeInfo::StatusNoNameTable, false},
        {"bare CFF version", dir.file("cff-stub.otf"), TTrueTypeInfo::StatusNoNameTable, true},
    };
    TTrueTypeInfo info;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case first loads the CFF italic fixture. The failed read that follows must wipe all
        // its names and metrics, leaving the state of a default TrueTypeValues with only the
        // status and the two flags set.
        ASSERT_TRUE(info.ReadFontFile(FixtureDir() + "/GlyvantTestSerif-Italic.otf", false));
        EXPECT_FALSE(info.ReadFontFile(c.path, false));
        TrueTypeValues expected;
        expected.Status = c.status;
        expected.IsOpenType = c.flags;
        expected.HasPostScriptOutlines = c.flags;
        EXPECT_EQ(Describe(info.values()), Describe(expected));
    }
}

std::vector<std::string> TruncationSubjects()
{
    std::vector<std::string> files;
    for (const char* name : {"GlyvantTestSans-Regular.ttf", "GlyvantTestSerif-Italic.otf", "GlyvantTestPair.ttc"})
        files.push_back(FixtureDir() + "/" + name);
    // System fonts are added only when they are installed, so the test also runs without them.
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
                             "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"}) {
        if (fs::exists(path))
            files.push_back(path);
    }
    return files;
}

// A font cut at any length reads without fault; the whole file read from
// memory gives the same values as from disk.
TEST(TTrueTypeInfoFiles, FontsCutAtManyLengthsNeverBreakTheReader)
{
    for (const std::string& path : TruncationSubjects()) {
        SCOPED_TRACE(path);
        const std::string text = ReadFileBytes(path);
        const Bytes bytes = ToBytes(text);
        ASSERT_FALSE(bytes.empty());

        TTrueTypeInfo fromFile;
        ASSERT_TRUE(fromFile.ReadFontFile(path, false));
        // Reading from memory must give the same Describe text as reading from disk.
        EXPECT_EQ(Describe(ReadImage(bytes)), Describe(fromFile.values()));

        // Every length through the first 4 KiB (directory and small tables),
        // then a few hundred spread over the rest.
        const std::size_t step = std::max<std::size_t>(1, bytes.size() / 300);
        for (std::size_t length = 0; length < bytes.size(); length += length < 4096 ? 1 : step) {
            const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            for (bool namesOnly : {false, true}) {
                const TrueTypeValues v = ReadImage(cut, namesOnly);
                // ASSERT stops at the first failing length for a file, so the trace names one
                // length and the walk goes on to the next subject.
                ASSERT_NE(v.Status, TTrueTypeInfo::StatusReading) << "length " << length;
            }
        }
    }
}

} // namespace
} // namespace glyvant::test

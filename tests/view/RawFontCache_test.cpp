/*
 * Checks RawFontCache, which opens font files by path as QRawFont at a given pixel size. It counts
 * real reads in filesRead, remembers files that fail, and drops the least recently used entries
 * once a font count or byte bound is passed. Every test calls EnsureGuiApplication before it
 * builds a cache.
 */
#include "view/RawFontCache.h"

#include "GuiApplication.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

std::string Fixture(const char* name)
{
    return FixtureDir() + "/" + name;
}

TEST(RawFontCache, DrawsFromTheVeryFileEvenWithinOneFamily)
{
    EnsureGuiApplication();
    RawFontCache cache;
    // Both files share a family name, so getting two styles shows that entries are keyed by file
    // path and not by family.
    const QRawFont regular = cache.Font(Fixture("GlyvantTestSans-Regular.ttf"), 20);
    const QRawFont bold = cache.Font(Fixture("GlyvantTestSans-Bold.ttf"), 20);
    ASSERT_TRUE(regular.isValid());
    ASSERT_TRUE(bold.isValid());
    EXPECT_EQ(regular.familyName(), bold.familyName());
    EXPECT_EQ(regular.styleName(), "Regular");
    EXPECT_EQ(bold.styleName(), "Bold");
    // Another size of an open file is not read again.
    EXPECT_EQ(cache.Font(Fixture("GlyvantTestSans-Regular.ttf"), 40).pixelSize(), 40);
    EXPECT_EQ(cache.filesRead(), 2u);
}

TEST(RawFontCache, FilesThatCannotBeDrawnAreTriedOnce)
{
    EnsureGuiApplication();
    TempDir dir;
    // The three paths are 3000 bytes of one repeated byte, an empty file, and a file that is never
    // written.
    ASSERT_TRUE(WriteFile(dir.file("garbage.ttf"), std::string(3000, '\x5a')));
    ASSERT_TRUE(WriteFile(dir.file("empty.otf"), ""));
    RawFontCache cache;
    for (const std::string& path : {dir.file("garbage.ttf"), dir.file("empty.otf"), dir.file("gone.ttf")}) {
        // Each path is asked for twice, but filesRead ends at 3, so a failed path is read only
        // once.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_FALSE(cache.Font(path, 16).isValid()) << path;
        EXPECT_TRUE(cache.Failed(path)) << path;
    }
    EXPECT_EQ(cache.filesRead(), 3u);
    // Failed files are remembered without being counted as held fonts.
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_FALSE(cache.Font("", 16).isValid());
}

TEST(RawFontCache, KeepsTheMostRecentlyUsedWithinItsBounds)
{
    EnsureGuiApplication();
    const std::vector<std::string> files = {Fixture("GlyvantTestSans-Regular.ttf"),
                                            Fixture("GlyvantTestSans-Bold.ttf"),
                                            Fixture("GlyvantTestSerif-Italic.otf")};
    struct Case {
        const char* what;
        std::size_t maxFonts;
        std::int64_t maxBytes;
        std::size_t kept;
    };
    const std::int64_t oneFile = QFileInfo(QString::fromStdString(files[2])).size();
    // A count bound of 2 keeps two of the three files. A byte bound equal to the size of the third
    // file keeps only one.
    for (const Case& c : std::vector<Case>{{"by count", 2, RawFontCache::DefaultMaxBytes, 2},
                                           {"by bytes", 10, oneFile, 1}}) {
        RawFontCache cache(c.maxFonts, c.maxBytes);
        for (const std::string& file : files)
            ASSERT_TRUE(cache.Font(file, 12).isValid()) << c.what;
        EXPECT_EQ(cache.count(), c.kept) << c.what;
        // The bound is raised to oneFile because a single held file may be larger than maxBytes.
        EXPECT_LE(cache.bytes(), std::max(c.maxBytes, oneFile)) << c.what;
        // The newest stays open; the oldest was closed and is read again.
        cache.Font(files[2], 12);
        EXPECT_EQ(cache.filesRead(), 3u) << c.what;
        cache.Font(files[0], 12);
        EXPECT_EQ(cache.filesRead(), 4u) << c.what;
    }
}

} // namespace
} // namespace glyvant::test

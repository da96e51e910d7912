/*
 * Checks print arithmetic: fonts per page and page counts, the lines that print, where jobs split,
 * the accepted character ranges and their characters, and the header's date and time.
 */
#include "output/PrintLayout.h"
#include "output/PrintRuns.h"

#include <gtest/gtest.h>

namespace glyvant {
namespace {

TEST(PrintLayout, FontsPerPageAndPagesFollowTheSizeLinesAndOrientation)
{
    struct Case {
        PrintSize size;
        int lines;
        bool landscape;
        int fonts;
        int perPage;
        int pages;
    };
    const Case cases[] = {
        {PrintSize::Small, 3, false, 40, 10, 4},      // 32 div 3
        {PrintSize::Small, 1, true, 23, 22, 2},
        {PrintSize::Large, 1, false, 15, 15, 1},
        {PrintSize::Large, 2, true, 8, 7, 2},          // 15 div 2
        {PrintSize::ExtraLarge, 2, true, 7, 3, 3},     // 7 div 2
        {PrintSize::ExtraLarge, 1, true, 5, 5, 1},
        {PrintSize::ExtraLarge, 3, false, 4, 3, 2},    // 10 div 3
        {PrintSize::Small, 2, false, 0, 16, 0},
    };
    // Pages are fonts divided by fonts per page, rounded up: 40 at 10 gives 4, and zero fonts give
    // zero pages.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.size) << " " << c.lines << " " << c.landscape);
        EXPECT_EQ(FontsPerPage(c.size, c.lines, c.landscape), c.perPage);
        EXPECT_EQ(ListingPageCount(c.fonts, c.size, c.lines, c.landscape), c.pages);
    }
}

TEST(PrintLayout, OnlyLinesWithTextPrint)
{
    // Lines are trimmed, and blank ones are dropped.
    EXPECT_EQ(PrintedLines({"", " abc ", "ABC"}), (std::vector<std::string>{"abc", "ABC"}));
    EXPECT_TRUE(PrintedLines({" ", "", "\t"}).empty());
}

TEST(PrintLayout, ANewJobEveryFivePagesOnlyWhenAsked)
{
    // With splitting asked, jobs start every five pages; five pages fit in one job.
    EXPECT_EQ(JobStartPages(12, true), (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(JobStartPages(12, false), (std::vector<int>{1}));
    EXPECT_EQ(JobStartPages(5, true), (std::vector<int>{1}));
}

TEST(PrintLayout, RangesOutsideTheTableAreRefused)
{
    struct Case {
        const char* from;
        const char* to;
        bool unicode;
        bool valid;
        int pagesPerFont;
    };
    // Ranges end at 255 without Unicode and 65535 with it. The 224 characters from 32 to 255 fill
    // one page, while 32 to 65535 takes 293.
    const Case cases[] = {
        {"32", "255", false, true, 1},
        {"32", "65535", true, true, 293},
        {"65", "65", false, true, 1},
        {"0", "0", true, true, 1},
        {"-1", "10", false, false, 0},
        {"32", "256", false, false, 0},
        {"32", "65536", true, false, 0},
        {"40", "39", false, false, 0},
        {"abc", "50", false, false, 0},
        {"32", "", true, false, 0},
        {"3x", "50", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        const std::optional<CharRange> range = ParseCharRange(c.from, c.to, c.unicode);
        ASSERT_EQ(range.has_value(), c.valid);
        if (range) {
            EXPECT_EQ(CharMapPagesPerFont(*range), c.pagesPerFont);
        }
    }
}

TEST(PrintLayout, MapCellsShowCodePageCharactersAndNoLoneSurrogates)
{
    EXPECT_EQ(MapCharacter(65, false), u'A');
    EXPECT_EQ(MapCharacter(0x80, false), u'\u20AC'); // the euro sign of Windows-1252
    EXPECT_EQ(MapCharacter(0x81, false), 0);         // unassigned there
    EXPECT_EQ(MapCharacter(0xE9, true), u'\u00E9');
    // Surrogate codes give 0, so no cell holds half a pair.
    EXPECT_EQ(MapCharacter(0xD800, true), 0);
    EXPECT_EQ(MapCharacter(0xDFFF, true), 0);
    EXPECT_EQ(MapCharacter(0xFFFD, true), u'\uFFFD');
}

TEST(PrintLayout, HeaderDateAndTime)
{
    // The day is zero-padded, and times use the 12-hour form, so midnight reads 12 am.
    EXPECT_EQ(HeaderDate(QDate(2026, 3, 5)), "March 05, 2026");
    EXPECT_EQ(HeaderTime(QTime(0, 7)), "12:07 am");
    EXPECT_EQ(HeaderTime(QTime(12, 30)), "12:30 pm");
    EXPECT_EQ(HeaderTime(QTime(17, 40)), "5:40 pm");
}

} // namespace
} // namespace glyvant

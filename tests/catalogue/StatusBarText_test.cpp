/*
 * Checks the status bar texts of the installed, browse and collection lists, and when a busy view
 * refreshes its status.
 */
#include "catalogue/StatusBarText.h"

#include <gtest/gtest.h>

namespace glyvant {
namespace {

TEST(StatusBarText, Texts)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // A browse view given false shows nothing; a collection given false shows a fixed text
    // whatever its counts.
    const std::vector<Case> cases = {
        {InstalledStatusText(10, 12, 1), " 10 of 12 Fonts filtered.   1 Fonts selected."},
        {BrowseStatusText(false, 3, 5, 1), ""},
        {BrowseStatusText(true, 3, 5, 0), " 3 of 5 Fonts.    0 Fonts selected."},
        {CollectionStatusText(false, 3, 5, 1), " No Collection Selected."},
        {CollectionStatusText(true, 2, 7, 1), " 2 of 7 Fonts    1 Fonts selected."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// While busy, counts 0 and 20 are due but 21 is not; when not busy, 21 is due.
TEST(StatusBarText, BusyRefreshEveryTenth)
{
    EXPECT_TRUE(StatusRefreshDue(true, 0));
    EXPECT_TRUE(StatusRefreshDue(true, 20));
    EXPECT_FALSE(StatusRefreshDue(true, 21));
    EXPECT_TRUE(StatusRefreshDue(false, 21));
}

} // namespace
} // namespace glyvant

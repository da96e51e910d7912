/*
 * Checks that BookPagesHtml splits a list of BookCell entries into named HTML pages, and that
 * rows, navigation, escaping, picture sources and the header follow FontBookSettings. It also
 * checks the helpers behind them: page names, row classes, percent encoding, colours and the
 * font-name placeholder. The fixture fixes the legend date so pages can be compared as text. The
 * last test covers the number-field rules of BookFieldRules.
 */
#include "output/BookPages.h"
#include "state/LanguageTable.h"

#include <gtest/gtest.h>

#include <regex>

namespace glyvant {
namespace {

// Builds cells named "Font 1" upward, so a number seen in a page gives that font's place in the
// list.
std::vector<BookCell> Fonts(int count)
{
    std::vector<BookCell> cells;
    for (int i = 1; i <= count; ++i)
        cells.push_back({"Font " + std::to_string(i), "/fonts/f" + std::to_string(i) + ".ttf"});
    return cells;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class BookPagesTest : public testing::Test {
protected:
    // Renders with first as the first page's name and returns pairs of file name and page text.
    std::vector<std::pair<std::string, std::string>> Pages(const std::vector<BookCell>& cells,
                                                           const FontBookSettings& settings,
                                                           const std::string& first = "B.html")
    {
        BookTexts bookTexts;
        bookTexts.legendDate = "14/12/2026 17:40:00";
        return BookPagesHtml(cells, settings, BookNames::FromFirstPage(first), bookTexts, m_texts);
    }
    LanguageTable m_texts;
};

TEST_F(BookPagesTest, PagesRowsAndNavigation)
{
    FontBookSettings settings; // 2 columns, 10 lines: 20 a page
    // 25 fonts at 20 a page: page one has 10 full rows ending at Font 20, and page two has Fonts
    // 21 to 25 in rows of 2, 2 and 1.
    const auto pages = Pages(Fonts(25), settings);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].first, "B.html");
    EXPECT_EQ(pages[1].first, "B2.html");
    EXPECT_EQ(Count(pages[0].second, "<TR class=a>") + Count(pages[0].second, "<TR class=b>"), 10u);
    EXPECT_EQ(Count(pages[0].second, "<TD>"), 20u);
    EXPECT_NE(pages[0].second.find("Font 20<br>"), std::string::npos);
    EXPECT_EQ(pages[0].second.find("Font 21<br>"), std::string::npos);
    EXPECT_EQ(Count(pages[1].second, "<TD>"), 5u);
    EXPECT_EQ(Count(pages[1].second, "<TR class=a>") + Count(pages[1].second, "<TR class=b>"), 3u);
    EXPECT_NE(pages[1].second.find("Font 25<br>\r\n<IMG alt=\"Font 25\" src=\"Images/fontbook25.gif\">\r\n</TD>\r\n</TR>"), std::string::npos);
    // Head and bottom navigation both.
    EXPECT_EQ(Count(pages[0].second, "Page 1 of 2. \r\nPrev -\r\n<a href=\"B2.html\">Next \u00BB</a><br>"), 2u);
    // The first page keeps its unnumbered name, so the last page's Prev link points to B.html and
    // its Next is plain text.
    EXPECT_EQ(Count(pages[1].second, "Page 2 of 2. \r\n<a href=\"B.html\">\u00AB Prev</a> -\r\nNext\r\n"), 2u);

    // Exactly 20 fonts fit one page, which carries no page counter and no navigation.
    const auto one = Pages(Fonts(20), settings);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].second.find("Page "), std::string::npos);
    EXPECT_EQ(one[0].second.find("Prev"), std::string::npos);

    // 41 fonts need three pages; the middle page links back to B.html and on to B3.html.
    const auto three = Pages(Fonts(41), settings);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NE(three[2].second.find("<a href=\"B2.html\">\u00AB Prev</a> -"), std::string::npos);
    EXPECT_NE(three[1].second.find("<a href=\"B.html\">\u00AB Prev</a> -"), std::string::npos);
    EXPECT_NE(three[1].second.find("<a href=\"B3.html\">Next"), std::string::npos);
}

TEST_F(BookPagesTest, RowClassesAlternateByTheFirstFontNumber)
{
    FontBookSettings settings;
    settings.columns = 3;
    // Three columns and 9 fonts give rows starting at fonts 1, 4 and 7; the regex captures each
    // row's class and first font.
    const auto pages = Pages(Fonts(9), settings);
    const std::string& page = pages.at(0).second;
    const std::regex row("<TR class=([ab])>\r\n<TD>\r\nFont ([0-9]+)<br>");
    std::vector<std::string> seen;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it)
        seen.push_back((*it)[1].str() + (*it)[2].str());
    EXPECT_EQ(seen, (std::vector<std::string>{"b1", "a4", "b7"}));
    // Every case fits class a on even rows counted from the row's first font: font 1 of 3 is row
    // one, while font 4 of 3 and font 3 of 2 are row two.
    EXPECT_FALSE(RowIsClassA(1, 3));
    EXPECT_TRUE(RowIsClassA(4, 3));
    EXPECT_TRUE(RowIsClassA(3, 2));
}

TEST_F(BookPagesTest, OutsideTextIsEscapedAndAddressesEncoded)
{
    FontBookSettings settings;
    settings.title = "<b>Mine</b> & \"yours\"";
    settings.showPath = true;
    settings.folderName = "My Pictures";
    // The name and path carry markup, quotes, an ampersand and an apostrophe, which must appear as
    // entities, while the non-ASCII letter passes unchanged.
    const std::vector<BookCell> cells{{"<script>alert(1)</script>\"&' Fünf", "/f/<x>&\"y\".ttf"}};
    const auto pages = Pages(cells, settings, "Font Book é.html");
    const std::string& page = pages.at(0).second;
    EXPECT_EQ(pages[0].first, "Font Book é.html");
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("<b>Mine"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;&quot;&amp;&#39; Fünf<br>"), std::string::npos);
    // The escaped name also serves as alt text, while the folder name in src is percent-encoded.
    EXPECT_NE(page.find("<IMG alt=\"&lt;script&gt;alert(1)&lt;/script&gt;&quot;&amp;&#39; Fünf\" "
                        "src=\"My%20Pictures/fontbook1.gif\">"),
              std::string::npos);
    EXPECT_NE(page.find("<br>/f/&lt;x&gt;&amp;&quot;y&quot;.ttf"), std::string::npos);
    EXPECT_NE(page.find("<title>&lt;b&gt;Mine&lt;/b&gt; &amp; &quot;yours&quot;</title>"), std::string::npos);

    // The link to the second page encodes the accented letter as its two UTF-8 bytes.
    const auto many = Pages(Fonts(30), settings, "Font Book é.html");
    EXPECT_NE(many[0].second.find("<a href=\"Font%20Book%20%C3%A92.html\">"), std::string::npos);
    // The slash and plain letters stay as they are; space, ?, #, % and each non-ASCII byte are
    // encoded.
    EXPECT_EQ(PercentEncoded("a b/ü?#%"), "a%20b/%C3%BC%3F%23%25");
}

TEST_F(BookPagesTest, PagesAreValidHtmlWithTheirCharset)
{
    FontBookSettings settings;
    const auto pages = Pages(Fonts(3), settings);
    const std::string& page = pages.at(0).second;
    // rfind at position 0 matches only at the start, so the page must open with the doctype,
    // charset and default title.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n<HTML><HEAD><meta charset=\"utf-8\"><title>Font Book</title>", 0), 0u);
    EXPECT_EQ(page.find("</BR>"), std::string::npos);
    EXPECT_NE(page.find("<DIV class=\"hdr3\">Date : 14/12/2026 17:40:00<br>created with <b>Glyvant 6.3</b>"),
              std::string::npos);
    EXPECT_NE(page.find("3 fonts<br>"), std::string::npos);
    // The closing tags plus CRLF are 16 characters, so nothing may follow them.
    EXPECT_EQ(page.substr(page.size() - 16), "</BODY></HTML>\r\n");

    // With the header parts switched off, the title falls back to the first page's name without
    // its extension.
    settings.legend = false;
    settings.showFontCount = false;
    settings.title.clear();
    const std::string bare = Pages(Fonts(3), settings).at(0).second;
    EXPECT_EQ(bare.find("hdr3"), std::string::npos);
    EXPECT_EQ(bare.find("hdr1"), std::string::npos);
    EXPECT_EQ(bare.find("fonts<br>"), std::string::npos);
    EXPECT_NE(bare.find("<title>B</title>"), std::string::npos);
}

TEST_F(BookPagesTest, PicturesGoIntoTheirFolderOrBesideThePages)
{
    struct Case {
        bool imagesFolder;
        const char* name;
        const char* source;
    };
    // Pictures go into a folder only when imagesFolder is set and the name is not empty.
    const Case cases[] = {
        {true, "Images", "src=\"Images/fontbook1.gif\""},
        {false, "Images", "src=\"fontbook1.gif\""},
        {true, "", "src=\"fontbook1.gif\""},
    };
    for (const Case& c : cases) {
        FontBookSettings settings;
        settings.imagesFolder = c.imagesFolder;
        settings.folderName = c.name;
        EXPECT_NE(Pages(Fonts(1), settings).at(0).second.find(c.source), std::string::npos) << c.source;
    }
    EXPECT_FALSE(IsPictureFolderName("a/b"));
    EXPECT_FALSE(IsPictureFolderName(".."));
    EXPECT_TRUE(IsPictureFolderName(""));
}

TEST_F(BookPagesTest, StyleSheetHasNineLinesWithPixelSizesAndTheColours)
{
    FontBookSettings settings;
    const std::string css = BookStyleSheet(settings);
    EXPECT_EQ(Count(css, "\r\n"), 9u);
    EXPECT_NE(css.find(".a {background-color:#E6E6E6}\r\n.b {background-color:#D6D6D6}\r\n"
                       ".hdr {background-color:#FFF29E}\r\n"),
              std::string::npos);
    EXPECT_NE(css.find("font-size:24px;"), std::string::npos);
    // Every font size in the sheet must carry a unit.
    EXPECT_EQ(std::regex_search(css, std::regex("font-size:[0-9]+[;}]")), false);
    // Each channel becomes two upper-case hex digits: 49 gives 31, 154 gives 9A, 206 gives CE.
    EXPECT_EQ(HtmlColour({49, 154, 206}), "#319ACE");
}

TEST_F(BookPagesTest, NamesAndPlaceholder)
{
    // page(n) inserts n before the last extension, or appends it when there is none; page 1 stays
    // unnumbered.
    EXPECT_EQ(BookNames::FromFirstPage("B.html").page(3), "B3.html");
    EXPECT_EQ(BookNames::FromFirstPage("book").page(2), "book2");
    EXPECT_EQ(BookNames::FromFirstPage("a.b.htm").page(1), "a.b.htm");
    // Any letter case matches and every occurrence is replaced.
    EXPECT_EQ(WithFontName("<fontname> Demo", "Arial"), "Arial Demo");
    EXPECT_EQ(WithFontName("<FontName>-<FONTNAME>", "X"), "X-X");
    EXPECT_EQ(WithFontName("<font>", "X"), "<font>");
    // An empty list still makes one page.
    EXPECT_EQ(BookPageCount(0, 2, 10), 1);
    EXPECT_EQ(BookPageCount(21, 2, 10), 2);
}

} // namespace
} // namespace glyvant

#include "output/BookFieldRules.h"

#include <Qt>

namespace glyvant {
namespace {

// Digits and the editing keys are taken, while letters and minus are not. Control+V is taken only
// when the clipboard holds nothing but digits.
TEST(BookFieldRules, KeysResetsAndSuggestedSize)
{
    struct Case {
        int key;
        bool control;
        const char* clipboard;
        bool taken;
    };
    const Case cases[] = {
        {Qt::Key_5, false, "", true},          {Qt::Key_Backspace, false, "", true},
        {Qt::Key_Delete, false, "", true},     {Qt::Key_Return, false, "", true},
        {Qt::Key_A, false, "", false},         {Qt::Key_Minus, false, "", false},
        {Qt::Key_C, true, "", true},           {Qt::Key_V, true, "120", true},
        {Qt::Key_V, true, "12a", false},       {Qt::Key_X, true, "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFieldTakesKey(c.key, c.control, c.clipboard), c.taken) << c.key << " " << c.clipboard;
    // A field that is empty, or that reads as zero, falls back to the default.
    EXPECT_EQ(FieldOrDefault("", "2"), "2");
    EXPECT_EQ(FieldOrDefault("00", "10"), "10");
    EXPECT_EQ(FieldOrDefault("7", "10"), "7");
    // Only a positive whole number yields a value.
    EXPECT_EQ(FieldNumber("12"), 12);
    EXPECT_FALSE(FieldNumber("0").has_value());
    EXPECT_FALSE(FieldNumber("1x").has_value());
    const SuggestedSize one = SuggestImageSize(100, 30, 500, 20, true);
    EXPECT_EQ(one.width, 120);
    EXPECT_EQ(one.height, 40);
    const SuggestedSize two = SuggestImageSize(100, 30, 200, 20, false);
    EXPECT_EQ(two.width, 240);
    EXPECT_EQ(two.height, 60);
}

} // namespace
} // namespace glyvant

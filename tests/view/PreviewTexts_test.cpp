/*
 * Checks the preview sample texts and the clipboard texts built from a font list. It covers the
 * fixed menu lines, the character table, the pangrams chosen by index and language, the lines a
 * pane starts with, and the name and path columns of the list. The pangram test keeps one
 * LanguageTable and changes its language partway through, so the checks before the switch see the
 * default language and the checks after it see language 1.
 */
#include "state/LanguageTable.h"
#include "view/FontListText.h"
#include "view/SampleTexts.h"

#include <gtest/gtest.h>

#include <QString>

namespace glyvant {
namespace {

TEST(SampleTexts, MenuTexts)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SampleTextLines(SampleText::Alphabet), (Lines{"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}));
    const Lines numerics{"1234567890.", "!@#$%^&*()_+", "[]{}\\|;:,<>"};
    EXPECT_EQ(SampleTextLines(SampleText::NumericsSymbols), numerics);
    // The escaped backslash counts as one character, so the third symbol line holds 11.
    EXPECT_EQ(numerics[2].size(), 11u);
    // The combined choice is the alphabet lines followed by the numerics lines, in that order.
    EXPECT_EQ(SampleTextLines(SampleText::AlphabetNumericsSymbols),
              (Lines{"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890.", "!@#$%^&*()_+",
                     "[]{}\\|;:,<>"}));
}

TEST(SampleTexts, AsciiCharactersAreSevenLinesOfThirtyTwo)
{
    // Seven lines of 32 hold 224 characters from 0x20 on: lines[3] starts at 0x20 + 3 * 32 = 0x80,
    // and the last character of lines[6] is 0x20 + 7 * 32 - 1 = 0xFF.
    const auto lines = SampleTextLines(SampleText::AsciiCharacters);
    ASSERT_EQ(lines.size(), 7u);
    // Lengths are taken as QString characters because the upper-half characters take more than one
    // byte in the UTF-8 std::string.
    for (const std::string& line : lines)
        EXPECT_EQ(QString::fromStdString(line).size(), 32) << line;
    EXPECT_EQ(lines[0], " !\"#$%&'()*+,-./0123456789:;<=>?");
    EXPECT_EQ(lines[1], "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_");
    // The upper half follows the Western code page: 0x80 is the euro sign.
    EXPECT_EQ(QString::fromStdString(lines[3]).at(0), QChar(0x20AC));
    EXPECT_EQ(QString::fromStdString(lines[6]).at(31), QChar(0x00FF));
}

TEST(SampleTexts, Pangrams)
{
    LanguageTable language;
    const std::vector<std::string> english = {
        "a quick brown fox jumps over the lazy dog.",
        "pack my box with five dozen liquor jugs.",
        "jackdaws love my big sphinx of quartz.",
        "sphinx of black quartz: judge my vow.",
    };
    // english is read by index, so this loop relies on PangramCount being at most four.
    for (int i = 0; i < PangramCount; ++i)
        EXPECT_EQ(PangramText(i, language), english[static_cast<std::size_t>(i)]) << i;
    // The caption in the table ends with a space that the pangram text lacks.
    EXPECT_EQ(language.Text(LanguageTable::MainWindow, "Pangram2.Caption"), "pack my box with five dozen liquor jugs. ");
    // An index past the last pangram gives an empty string.
    EXPECT_EQ(PangramText(PangramCount, language), "");

    // The fourth is a message and follows the language.
    language.SetLanguage(1);
    EXPECT_EQ(PangramText(3, language), language.Text(LanguageTable::MainWindow, 565));
    EXPECT_NE(PangramText(3, language), english[3]);
    EXPECT_EQ(PangramText(0, language), english[0]);
}

TEST(SampleTexts, PaneStartLines)
{
    using Lines = std::vector<std::string>;
    // An empty list falls back to two default lines, but a list holding one empty string is kept
    // as it is.
    EXPECT_EQ(PaneStartLines({}), (Lines{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890"}));
    EXPECT_EQ(PaneStartLines({""}), (Lines{""}));
    EXPECT_EQ(PaneStartLines({"a", "b"}), (Lines{"a", "b"}));
}

TEST(FontListText, ClipboardTexts)
{
    // The fonts cover a plain name, a missing name, a null entry, a name over 36 characters, one
    // of exactly 36, and a non-ASCII name with no path.
    TGvFont arial;
    arial.FontName = "Arial";
    arial.FontPath = "/f/arial.ttf";
    TGvFont unnamed;
    unnamed.FontPath = "/f/broken.ttf";
    TGvFont longName;
    longName.FontName = std::string(40, 'L');
    longName.FontPath = "/f/long.ttf";
    TGvFont exact;
    exact.FontName = std::string(36, 'E');
    exact.FontPath = "/f/e.ttf";
    TGvFont accented;
    accented.FontName = "Égée";
    const std::vector<const TGvFont*> list = {&arial, &unnamed, nullptr, &longName, &exact, &accented};

    // Each name is followed by CRLF, the unnamed font gives an empty line and the null entry gives
    // no line at all.
    EXPECT_EQ(FontNamesText(list), "Arial\r\n\r\n" + std::string(40, 'L') + "\r\n" + std::string(36, 'E')
                                        + "\r\nÉgée\r\n");
    // Names are padded to 36 characters before the path: "Arial" is 5 plus 31 spaces, and longer
    // or exact names get no gap. "Égée" gets 32 spaces, so padding counts characters rather than
    // its 6 UTF-8 bytes.
    EXPECT_EQ(FontNamesAndPathsText(list),
              "Arial" + std::string(31, ' ') + "/f/arial.ttf\r\n" + std::string(36, ' ') + "/f/broken.ttf\r\n"
                  + std::string(40, 'L') + "/f/long.ttf\r\n" + std::string(36, 'E') + "/f/e.ttf\r\n" + "Égée"
                  + std::string(32, ' ') + "\r\n");
    EXPECT_EQ(FontNamesText({}), "");
}

} // namespace
} // namespace glyvant

// Setup files read whole before anything is used: every value of a sound
// file, the leeway for line ends, later versions, short switch strings and
// values out of range, and the file and line of the first bad one.
#include "studio/SetupFile.h"

#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Every line, the last included, ends with `end`.
std::string Joined(const std::vector<std::string>& lines, const std::string& end)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

std::vector<std::string> SoundLines()
{
    // The 15 lines in file order are six RRGGBB colours, the two shadow offsets, 18 switch
    // characters, then pen size, blur radius, gradient range, gradient offset, font size and grid
    // size; the lower-case "ff0000" shows that hex digits may be in either case.
    return {"0A0B0C", "FFFFFF", "C0C0C0", "808080", "ff0000", "FFFF00", "7", "-3",
            "101110101010110101", "5", "12", "60", "-4", "48", "3"};
}

SetupRead Parse(const std::string& text)
{
    // The table is built once and shared by every call; "look.gcf" is the name that messages
    // report.
    static const LanguageTable texts;
    return ParseSetup(text, "look.gcf", texts);
}

TEST(SetupFile, ReadsEveryValue)
{
    // Both line ends must give the same values.
    for (const std::string end : {"\r\n", "\n"}) {
        const SetupRead read = Parse(Joined(SoundLines(), end));
        ASSERT_TRUE(read.status) << read.status.message();
        const StudioSetup& setup = read.setup;
        const StudioLook& look = setup.look;
        EXPECT_EQ(look.colours.text, (Rgb{10, 11, 12}));
        EXPECT_EQ(look.colours.background, (Rgb{255, 255, 255}));
        EXPECT_EQ(look.colours.shadow2, (Rgb{192, 192, 192}));
        EXPECT_EQ(look.colours.shadow1, (Rgb{128, 128, 128}));
        EXPECT_EQ(look.colours.gradient1, (Rgb{255, 0, 0}));
        EXPECT_EQ(look.colours.gradient2, (Rgb{255, 255, 0}));
        EXPECT_EQ(look.shadowOffsetX, 7);
        EXPECT_EQ(look.shadowOffsetY, -3);
        // 1 0 1 1 1 0 1 0 1 0 1 0 1 1 0 1 0 1
        const bool switches[] = {look.shadow1,  look.shadow2,        look.fullShadow,         look.blur,
                                 look.blurText, look.blurShadow,     look.gradient,           look.horizontal,
                                 look.gradientBackground, look.outline, look.outlineShadow, look.antialiased,
                                 look.flipVertical, look.flipHorizontal};
        const bool expected[] = {true, false, true, true, true, false, true, false, true, false, true, false, true, true};
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(switches[i], expected[i]) << "switch " << i + 1;
        // Switch characters 15 to 18, "0101", go to the four style toggles.
        EXPECT_EQ(setup.styles, (StyleToggles{false, true, false, true}));
        EXPECT_EQ(look.penSize, 5);
        EXPECT_EQ(look.blurRadius, 12);
        EXPECT_EQ(look.gradientRange, 60);
        EXPECT_EQ(look.gradientOffset, -4);
        EXPECT_EQ(setup.fontSize, 48);
        EXPECT_EQ(setup.gridSize, 3);
    }
}

TEST(SetupFile, LaterVersionsAndShortSwitchStrings)
{
    std::vector<std::string> lines = SoundLines();
    // The line has 21 characters, and characters 15 to 18 are "0011", which gives the styles
    // checked below.
    lines[8] = "1x00000000000000" "11" "111"; // "x" counts as on; past 18 ignored
    lines.push_back("a sixteenth line of a later version");
    // The text starts with a UTF-8 byte-order mark, which the parser accepts.
    SetupRead read = Parse("\xEF\xBB\xBF" + Joined(lines, "\r\n"));
    ASSERT_TRUE(read.status) << read.status.message();
    EXPECT_TRUE(read.setup.look.shadow1);
    EXPECT_TRUE(read.setup.look.shadow2);
    EXPECT_EQ(read.setup.styles, (StyleToggles{false, false, true, true}));

    lines = SoundLines();
    // Only two switches are given: the missing ones are off and the styles keep their defaults.
    lines[8] = "01";
    read = Parse(Joined(lines, "\n"));
    ASSERT_TRUE(read.status);
    EXPECT_FALSE(read.setup.look.shadow1);
    EXPECT_TRUE(read.setup.look.shadow2);
    EXPECT_FALSE(read.setup.look.blurShadow);
    EXPECT_FALSE(read.setup.look.outlineShadow);
    EXPECT_EQ(read.setup.styles, StyleToggles{});

    // The last line may go without its line end.
    std::string text = Joined(SoundLines(), "\n");
    text.pop_back();
    EXPECT_TRUE(Parse(text).status);
}

TEST(SetupFile, ValuesOutOfRangeAreBroughtIntoIt)
{
    // Each row sets exactly one of field and lookField, naming the value that its line feeds.
    const struct {
        int line;
        const char* value;
        int StudioSetup::*field;
        int StudioLook::*lookField;
        int expected;
    } rows[] = {
        {7, "5000", nullptr, &StudioLook::shadowOffsetX, 1000},
        {8, "-99999999999999", nullptr, &StudioLook::shadowOffsetY, -1000},
        {10, "0", nullptr, &StudioLook::penSize, 1},
        {10, "99", nullptr, &StudioLook::penSize, 40},
        {11, "-2", nullptr, &StudioLook::blurRadius, 1},
        {12, "250", nullptr, &StudioLook::gradientRange, 100},
        {13, "-80", nullptr, &StudioLook::gradientOffset, -20}, // range 60: -20..20
        {14, "0", &StudioSetup::fontSize, nullptr, 1},
        {14, "1000", &StudioSetup::fontSize, nullptr, 250},
        {15, "9", &StudioSetup::gridSize, nullptr, 7},
    };
    // The rows show the bounds: shadow offsets -1000 to 1000, pen size 1 to 40, blur radius at
    // least 1, range at most 100, font size 1 to 250 and grid size at most 7; a number beyond int
    // range is clamped, not refused.
    for (const auto& row : rows) {
        std::vector<std::string> lines = SoundLines();
        lines[static_cast<std::size_t>(row.line - 1)] = row.value;
        const SetupRead read = Parse(Joined(lines, "\r\n"));
        ASSERT_TRUE(read.status) << row.line;
        // A member pointer picks the field from StudioSetup or from its look, whichever the row
        // names.
        const int value = row.field != nullptr ? read.setup.*row.field : read.setup.look.*row.lookField;
        EXPECT_EQ(value, row.expected) << "line " << row.line << " " << row.value;
    }
}

TEST(SetupFile, ABadOrMissingLineNamesFileAndLineAndGivesNothing)
{
    const struct {
        int line;
        const char* value; // nullptr: the file ends before this line
        const char* message;
    } rows[] = {
        {1, "GGGGGG", "look.gcf, line 1: not a colour (six hexadecimal digits, RRGGBB)."},
        {3, "12345", "look.gcf, line 3: not a colour (six hexadecimal digits, RRGGBB)."},
        {6, "#FFFFFF", "look.gcf, line 6: not a colour (six hexadecimal digits, RRGGBB)."},
        {7, "seven", "look.gcf, line 7: not a whole number."},
        {10, "3.5", "look.gcf, line 10: not a whole number."},
        {15, "", "look.gcf, line 15: not a whole number."},
        {15, nullptr, "look.gcf, line 15: the line is missing."},
        {9, nullptr, "look.gcf, line 9: the line is missing."},
    };
    for (const auto& row : rows) {
        std::vector<std::string> lines = SoundLines();
        // nullptr cuts the file to the lines before row.line, so that line is the first one
        // missing.
        if (row.value != nullptr)
            lines[static_cast<std::size_t>(row.line - 1)] = row.value;
        else
            lines.resize(static_cast<std::size_t>(row.line - 1));
        // Colours need exactly six hexadecimal digits, so five digits or a leading # fail; a
        // fraction or an empty line is not a whole number.
        const SetupRead read = Parse(Joined(lines, "\r\n"));
        EXPECT_FALSE(read.status);
        EXPECT_EQ(read.status.message(), row.message);
        // A bad file yields a default StudioLook, so no value read before the bad line survives.
        EXPECT_EQ(read.setup.look, StudioLook{}) << "nothing of a bad file is used";
    }
    const LanguageTable texts;
    // An unreadable file is named by its full path.
    const SetupRead missing = ReadSetupFile("/nonexistent/look.gcf", texts);
    EXPECT_EQ(missing.status.message(), "/nonexistent/look.gcf: the setup file could not be read.");
}

TEST(SetupFile, ApplyKeepsTheTextOffset)
{
    const SetupRead read = Parse(Joined(SoundLines(), "\n"));
    StudioLook look;
    look.textOffsetH = 150;
    look.textOffsetV = 20;
    // ApplySetup takes the file's values, pen size among them, but keeps the look's text offset,
    // which no setup line sets.
    const StudioLook applied = ApplySetup(read.setup, look);
    EXPECT_EQ(applied.textOffsetH, 150);
    EXPECT_EQ(applied.textOffsetV, 20);
    EXPECT_EQ(applied.penSize, 5);
}

} // namespace
} // namespace glyvant::test

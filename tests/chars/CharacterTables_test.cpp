// The four character tables, their lookups, and the generated name data
// against Debian's unicode-data.
#include "chars/CharacterTables.h"
#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace glyvant::test {
namespace {

// The ASCII table has exactly 256 rows stored in code order, so row i must carry code i. The names
// below mix styles: control codes read as mnemonic, colon and long name, and some codes from 128
// to 159 add a Unicode block name, as 128 gives "Euro sign Currency Symbols".
TEST(CharacterTables, AsciiRowsCarryTheirCodeAndName)
{
    const auto rows = ASCIICharacters();
    ASSERT_EQ(rows.size(), 256u);
    for (std::size_t code = 0; code < rows.size(); ++code)
        EXPECT_EQ(rows[code].code, static_cast<std::int32_t>(code));

    // Names are compared exactly, letter case included, so 123 is expected in lower case although
    // its neighbours start with a capital.
    const std::pair<int, std::string_view> cases[] = {
        {0, "NUL : Null"},
        {10, "LF  : Line Feed"},
        {20, "DC4 : Device Control 4"},
        {32, "Space"},
        {45, "Hyphen-minus"},
        {64, "Commercial at"},
        {65, "Latin capital letter A"},
        {92, "Reverse solidus"},
        {95, "Low line"},
        {97, "Latin small letter a"},
        {123, "left curly bracket"},
        {126, "Tilde"},
        {127, "(not used)"},
        {128, "Euro sign Currency Symbols"},
        {129, "(not used)"},
        {140, "Latin capital ligature OE Latin Extended-A"},
        {159, "Latin capital letter Y with diaeresis Latin Extended-A"},
        {160, "No-break space"},
        {169, "Copyright sign"},
        {198, "Latin capital letter AE"},
        {208, "Latin capital letter Eth"},
        {215, "Multiplication sign"},
        {222, "Latin capital letter Thorn"},
        {223, "Latin small letter sharp s"},
        {224, "Latin small letter a with grave"},
        {251, "Latin small letter u with circumflex"},
        {254, "Latin small letter thorn"},
    };
    for (const auto& [code, name] : cases) {
        const TCharacterInfo* row = FindAsciiCharacter(code);
        // ASSERT ends this test at the first missing row, so the dereference on the next line
        // never meets a null pointer.
        ASSERT_NE(row, nullptr) << code;
        EXPECT_EQ(row->name(), name) << code;
    }
    // Lookups take only 0 to 255; one past either end gives null rather than wrapping round.
    EXPECT_EQ(FindAsciiCharacter(256), nullptr);
    EXPECT_EQ(FindAsciiCharacter(-1), nullptr);
}

TEST(CharacterTables, UnicodeNamesFollowTheLetterCaseRule)
{
    const auto rows = UnicodeCharacters();
    // 13076 is also the number of hits the character search tests expect for "." in the name step,
    // since that pattern matches every row.
    ASSERT_EQ(rows.size(), 13076u);
    // adjacent_find with >= stops at the first pair that does not strictly rise, so reaching end()
    // proves ascending codes with no duplicate.
    EXPECT_TRUE(std::adjacent_find(rows.begin(), rows.end(), [](const TCharacterInfo& a, const TCharacterInfo& b) {
                    return a.code >= b.code;
                }) == rows.end())
        << "ascending, each code once";
    EXPECT_EQ(rows.front().code, 0);
    // The table ends at U+FFFD, so codes above it, U+FFFE and anything past the BMP, have no row.
    EXPECT_EQ(rows.back().code, 0xFFFD);
    EXPECT_EQ(rows.back().name(), "Replacement Character");
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const TCharacterInfo& r) { return r.name() == "<Control>"; }), 65);
    // The name search matches them without checking their UTF-8 each time.
    for (const TCharacterInfo& row : rows)
        EXPECT_TRUE(std::all_of(row.name().begin(), row.name().end(), [](char c) { return c > 0 && c < 0x7F; }))
            << row.code;

    // Each word of a name is capitalised ("Cjk", "Non Private Use"), and a range is stored as two
    // rows whose names end in ", First" and ", Last".
    const std::pair<std::int32_t, std::string_view> named[] = {
        {0x0041, "Latin Capital Letter A"},
        {0x002D, "Hyphen-Minus"},
        {0x20AC, "Euro Sign"},
        {0xF90A, "Cjk Compatibility Ideograph-F90A"},
        {0xFDFA, "Arabic Ligature Sallallahou Alayhe Wasallam"},
        {0x3400, "<Cjk Ideograph Extension A, First>"},
        {0x4DB5, "<Cjk Ideograph Extension A, Last>"},
        {0x4E00, "<Cjk Ideograph, First>"},
        {0x9FBB, "<Cjk Ideograph, Last>"},
        {0xAC00, "<Hangul Syllable, First>"},
        {0xD7A3, "<Hangul Syllable, Last>"},
        {0xD800, "<Non Private Use High Surrogate, First>"},
        {0xDB7F, "<Non Private Use High Surrogate, Last>"},
        {0xDB80, "<Private Use High Surrogate, First>"},
        {0xDBFF, "<Private Use High Surrogate, Last>"},
        {0xDC00, "<Low Surrogate, First>"},
        {0xDFFF, "<Low Surrogate, Last>"},
        {0xE000, "<Private Use, First>"},
        {0xF8FF, "<Private Use, Last>"},
    };
    for (const auto& [code, name] : named) {
        const TCharacterInfo* row = FindUnicodeCharacter(code);
        // std::hex makes a failing code print in hexadecimal, as the table writes it.
        ASSERT_NE(row, nullptr) << std::hex << code;
        EXPECT_EQ(row->name(), name);
    }
    // Inside a range, newer than 4.1, a moved range end, past the table.
    for (std::int64_t code : {0x3401, 0x0242, 0x4DBF, 0x9FFF, 0xFFFE, 0x10000, -1})
        EXPECT_EQ(FindUnicodeCharacter(code), nullptr) << std::hex << code;
}

TEST(CharacterTables, BlocksAndTheirAccessors)
{
    const auto blocks = UnicodeBlocks();
    // Row 0 spans 0x20 to 0xFFFF with NoUnicodeBit, and row 9 holds the single code 0x03FF.
    ASSERT_EQ(blocks.size(), 92u);
    EXPECT_EQ(blocks[0].bit, NoUnicodeBit);
    EXPECT_EQ(blocks[0].first, 0x0020);
    EXPECT_EQ(blocks[0].last, 0xFFFF);
    EXPECT_EQ(blocks[9].first, 0x03FF);
    EXPECT_EQ(blocks[9].last, 0x03FF);
    EXPECT_EQ(GetName(9), "Reserved");
    // GetPos does not return the row index: row 9 gives 8 and row 16 gives 71.
    EXPECT_EQ(GetPos(9), 8);
    EXPECT_EQ(GetName(91), "Specials");
    EXPECT_EQ(GetPos(16), 71);
    // Index 92, one past the last row, gives an empty name, and -1 gives position -1.
    EXPECT_EQ(GetName(92), "");
    EXPECT_EQ(GetPos(-1), -1);

    // The table name: rows 1 to 90 only, first match wins.
    const std::pair<std::int64_t, std::string_view> codes[] = {
        {0x0041, "Basic Latin"},  {0x001F, ""},   {0x03FF, "Greek"},          {0x20AC, "Currency Symbols"},
        {0xD800, "High Surrogates"}, {0xFFFD, ""}, {0x0860, ""},             {0xFEFF, ""},
        {0x4DB5, "CJK Unified Ideographs Extension A"}, {0x10000, ""},
    };
    // Because rows 0 and 91 are skipped, 0x001F and 0xFFFD give "". 0x03FF gives "Greek" rather
    // than row 9's "Reserved" because an earlier row covers it and the first match wins.
    for (const auto& [code, name] : codes)
        EXPECT_EQ(BlockNameOf(code), name) << std::hex << code;
}

TEST(CharacterTables, CodePageRowZeroFollowsTheInterfaceLanguage)
{
    const auto pages = CodePageBlocks();
    // 18 code page rows. Only row 0 has position 0 and charset 1.
    ASSERT_EQ(pages.size(), 18u);
    EXPECT_EQ(pages[0].position, 0);
    EXPECT_EQ(pages[0].charset, 1);
    EXPECT_EQ(pages[10].name, "1361 (Korean)");
    // Row 10 (Korean) maps to bit 21, the bit CodePageBitName calls "Korean Johab". Position 0 has
    // no bit and gives -1.
    EXPECT_EQ(CodePageBitOfPosition(pages[10].position), 21);
    EXPECT_EQ(CodePageBitOfPosition(pages[16].position), 31);
    EXPECT_EQ(CodePageBitOfPosition(0), -1);

    LanguageTable language;
    // Only row 0's name comes from the language table. Rows 1 to 17 return their stored name in
    // either language, and index 18, past the end, gives "".
    EXPECT_EQ(CodePageBlockName(0, language), "Default Codepage");
    language.SetLanguage(1);
    EXPECT_EQ(CodePageBlockName(0, language), "Page code par défaut");
    for (std::size_t index = 1; index < pages.size(); ++index)
        EXPECT_EQ(CodePageBlockName(index, language), pages[index].name);
    EXPECT_EQ(CodePageBlockName(18, language), "");
}

TEST(CharacterTables, TheGeneratedNamesMatchTheCharacterData)
{
    // A missing data file fails the test instead of skipping it, so the comparison cannot pass
    // unnoticed.
    ASSERT_TRUE(std::filesystem::exists("/usr/share/unicode/UnicodeData.txt"))
        << "Debian's unicode-data is missing: run scripts/setup-debian.sh";
    TempDir dir;
    const std::string generated = dir.file("CharacterNameData.cpp");
    // Each part is shell-quoted, so paths with spaces reach the script whole. An exit code other
    // than 0 fails before any comparison.
    const std::string command = ShellQuote(GLYVANT_FIXTURE_PYTHON) + " "
        + ShellQuote(SourceDir() + "/scripts/make_character_names.py") + " " + ShellQuote(generated);
    ASSERT_EQ(RunCommand(command), 0) << command;
    // The files are compared byte for byte, so any change to the script's output, whitespace
    // included, shows up here.
    EXPECT_TRUE(ReadFileBytes(generated) == ReadFileBytes(SourceDir() + "/src/chars/CharacterNameData.cpp"))
        << "src/chars/CharacterNameData.cpp differs from what scripts/make_character_names.py makes";
}

} // namespace
} // namespace glyvant::test

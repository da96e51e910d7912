// The character search: its three steps, their order, the number reading,
// and expressions that are invalid or run away.
#include "chars/CharacterSearch.h"
#include "chars/CharacterTables.h"
#include "state/LanguageTable.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

std::vector<std::int32_t> Codes(const CharSearchResult& result)
{
    std::vector<std::int32_t> codes;
    for (const CharSearchHit& hit : result.hits)
        codes.push_back(hit.code);
    return codes;
}

constexpr CharSearchSteps All{true, true, true};
constexpr CharSearchSteps NumberOnly{true, false, false};
constexpr CharSearchSteps NameOnly{false, true, false};
constexpr CharSearchSteps CharacterOnly{false, false, true};

TEST(CharacterSearch, StepsAddTheirHitsInOrder)
{
    struct Case {
        const char* text;
        CharSearchSteps steps;
        std::vector<std::int32_t> codes;
    };
    const Case cases[] = {
        {"Euro", All, {0x20A0, 0x20AC, 0x45, 0x75, 0x72, 0x6F}},
        {"8364", NumberOnly, {0x20AC}},
        {"$20ac", NumberOnly, {0x20AC}},
        {"aa", CharacterOnly, {0x61, 0x61}},
        {"", All, {}},
        // Each step adds its own: the number, the names holding "65", the
        // two characters.
        {"65", All, {0x41, 0xF965, 0xFA65, 0x36, 0x35}},
        {"euro sign", NameOnly, {0x20AC}},
        // Range rows are found by number, never by character.
        {"$D800", NumberOnly, {0xD800}},
        {"$3401", NumberOnly, {}},
        {"$110000", NumberOnly, {}},
        {"-1", NumberOnly, {}},
        {"99999999999", NumberOnly, {}},
        // Code points, not UTF-16 units: U+1F600 has no row, so neither
        // half of it lists a surrogate row.
        {"\xF0\x9F\x98\x80", CharacterOnly, {}},
        {"\xC3\xA9", CharacterOnly, {0xE9}},
        // Bytes that are not UTF-8 find nothing (and U+FFFD is not implied).
        {"\xFF" "A", CharacterOnly, {0x41}},
    };
    for (const Case& c : cases) {
        const CharSearchResult result = SearchCharacters(c.text, c.steps);
        EXPECT_EQ(Codes(result), c.codes) << c.text;
        EXPECT_FALSE(result.error) << c.text;
    }
}

TEST(CharacterSearch, HitsCarryTheirNameAndTable)
{
    const CharSearchResult euro = SearchCharacters("Euro", All);
    ASSERT_EQ(euro.hits.size(), 6u);
    EXPECT_EQ(euro.hits[0], (CharSearchHit{0x20A0, "Euro-Currency Sign", "Currency Symbols"}));
    EXPECT_EQ(euro.hits[1], (CharSearchHit{0x20AC, "Euro Sign", "Currency Symbols"}));
    EXPECT_EQ(euro.hits[2], (CharSearchHit{0x45, "Latin Capital Letter E", "Basic Latin"}));

    const CharSearchResult replacement = SearchCharacters("$FFFD", NumberOnly);
    ASSERT_EQ(replacement.hits.size(), 1u);
    EXPECT_EQ(replacement.hits[0].name, "Replacement Character");
    EXPECT_EQ(replacement.hits[0].table, "");

    // "." matches every name, the control codes' "<Control>" too.
    EXPECT_EQ(SearchCharacters(".", NameOnly).hits.size(), 13076u);
}

TEST(CharacterSearch, AnInvalidExpressionEndsTheSearchAtTheNameStep)
{
    const CharSearchResult result = SearchCharacters("65(", All);
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.error->atCode);
    ASSERT_TRUE(result.error->pattern.offset);
    EXPECT_EQ(*result.error->pattern.offset, 3u);
    EXPECT_FALSE(result.error->pattern.message.empty());
    // Nothing of the character step; "65(" is no number either.
    EXPECT_TRUE(result.hits.empty());

    // The number step's hit stays listed.
    const CharSearchResult kept = SearchCharacters("+65", All);
    ASSERT_TRUE(kept.error);
    EXPECT_EQ(Codes(kept), (std::vector<std::int32_t>{0x41}));

    // Text that is not UTF-8 is no expression: one error, no hits.
    const CharSearchResult bytes = SearchCharacters("\xFF", All);
    ASSERT_TRUE(bytes.error);
    EXPECT_TRUE(bytes.hits.empty());
}

TEST(CharacterSearch, ARunawayExpressionStopsAtTheMatchLimit)
{
    const CharSearchResult result = SearchCharacters("^(\\w+\\s?)*$", NameOnly);
    ASSERT_TRUE(result.error);
    ASSERT_TRUE(result.error->atCode);
    EXPECT_NE(result.error->pattern.message.find("limit"), std::string::npos) << result.error->pattern.message;
    // Names before the one it stopped at were matched and stay.
    for (const CharSearchHit& hit : result.hits)
        EXPECT_LT(hit.code, *result.error->atCode);
    LanguageTable language;
    const std::string text = CharSearchErrorText(*result.error, language);
    EXPECT_NE(text.find(result.error->pattern.message), std::string::npos) << text;
}

TEST(CharacterSearch, ACancelledSearchEndsBetweenRows)
{
    Cancel cancel;
    ProgressFunctions<> progress;
    progress.advanced = [&](std::size_t done, std::size_t) {
        if (done == 10)
            cancel.Stop();
    };
    const CharSearchResult result = SearchCharacters(".", All, progress, cancel);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.hits.size(), 10u);
}

TEST(CharacterSearch, NumbersAreDecimalOrHexadecimalAfterADollar)
{
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"8364", 8364},      {"$20AC", 0x20AC},  {"$20ac", 0x20AC}, {"  65", 65},          {"+65", 65},
        {"-1", -1},          {"-$10", -16},      {"2147483647", 2147483647}, {"-2147483648", -2147483648LL},
        {"2147483648", {}},  {"$FFFFFFFF", 0xFFFFFFFFLL}, {"$100000000", {}}, {"99999999999", {}},
        {"", {}},            {"$", {}},          {"-", {}},          {"65 ", {}},           {"12a", {}},
        {"0x41", {}},        {"Euro", {}},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseCharacterNumber(text), value) << text;
}

TEST(CharacterSearch, StatusAndErrorTextsFollowTheLanguage)
{
    LanguageTable language;
    EXPECT_EQ(CharSearchStatus(6, language), " 6 Characters found");
    const CharSearchError invalid{{"missing closing parenthesis", 3}, std::nullopt};
    EXPECT_EQ(CharSearchErrorText(invalid, language), "Invalid regular expression: missing closing parenthesis at offset 3");
    const CharSearchError stopped{{"match limit exceeded", std::nullopt}, 0x2D};
    EXPECT_EQ(CharSearchErrorText(stopped, language),
              "The regular expression was stopped: match limit exceeded, at the name of U+002D (Hyphen-Minus)");
    language.SetLanguage(1);
    EXPECT_EQ(CharSearchStatus(0, language), " 0 caractères trouvés");
    EXPECT_EQ(CharSearchErrorText(invalid, language),
              "Expression régulière non valide : missing closing parenthesis à la position 3");
}

} // namespace
} // namespace glyvant::test

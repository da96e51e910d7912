/*
 * Searches the UnicodeCharacters table in up to three steps: by number, by name pattern and by the
 * typed characters. Every step appends found rows to one hit list through AddHit, which also
 * reports progress. Helpers parse the number syntax and decode UTF-8, and two functions turn the
 * outcome into status and error texts from the language table.
 */
#include "chars/CharacterSearch.h"

#include "chars/CharacterTables.h"
#include "platform/HexDigits.h"
#include "state/LanguageTable.h"

#include <cstdio>
#include <limits>

namespace glyvant {
namespace {

constexpr int CharactersFoundMessage = 467;

// A code without a table row is dropped and does not advance progress.
bool AddHit(std::int64_t code, CharSearchResult& result, Progress& progress)
{
    const TCharacterInfo* row = FindUnicodeCharacter(code);
    if (row == nullptr)
        return false;
    result.hits.push_back({row->code, row->name(), BlockNameOf(row->code)});
    progress.Advance(result.hits.size(), 0);
    return true;
}

std::string Replace(std::string text, std::string_view mark, const std::string& value)
{
    // Only the first occurrence of mark is replaced; a missing mark leaves the text as it is.
    if (const std::size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

std::string CodeText(std::int32_t code)
{
    char text[16];
    // Gives at least four uppercase hex digits, e.g. 233 gives "00E9".
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
    return text;
}

} // namespace

std::optional<std::int64_t> ParseCharacterNumber(std::string_view text)
{
    std::size_t at = 0;
    // Only spaces are skipped; a trailing blank fails the parse because every remaining byte must
    // be a digit.
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const bool hex = at < text.size() && text[at] == '$';
    if (hex)
        ++at;
    // A text holding only blanks, a sign or "$" has no digits and is rejected.
    if (at == text.size())
        return std::nullopt;
    // Hexadecimal takes all 32 bits; decimal stays within the signed range.
    const std::int64_t limit = hex ? std::numeric_limits<std::uint32_t>::max()
                                   : std::int64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = hex ? HexValue(text[at]) : (text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        // The check runs after every digit, so the value stays far inside int64. "-2147483648"
        // passes, while "2147483648" does not.
        if (value > limit)
            return std::nullopt;
    }
    return negative ? -value : value;
}

std::vector<std::uint32_t> CodePointsOf(std::string_view text)
{
    std::vector<std::uint32_t> codes;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // Lead bytes C0, C1 and F5..FF, and stray continuation bytes 80..BF, get length 0.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4                   ? 4
                                                                             : 0;
        std::uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1FU : length == 3 ? lead & 0x0FU : lead & 0x07U;
        // A sequence cut off by the end of the text is malformed.
        bool wellFormed = length > 0 && at + length <= text.size();
        for (std::size_t i = 1; wellFormed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            wellFormed = (next & 0xC0U) == 0x80U;
            code = (code << 6) | (next & 0x3FU);
        }
        // No overlong forms, surrogates or values past U+10FFFF.
        if (wellFormed && ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
                           || (length == 4 && (code < 0x10000 || code > 0x10FFFF))))
            wellFormed = false;
        if (!wellFormed) {
            // A malformed sequence skips only its lead byte, so the bytes after it are tried again
            // as leads.
            ++at;
            continue;
        }
        codes.push_back(code);
        at += length;
    }
    return codes;
}

CharSearchResult SearchCharacters(std::string_view text, const CharSearchSteps& steps, Progress& progress,
                                  const Cancel& cancel)
{
    CharSearchResult result;
    // Empty text returns no hits and no error without running any step.
    if (text.empty())
        return result;

    if (steps.number) {
        if (const std::optional<std::int64_t> number = ParseCharacterNumber(text))
            AddHit(*number, result, progress);
    }

    if (steps.name) {
        NamePattern pattern;
        if (std::optional<PatternError> fault = pattern.Compile(text)) {
            // A bad expression ends the whole search here, so the character step never runs.
            result.error = CharSearchError{std::move(*fault), std::nullopt};
            return result;
        }
        // Receives the fault Match reports; it is moved into the error only on a Failed outcome.
        PatternError stopped;
        for (const TCharacterInfo& row : UnicodeCharacters()) {
            if (cancel.requested()) {
                result.cancelled = true;
                return result;
            }
            const NamePattern::Outcome outcome = pattern.Match(row.name(), stopped, true);
            if (outcome == NamePattern::Outcome::Failed) {
                // The name step ends here, as for an expression that does
                // not compile; the hits listed so far stay.
                result.error = CharSearchError{std::move(stopped), row.code};
                return result;
            }
            if (outcome == NamePattern::Outcome::Match)
                AddHit(row.code, result, progress);
        }
    }

    if (steps.character) {
        // A character typed twice gives two hits, and one already found by name is listed again.
        for (const std::uint32_t code : CodePointsOf(text)) {
            if (cancel.requested()) {
                result.cancelled = true;
                return result;
            }
            AddHit(code, result, progress);
        }
    }
    return result;
}

std::string CharSearchStatus(std::size_t hits, const LanguageTable& language)
{
    return " " + std::to_string(hits) + language.Text(LanguageTable::MainWindow, CharactersFoundMessage);
}

std::string CharSearchErrorText(const CharSearchError& error, const LanguageTable& language)
{
    const std::string window = LanguageTable::MainWindow;
    std::string text;
    // A stop at a code takes priority over any offset in the pattern error; its name is empty when
    // the code has no row.
    if (error.atCode) {
        const TCharacterInfo* row = FindUnicodeCharacter(*error.atCode);
        text = language.Text(window, "CharSearch.StoppedAt");
        text = Replace(text, "%1", error.pattern.message);
        text = Replace(text, "%2", CodeText(*error.atCode));
        text = Replace(text, "%3", row != nullptr ? std::string(row->name()) : std::string());
    } else if (error.pattern.offset) {
        text = language.Text(window, "CharSearch.InvalidAt");
        text = Replace(text, "%1", error.pattern.message);
        text = Replace(text, "%2", std::to_string(*error.pattern.offset));
    } else {
        text = language.Text(window, "CharSearch.Invalid");
        text = Replace(text, "%1", error.pattern.message);
    }
    return text;
}

} // namespace glyvant

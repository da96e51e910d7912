#pragma once

#include "chars/NamePattern.h"
#include "platform/Progress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

class LanguageTable;

// Which steps a search runs; each finds characters its own way.
struct CharSearchSteps {
    bool number = true;    // the text as a decimal number, or hexadecimal after "$"
    bool name = true;      // the text as a regular expression over the names
    bool character = true; // each character of the text
};

// One character found. The texts point into the constant tables.
struct CharSearchHit {
    std::int32_t code = 0;
    std::string_view name;  // its UnicodeCharacters name
    std::string_view table; // its block (UnicodeBlocks rows 1 to 90), or ""
    bool operator==(const CharSearchHit&) const = default;
};

// The name step's failure: the expression's fault, or the library stopping
// while it matched the name of atCode.
struct CharSearchError {
    PatternError pattern;
    std::optional<std::int32_t> atCode;
};

struct CharSearchResult {
    // In the order found: the number step's, the name step's, then the
    // character step's. A character found twice is listed twice.
    std::vector<CharSearchHit> hits;
    // Set when the name step failed: the search ended there, and hits holds
    // what the number step found.
    std::optional<CharSearchError> error;
    // The search was cancelled; hits holds what was found by then.
    bool cancelled = false;
};

// Finds characters by number, by name and by the characters themselves, in
// that order, over the UnicodeCharacters table. The character step walks
// the code points of the UTF-8 text (bytes that are not UTF-8 find
// nothing); a code point above U+FFFF has no row and finds nothing.
// progress hears of every hit (done = hits so far); cancel is looked at
// between rows.
CharSearchResult SearchCharacters(std::string_view text, const CharSearchSteps& steps,
                                  Progress& progress = QuietProgress(), const Cancel& cancel = NeverCancelled());

// The number step's reading of a text: optional leading blanks, an optional
// sign, then decimal digits or "$" and hexadecimal digits, nothing after,
// within the 32-bit range. Nothing when the text is not such a number.
std::optional<std::int64_t> ParseCharacterNumber(std::string_view text);

// The code points of well-formed UTF-8 text, in order; bytes that do not
// form a character are left out.
std::vector<std::uint32_t> CodePointsOf(std::string_view text);

// The status text after a search: one blank, the count and message 467
// (" 6 Characters found").
std::string CharSearchStatus(std::size_t hits, const LanguageTable& language);
// The text of the name step's failure in the interface language.
std::string CharSearchErrorText(const CharSearchError& error, const LanguageTable& language);

} // namespace glyvant

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyvant {

class CollectionList;

// The longest name the name dialog takes, in characters.
inline constexpr std::size_t kCollectionNameLength = 30;
// The characters a file name of the program's own never holds.
inline constexpr std::string_view kCollectionNameForbidden = "<>|\"\\/:*?";

// What the name dialog says about a name.
enum class CollectionNameCheck {
    Ok,
    Empty,            // IDS_0 of the dialog: nothing but blanks
    InvalidCharacters, // one of <>|"\/:*? or a control character
    Exists,           // IDS_1 of the dialog: the list holds it, in any case
    TooLong,          // more than kCollectionNameLength characters
};

// Trims blanks (and other white space) at both ends, as the dialog puts the
// text back into its box.
std::string TrimCollectionName(std::string_view text);

// Checks a trimmed name against the rules and the list; list may be null
// (then only the form of the name counts).
CollectionNameCheck CheckCollectionName(const std::string& trimmed, const CollectionList* list);

} // namespace glyvant

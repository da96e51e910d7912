/*
 * Builds the clipboard text of a font list. Every non-null record adds one line ending in CR LF.
 * The line is either the name alone, or the name padded to a 36-character column and followed by
 * the path.
 */
#include "view/FontListText.h"

#include <algorithm>

namespace glyvant {
namespace {

constexpr const char* LineEnd = "\r\n";
constexpr std::size_t NameColumnWidth = 36;

// Characters, not bytes: a UTF-8 name is padded by what the user sees.
std::size_t CharacterCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é" (C3 A9)
        // counts as one character.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string PaddedName(const std::string& name)
{
    const std::size_t length = CharacterCount(name);
    // A 30-character name gets 6 spaces. A name of 36 characters or more gets none, so its path
    // follows it directly.
    return length >= NameColumnWidth ? name : name + std::string(NameColumnWidth - length, ' ');
}

} // namespace

std::string FontNamesText(const std::vector<const TGvFont*>& records)
{
    std::string text;
    for (const TGvFont* record : records)
        if (record != nullptr)
            text += record->FontName + LineEnd;
    return text;
}

std::string FontNamesAndPathsText(const std::vector<const TGvFont*>& records)
{
    std::string text;
    for (const TGvFont* record : records)
        if (record != nullptr)
            text += PaddedName(record->FontName) + record->FontPath + LineEnd;
    return text;
}

} // namespace glyvant

/*
 * Maps Windows charset numbers to code page numbers and reads a byte's character from the
 * generated per-code-page tables. CodePageOfCharset supplies the number that CodePageCharacter
 * searches kCodePageTables for.
 */
#include "chars/CodePages.h"

namespace glyvant {

namespace {

constexpr std::uint16_t kNone = 0xFFFF;

struct CharsetCodePage {
    int charset;
    int codePage;
};
// Charsets 0 and 1 both draw with 1252.
constexpr CharsetCodePage kCharsets[] = {
    {0, 1252},   {1, 1252},   {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254},
    {177, 1255}, {178, 1256}, {186, 1257}, {163, 1258}, {222, 874},  {128, 932},
    {134, 936},  {129, 949},  {136, 950},  {130, 1361}, {255, 437},  {SymbolCharset, SymbolCodePage},
};

} // namespace

int CodePageOfCharset(int charset)
{
    for (const CharsetCodePage& entry : kCharsets)
        if (entry.charset == charset)
            return entry.codePage;
    // An unlisted charset falls back to 1252 rather than failing.
    return 1252;
}

std::optional<char16_t> CodePageCharacter(int codePage, std::uint8_t byte)
{
    // Linear search; the first table with that number is used.
    for (std::size_t i = 0; i < kCodePageTableCount; ++i) {
        if (kCodePageTables[i].number != codePage)
            continue;
        const std::uint16_t character = kCodePageTables[i].characters[byte];
        // 0xFFFF is the generated tables' mark for a byte with no character.
        if (character == kNone)
            return std::nullopt;
        return static_cast<char16_t>(character);
    }
    return std::nullopt;
}

} // namespace glyvant

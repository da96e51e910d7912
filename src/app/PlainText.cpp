/*
 * Makes text safe to print on a terminal. Printable ASCII and well-formed UTF-8 characters from
 * U+00A0 up pass unchanged. C0 controls, DEL, C1 controls and bytes that start no valid sequence
 * become visible hex escapes. Utf8SequenceLength is the strict decoder behind both IsUtf8 and the
 * printer, and PlainLines applies the same escaping to each line while keeping the newlines.
 */
#include "app/PlainText.h"

namespace glyvant {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes the prefix, then two uppercase hex digits of the low byte: 0x1B with "\\x" becomes \x1B.
void AppendEscape(std::string& out, const char* prefix, unsigned value)
{
    out += prefix;
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

// Length of the valid UTF-8 sequence starting at at, or 0; at must be below text.size(). For
// example C3 A9 gives 2, while E0 80 80 gives 0 because after E0 the second byte must be at least
// A0. Lead bytes C0, C1 and F5 and above give 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the range the second byte must fall in
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0)
            low = 0xA0; // overlong
        else if (first == 0xED)
            high = 0x9F; // surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0)
            low = 0x90; // overlong
        else if (first == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        return 0;
    }
    // The length is checked against the text before any later byte is read, so a sequence cut off
    // at the end gives 0.
    if (at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i)))
            return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

void AppendPlainText(std::string& out, std::string_view text)
{
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, i);
        // Length 1 here means a byte below 0x80 that is not printable: a tab becomes \x09, and a
        // newline is escaped too.
        if (length == 0 || length == 1) {
            // C0, DEL, or a byte that starts no character.
            AppendEscape(out, "\\x", c);
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            AppendEscape(out, "\\u00", static_cast<unsigned char>(text[i + 1])); // C1
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
}

std::string PlainText(std::string_view text)
{
    std::string out;
    AppendPlainText(out, text);
    return out;
}

std::string PlainLines(std::string_view text)
{
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // Each piece runs up to its newline, or to the end for the last one; "a\n" gives "a", a
        // newline and an empty last piece, so the result is "a\n".
        AppendPlainText(out, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return out;
        out += '\n';
        start = end + 1;
    }
}

} // namespace glyvant

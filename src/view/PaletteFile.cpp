/*
 * Reads and writes the picker's six-colour palette files. ReadPaletteColour parses one line as an
 * identifier from Identifiers, a "$" hex value or a decimal value in the toolkit's 00BBGGRR order.
 * PaletteText does the reverse, preferring an identifier when the colour has one. ParsePalette
 * takes the first six lines and stops at the first unreadable one. ReadPaletteFile and
 * WritePaletteFile add the file access, and all three turn failures into messages taken from the
 * colour window's section of the language table.
 */
#include "view/PaletteFile.h"

#include "platform/AtomicWrite.h"
#include "platform/ReplaceFile.h"
#include "platform/HexDigits.h"
#include "state/LanguageTable.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace glyvant {

namespace {

// The language table section that holds the three palette messages.
constexpr const char* ColorWindow = "TfrmColor";

struct Identifier {
    const char* name;
    Rgb colour;
};

// Searched from the start by both ColourIdentifier and ReadPaletteColour, so the first matching
// entry wins.
constexpr Identifier Identifiers[] = {
    {"clBlack", {0x00, 0x00, 0x00}},      {"clMaroon", {0x80, 0x00, 0x00}},   {"clGreen", {0x00, 0x80, 0x00}},
    {"clOlive", {0x80, 0x80, 0x00}},      {"clNavy", {0x00, 0x00, 0x80}},     {"clPurple", {0x80, 0x00, 0x80}},
    {"clTeal", {0x00, 0x80, 0x80}},       {"clGray", {0x80, 0x80, 0x80}},     {"clSilver", {0xC0, 0xC0, 0xC0}},
    {"clRed", {0xFF, 0x00, 0x00}},        {"clLime", {0x00, 0xFF, 0x00}},     {"clYellow", {0xFF, 0xFF, 0x00}},
    {"clBlue", {0x00, 0x00, 0xFF}},       {"clFuchsia", {0xFF, 0x00, 0xFF}},  {"clAqua", {0x00, 0xFF, 0xFF}},
    {"clWhite", {0xFF, 0xFF, 0xFF}},      {"clMoneyGreen", {0xC0, 0xDC, 0xC0}}, {"clSkyBlue", {0xA6, 0xCA, 0xF0}},
    {"clCream", {0xFF, 0xFB, 0xF0}},      {"clMedGray", {0xA0, 0xA0, 0xA4}},
};

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The length check comes first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text)
{
    // Only spaces and tabs are cut at the front. The back also loses '\r', so a CR LF line taken
    // up to its LF drops the CR.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string Filled(std::string message, const std::string& fileName, int line)
{
    // Only the first occurrence of each placeholder is filled. Callers that have no line pass 0,
    // which fills %line% with "0".
    for (const auto& [field, value] :
         {std::pair{std::string("%file%"), fileName}, std::pair{std::string("%line%"), std::to_string(line)}})
        if (const std::size_t at = message.find(field); at != std::string::npos)
            message.replace(at, field.size(), value);
    return message;
}

} // namespace

std::string ColourIdentifier(Rgb colour)
{
    for (const Identifier& identifier : Identifiers)
        if (identifier.colour == colour)
            return identifier.name;
    return {};
}

std::optional<Rgb> ReadPaletteColour(std::string_view text)
{
    text = Trimmed(text);
    // Identifiers are tried before numbers, so "clRed" in any case never reaches the digit loops.
    for (const Identifier& identifier : Identifiers)
        if (SameIgnoringCase(text, identifier.name))
            return identifier.colour;
    unsigned long long value = 0;
    if (!text.empty() && text.front() == '$') {
        text.remove_prefix(1);
        // At most 8 hex digits, so the value stays within 32 bits. "$00FF8000" gives 0xFF8000.
        if (text.empty() || text.size() > 8)
            return std::nullopt;
        for (char c : text) {
            const int digit = HexValue(c);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
        }
    } else {
        // Ten decimal digits, at most 9999999999, fit in unsigned long long without overflow.
        if (text.empty() || text.size() > 10)
            return std::nullopt;
        for (char c : text) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
    }
    // The high byte marks system and palette colours, which have no RGB
    // value of their own here.
    if (value > 0xFFFFFF)
        return std::nullopt;
    // The low byte is red: 0xFF8000 gives red 0x00, green 0x80, blue 0xFF, and decimal "255" gives
    // pure red.
    return Rgb{static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
               static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

std::string PaletteText(const Palette& palette)
{
    std::string text;
    for (const Rgb& colour : palette) {
        std::string line = ColourIdentifier(colour);
        if (line.empty()) {
            // "$00" followed by blue, green and red, two hex digits each: red 0x12, green 0x34,
            // blue 0x56 becomes "$00563412".
            line = "$00";
            for (const int channel : {colour.b, colour.g, colour.r}) {
                line += kHexDigits[(channel >> 4) & 15];
                line += kHexDigits[channel & 15];
            }
        }
        // Every line ends in CR LF, the last one too.
        text += line + "\r\n";
    }
    return text;
}

PaletteRead ParsePalette(std::string_view text, const std::string& fileName, const LanguageTable& texts)
{
    PaletteRead read;
    // Stays zeroed until all six lines read, so a failed parse returns the default palette.
    Palette palette{};
    for (std::size_t line = 0; line < palette.size(); ++line) {
        const std::size_t end = text.find('\n');
        const bool present = !text.empty();
        // When no LF follows, substr(0, npos) takes the rest of the text as the last line.
        const std::optional<Rgb> colour = present ? ReadPaletteColour(text.substr(0, end)) : std::nullopt;
        if (!colour) {
            read.status = Status::Error(
                Filled(texts.Text(ColorWindow, "Palette.BadLine"), fileName, static_cast<int>(line) + 1));
            return read;
        }
        palette[line] = *colour;
        // Lines after the sixth are never looked at.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    read.palette = palette;
    return read;
}

PaletteRead ReadPaletteFile(const std::string& path, const LanguageTable& texts)
{
    const FileContents contents = ReadFileContents(path);
    if (contents.missing || !contents.status) {
        PaletteRead read;
        std::string message = Filled(texts.Text(ColorWindow, "Palette.CannotRead"), path, 0);
        // A missing file gets the message alone; any other failure also carries the system's
        // reason in parentheses.
        if (!contents.missing)
            message += " (" + contents.status.message() + ")";
        read.status = Status::Error(message);
        return read;
    }
    return ParsePalette(contents.bytes, path, texts);
}

Status WritePaletteFile(const std::string& path, const Palette& palette, const LanguageTable& texts)
{
    const Status written = ReplaceFile(path, PaletteText(palette));
    // On success the status from ReplaceFile is returned unchanged.
    if (written)
        return written;
    return Status::Error(Filled(texts.Text(ColorWindow, "Palette.CannotWrite"), path, 0) + " ("
                         + written.message() + ")");
}

} // namespace glyvant

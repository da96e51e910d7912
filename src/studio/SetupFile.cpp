#include "studio/SetupFile.h"

#include "platform/AtomicWrite.h"
#include "platform/HexDigits.h"
#include "platform/ReplaceFile.h"
#include "state/LanguageTable.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace glyvant {

namespace {

constexpr const char* Main = LanguageTable::MainWindow;

std::string_view Trimmed(std::string_view text)
{
    // Leading spaces and tabs are dropped, and so are trailing spaces, tabs and '\r', so files
    // with CRLF endings parse.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    // A UTF-8 byte order mark at the start is skipped.
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Bom.size()) == Bom)
        text.remove_prefix(Bom.size());
    std::vector<std::string_view> lines;
    // Reading stops after LineCount lines, and any further lines are ignored. A last line without
    // '\n' is kept, but text that ends with '\n' adds no empty line.
    while (!text.empty() && lines.size() < StudioSetup::LineCount) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<Rgb> ParseColour(std::string_view text)
{
    text = Trimmed(text);
    // Exactly six hex digits are needed. For example, "FF8000" gives 255, 128, 0, and a '#' prefix
    // or three digits are refused.
    if (text.size() != 6)
        return std::nullopt;
    int value[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int high = HexValue(text[static_cast<std::size_t>(2 * i)]);
        const int low = HexValue(text[static_cast<std::size_t>(2 * i + 1)]);
        if (high < 0 || low < 0)
            return std::nullopt;
        value[i] = high * 16 + low;
    }
    return Rgb{static_cast<std::uint8_t>(value[0]), static_cast<std::uint8_t>(value[1]),
               static_cast<std::uint8_t>(value[2])};
}

// A decimal whole number, optionally negative; one too large for 32 bits
// stays a number and is brought to the nearest end.
std::optional<int> ParseInteger(std::string_view text)
{
    text = Trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    // A lone "-" leaves no digits and is refused, and so is a leading '+'.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Stops at the int maximum. For example, "99999999999" gives 2147483647 and "-99999999999"
        // gives -2147483647.
        if (value > std::numeric_limits<int>::max()) {
            value = std::numeric_limits<int>::max();
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

std::string LineMessage(const LanguageTable& texts, const char* key, const std::string& fileName, int line)
{
    std::string message = texts.Text(Main, key);
    // Only the first "%file%" and the first "%line%" are replaced.
    for (const auto& [field, value] : {std::pair{std::string("%file%"), fileName},
                                       std::pair{std::string("%line%"), std::to_string(line)}})
        if (const std::size_t at = message.find(field); at != std::string::npos)
            message.replace(at, field.size(), value);
    return message;
}

} // namespace

SetupRead ParseSetup(std::string_view text, const std::string& fileName, const LanguageTable& texts)
{
    SetupRead read;
    const std::vector<std::string_view> lines = Lines(text);
    // A failure also clears the setup, so a failed read carries only its status.
    const auto fail = [&](const char* key, int line) {
        read.status = Status::Error(LineMessage(texts, key, fileName, line));
        read.setup = {};
        return read;
    };
    // The first line that is missing or bad, in file order, is the one named.
    const auto missing = [&](int line) { return static_cast<std::size_t>(line) > lines.size(); };

    StudioSetup setup;
    StudioColours& colours = setup.look.colours;
    Rgb* const colourLines[] = {&colours.text,    &colours.background, &colours.shadow2,
                                &colours.shadow1, &colours.gradient1,  &colours.gradient2};
    for (int i = 0; i < 6; ++i) {
        if (missing(i + 1))
            return fail("Setup.MissingLine", i + 1);
        const std::optional<Rgb> colour = ParseColour(lines[static_cast<std::size_t>(i)]);
        if (!colour)
            return fail("Setup.BadColour", i + 1);
        *colourLines[i] = *colour;
    }
    std::optional<int> numbers[StudioSetup::LineCount];
    for (int line = 7; line <= StudioSetup::LineCount; ++line) {
        if (missing(line))
            return fail("Setup.MissingLine", line);
        if (line == 9)
            continue; // the switches: any text
        numbers[line - 1] = ParseInteger(lines[static_cast<std::size_t>(line - 1)]);
        if (!numbers[line - 1])
            return fail("Setup.BadNumber", line);
    }
    StudioLook& look = setup.look;
    look.shadowOffsetX = *numbers[6];
    look.shadowOffsetY = *numbers[7];

    const std::string_view flags = Trimmed(lines[8]);
    const auto flag = [&](int position) {
        // Position p is the p-th character. Anything but '0' is on, and a string that is too short
        // reads as off, so "10x" turns 1 and 3 on and every other position off.
        return static_cast<std::size_t>(position) <= flags.size() && flags[static_cast<std::size_t>(position - 1)] != '0';
    };
    bool* const switches[] = {&look.shadow1,  &look.shadow2,    &look.fullShadow,         &look.blur,
                              &look.blurText, &look.blurShadow, &look.gradient,           &look.horizontal,
                              &look.gradientBackground, &look.outline, &look.outlineShadow, &look.antialiased,
                              &look.flipVertical, &look.flipHorizontal};
    for (int position = 1; position <= 14; ++position)
        *switches[position - 1] = flag(position);
    // Positions 15 to 18 are the font styles: bold, italic, underline and strike-out.
    setup.styles = {flag(15), flag(16), flag(17), flag(18)};

    look.penSize = *numbers[9];
    look.blurRadius = *numbers[10];
    look.gradientRange = *numbers[11];
    look.gradientOffset = *numbers[12];
    look = look.Clamped();
    setup.fontSize = std::clamp(*numbers[13], PreviewState::MinimumSize, PreviewState::MaximumSize);
    setup.gridSize = std::clamp(*numbers[14], 0, StudioSetup::MaxGridSize);
    read.setup = setup;
    return read;
}

SetupRead ReadSetupFile(const std::string& path, const LanguageTable& texts)
{
    const FileContents contents = ReadFileContents(path);
    // A missing file gets the plain message, and other failures add the read status's text. The
    // line passed is 0.
    if (contents.missing || !contents.status) {
        SetupRead read;
        std::string message = LineMessage(texts, "Setup.CannotRead", path, 0);
        if (!contents.missing)
            message += " (" + contents.status.message() + ")";
        read.status = Status::Error(message);
        return read;
    }
    return ParseSetup(contents.bytes, path, texts);
}

std::string SetupText(const StudioSetup& setup)
{
    const StudioLook& look = setup.look;
    const StudioColours& colours = look.colours;
    std::string text;
    // Each line ends in CRLF; Trimmed removes the '\r' again when the file is read.
    const auto line = [&text](const std::string& value) { text += value + "\r\n"; };
    for (const Rgb& colour : {colours.text, colours.background, colours.shadow2, colours.shadow1, colours.gradient1,
                              colours.gradient2})
        line(SettingsStore::ColourText(colour));
    line(std::to_string(look.shadowOffsetX));
    line(std::to_string(look.shadowOffsetY));
    std::string flags;
    // The 18 switches are written as '0' or '1' in exactly the order ParseSetup reads positions 1
    // to 18.
    for (const bool on : {look.shadow1, look.shadow2, look.fullShadow, look.blur, look.blurText, look.blurShadow,
                          look.gradient, look.horizontal, look.gradientBackground, look.outline, look.outlineShadow,
                          look.antialiased, look.flipVertical, look.flipHorizontal, setup.styles.bold,
                          setup.styles.italic, setup.styles.underline, setup.styles.strikeOut})
        flags += on ? '1' : '0';
    line(flags);
    for (const int value : {look.penSize, look.blurRadius, look.gradientRange, look.gradientOffset, setup.fontSize,
                            setup.gridSize})
        line(std::to_string(value));
    return text;
}

Status WriteSetupFile(const std::string& path, const StudioSetup& setup, const LanguageTable& texts)
{
    const Status written = ReplaceFile(path, SetupText(setup));
    if (written)
        return written;
    return Status::Error(LineMessage(texts, "Setup.CannotWrite", path, 0) + " (" + written.message() + ")");
}

StudioLook ApplySetup(const StudioSetup& setup, StudioLook look)
{
    // The text offsets are not part of the setup file, so the current look's values survive the
    // overwrite.
    const int textOffsetH = look.textOffsetH;
    const int textOffsetV = look.textOffsetV;
    look = setup.look;
    look.textOffsetH = textOffsetH;
    look.textOffsetV = textOffsetV;
    return look;
}

} // namespace glyvant

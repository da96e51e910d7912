/*
 * Prints, for each font file operand, either the cells of one Unicode block or code page, or the
 * character ranges the font covers. A cell has its code, the Unicode character it stands for, the
 * glyph the font's cmap gives it, and its name. --block, --codepage and --coverage exclude each
 * other, and with none of them the first Unicode block is listed. The cmap table, range list, read
 * buffer and os2 fields are declared once and reused for every file. A file that cannot be opened,
 * is not a font, or does not list the chosen code page is reported on stderr, is skipped, and
 * makes the exit code 1. Output builds up in memory and is written out once it passes 1 MiB.
 */
#include "app/CharsCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "chars/CharMapRules.h"
#include "chars/CharacterTables.h"
#include "fontinfo/CmapTable.h"
#include "platform/PathNames.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <optional>

namespace glyvant {

namespace {

constexpr const char* kNotAFont = "not a TrueType or OpenType font";

// Each byte goes through unsigned char because std::tolower takes only unsigned char values or
// EOF. Without the cast, bytes of UTF-8 names above 0x7F would be negative.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// "U+" and at least four hex digits, appended: a coverage run writes a
// few of these per range of every font.
void AppendCode(std::uint32_t code, std::string& text)
{
    // Digits are stored least significant first and then written out in reverse. Eight slots are
    // enough for a 32-bit value. The loop runs until the value is zero and at least four digits
    // exist. For example, 0x41 stores 1,4,0,0 and gives "U+0041", while 0x1F600 gives "U+1F600".
    static constexpr char kHex[] = "0123456789ABCDEF";
    char digits[8];
    int count = 0;
    do {
        digits[count++] = kHex[code & 0xF];
        code >>= 4;
    } while (code != 0 || count < 4);
    text += "U+";
    while (count > 0)
        text += digits[--count];
}

std::string CodeText(std::uint32_t code)
{
    std::string text;
    AppendCode(code, text);
    return text;
}

// A UnicodeBlocks row by index or by name (case ignored, the first row of
// that name), or -1.
int FindBlock(const std::string& wanted)
{
    const auto blocks = UnicodeBlocks();
    // All-digit text is taken as a row index. More than three digits is never a match, which also
    // keeps std::stol far from overflow: "12" gives row 12 if it exists, and "0012" gives -1. Such
    // text is never compared with names.
    if (!wanted.empty() && std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const long index = wanted.size() <= 3 ? std::stol(wanted) : -1;
        return index >= 0 && static_cast<std::size_t>(index) < blocks.size() ? static_cast<int>(index) : -1;
    }
    // Both sides are lowercased on each comparison, and the first matching row wins.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (Lower(blocks[i].name) == Lower(wanted))
            return static_cast<int>(i);
    return -1;
}

// A CodePageBlocks row by its number, "symbol", "oem" or "default", or -1.
int FindCodePage(const std::string& wanted)
{
    const std::string word = Lower(wanted);
    const auto pages = CodePageBlocks();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string name = Lower(pages[i].name);
        // Only the lowercased first word of each row's name is compared, so a row named "Abc Def"
        // is found by "abc". The word "default" also selects row 0.
        const std::string first = name.substr(0, name.find(' '));
        if (first == word || (i == 0 && word == "default"))
            return static_cast<int>(i);
    }
    return -1;
}

// code is the code point for block cells, or the byte 0..255 for code-page cells.
struct Cell {
    std::uint32_t code;
    std::optional<std::uint32_t> character; // what the cell stands for in Unicode
    std::optional<std::uint32_t> glyph;     // nothing: the cell draws nothing
    std::string name;
};

// Symbol cells look up only the low byte of their code. A None cell has no glyph, and neither does
// a code the cmap does not map.
std::optional<std::uint32_t> GlyphOf(const CellGlyph& glyph, const CmapTable& cmap)
{
    switch (glyph.kind) {
    case CellGlyph::Kind::Unicode:
        return cmap.GlyphOf(glyph.code);
    case CellGlyph::Kind::Symbol:
        return cmap.SymbolGlyphOf(static_cast<std::uint8_t>(glyph.code));
    case CellGlyph::Kind::None:
        break;
    }
    return std::nullopt;
}

std::vector<Cell> BlockCells(int block, const CmapTable& cmap)
{
    // block must be a valid row. RunCharsCommand passes FindBlock's non-negative result, or 0.
    const TUnicodeBlock& row = UnicodeBlocks()[static_cast<std::size_t>(block)];
    std::vector<Cell> cells;
    cells.reserve(row.last - row.first + 1U);
    for (std::uint32_t u = row.first; u <= row.last; ++u) {
        const CellGlyph glyph = UnicodeCellGlyph(u);
        // A cell may lack a character or a glyph, independently of each other.
        cells.push_back({u, UnicodeAppendCharacter(u), GlyphOf(glyph, cmap), UnicodeCellName(u)});
    }
    return cells;
}

std::vector<Cell> CodePageCells(int charset, const CmapTable& cmap)
{
    std::vector<Cell> cells;
    cells.reserve(256);
    // A code page always yields exactly 256 cells, one per byte value.
    for (std::uint32_t n = 0; n < 256; ++n) {
        const CellGlyph glyph = AsciiCellGlyph(charset, n);
        std::optional<std::uint32_t> character;
        // Only Unicode-kind cells name a character. A symbol cell can have a glyph while its
        // character stays empty.
        if (glyph.kind == CellGlyph::Kind::Unicode)
            character = glyph.code;
        cells.push_back({n, character, GlyphOf(glyph, cmap), AsciiCellName(charset, n)});
    }
    return cells;
}

std::string Utf8(std::uint32_t code)
{
    // The value becomes a single UTF-16 code unit and is then converted to UTF-8 through QString.
    return QString(QChar(static_cast<char16_t>(code))).toStdString();
}

void AppendCellsJson(const std::vector<Cell>& cells, JsonWriter& json)
{
    json.Key("cells").BeginArray();
    for (const Cell& cell : cells) {
        json.BeginObject().Field("code", cell.code).Key("char");
        if (cell.character)
            json.String(Utf8(*cell.character));
        else
            json.Null();
        json.Key("glyph");
        if (cell.glyph)
            json.Number(static_cast<std::int64_t>(*cell.glyph));
        else
            json.Null();
        json.Field("name", cell.name).EndObject();
    }
    json.EndArray();
}

void AppendCellsText(const std::vector<Cell>& cells, bool unicode, std::string& text)
{
    for (const Cell& cell : cells) {
        // Block cells print their code as U+hex, code-page cells as a decimal byte. A missing
        // character or glyph prints "-".
        text += unicode ? CodeText(cell.code) : std::to_string(cell.code);
        text += "\t";
        text += cell.character ? CodeText(*cell.character) : "-";
        text += "\t";
        text += cell.glyph ? std::to_string(*cell.glyph) : "-";
        text += "\t";
        text += cell.name;
        text += "\n";
    }
}

} // namespace

int RunCharsCommand(const CommandArguments& arguments)
{
    // LastOf picks the mode, while given counts how many different mode options are present.
    // Repeating one option is accepted, but two different ones is a usage error.
    const std::string_view mode = arguments.LastOf({"--block", "--codepage", "--coverage"});
    int given = 0;
    for (const char* option : {"--block", "--codepage", "--coverage"})
        given += arguments.Has(option) ? 1 : 0;
    if (given > 1)
        return arguments.UsageError("--block, --codepage and --coverage exclude each other");
    const bool coverage = mode == "--coverage";
    // Without --block or --codepage, block 0 is listed. codePage -1 means no code page.
    int block = 0;
    int codePage = -1;
    if (mode == "--block") {
        block = FindBlock(arguments.Value("--block"));
        if (block < 0)
            return arguments.UsageError("no Unicode block \"" + PlainText(arguments.Value("--block")) + "\"");
    } else if (mode == "--codepage") {
        codePage = FindCodePage(arguments.Value("--codepage"));
        if (codePage < 0)
            return arguments.UsageError("no code page \"" + PlainText(arguments.Value("--codepage")) + "\"");
    }

    const bool asJson = arguments.json();
    JsonWriter json;
    json.BeginArray();
    std::string text;
    bool failed = false;
    CmapTable cmap;
    CmapRanges ranges;
    std::vector<std::uint8_t> buffer;
    Os2Coverage os2;
    for (const std::string& file : arguments.operands()) {
        std::string problem;
        if (coverage) {
            // One open per file: a coverage run reads thousands of them.
            int error = 0;
            // OpenRegularFile reports failure through problem. The coverage is read only when the
            // open gave no problem.
            FileFontSource source(OpenRegularFile(file, problem, error));
            if (problem.empty() && !ReadCmapCoverage(source, ranges, buffer))
                problem = kNotAFont;
        } else if (problem = OpenRegularFileProblem(file); problem.empty() && !ReadCmapFile(file, cmap, &os2)) {
            problem = kNotAFont;
        }
        // The code pages come from the first word of the code-page range. In coverage mode page is
        // always null, so this value is not used there.
        const std::uint32_t recordCodepages = RecordCodepagesFromRange(os2.codePageRange[0]);
        const TASCIIBlock* page = codePage >= 0 ? &CodePageBlocks()[static_cast<std::size_t>(codePage)] : nullptr;
        // A font whose code-page bits do not include the chosen page fails for that file instead
        // of printing a table.
        if (problem.empty() && page != nullptr && !FontHasCodePage(recordCodepages, page->position))
            problem = "the font does not list code page " + std::string(page->name);
        if (!problem.empty()) {
            std::cerr << "glyvant: " << PlainText(file) << ": " << PlainText(problem) << "\n";
            failed = true;
            continue;
        }

        if (coverage) {
            std::size_t count = 0;
            for (const auto& range : ranges)
                count += range[1] - range[0] + 1;
            if (asJson) {
                json.BeginObject().Path("file", file).Field("count", count).Key("ranges").BeginArray();
                for (const auto& range : ranges)
                    json.BeginArray().Number(std::int64_t(range[0])).Number(std::int64_t(range[1])).EndArray();
                json.EndArray().EndObject();
            } else {
                text += PlainText(file) + "\t" + std::to_string(count) + "\n";
                for (const auto& range : ranges) {
                    AppendCode(range[0], text);
                    text += '-';
                    AppendCode(range[1], text);
                    text += '\n';
                }
            }
        } else if (asJson) {
            const std::vector<Cell> cells =
                page != nullptr ? CodePageCells(page->charset, cmap) : BlockCells(block, cmap);
            json.BeginObject().Path("file", file);
            if (page != nullptr)
                json.Field("codepage", page->name).Key("bold").Null();
            else
                json.Field("block", GetName(block))
                    .Field("bold", UnicodeBlockIsBold(block, os2.unicodeRange[0], os2.unicodeRange[1],
                                                      os2.unicodeRange[2]));
            AppendCellsJson(cells, json);
            json.EndObject();
        } else {
            const std::vector<Cell> cells =
                page != nullptr ? CodePageCells(page->charset, cmap) : BlockCells(block, cmap);
            text += "File: " + PlainText(file) + "\n";
            AppendCellsText(cells, page == nullptr, text);
        }
        // Checked after each file: once the buffer passes 1 << 20 = 1,048,576 bytes, it is written
        // out. The text buffer is then cleared, so a run over thousands of fonts keeps at most
        // about one megabyte.
        if (asJson && json.text().size() > (1U << 20))
            json.FlushTo(std::cout);
        else if (!asJson && text.size() > (1U << 20)) {
            std::cout << text;
            text.clear();
        }
    }
    // Closes the array and writes whatever is left. In text mode this is the part not yet flushed.
    json.EndArray();
    if (asJson)
        std::cout << json.text() << "\n";
    else
        std::cout << text;
    return failed ? 1 : 0;
}

} // namespace glyvant

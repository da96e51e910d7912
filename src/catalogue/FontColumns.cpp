/*
 * Supplies the fixed column table and the text each cell shows for a font record, plus the sort
 * comparison and the incremental-search test the font views use. Style and type codes index small
 * text tables, and paths split at their last slash. Comparison folds only ASCII a-z. Search folds
 * ASCII itself and falls back to Qt's case-insensitive comparison for any other text.
 */
#include "catalogue/FontColumns.h"

#include <QString>

#include <algorithm>
#include <array>

namespace glyvant {
namespace {

struct ColumnInfo {
    const char* header;
    int width;
};

// Indexed by the FontColumn values, so the entries must stay in the enum's order.
constexpr std::array<ColumnInfo, FontColumnCount> Columns{{
    {"Font Name", 150},
    {"Font Example", 180},
    {"Font Style", 130},
    {"Font Type", 120},
    {"FileName", 110},
    {"Path", 200},
    {"Font Family", 150},
}};

// Entry 0 is the fallback: fontFamily 3 gives "Modern (Monospace)", while 0 or 7 gives "Unknown
// (Other)".
constexpr std::array<const char*, 6> StyleTexts{
    "Unknown (Other)", "Roman (Serif)", "Swiss (Sans Serif)", "Modern (Monospace)", "Script", "Decorative",
};

constexpr std::array<const char*, 6> TypeTexts{
    "Unknown", "TrueType", "OpenType", "PostScript Type 1", "Raster Font", "Vector Font",
};

constexpr std::array<PreviewSize, PreviewSizeCount> PreviewSizes{{
    {"Small", 16, 10},
    {"Medium", 34, 16},
    {"Large", 50, 28},
    {"Extra Large", 100, 50},
}};

// Stands in for an empty font name, so such a record matches a typed "." or "..".
constexpr std::string_view EmptyNameSearchText = "..";

bool ValidColumn(int column)
{
    return column >= 0 && column < FontColumnCount;
}

unsigned char FoldAsciiLetter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass through unchanged, so multi-byte UTF-8 sequences compare by their
    // raw bytes.
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

const char* ColumnHeader(int column)
{
    return ValidColumn(column) ? Columns[static_cast<std::size_t>(column)].header : "";
}

int ColumnWidth(int column)
{
    return ValidColumn(column) ? Columns[static_cast<std::size_t>(column)].width : 0;
}

std::string FontStyleText(std::int32_t fontFamily)
{
    const bool known = fontFamily >= 1 && fontFamily < static_cast<std::int32_t>(StyleTexts.size());
    return StyleTexts[known ? static_cast<std::size_t>(fontFamily) : 0];
}

std::string FontTypeText(std::int16_t fontType)
{
    const bool known = fontType >= 1 && fontType < static_cast<std::int16_t>(TypeTexts.size());
    return TypeTexts[known ? static_cast<std::size_t>(fontType) : 0];
}

std::string FileNamePart(std::string_view path)
{
    const auto slash = path.rfind('/');
    // "/a/b.ttf": the slash is at 2, so substr(3) gives "b.ttf"; a path ending in "/" gives "".
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderPart(std::string_view path)
{
    const auto slash = path.rfind('/');
    // "/a/b.ttf": substr(0, 3) gives "/a/".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string CellText(const TGvFont& record, int column)
{
    switch (column) {
    case ColumnFontName:
        return record.FontName;
    case ColumnStyle:
        return FontStyleText(record.FontFamily);
    case ColumnType:
        return FontTypeText(record.FontType);
    case ColumnFileName:
        return FileNamePart(record.FontPath);
    case ColumnPath:
        return FolderPart(record.FontPath);
    case ColumnFamily:
        return record.FontFace;
    // The example column lands here and gives "".
    default:
        return {};
    }
}

int CompareFontTexts(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char left = FoldAsciiLetter(a[i]);
        const unsigned char right = FoldAsciiLetter(b[i]);
        if (left != right)
            return left < right ? -1 : 1;
    }
    // A prefix sorts first: "Arial" against "Arial Black" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareFonts(const TGvFont* a, const TGvFont* b, int column)
{
    if (a == nullptr || b == nullptr)
        return 0;
    switch (column) {
    case ColumnFontName:
        // Name and family compare the fields directly, giving the same result as CellText without
        // copying strings.
        return CompareFontTexts(a->FontName, b->FontName);
    case ColumnFamily:
        return CompareFontTexts(a->FontFace, b->FontFace);
    case ColumnStyle:
    case ColumnType:
    case ColumnFileName:
    case ColumnPath:
        // These compare the texts shown, so styles order alphabetically ("Decorative" before
        // "Modern"), not by code.
        return CompareFontTexts(CellText(*a, column), CellText(*b, column));
    default:
        return 0;
    }
}

bool IncrementalSearchMatches(std::string_view typed, const TGvFont& record)
{
    const std::string_view name = record.FontName.empty() ? EmptyNameSearchText : std::string_view(record.FontName);
    // The ASCII path avoids building two QStrings for the common case; an empty typed text matches
    // every record.
    if (IsAscii(typed) && IsAscii(name)) {
        const std::size_t common = std::min(typed.size(), name.size());
        for (std::size_t i = 0; i < common; ++i)
            if (FoldAsciiLetter(typed[i]) != FoldAsciiLetter(name[i]))
                return false;
        return true;
    }
    // Lengths count characters as the user sees them typed, not UTF-8 bytes.
    const QString typedText = QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size()));
    const QString nameText = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // An example: typed "é" (two bytes) against "Éclair" gives common 1, so "é" and "É" are
    // compared case-insensitively and match.
    const qsizetype common = std::min(typedText.size(), nameText.size());
    return QStringView(typedText).left(common).compare(QStringView(nameText).left(common), Qt::CaseInsensitive) == 0;
}

int FontIconIndex(std::int16_t fontType)
{
    switch (fontType) {
    case FontTypeTrueType:
        return 0;
    case FontTypeOpenType:
        return 1;
    case FontTypeType1:
        return 2;
    default:
        return 3;
    }
}

const PreviewSize& PreviewSizeAt(int index)
{
    // Out-of-range indexes clamp: -1 gives "Small", 9 gives "Extra Large".
    return PreviewSizes[static_cast<std::size_t>(std::clamp(index, 0, PreviewSizeCount - 1))];
}

} // namespace glyvant

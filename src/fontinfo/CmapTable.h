#pragma once

#include "fontinfo/FontSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glyvant {

// [first, last] code ranges, ascending and apart.
using CmapRanges = std::vector<std::array<std::uint32_t, 2>>;

// The cmap table: which glyph each character of the Basic Multilingual Plane
// has (glyph 0, the font's .notdef, means none). One subtable is taken, the
// first present among (3,10), (0,6), (0,4), (3,1), (0,3), (0,2), (0,1),
// (0,0) in a format read here (0, 4, 6, 12). A font with only a (3,0)
// symbol subtable uses that one, and U+0020..U+00FF also reach its glyphs at
// U+F020..U+F0FF, as Windows draws symbol fonts. Damaged subtables map what
// can be read within the table and never more; the work is bounded by
// 65,536 codes plus the table's size, whatever the table claims.
class CmapTable {
public:
    static constexpr std::uint32_t kLastBmpCode = 0xFFFF;

    // Maps nothing (a font without a cmap).
    CmapTable() = default;
    // The whole table.
    explicit CmapTable(std::span<const std::uint8_t> bytes);

    // Platform and encoding of the subtable used; (0xFFFF, 0xFFFF) for none.
    std::uint16_t platform() const { return m_platform; }
    std::uint16_t encoding() const { return m_encoding; }
    std::uint16_t format() const { return m_format; }
    bool isSymbol() const { return m_platform == 3 && m_encoding == 0; }
    bool hasSymbolSubtable() const { return !m_symbol.empty(); }

    // The glyph of a BMP code, 0 for none (codes past U+FFFF included).
    std::uint32_t GlyphOf(std::uint32_t code) const
    {
        return code < m_glyphs.size() ? m_glyphs[code] : 0;
    }
    // The glyph a symbol font draws for byte n: U+F000 + n of the (3,0)
    // subtable, or of the subtable used when there is none.
    std::uint32_t SymbolGlyphOf(std::uint8_t n) const;

    // The BMP codes that have a glyph, as [first, last] ranges, ascending.
    CmapRanges ranges() const;
    std::size_t count() const;

private:
    std::vector<std::uint32_t> m_glyphs; // empty, or one per BMP code
    std::vector<std::uint32_t> m_symbol; // empty, or U+F000..U+F0FF of a (3,0) subtable
    std::uint16_t m_platform = 0xFFFF;
    std::uint16_t m_encoding = 0xFFFF;
    std::uint16_t m_format = 0;
};

// The OS/2 coverage bits, which say what the font claims to cover (0 when
// the font has no OS/2 table or one too old for them).
struct Os2Coverage {
    std::array<std::uint32_t, 4> unicodeRange{}; // ulUnicodeRange1..4
    std::array<std::uint32_t, 2> codePageRange{}; // ulCodePageRange1..2
};

// Reads the cmap of a font file's first face, and its OS/2 coverage when
// asked for. Returns false when the data is not a TrueType/OpenType font
// (or collection); a font without a cmap gives an empty table and true.
bool ReadCmap(FontSource& source, CmapTable& cmap, Os2Coverage* coverage = nullptr);
// The same for a file; false also when it cannot be opened.
bool ReadCmapFile(const std::string& path, CmapTable& cmap, Os2Coverage* coverage = nullptr);

// CmapTable(bytes).Ranges(), read straight from the subtable's segments or
// groups: no table per code, so a scan of many fonts stays cheap.
void CmapCoverage(std::span<const std::uint8_t> bytes, CmapRanges& ranges);
// The coverage of a font's first face; false as for ReadCmap. The buffer
// holds the table, kept from font to font by a caller reading many.
bool ReadCmapCoverage(FontSource& source, CmapRanges& ranges, std::vector<std::uint8_t>& buffer);

} // namespace glyvant

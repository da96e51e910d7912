#pragma once

#include "chars/CharMapRules.h"
#include "fontinfo/CmapTable.h"
#include "view/RawFontCache.h"

#include <QColor>
#include <QRect>

#include <string>

class QPainter;

namespace glyvant {

// Draws the cells' glyphs from the selected font's own file: the glyph its
// cmap gives, or its missing glyph (glyph 0) for a code the cmap lacks,
// never a glyph of another font, whatever is installed under the same
// family name. A file without an sfnt cmap (Type 1) draws through the font
// engine's own map of that file.
class GlyphPainter {
public:
    struct Style {
        bool bold = false;      // emboldened on top of the face's own weight
        bool italic = false;    // slanted
        bool underline = false;
        bool strikeOut = false;
    };

    // The file drawn from; nothing is read again while it stays the same.
    void SetFile(const std::string& path);
    const std::string& file() const { return m_path; }
    bool hasFont() const { return m_cmapRead || m_engineOnly; }

    // The glyph a cell draws, or -1 for none.
    long long GlyphFor(const CellGlyph& glyph);

    // Draws the glyph centred horizontally in rect; vertically centred, or
    // at the top edge (plus topOffset) when centred is false.
    void Draw(QPainter& painter, const QRect& rect, const CellGlyph& glyph, qreal pixelSize, const QColor& colour,
              const Style& style, bool centred = true, int topOffset = 0);

private:
    std::string m_path;
    CmapTable m_cmap;
    bool m_cmapRead = false;
    bool m_engineOnly = false;
    RawFontCache m_fonts{4};
};

} // namespace glyvant

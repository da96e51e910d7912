/*
 * Turns a cell's character into a glyph index of one font file and paints that glyph's outline
 * inside a cell rectangle. SetFile reads the file's cmap once per path change; when that fails, it
 * falls back to the font engine's own mapping if the engine can load the file, and GlyphFor
 * chooses between the two. Draw resolves the glyph, takes the file at the requested pixel size
 * from the cache and fills its path, adding slant, an emboldening stroke and lines as Style asks.
 */
#include "ui/GlyphPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace glyvant {

namespace {

constexpr qreal kItalicSlant = 0.2;
constexpr qreal kBoldStroke = 0.04; // of the pixel size

} // namespace

void GlyphPainter::SetFile(const std::string& path)
{
    if (path == m_path)
        return;
    m_path = path;
    m_cmapRead = !path.empty() && ReadCmapFile(path, m_cmap);
    m_engineOnly = false;
    if (!m_cmapRead) {
        // A failed read leaves no table of an earlier file behind, and the engine is tried only
        // then, at a fixed size, just to learn whether it can load the file.
        m_cmap = CmapTable();
        m_engineOnly = !path.empty() && m_fonts.Font(path, 12).isValid();
    }
}

long long GlyphPainter::GlyphFor(const CellGlyph& glyph)
{
    switch (glyph.kind) {
    case CellGlyph::Kind::None:
        return -1;
    case CellGlyph::Kind::Symbol:
        if (m_cmapRead)
            return m_cmap.SymbolGlyphOf(static_cast<std::uint8_t>(glyph.code));
        break;
    case CellGlyph::Kind::Unicode:
        if (m_cmapRead)
            return m_cmap.GlyphOf(glyph.code);
        break;
    }
    if (!m_engineOnly)
        return -1;
    const QRawFont font = m_fonts.Font(m_path, 12);
    // Symbol codes are looked up at U+F000 plus the code: code 0x41 asks for U+F041.
    const char32_t code = glyph.kind == CellGlyph::Kind::Symbol ? 0xF000 + glyph.code : glyph.code;
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
    // An unmapped code yields glyph 0, the file's missing glyph, rather than -1, so the cell still
    // shows a box.
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

void GlyphPainter::Draw(QPainter& painter, const QRect& rect, const CellGlyph& cell, qreal pixelSize,
                        const QColor& colour, const Style& style, bool centred, int topOffset)
{
    const long long glyph = GlyphFor(cell);
    if (glyph < 0 || pixelSize <= 0)
        return;
    const QRawFont font = m_fonts.Font(m_path, pixelSize);
    if (!font.isValid())
        return;
    const quint32 index = static_cast<quint32>(glyph);
    QPainterPath path = font.pathForGlyph(index);
    const QList<QPointF> advances = font.advancesForGlyphIndexes({index});
    // Without an advance, the outline's width centres the glyph instead.
    const qreal advance = advances.isEmpty() ? path.boundingRect().width() : advances.front().x();
    const qreal ascent = font.ascent();
    const qreal height = ascent + font.descent();
    if (style.italic)
        path = QTransform(1, 0, -kItalicSlant, 1, 0, 0).map(path);
    const qreal left = rect.left() + (rect.width() - advance) / 2;
    // For example, top 0, height 40, ascent 16 and descent 4 put the baseline at 0 + (40 - 20) / 2
    // + 16 = 26.
    const qreal baseline = centred ? rect.top() + (rect.height() - height) / 2 + ascent + topOffset
                                   : rect.top() + topOffset + ascent;
    painter.save();
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(left, baseline);
    painter.fillPath(path, colour);
    if (style.bold)
        painter.strokePath(path, QPen(colour, pixelSize * kBoldStroke));
    const qreal thickness = std::max<qreal>(1, font.lineThickness());
    if (style.underline)
        painter.fillRect(QRectF(0, font.underlinePosition(), advance, thickness), colour);
    if (style.strikeOut)
        painter.fillRect(QRectF(0, -font.xHeight() / 2, advance, thickness), colour);
    painter.restore();
}

} // namespace glyvant

/*
 * Draws one font book picture from a font file and encodes it as GIF. PictureStyleOf fixes the
 * sizes from the settings. DrawBookPicture then loads the file at that size, lays out one or two
 * text lines with the font name put in, draws them on the given background and trims the width to
 * the text. CanDrawBookFont checks that a file loads and maps "A" to a glyph.
 */
#include "output/BookPictures.h"

#include "studio/GifWriter.h"
#include "studio/StudioRenderer.h"

#include <QFile>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <cmath>

namespace glyvant {

namespace {

QRawFont OpenRaw(const std::string& path, qreal pixelSize)
{
    // The whole file is read into memory for QRawFont. A missing, empty or unloadable file yields
    // an invalid font, which callers test with isValid.
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        return {};
    QRawFont font(data, pixelSize, QFont::PreferNoHinting);
    return font.isValid() ? font : QRawFont();
}

struct Laid {
    QGlyphRun run;
    double width = 0;
};

Laid Lay(const QRawFont& font, const QString& text)
{
    Laid laid;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    // Glyphs sit side by side by their advances alone, and the sum is the line's width in pixels.
    double x = 0;
    for (const QPointF& advance : advances) {
        positions.push_back(QPointF(x, 0));
        x += advance.x();
    }
    laid.run.setRawFont(font);
    laid.run.setGlyphIndexes(glyphs);
    laid.run.setPositions(positions);
    laid.width = x;
    return laid;
}

} // namespace

BookPictureStyle PictureStyleOf(const FontBookSettings& settings)
{
    BookPictureStyle style;
    style.text1 = settings.text1;
    style.text2 = settings.text2;
    style.fontSize = std::max(1, settings.fontSize);
    style.maxWidth = std::max(1, settings.maxWidth);
    style.height = std::max(1, settings.maxHeight);
    style.textColour = settings.textColour;
    QFont arial;
    arial.setFamilies({QStringLiteral("Arial")});
    arial.setPixelSize(PixelSizeForPoints(style.fontSize));
    style.line1Height = QFontMetrics(arial).height();
    return style;
}

bool CanDrawBookFont(const std::string& path)
{
    const QRawFont font = OpenRaw(path, 12);
    return font.isValid() && font.glyphIndexesForString(QStringLiteral("A")).size() == 1;
}

QImage DrawBookPicture(const std::string& path, const std::string& fontName, const BookPictureStyle& style,
                       Rgb background)
{
    const QRawFont font = OpenRaw(path, PixelSizeForPoints(style.fontSize));
    if (!font.isValid())
        return {};
    const QColor backColour(background.r, background.g, background.b);
    QImage picture(style.maxWidth, style.height, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.fill(backColour);

    const Laid line1 = Lay(font, QString::fromStdString(WithFontName(style.text1, fontName)));
    double width = line1.width;
    Laid line2;
    if (!style.text2.empty()) {
        line2 = Lay(font, QString::fromStdString(WithFontName(style.text2, fontName)));
        width = std::max(width, line2.width);
    }
    {
        // The painter ends with this block, before the picture is copied or converted.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QColor(style.textColour.r, style.textColour.g, style.textColour.b));
        const double ascent = font.ascent();
        if (!line1.run.glyphIndexes().isEmpty())
            painter.drawGlyphRun(QPointF(5, 5 + ascent), line1.run);
        if (!line2.run.glyphIndexes().isEmpty())
            painter.drawGlyphRun(QPointF(5, 5 + style.line1Height + ascent), line2.run);
    }
    // Example: text 180.3 pixels wide at font size 30 gives 181 + 30 = 211, below the default
    // width of 400, so the picture is cut to 211. Wider text keeps maxWidth and is clipped.
    const int fitted = static_cast<int>(std::ceil(width)) + style.fontSize;
    if (fitted < style.maxWidth)
        picture = picture.copy(0, 0, std::max(1, fitted), style.height);
    return picture.convertToFormat(QImage::Format_RGB888);
}

Status EncodeBookPicture(const QImage& picture, std::string& bytes)
{
    GifOptions options;
    // Only transparentBottomLeft differs from the default GifOptions, and EncodeGif's status is
    // passed straight back.
    options.transparentBottomLeft = true;
    return EncodeGif(picture, options, bytes);
}

} // namespace glyvant

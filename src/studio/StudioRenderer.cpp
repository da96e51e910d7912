/*
 * Builds a studio picture from a scene: a canvas filled with the background colour or copied from
 * a background picture, then shadows, blur, text, gradient, flips and smoothing in a fixed order.
 * Text goes through DrawText with anti-aliasing off, so later pixel steps can rely on the exact
 * text colour. The cancel-aware overload checks the cancel between steps and returns a failed
 * status with no picture once it is raised.
 */
#include "studio/StudioRenderer.h"

#include "studio/GBlur.h"
#include "studio/Gradient.h"
#include "studio/PictureOps.h"
#include "view/FileFaces.h"
#include "view/PreviewState.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace glyvant {

namespace {

constexpr int ExtraWidth = 30;
constexpr int MaxWidth = 5000;
constexpr int TextOffsetMaximum = StudioLook::MaxTextOffset; // the sliders' maximum

QColor ToQColor(Rgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

// Draws the whole text with its top-left corner at topLeft: filled, or only
// its outline stroked with a pen of penWidth (when above 0).
void DrawText(QPainter& painter, const QFont& font, int ascent, QPoint topLeft, const QString& text, Rgb colour,
              int penWidth)
{
    // Qt draws text from its baseline, so the top-left corner is moved down by the ascent.
    const QPointF baseline(topLeft.x(), topLeft.y() + ascent);
    if (penWidth > 0) {
        QPainterPath path;
        // The path holds the glyph shapes, so only their edges are stroked and the inside keeps
        // what lay below.
        path.addText(baseline, font, text);
        painter.strokePath(path, QPen(ToQColor(colour), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        return;
    }
    painter.setPen(ToQColor(colour));
    painter.drawText(baseline, text);
}

Status NoMemory(int width, int height)
{
    return Status::Error("There is not enough memory for a picture of " + std::to_string(width) + " by "
                         + std::to_string(height) + " pixels.");
}

} // namespace

int PixelSizeForPoints(int points)
{
    // Adding half of 72 rounds to nearest: 11 points is 14.67 pixels exactly, and (1056 + 36) / 72
    // gives 15.
    return (points * 96 + 36) / 72;
}

QFont MakeStudioFont(const QString& family, const PreviewFont& preview)
{
    QFont font;
    FileFaces::UseFace(font, family);
    // Every text pixel then has the exact text colour, and no glyph comes from another font.
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoFontMerging | QFont::NoAntialias));
    font.setPixelSize(std::max(1, PixelSizeForPoints(preview.size)));
    font.setBold(preview.bold);
    font.setItalic(preview.italic);
    font.setUnderline(preview.underline);
    font.setStrikeOut(preview.strikeOut);
    font.setKerning(false);
    return font;
}

QPoint StudioMargins(const StudioLook& look)
{
    // X = -1 gives max(6, 10) = 10; X = 20 gives 25.
    return {std::max(std::abs(look.shadowOffsetX) + 5, 10), std::max(std::abs(look.shadowOffsetY) + 5, 10)};
}

int FullShadowStep(int k, int n, int v)
{
    // The exact quotient, truncated towards zero: in floating point k / d
    // times v can land just below a whole number and leave a gap in the
    // extrusion.
    const long long divisor = n == 0 ? 1 : n;
    // For n = 3 and v = -2, k = 1 gives -2 / 3 = 0 and k = 3 gives -2, the full offset.
    return static_cast<int>(static_cast<long long>(k) * v / divisor);
}

StudioRender RenderStudio(const StudioScene& scene)
{
    const Cancel never;
    return RenderStudio(scene, never);
}

StudioRender RenderStudio(const StudioScene& scene, const Cancel& cancel)
{
    StudioRender result;
    const auto stopped = [&result, &cancel] {
        if (!cancel.Requested())
            return false;
        result.status = Status::Error("The picture was not finished.");
        result.picture = QImage();
        return true;
    };
    const StudioLook look = scene.look.Clamped();
    const StudioColours& colours = look.colours;
    const int x = look.shadowOffsetX;
    const int y = look.shadowOffsetY;
    QPoint margin = StudioMargins(look);

    const QFontMetrics metrics(scene.font);
    const int textWidth = metrics.horizontalAdvance(scene.text);
    const int textHeight = metrics.height();
    const int ascent = metrics.ascent();

    QImage& picture = result.picture;
    if (scene.hasBackground && !scene.background.isNull()) {
        // Converting makes every later step work on 24-bit pixels; a null result or no pixel data
        // means the conversion could not allocate.
        picture = scene.background.convertToFormat(QImage::Format_RGB888);
        if (picture.isNull() || picture.constBits() == nullptr) {
            result.status = NoMemory(scene.background.width(), scene.background.height());
            result.picture = QImage();
            return result;
        }
        // Gives the picture its own pixels, so the drawing below leaves the scene's background
        // untouched.
        picture.detach();
        const int width = picture.width();
        const int height = picture.height();
        // The text moves by a share of the free room: a picture 840 wide, text 240 wide and offset
        // 100 give 600 * 100 / 200 = 300. Text wider than the picture gives a negative shift.
        margin.rx() += static_cast<int>(std::trunc(static_cast<double>(width - textWidth) * look.textOffsetH
                                                   / TextOffsetMaximum));
        margin.ry() += static_cast<int>(std::trunc(static_cast<double>(height - textHeight) * look.textOffsetV
                                                   / TextOffsetMaximum));
    } else {
        const int areaWidth = scene.area.width();
        const int areaHeight = scene.area.height();
        int width = 0;
        // Text wider than the area inside the margins widens the picture: area 640, margin 10 and
        // text 700 give 700 + 20 + 30 = 750, while text 300 gives 300 + 20 + 30 = 350.
        if (areaWidth - 2 * margin.x() < textWidth)
            width = std::min(std::max(textWidth, areaWidth) + 2 * margin.x() + ExtraWidth, MaxWidth);
        else
            width = textWidth + 2 * margin.x() + ExtraWidth;
        int height = 0;
        if (areaHeight - 2 * margin.y() < textHeight)
            height = std::max(textHeight, areaHeight) + 2 * margin.y();
        else
            height = textHeight + 2 * margin.y();
        picture = QImage(width, height, QImage::Format_RGB888);
        if (picture.isNull()) {
            result.status = NoMemory(width, height);
            return result;
        }
        picture.fill(ToQColor(colours.background));
    }

    GradientSpec gradient{colours.gradient1, colours.gradient2, look.horizontal, look.gradientRange,
                          look.gradientOffset};
    // Line mode paints before the shadows and text, so both lie over the gradient.
    if (look.gradient && look.gradientBackground)
        PaintGradientLines(picture, gradient);
    if (stopped())
        return result;

    const bool outlinedShadow = look.outline && look.outlineShadow;
    // The longer axis of the offset sets the number of Full Shadow steps, so each step moves one
    // pixel or less along each axis.
    const int n = std::max(std::abs(x), std::abs(y));
    {
        // The block ends the painter before the blur changes the pixels.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(scene.font);
        const auto shadow = [&](int sx, int sy, Rgb colour) {
            const int pen = outlinedShadow ? look.penSize : 0;
            if (!look.fullShadow) {
                DrawText(painter, scene.font, ascent, margin + QPoint(sx, sy), scene.text, colour, pen);
                return;
            }
            // Copies run from k = 0 at the text's own place to k = n at the full offset; a raised
            // cancel stops the loop and stopped() below reports it.
            for (int k = 0; k <= n && !cancel.Requested(); ++k)
                DrawText(painter, scene.font, ascent,
                         margin + QPoint(FullShadowStep(k, n, sx), FullShadowStep(k, n, sy)), scene.text, colour,
                         pen);
        };
        // Shadow 2 is drawn first, so shadow 1 lies over it where they meet.
        if (look.shadow2)
            shadow(x, -y, colours.shadow2);
        if (look.shadow1)
            shadow(-x, y, colours.shadow1);
    }
    if (stopped())
        return result;
    // Blurring before the text is drawn leaves the text sharp over a soft shadow.
    if (look.blur && look.blurShadow)
        GBlur(picture, look.blurRadius);
    if (stopped())
        return result;
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(scene.font);
        DrawText(painter, scene.font, ascent, margin, scene.text, colours.text, look.outline ? look.penSize : 0);
    }
    // Pixel mode is given the text colour, which the text drawn without anti-aliasing has exactly.
    if (look.gradient && !look.gradientBackground)
        PaintGradientPixels(picture, gradient, colours.text);
    if (stopped())
        return result;
    if (look.blur && look.blurText)
        GBlur(picture, look.blurRadius);
    if (look.flipVertical)
        MirrorArea(picture, picture.rect(), false);
    if (look.flipHorizontal)
        MirrorArea(picture, picture.rect(), true);
    if (look.antialiased)
        AverageNeighbours(picture);
    return result;
}

} // namespace glyvant

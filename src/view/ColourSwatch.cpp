#include "view/ColourSwatch.h"

#include <QColor>
#include <QPainter>

namespace glyvant {
namespace {

constexpr int NarrowerBy = 8;
constexpr int LowerBy = 6;
constexpr int LeftTopRightBorder = 1;
constexpr int BottomBorder = 2;

} // namespace

// Paints a colour button's picture as a black QImage with the colour inside a border. A 32 by 24
// button gives a 24 by 18 image whose colour fills 22 by 15 pixels starting at (1,1).
QImage PaintSwatch(QSize buttonSize, Rgb colour)
{
    const int width = buttonSize.width() - NarrowerBy;
    const int height = buttonSize.height() - LowerBy;
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    const int innerWidth = width - 2 * LeftTopRightBorder;
    const int innerHeight = height - LeftTopRightBorder - BottomBorder;
    // A picture too small for an inside stays all black.
    if (innerWidth > 0 && innerHeight > 0) {
        QPainter painter(&image);
        painter.fillRect(LeftTopRightBorder, LeftTopRightBorder, innerWidth, innerHeight,
                         QColor(colour.r, colour.g, colour.b));
    }
    return image;
}

} // namespace glyvant

/*
 * Paints every icon at run time onto transparent square pixmaps: 24 pixels for tool bar icons, 16
 * for font type badges and 64 for the fallback application icon. Drawn wraps a pixmap and an
 * antialiased painter around a drawing callback. DrawTool picks one picture per Tool, built from
 * shared helpers (Page, Funnel, Arrow) and three shared colours, with coordinates on the 24-pixel
 * grid. The font type icons are coloured rounded squares with one or two letters, and the
 * application icon first tries its SVG resource.
 */
#include "ui/DrawnIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <functional>

namespace glyvant {
namespace {

constexpr int ToolSize = 24;
constexpr int TypeSize = 16;

// The painter is ended before the pixmap goes into the icon, so all drawing is finished by then;
// the transparent fill keeps unpainted corners see-through.
QIcon Drawn(int size, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

// Outline, page fill and highlight colours shared by several tool pictures.
const QColor Ink(50, 60, 80);
const QColor Paper(250, 250, 250);
const QColor Accent(60, 110, 200);

// A framed page with two text lines, 3 pixels in from the sides and at 4 and 7 below the top.
void Page(QPainter& p, const QRectF& rect)
{
    p.setPen(QPen(Ink, 1.4));
    p.setBrush(Paper);
    p.drawRect(rect);
    p.drawLine(QPointF(rect.left() + 3, rect.top() + 4), QPointF(rect.right() - 3, rect.top() + 4));
    p.drawLine(QPointF(rect.left() + 3, rect.top() + 7), QPointF(rect.right() - 3, rect.top() + 7));
}

// A closed outline with a wide top from x 3 to 21 at y 4, narrowing to a stem between x 10 and 14
// that ends at y 18 on the left and y 20 on the right.
void Funnel(QPainter& p)
{
    QPainterPath path;
    path.moveTo(3, 4);
    path.lineTo(21, 4);
    path.lineTo(14, 12);
    path.lineTo(14, 20);
    path.lineTo(10, 18);
    path.lineTo(10, 12);
    path.closeSubpath();
    p.setPen(QPen(Ink, 1.4));
    p.setBrush(Accent);
    p.drawPath(path);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // This is the unit direction of the shaft, with the length floored at 1 so that equal points
    // do not divide by zero. Each head stroke goes 4 back along the shaft and 3 to one side: for
    // (10,16) to (21,16), the strokes end at (17,19) and (17,13).
    const QPointF dir = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF normal(-dir.y(), dir.x());
    p.drawLine(to, to - dir * 4 + normal * 3);
    p.drawLine(to, to - dir * 4 - normal * 3);
}

void DrawTool(QPainter& p, DrawnIcons::Tool tool)
{
    using Tool = DrawnIcons::Tool;
    // Refresh and Find share one case and one picture, and ClearFilter and Cancel share another.
    switch (tool) {
    case Tool::Print:
        p.setPen(QPen(Ink, 1.4));
        p.setBrush(Paper);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(150, 160, 175));
        p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
        p.setBrush(Paper);
        p.drawRect(QRectF(7, 14, 10, 7));
        break;
    case Tool::Report:
        p.setPen(QPen(Ink, 1.4));
        p.setBrush(QColor(200, 80, 60));
        p.drawRoundedRect(QRectF(5, 3, 14, 18), 2, 2);
        p.setBrush(Paper);
        p.drawRect(QRectF(8, 6, 8, 5));
        break;
    case Tool::Options:
        p.setPen(QPen(Ink, 1.6));
        // Three sliders at y 6, 12 and 18, with the middle knob at x 15 and the other two at x 8.
        for (int row = 0; row < 3; ++row) {
            const qreal y = 6 + row * 6;
            p.drawLine(QPointF(3, y), QPointF(21, y));
            p.setBrush(Accent);
            p.drawEllipse(QPointF(row == 1 ? 15 : 8, y), 2.5, 2.5);
        }
        break;
    case Tool::Refresh:
    case Tool::Find: {
        p.setPen(QPen(QColor(40, 140, 70), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at 60 degrees and runs 280, leaving
        // an 80-degree gap on the right; the arrow sits near the arc's start at 60 degrees.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        Arrow(p, QPointF(17, 4), QPointF(19.5, 8.5), QColor(40, 140, 70));
        break;
    }
    case Tool::Filter:
        Funnel(p);
        break;
    case Tool::ClearFilter:
    case Tool::Cancel:
        if (tool == Tool::ClearFilter)
            Funnel(p);
        p.setPen(QPen(QColor(200, 40, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
        // Cancel's cross spans 6 to 20; ClearFilter's starts at 13, so it sits small in the bottom
        // right over the funnel.
        p.drawLine(QPointF(tool == Tool::Cancel ? 6 : 13, tool == Tool::Cancel ? 6 : 13), QPointF(20, 20));
        p.drawLine(QPointF(20, tool == Tool::Cancel ? 6 : 13), QPointF(tool == Tool::Cancel ? 6 : 13, 20));
        break;
    case Tool::CopyTo:
        Page(p, QRectF(3, 3, 11, 14));
        Page(p, QRectF(9, 7, 11, 14));
        break;
    case Tool::MoveTo:
        Page(p, QRectF(3, 3, 11, 15));
        Arrow(p, QPointF(10, 16), QPointF(21, 16), Accent);
        break;
    case Tool::Archive:
        p.setPen(QPen(Ink, 1.4));
        p.setBrush(QColor(205, 170, 110));
        p.drawRect(QRectF(4, 9, 16, 12));
        p.drawRect(QRectF(3, 5, 18, 4));
        p.drawLine(QPointF(9, 13), QPointF(15, 13));
        break;
    case Tool::Help: {
        p.setPen(QPen(Accent, 1.6));
        p.setBrush(QColor(225, 235, 250));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        QFont font;
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(3, 3, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Tool::Subfolders:
        p.setPen(QPen(Ink, 1.4));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(3, 5, 12, 9));
        p.drawRect(QRectF(9, 11, 12, 9));
        break;
    case Tool::Favorites: {
        QPainterPath star;
        // Ten points alternate between outer radius 9.5 and inner radius 4 around the centre (12,
        // 12.5), starting straight up at -90 degrees and stepping 36 degrees each time.
        for (int i = 0; i < 10; ++i) {
            const qreal radius = i % 2 == 0 ? 9.5 : 4;
            const qreal angle = -M_PI / 2 + i * M_PI / 5;
            const QPointF point(12 + radius * std::cos(angle), 12.5 + radius * std::sin(angle));
            i == 0 ? star.moveTo(point) : star.lineTo(point);
        }
        star.closeSubpath();
        p.setPen(QPen(QColor(150, 110, 20), 1.2));
        p.setBrush(QColor(245, 190, 50));
        p.drawPath(star);
        break;
    }
    }
}

QIcon TypeIcon(const QString& letters, const QColor& colour)
{
    return Drawn(TypeSize, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(0.5, 0.5, TypeSize - 1, TypeSize - 1), 3, 3);
        QFont font;
        // Two letters get an 8-pixel font so they fit the 16-pixel badge; a single letter gets 11.
        font.setPixelSize(letters.size() > 1 ? 8 : 11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, TypeSize, TypeSize), Qt::AlignCenter, letters);
    });
}

} // namespace

QIcon DrawnIcons::ToolIcon(Tool tool)
{
    return Drawn(ToolSize, [tool](QPainter& p) { DrawTool(p, tool); });
}

std::vector<QIcon> DrawnIcons::FontTypeIcons()
{
    // The order gives the list's icon indexes 0 to 3.
    return {
        TypeIcon(QStringLiteral("TT"), QColor(40, 100, 200)),
        TypeIcon(QStringLiteral("O"), QColor(30, 140, 70)),
        TypeIcon(QStringLiteral("T1"), QColor(190, 50, 50)),
        TypeIcon(QStringLiteral("A"), QColor(120, 120, 130)),
    };
}

QIcon DrawnIcons::ApplicationIcon()
{
    QIcon icon(QStringLiteral(":/glyvant/glyvant.svg"));
    // pixmap returns a null pixmap when the resource cannot be rendered, and that selects the
    // drawn fallback.
    if (!icon.pixmap(32, 32).isNull())
        return icon;
    return Drawn(64, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(44, 60, 120));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        p.setPen(QPen(Qt::white, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath g;
        // arcMoveTo starts the path on the circle at 45 degrees, arcTo then runs 315 degrees
        // round, and the line goes in toward (31,31).
        g.arcMoveTo(QRectF(12, 16, 30, 30), 45);
        g.arcTo(QRectF(12, 16, 30, 30), 45, 315);
        g.lineTo(31, 31);
        p.drawPath(g);
        p.setPen(QPen(QColor(245, 184, 61), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(45, 38), QPointF(50, 52), QPointF(55, 38)}));
    });
}

} // namespace glyvant

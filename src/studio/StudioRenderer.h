#pragma once

#include "platform/Progress.h"
#include "platform/Status.h"
#include "studio/StudioLook.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

namespace glyvant {

struct PreviewFont;

// What one studio picture is made of.
struct StudioScene {
    QString text;
    // The studio font: see MakeStudioFont.
    QFont font;
    StudioLook look;
    // Used when hasBackground: the picture takes its size and starts as a
    // copy of it. 24-bit.
    QImage background;
    bool hasBackground = false;
    // Without a background picture, the picture is sized from this: the
    // outer size of the area that shows it.
    QSize area{640, 480};
};

struct StudioRender {
    Status status = Status::Ok();
    QImage picture; // 24-bit; null when status failed
};

// The studio picture, in this order: margins, size, background picture and
// text offset, line-mode gradient, shadow 2 at (+X, -Y), shadow 1 at
// (-X, +Y) (one copy, or n + 1 copies for Full Shadow), Blur Shadow, the
// text filled or outlined, pixel-mode gradient, Blur Text, Flip Vert, Flip
// Hor, smoothing. Text is drawn without anti-aliasing, so every text pixel
// has the text colour exactly. Fails only when the picture cannot be
// allocated. The look is clamped first.
StudioRender RenderStudio(const StudioScene& scene);
// The same, ending between its steps with a failed status and no picture
// once cancel is raised (a newer render replaces this one).
StudioRender RenderStudio(const StudioScene& scene, const Cancel& cancel);

// Pixels of a font of points at 96 dots per inch, rounded.
int PixelSizeForPoints(int points);

// The font the studio draws with: family alone (a file's own face, see
// FileFaces), the preview's size and styles, no kerning, no anti-aliasing,
// nothing from other fonts.
QFont MakeStudioFont(const QString& family, const PreviewFont& preview);

// The margins of the text from the picture's top-left corner before a
// background picture's text offset: max(|X| + 5, 10), max(|Y| + 5, 10).
QPoint StudioMargins(const StudioLook& look);

// The offset of the k-th of the n + 1 copies of a Full Shadow along one axis
// of full offset v: trunc(k / d * v), d = n or 1 when n is 0.
int FullShadowStep(int k, int n, int v);

} // namespace glyvant

#pragma once

#include "platform/SettingsStore.h"

class QImage;

namespace glyvant {

struct GradientSpec {
    Rgb from;
    Rgb to;
    bool horizontal = false; // lines are columns (left to right), else rows
    int range = 75;          // percent of the lines the band takes
    int offset = 0;          // percent of the lines the band moves by
};

// The studio's gradient over a 24-bit picture, line by line: lines before
// the band take "from", lines after it "to", the k-th line inside it
// from + k * step, rounded half to even. Line mode paints every line whole;
// pixel mode recolours only the pixels that have exactly the colour match.
void PaintGradientLines(QImage& picture, const GradientSpec& gradient);
void PaintGradientPixels(QImage& picture, const GradientSpec& gradient, Rgb match);

} // namespace glyvant

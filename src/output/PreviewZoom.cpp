/*
 * Turns the preview's zoom steps into labels, neighbouring steps and a scale in screen pixels per
 * page dot.
 */
#include "output/PreviewZoom.h"

#include <algorithm>

namespace glyvant {

namespace {

// Indexed by the enum's value, which matches for the six percentage steps only; the fits never
// index it.
constexpr int Percents[] = {25, 50, 100, 150, 200, 300};

} // namespace

const char* PreviewZoomText(PreviewZoom zoom)
{
    static const char* const texts[] = {"%25", "%50", "%100", "%150", "%200", "%300"};
    return IsFitZoom(zoom) ? "" : texts[static_cast<int>(zoom)];
}

bool IsFitZoom(PreviewZoom zoom)
{
    return zoom == PreviewZoom::PageWidth || zoom == PreviewZoom::PageHeight || zoom == PreviewZoom::WholePage;
}

PreviewZoom ZoomedIn(PreviewZoom zoom)
{
    if (IsFitZoom(zoom))
        return PreviewZoom::Percent100;
    return static_cast<PreviewZoom>(std::min(static_cast<int>(zoom) + 1, static_cast<int>(PreviewZoom::Percent300)));
}

PreviewZoom ZoomedOut(PreviewZoom zoom)
{
    if (IsFitZoom(zoom))
        return PreviewZoom::Percent50;
    // Clamps at 0, which is Percent25.
    return static_cast<PreviewZoom>(std::max(static_cast<int>(zoom) - 1, 0));
}

double PreviewScale(PreviewZoom zoom, QSizeF page, double dpi, QSizeF area, double screenDpi)
{
    if (page.isEmpty() || dpi <= 0)
        return 1;
    const double byWidth = area.width() / page.width();
    const double byHeight = area.height() / page.height();
    switch (zoom) {
    case PreviewZoom::PageWidth:
        // The fits are floored at 0.01, so an empty area never gives a zero or negative scale.
        return std::max(byWidth, 0.01);
    case PreviewZoom::PageHeight:
        return std::max(byHeight, 0.01);
    case PreviewZoom::WholePage:
        return std::max(std::min(byWidth, byHeight), 0.01);
    default:
        // At 100% with a 96 dpi screen and 300 dpi pages, 1 * 96 / 300 gives 0.32 pixels per dot,
        // so an inch of paper shows as 96 pixels.
        return Percents[static_cast<int>(zoom)] / 100.0 * screenDpi / dpi;
    }
}

PageButtons PageButtonsFor(int current, int total)
{
    // With one page every button is off; page 2 of 3 turns all four on.
    return {current > 1, current > 1, current < total, current < total};
}

} // namespace glyvant

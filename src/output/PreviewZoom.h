#pragma once

#include <QSizeF>

namespace glyvant {

// The print preview's zoom list: "%25" .. "%300", then the three fits.
enum class PreviewZoom : int {
    Percent25,
    Percent50,
    Percent100,
    Percent150,
    Percent200,
    Percent300,
    PageWidth,
    PageHeight,
    WholePage,
};
inline constexpr int PreviewZoomCount = 9;

const char* PreviewZoomText(PreviewZoom zoom); // "%25", …; "" for the fits (their texts are the window's)
bool IsFitZoom(PreviewZoom zoom);
// Zoom in: the next percentage, up to 300; from a fit, 100.
PreviewZoom ZoomedIn(PreviewZoom zoom);
// Zoom out: the previous percentage, down to 25; from a fit, 50.
PreviewZoom ZoomedOut(PreviewZoom zoom);
// Screen pixels per page dot: page is in dots of dpi, area the room the
// page is shown in (screen pixels at screenDpi).
double PreviewScale(PreviewZoom zoom, QSizeF page, double dpi, QSizeF area, double screenDpi);

// The page buttons: first and previous above page 1, next and last below
// the last page.
struct PageButtons {
    bool first = false;
    bool previous = false;
    bool next = false;
    bool last = false;
};
PageButtons PageButtonsFor(int current, int total);

} // namespace glyvant

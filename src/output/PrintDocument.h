#pragma once

#include "platform/Progress.h"
#include "platform/Status.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glyvant {

class PrintFaces;

// One thing drawn on a printed page, in the page's units (dots of
// LayoutDpi from the paper's top-left corner).
struct PrintItem {
    enum class Kind { Line, Fill, Text };
    Kind kind = Kind::Text;
    QLineF line;          // Line
    QRectF area;          // Fill
    QColor colour;        // Line, Fill
    QPointF baseline;     // Text: left end of its baseline
    QString text;         // Text
    QFont font;           // Text: sized in pixels of LayoutDpi
    double clipRight = -1; // Text: nothing right of this x; -1: no clip
};

struct PrintPage {
    std::vector<PrintItem> items;
};

// The pages of one print run, laid out once and drawn on any device: a
// PDF file, a printer, the preview's pages and thumbnails.
struct PrintDocument {
    static constexpr int LayoutDpi = 300;

    QSizeF pageSize; // in dots of LayoutDpi, as the pages stand (landscape: wide)
    bool landscape = false;
    std::string jobTitle;
    std::vector<PrintPage> pages;
    // Page numbers (from 1) that begin a print job of their own.
    std::vector<int> jobStarts{1};
    // Fonts that printed, and the files left out because they could not be
    // drawn from their own file.
    int fontsPrinted = 0;
    std::vector<std::string> leftOut;
    // Keeps the sample fonts registered while the pages are drawn.
    std::shared_ptr<PrintFaces> faces;
};

// The paper in dots of LayoutDpi: A4, turned for landscape.
QSizeF A4PageSize(bool landscape);

// A font of that many points, sized in dots of LayoutDpi.
QFont LayoutFont(const QString& family, double points, bool bold = false);

// Draws one page; the painter's coordinates are the page's dots (scale it
// for the device first).
void DrawPrintPage(QPainter& painter, const PrintPage& page);

// A page as a picture, scale pixels per dot: white paper and what it
// holds. For the preview and its thumbnails; any thread.
QImage PageImage(const PrintDocument& document, std::size_t page, double scale);

// Writes the whole document as one PDF: into a temporary file beside path,
// renamed into place only when complete, so a failed or stopped run leaves
// no file (and an existing one as it was). An existing file fails unless
// overwrite. Progress per page; stops between pages.
Status WritePrintPdf(const PrintDocument& document, const std::string& path, bool overwrite, Progress& progress,
                     const Cancel& cancel);

} // namespace glyvant

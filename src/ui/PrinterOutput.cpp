/*
 * Sends a PrintDocument's pages to a QPrinter through one QPainter, ending and restarting the
 * painter at every job start so each start becomes its own print job. The cancel flag is checked
 * and progress reported before each page.
 */
#include "ui/PrinterOutput.h"

#include <QPainter>

#include <algorithm>

namespace glyvant {

Status PrintOnPrinter(QPrinter& printer, const PrintDocument& document, std::size_t first, std::size_t last,
                      Progress& progress, const Cancel& cancel)
{
    // An empty document, or a range that is reversed or runs past the last page, prints nothing
    // and still returns Ok.
    if (document.pages.empty() || first > last || last >= document.pages.size())
        return Status::Ok();
    printer.setDocName(QString::fromStdString(document.jobTitle));
    printer.setFullPage(true);
    const bool oneFile = printer.outputFormat() == QPrinter::PdfFormat;
    QPainter painter;
    for (std::size_t i = first; i <= last; ++i) {
        if (cancel.requested()) {
            if (painter.isActive())
                printer.abort();
            return Status::Error("stopped");
        }
        progress.Advance(i - first, last - first + 1);
        const int number = static_cast<int>(i) + 1;
        // jobStarts holds page numbers counted from 1, so index 4 opens a job when it holds 5. A
        // PDF printer ignores job starts and keeps writing one file.
        const bool newJob = i == first
            || (!oneFile && std::find(document.jobStarts.begin(), document.jobStarts.end(), number) != document.jobStarts.end());
        if (newJob) {
            if (painter.isActive() && !painter.end())
                return Status::Error("the printer did not take the pages");
            if (!painter.begin(&printer))
                return Status::Error("the printer could not be started");
            // begin gives a painter with default state, so the scale from LayoutDpi to printer
            // resolution is set again for every job.
            const double scale = printer.resolution() / double(PrintDocument::LayoutDpi);
            painter.scale(scale, scale);
        } else {
            printer.newPage();
        }
        DrawPrintPage(painter, document.pages[i]);
    }
    if (painter.isActive() && !painter.end())
        return Status::Error("the printer did not take the pages");
    return Status::Ok();
}

} // namespace glyvant

/*
 * Draws laid-out print pages with QPainter, either into an image scaled for the preview or into a
 * PDF written through QSaveFile. Every page uses the same coordinates, dots of LayoutDpi, so only
 * the painter's scale or the writer's resolution differs between devices.
 */
#include "output/PrintDocument.h"

#include "output/PrintFaces.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace glyvant {

QSizeF A4PageSize(bool landscape)
{
    // A4 at 300 dpi is 2480 x 3508 dots; landscape swaps the two.
    const QSize dots = QPageSize(QPageSize::A4).sizePixels(PrintDocument::LayoutDpi);
    return landscape ? QSizeF(dots.height(), dots.width()) : QSizeF(dots);
}

QFont LayoutFont(const QString& family, double points, bool bold)
{
    QFont font;
    font.setFamilies({family});
    // Points to pixels at LayoutDpi: 12 points become 12 * 300 / 72 = 50 pixels, and never fewer
    // than 1.
    font.setPixelSize(std::max(1, qRound(points * PrintDocument::LayoutDpi / 72.0)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void DrawPrintPage(QPainter& painter, const PrintPage& page)
{
    // save and restore around the page leave the caller's painter state as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PrintItem& item : page.items) {
        switch (item.kind) {
        case PrintItem::Kind::Line:
            // The pen is 2 dots wide in page units, so it scales with the painter.
            painter.setPen(QPen(item.colour, 2));
            painter.drawLine(item.line);
            break;
        case PrintItem::Kind::Fill:
            painter.fillRect(item.area, item.colour);
            break;
        case PrintItem::Kind::Text:
            if (item.clipRight >= 0) {
                painter.save();
                // Only the right side is cut: the clip starts at x 0 and is a million dots tall,
                // far beyond any page.
                painter.setClipRect(QRectF(0, 0, item.clipRight, 1e6));
            }
            painter.setPen(Qt::black);
            painter.setFont(item.font);
            painter.drawText(item.baseline, item.text);
            if (item.clipRight >= 0)
                painter.restore();
            break;
        }
    }
    painter.restore();
}

QImage PageImage(const PrintDocument& document, std::size_t page, double scale)
{
    if (page >= document.pages.size() || scale <= 0)
        return {};
    // Each side is rounded and kept at least 1 pixel; a null image comes back for a page past the
    // end, a scale of zero or less, or a size that cannot be allocated.
    const QSize size(std::max(1, qRound(document.pageSize.width() * scale)),
                     std::max(1, qRound(document.pageSize.height() * scale)));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    DrawPrintPage(painter, document.pages[page]);
    return image;
}

Status WritePrintPdf(const PrintDocument& document, const std::string& path, bool overwrite, Progress& progress,
                     const Cancel& cancel)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    // The overwrite check comes before anything is written; QSaveFile then writes a temporary file
    // and renames it into place only on commit.
    if (!overwrite && QFile::exists(name))
        return Status::Error(path + " exists already");
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return Status::Error("cannot write " + path + ": " + file.errorString().toStdString());
    {
        // The writer lives in this block so that it finishes the PDF into file when destroyed,
        // before commit renames it.
        QPdfWriter writer(&file);
        writer.setResolution(PrintDocument::LayoutDpi);
        // The paper of the layout, in points.
        const QSizeF dots = document.pageSize.isEmpty() ? A4PageSize(document.landscape) : document.pageSize;
        const bool wide = dots.width() > dots.height();
        const QSizeF upright = wide ? dots.transposed() : dots;
        // Dots to points at 72 per inch: 2480 x 3508 dots give 595.2 x 841.92 points. A wide page
        // is given as upright paper turned to landscape, and FuzzyMatch lets Qt match a standard
        // size close to it.
        const double points = 72.0 / PrintDocument::LayoutDpi;
        const QPageSize paper(QSizeF(upright.width() * points, upright.height() * points), QPageSize::Point, QString(),
                              QPageSize::FuzzyMatch);
        writer.setPageLayout(QPageLayout(paper, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(QString::fromStdString(document.jobTitle));
        writer.setCreator(QStringLiteral(GLYVANT_VERSION_TEXT));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // cancelWriting discards the temporary file, so no partial PDF is left behind.
            file.cancelWriting();
            return Status::Error("cannot write " + path);
        }
        const std::size_t total = document.pages.size();
        for (std::size_t i = 0; i < total; ++i) {
            if (cancel.requested()) {
                painter.end();
                file.cancelWriting();
                return Status::Error("stopped");
            }
            progress.Advance(i, total);
            // newPage comes before every page but the first, because the writer already starts on
            // one.
            if (i > 0)
                writer.newPage();
            DrawPrintPage(painter, document.pages[i]);
        }
        painter.end();
    }
    if (!file.commit())
        return Status::Error("cannot write " + path + ": " + file.errorString().toStdString());
    return Status::Ok();
}

} // namespace glyvant

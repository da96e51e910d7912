/*
 * Shows a shared, read-only print document one page at a time in a scroll area, with a thumbnail
 * list beside it and buttons to page, zoom and print. Paging, zoom changes and resizing all end in
 * Refresh. Refresh enables the page buttons, sets the page label, selects the matching thumbnail
 * row and redraws the current page at a scale derived from the zoom and the free viewport.
 * Thumbnails are drawn through one job runner and printing goes through another, and both runners
 * are finished in the destructor and in reject. Page numbers count from 1, while thumbnail rows
 * and document page indexes count from 0.
 */
#include "ui/TfrmPrintPreview.h"

#include "state/LanguageTable.h"
#include "ui/PrinterOutput.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyvant {

namespace {

// Section of the language table under which m_texts looks up this window's captions, hints and
// numbered texts.
constexpr const char* PreviewWindow = "TfrmPrintPreview";
// Width of a thumbnail icon in pixels; its height is 3/2 of it, so 90 gives icons of 90×135.
constexpr int ThumbnailWidth = 90;

// One rendered page passed from the thumbnail job to its delivered callback; page is the 0-based
// row of the thumbnail list it belongs to.
struct Thumbnail {
    int page = 0;
    QImage image;
};

} // namespace

// BuildControls must come first because Refresh touches every widget it creates. The first Refresh
// selects no thumbnail because DrawThumbnails has not added the rows yet; the Refresh queued by
// showEvent selects it later.
TfrmPrintPreview::TfrmPrintPreview(const LanguageTable& language, std::shared_ptr<const PrintDocument> document,
                                   QPrinter& printer, QWidget* parent)
    : QDialog(parent), m_language(language), m_texts(language, PreviewWindow), m_document(std::move(document)),
      m_printer(printer)
{
    setObjectName("frmPrintPreview");
    m_texts.WindowTitle(this, "Caption");
    resize(800, 600);
    BuildControls();
    Refresh();
    DrawThumbnails();
}

// Finishes the print runner and then the thumbnail runner before any member goes away, since the
// print job's callbacks use this and m_printer.
TfrmPrintPreview::~TfrmPrintPreview()
{
    m_printJobs.Finish();
    m_jobs.Finish();
}

// The button helper stores a new tool button in the given member, names it, binds its hint and
// appends it to the bar, so the order of the calls is the order on the toolbar.
void TfrmPrintPreview::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto button = [this, bar](QToolButton*& target, const char* name, const QString& text, const char* hint) {
        target = new QToolButton(this);
        target->setObjectName(name);
        target->setText(text);
        m_texts.Hint(target, hint);
        bar->addWidget(target);
    };
    m_btnPrintAll = new QPushButton(this);
    m_btnPrintAll->setObjectName("btnPrintAll");
    m_texts.Caption(m_btnPrintAll, "btnPrintAll.Caption");
    m_btnPrintPage = new QPushButton(this);
    m_btnPrintPage->setObjectName("btnPrintPage");
    m_texts.Caption(m_btnPrintPage, "btnPrintPage.Caption");
    bar->addWidget(m_btnPrintAll);
    bar->addWidget(m_btnPrintPage);
    button(m_btnFirst, "btnFirst", QStringLiteral("|◀"), "btnFirst.Hint");
    button(m_btnPrior, "btnPrior", QStringLiteral("◀"), "btnPrior.Hint");
    button(m_btnNext, "btnNext", QStringLiteral("▶"), "btnNext.Hint");
    button(m_btnLast, "btnLast", QStringLiteral("▶|"), "btnLast.Hint");
    m_lblPage = new QLabel(this);
    m_lblPage->setObjectName("lblPage");
    bar->addWidget(m_lblPage);
    auto* zoomLabel = new QLabel(this);
    m_texts.Caption(zoomLabel, "lblZoom.Caption");
    bar->addWidget(zoomLabel);
    m_cbxZoom = new QComboBox(this);
    m_cbxZoom->setObjectName("cbxZoom");
    // One combo entry per PreviewZoom value in enum order, so a combo index and a zoom value
    // convert into each other by a plain cast, as SetZoom and the activated handler do.
    for (int i = 0; i < PreviewZoomCount; ++i)
        m_cbxZoom->addItem(QString::fromLatin1(PreviewZoomText(static_cast<PreviewZoom>(i))));
    // Only the three fit entries are translated, now and again at every Retranslate; the other
    // entries keep their PreviewZoomText labels.
    m_texts.Custom(m_cbxZoom, [this] {
        m_cbxZoom->setItemText(static_cast<int>(PreviewZoom::PageWidth), m_texts.Text("PageWidth"));
        m_cbxZoom->setItemText(static_cast<int>(PreviewZoom::PageHeight), m_texts.Text("PageHeight"));
        m_cbxZoom->setItemText(static_cast<int>(PreviewZoom::WholePage), m_texts.Text("WholePage"));
    });
    m_cbxZoom->setCurrentIndex(static_cast<int>(m_zoom));
    bar->addWidget(m_cbxZoom);
    button(m_btnZoomIn, "btnZoomIn", QStringLiteral("+"), "btnZoomIn.Hint");
    button(m_btnZoomOut, "btnZoomOut", QStringLiteral("−"), "btnZoomOut.Hint");
    button(m_btnPageWidth, "btnPageWidth", QStringLiteral("↔"), "PageWidth");
    button(m_btnPageHeight, "btnPageHeight", QStringLiteral("↕"), "PageHeight");
    button(m_btnWholePage, "btnWholePage", QStringLiteral("▢"), "WholePage");
    bar->addStretch();
    layout->addLayout(bar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_thumbnails = new QListWidget(splitter);
    m_thumbnails->setObjectName("thumbnails");
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setFlow(QListView::TopToBottom);
    m_thumbnails->setWrapping(false);
    m_thumbnails->setMovement(QListView::Static);
    // With a width of 90 the icon is 90×135 and each grid cell is 102×163, which leaves room for
    // the page number under the icon.
    m_thumbnails->setIconSize(QSize(ThumbnailWidth, ThumbnailWidth * 3 / 2));
    m_thumbnails->setGridSize(QSize(ThumbnailWidth + 12, ThumbnailWidth * 3 / 2 + 28));
    m_thumbnails->setMinimumWidth(110);
    m_scroll = new QScrollArea(splitter);
    m_scroll->setObjectName("preview");
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The label is created without a parent; setWidget puts it under the scroll area.
    m_page = new QLabel;
    m_scroll->setWidget(m_page);
    splitter->addWidget(m_thumbnails);
    splitter->addWidget(m_scroll);
    // Only the preview side grows when the splitter widens.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({120, 680});
    layout->addWidget(splitter, 1);

    // Prints pages 1 to the total; with an empty document PrintPages returns at once.
    connect(m_btnPrintAll, &QPushButton::clicked, this, [this] { PrintPages(1, pageTotal()); });
    connect(m_btnPrintPage, &QPushButton::clicked, this, [this] { PrintPages(m_current, m_current); });
    connect(m_btnFirst, &QToolButton::clicked, this, [this] { GoToPage(1); });
    connect(m_btnPrior, &QToolButton::clicked, this, [this] { GoToPage(m_current - 1); });
    connect(m_btnNext, &QToolButton::clicked, this, [this] { GoToPage(m_current + 1); });
    connect(m_btnLast, &QToolButton::clicked, this, [this] { GoToPage(pageTotal()); });
    // activated comes only from the user, so setCurrentIndex inside SetZoom does not call back
    // into SetZoom.
    connect(m_cbxZoom, &QComboBox::activated, this, [this](int index) { SetZoom(static_cast<PreviewZoom>(index)); });
    connect(m_btnZoomIn, &QToolButton::clicked, this, [this] { ZoomIn(); });
    connect(m_btnZoomOut, &QToolButton::clicked, this, [this] { ZoomOut(); });
    connect(m_btnPageWidth, &QToolButton::clicked, this, [this] { SetZoom(PreviewZoom::PageWidth); });
    connect(m_btnPageHeight, &QToolButton::clicked, this, [this] { SetZoom(PreviewZoom::PageHeight); });
    connect(m_btnWholePage, &QToolButton::clicked, this, [this] { SetZoom(PreviewZoom::WholePage); });
    // Row -1 (no current item) is ignored; row 0 opens page 1.
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            GoToPage(row + 1);
    });
}

int TfrmPrintPreview::pageTotal() const
{
    return static_cast<int>(m_document->pages.size());
}

QString TfrmPrintPreview::pageText() const
{
    // The label is numbered text 0, the current page, numbered text 1 and the total, so on page 3
    // of 10 it reads text0 + "3" + text1 + "10".
    return m_texts.Text(0) + QString::number(m_current) + m_texts.Text(1) + QString::number(pageTotal());
}

void TfrmPrintPreview::GoToPage(int page)
{
    // The upper bound is at least 1 so std::clamp never gets low > high on an empty document. For
    // example, in 10 pages, 0 becomes 1 and 12 becomes 10.
    const int target = std::clamp(page, 1, std::max(1, pageTotal()));
    // Skips a redraw of the page already shown; the null pixmap check still lets the first visit,
    // or an empty document, go through Refresh.
    if (target == m_current && !m_page->pixmap().isNull())
        return;
    m_current = target;
    Refresh();
}

void TfrmPrintPreview::SetZoom(PreviewZoom zoom)
{
    m_zoom = zoom;
    // Keeps the combo box in step when the zoom comes from a tool button, ZoomIn or ZoomOut.
    m_cbxZoom->setCurrentIndex(static_cast<int>(zoom));
    Refresh();
}

// Buttons, label and thumbnail selection are always updated; the picture is drawn only when the
// document has pages.
void TfrmPrintPreview::Refresh()
{
    const PageButtons buttons = PageButtonsFor(m_current, pageTotal());
    m_btnFirst->setEnabled(buttons.first);
    m_btnPrior->setEnabled(buttons.previous);
    m_btnNext->setEnabled(buttons.next);
    m_btnLast->setEnabled(buttons.last);
    m_lblPage->setText(pageText());
    // The count check skips the selection while the thumbnail rows do not exist yet. Selecting a
    // row emits currentRowChanged, which lands in GoToPage for the same page.
    if (m_thumbnails->currentRow() != m_current - 1 && m_current - 1 < m_thumbnails->count())
        m_thumbnails->setCurrentRow(m_current - 1);
    // With no pages, m_page never gets a pixmap.
    if (pageTotal() == 0)
        return;
    // Room for the page, less a scroll bar that a fit to the width brings.
    const int bar = m_scroll->verticalScrollBar()->sizeHint().width();
    // For example, a 600×500 viewport with no bar visible and a bar hint 16 wide leaves 576×492.
    // Once the bar shows, the viewport already excludes it, so only the 8 pixel margin is taken.
    const QSizeF area = QSizeF(m_scroll->viewport()->size()) - QSizeF(m_scroll->verticalScrollBar()->isVisible() ? 8 : bar + 8, 8);
    // Uses 96 dots per inch while the window has no screen.
    const double screenDpi = screen() != nullptr ? screen()->logicalDotsPerInch() : 96.0;
    const double scale = PreviewScale(m_zoom, m_document->pageSize, PrintDocument::LayoutDpi, area, screenDpi);
    // Renders the 0-based page m_current - 1 at the computed scale.
    const QImage image = PageImage(*m_document, static_cast<std::size_t>(m_current - 1), scale);
    m_page->setPixmap(QPixmap::fromImage(image));
    // The label is sized to the image so the scroll area's scroll range matches the page.
    m_page->resize(image.size());
}

// Numbered rows are added at once on the calling thread, so the list is complete before any image
// arrives. The job fills in the icons as they are delivered.
void TfrmPrintPreview::DrawThumbnails()
{
    for (int i = 0; i < pageTotal(); ++i) {
        auto* item = new QListWidgetItem(QString::number(i + 1), m_thumbnails);
        item->setTextAlignment(Qt::AlignHCenter);
    }
    JobRunner::Job<Thumbnail> job;
    // The job captures its own copy of the shared pointer and no this. Its scale maps the page
    // width to 90 pixels: a page 900 wide gives 0.1. The max guards a zero width.
    job.work = [document = m_document](ItemProgress<Thumbnail>& progress, const Cancel& cancel) {
        const double scale = ThumbnailWidth / std::max(1.0, document->pageSize.width());
        // Checks the cancel request before each page, so a stop ends the job after the page being
        // drawn.
        for (std::size_t i = 0; i < document->pages.size() && !cancel.requested(); ++i)
            progress.Deliver({static_cast<int>(i), PageImage(*document, i, scale)});
    };
    job.delivered = [this](std::vector<Thumbnail>& thumbnails) {
        for (Thumbnail& thumbnail : thumbnails) {
            // item() returns null for a row that does not exist, and such a thumbnail is dropped.
            if (QListWidgetItem* item = m_thumbnails->item(thumbnail.page))
                item->setIcon(QIcon(QPixmap::fromImage(thumbnail.image)));
        }
    };
    m_jobs.Start(std::move(job));
}

// Does nothing on an empty document or while a print job is busy; first and last are expected to
// lie within 1..pageTotal.
void TfrmPrintPreview::PrintPages(int first, int last)
{
    if (pageTotal() == 0 || m_printJobs.busy())
        return;
    QString pdf;
    // For PDF output the file is asked for first, and cancelling the dialog (an empty name) ends
    // here before any job starts.
    if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        pdf = AskPdfFile();
        if (pdf.isEmpty())
            return;
    }
    // Shared by work and end; starting at Ok means a job that never writes it shows no message.
    auto status = std::make_shared<Status>(Status::Ok());
    JobRunner::Job<std::monostate> job;
    // The whole window is disabled while printing, so no second print or page change starts
    // meanwhile.
    job.begin = [this] { setEnabled(false); };
    job.work = [this, status, first, last, pdf](Progress& progress, const Cancel& cancel) {
        if (!pdf.isEmpty()) {
            PrintDocument part;
            part.pageSize = m_document->pageSize;
            part.landscape = m_document->landscape;
            part.jobTitle = m_document->jobTitle;
            // Copies pages first..last into a new document. For example, first 2 and last 4 take
            // indexes 1, 2 and 3, since the end iterator is exclusive.
            part.pages.assign(m_document->pages.begin() + (first - 1), m_document->pages.begin() + last);
            *status = WritePrintPdf(part, pdf.toStdString(), true, progress, cancel);
            return;
        }
        *status = PrintOnPrinter(m_printer, *m_document, static_cast<std::size_t>(first - 1),
                                 static_cast<std::size_t>(last - 1), progress, cancel);
    };
    // Re-enables the window and warns only if the job was not stopped and the status reports a
    // failure.
    job.end = [this, status](bool stopped) {
        setEnabled(true);
        if (!stopped && !*status)
            ShowMessage(QString::fromStdString(status->message()));
    };
    m_printJobs.Start(std::move(job));
}

void TfrmPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only the fit zooms depend on the available room, so other zooms skip the redraw.
    if (IsFitZoom(m_zoom))
        Refresh();
}

void TfrmPrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The fits need the room the window finally has.
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void TfrmPrintPreview::reject()
{
    // Finishes printing and thumbnail drawing before the dialog closes by Escape or the close
    // button.
    m_printJobs.Finish();
    m_jobs.Finish();
    QDialog::reject();
}

void TfrmPrintPreview::ShowMessage(const QString& text)
{
    // Shows a modal warning over this window, titled with the window's caption.
    QMessageBox::warning(this, windowTitle(), text);
}

QString TfrmPrintPreview::AskPdfFile()
{
    // Returns an empty string when the user cancels, which PrintPages treats as "do not print".
    return QFileDialog::getSaveFileName(this, windowTitle(), QString(), QStringLiteral("PDF (*.pdf)"));
}

} // namespace glyvant

#pragma once

#include "output/PrintDocument.h"
#include "output/PreviewZoom.h"
#include "ui/JobRunner.h"
#include "ui/UiTexts.h"

#include <QDialog>
#include <QImage>

#include <memory>
#include <utility>

class QComboBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace glyvant {

class LanguageTable;

// The "Print Preview" window: the laid-out pages one at a time with a zoom,
// a strip of thumbnails on the left (drawn on the job runner's thread), and
// buttons that print every page or the page shown.
class TfrmPrintPreview : public QDialog {
    Q_OBJECT

public:
    TfrmPrintPreview(const LanguageTable& language, std::shared_ptr<const PrintDocument> document, QPrinter& printer,
                     QWidget* parent = nullptr);
    ~TfrmPrintPreview() override;

    int currentPage() const { return m_current; } // from 1
    int pageTotal() const;
    QString pageText() const;
    PreviewZoom zoom() const { return m_zoom; }
    void GoToPage(int page);
    void SetZoom(PreviewZoom zoom);
    void ZoomIn() { SetZoom(ZoomedIn(m_zoom)); }
    void ZoomOut() { SetZoom(ZoomedOut(m_zoom)); }
    // Prints pages first .. last (from 1) on the printer.
    void PrintPages(int first, int last);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    virtual void ShowMessage(const QString& text);
    virtual QString AskPdfFile();

private:
    void BuildControls();
    void Refresh();
    void DrawThumbnails();

    const LanguageTable& m_language;
    UiTexts m_texts;
    std::shared_ptr<const PrintDocument> m_document;
    QPrinter& m_printer;
    int m_current = 1;
    PreviewZoom m_zoom = PreviewZoom::PageWidth;

    QPushButton* m_btnPrintAll = nullptr;
    QPushButton* m_btnPrintPage = nullptr;
    QToolButton* m_btnFirst = nullptr;
    QToolButton* m_btnPrior = nullptr;
    QToolButton* m_btnNext = nullptr;
    QToolButton* m_btnLast = nullptr;
    QLabel* m_lblPage = nullptr;
    QComboBox* m_cbxZoom = nullptr;
    QToolButton* m_btnZoomIn = nullptr;
    QToolButton* m_btnZoomOut = nullptr;
    QToolButton* m_btnPageWidth = nullptr;
    QToolButton* m_btnPageHeight = nullptr;
    QToolButton* m_btnWholePage = nullptr;
    QListWidget* m_thumbnails = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_page = nullptr;
    // Last: their threads read the document. The thumbnails and printing.
    JobRunner m_jobs;
    JobRunner m_printJobs;
};

} // namespace glyvant

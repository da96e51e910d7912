#pragma once

#include "output/PrintRuns.h"
#include "ui/JobRunner.h"
#include "ui/UiTexts.h"

#include <QDialog>
#include <QPrinter>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace glyvant {

class LanguageTable;
class ProgramSettings;
class SettingsStore;

// The "Print Fonts" window: prints the active font list as a listing
// (names, file paths, sample lines) or as character maps, on a printer, to
// a PDF file, or into the preview. Laying out the pages and printing run on
// the job runner's thread with progress, and Stop ends them before the
// next font. Made once: the printer chosen stays chosen until the program
// ends.
class TfrmPrint : public QDialog {
    Q_OBJECT

public:
    // The list to print: its entries (all, or only the selected ones), in
    // list order, and where it comes from.
    struct ListSource {
        std::function<std::vector<PrintEntry>(bool selectedOnly)> entries;
        PrintSource source;
    };

    // store, when given, takes the print lines at each run.
    TfrmPrint(const LanguageTable& language, ProgramSettings& settings, SettingsStore* store = nullptr,
              QWidget* parent = nullptr);
    ~TfrmPrint() override;

    // Takes the active list and shows the window modally.
    int Open(ListSource list);
    // Takes the list without showing the window.
    void SetList(ListSource list);

    // What the window would print now; for the tests.
    int fontCount() const;
    int pageCount() const;
    QString countText() const;
    QPrinter& printer() { return m_printer; }
    bool busy() const { return m_jobs.busy(); }

    // The buttons, for a test or the preview: lay the pages out, then print
    // them or show them.
    void Button4Click();
    void Button1Click();

signals:
    // A run ended: printed (or written) whole, or not.
    void runEnded(bool complete);

protected:
    // Every message of the window goes through here.
    virtual void ShowMessage(const QString& text, bool warning);
    // The PDF file for "Print to PDF"; empty: cancelled.
    virtual QString AskPdfFile();
    // Shows the laid-out pages in the preview window.
    virtual void ShowPreview(std::shared_ptr<const PrintDocument> document);
    void reject() override;

private:
    void BuildControls();
    QWidget* BuildGeneralTab();
    QWidget* BuildListingTab();
    QWidget* BuildCharMapTab();
    QWidget* BuildOptionsTab();
    void FillPrinters();
    void cbxPrintersChange();
    void cbxOrientationChange();
    void btnPrintSetupClick();
    void cbxUnicodeChange();
    void UpdateCount();
    void Run(bool print);
    std::optional<CharRange> ChosenRange() const;
    std::vector<std::string> PrintLines() const;
    void SetRunning(bool running);
    bool isPdfPrinter() const;

    const LanguageTable& m_language;
    ProgramSettings& m_settings;
    SettingsStore* m_store;
    UiTexts m_texts;
    ListSource m_list;
    QPrinter m_printer{QPrinter::HighResolution};
    QString m_pdfPath;

    QTabWidget* m_tabs = nullptr;
    QRadioButton* m_chkSelected = nullptr;
    QRadioButton* m_chkAll = nullptr;
    QRadioButton* m_chklisting = nullptr;
    QRadioButton* m_chkCharmap = nullptr;
    QLabel* m_Image1 = nullptr;
    QLabel* m_Image2 = nullptr;
    std::array<QComboBox*, 3> m_printText{};
    QComboBox* m_cbxSize = nullptr;
    QRadioButton* m_btnASCII = nullptr;
    QRadioButton* m_btnUnicode = nullptr;
    QLineEdit* m_edtasciifrom = nullptr;
    QLineEdit* m_edtasciito = nullptr;
    QComboBox* m_cbxUnicode = nullptr;
    QLineEdit* m_edtunicodefrom = nullptr;
    QLineEdit* m_edtunicodeto = nullptr;
    QComboBox* m_cbxPrinters = nullptr;
    QComboBox* m_cbxOrientation = nullptr;
    QCheckBox* m_chkPrintFilename = nullptr;
    QCheckBox* m_chkNewJob = nullptr;
    QCheckBox* m_chkduplex = nullptr;
    QLabel* m_Label8 = nullptr;
    QProgressBar* m_printprogress = nullptr;
    QToolButton* m_btnPrintSetup = nullptr;
    QPushButton* m_Button1 = nullptr;
    QPushButton* m_Button4 = nullptr;
    QPushButton* m_Button3 = nullptr;
    QPushButton* m_btnStop = nullptr;
    int m_listingTab = 1;
    int m_charMapTab = 2;
    bool m_filling = false;
    // Last: its thread uses the members above.
    JobRunner m_jobs;
};

} // namespace glyvant

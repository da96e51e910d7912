#pragma once

#include "output/FontBookWriter.h"
#include "ui/JobRunner.h"
#include "ui/UiTexts.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace glyvant {

class ColourButton;
class LanguageTable;
class ProgramSettings;

// The "Create HTML Font Book" window: the book's text lines, page and
// image layout, colours and options; "Create Font Book" writes it on the
// job runner's thread with progress, and Cancel stops it before the next
// font (the folder stays as it was). Made fresh each time, so every
// setting starts from its default.
class TfrmFontBook : public QDialog {
    Q_OBJECT

public:
    TfrmFontBook(const LanguageTable& language, const ProgramSettings& settings, std::vector<BookCell> entries,
                 std::function<bool(const std::string& url)> openUrl, QWidget* parent = nullptr);
    ~TfrmFontBook() override;

    // The window's settings as the book takes them; nothing when a number
    // field holds no whole number.
    std::optional<FontBookSettings> bookSettings() const;
    QString pagesText() const;
    bool busy() const { return m_jobs.busy(); }

    void btnCreateClick();

signals:
    void bookWritten(bool complete);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    // Every message and question of the window goes through these.
    virtual void ShowMessage(const QString& text, bool warning);
    virtual bool AskOverwrite(const QString& text);
    // Page 1's file; empty: cancelled.
    virtual QString AskFile(const QString& suggested);

private:
    void BuildControls();
    QWidget* BuildLayoutTab();
    QWidget* BuildColoursTab();
    QWidget* BuildOptionsTab();
    void cbxColumnsChange();
    void cbxMaxWidthChange();
    void cbxMaxHeightChange();
    void cbxPrinttext10Change();
    void ShowCodes();

    const LanguageTable& m_language;
    const ProgramSettings& m_settings;
    UiTexts m_texts;
    std::vector<BookCell> m_entries;
    std::function<bool(const std::string&)> m_openUrl;

    QComboBox* m_cbxprinttext = nullptr;
    QComboBox* m_cbxPrinttext2 = nullptr;
    QComboBox* m_cbxColumns = nullptr;
    QComboBox* m_cbxLinesPerPage = nullptr;
    QLabel* m_lblPages = nullptr;
    QComboBox* m_cbxFontSize = nullptr;
    QComboBox* m_cbxMaxWidth = nullptr;
    QComboBox* m_cbxMaxHeight = nullptr;
    std::array<ColourButton*, 5> m_colours{};
    std::array<QLabel*, 5> m_codes{};
    QLineEdit* m_edtHeader = nullptr;
    QLineEdit* m_edtFooter = nullptr;
    QCheckBox* m_chkShowPath = nullptr;
    QCheckBox* m_chkLegend = nullptr;
    QCheckBox* m_chkShowFontCount = nullptr;
    QCheckBox* m_chkImagesFolder = nullptr;
    QLineEdit* m_edtFolder = nullptr;
    QCheckBox* m_chkLaunch = nullptr;
    QProgressBar* m_ProgressBar1 = nullptr;
    QPushButton* m_btnCreate = nullptr;
    QPushButton* m_btnCancel = nullptr;
    bool m_adjusting = false;
    // Last: its thread reads the entries.
    JobRunner m_jobs;
};

} // namespace glyvant

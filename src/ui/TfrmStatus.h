#pragma once

#include "operations/OperationKinds.h"
#include "operations/StatusSortOrder.h"
#include "platform/Progress.h"

#include <QDialog>
#include <QIcon>

#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace glyvant {

class ElidedLabel;
class LanguageTable;
class StatusRun;

// The status window of copy, move and archive: one line per file with its
// result. The run starts as soon as the window is shown; "Stop" ends it at
// the next file and "OK" closes the window once it has ended.
class TfrmStatus : public QDialog {
    Q_OBJECT

public:
    // typeIcons: TrueType, OpenType, Type 1, other (the program's own when
    // empty).
    TfrmStatus(StatusRun& run, const LanguageTable& texts, const std::string& caption, const std::string& title,
               std::vector<QIcon> typeIcons = {}, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_tvStatus; }
    QPushButton* stopButton() const { return m_btnStop; }
    QPushButton* okButton() const { return m_btnOK; }
    QLabel* countLabel() const { return m_lblcount; }
    QLabel* statusLabel() const { return m_lblStatus; }
    QProgressBar* progressBar() const { return m_progress; }

    // Starts the run; the window does so by itself when first shown.
    void StartRun();
    // Closing is refused while the run goes on.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Moving onto an existing file: Yes, No, Cancel or All.
    virtual Answer AskOverwrite(const std::string& target);
    // The run lets queued input run through here after each file.
    virtual void Serve();
    // The archive as a whole could not be written.
    virtual void ShowError(const std::string& text);

private:
    void EntryDone(std::size_t index);
    void HeaderClick(int column);
    void Finished();

    StatusRun& m_run;
    const LanguageTable& m_texts;
    Cancel m_cancel; // raised by "Stop"
    std::vector<QTreeWidgetItem*> m_items; // by entry
    StatusSortOrder m_sort;
    bool m_started = false;
    bool m_running = false;
    ElidedLabel* m_lblTitle = nullptr;
    QTreeWidget* m_tvStatus = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_lblcount = nullptr;
    QLabel* m_lblStatus = nullptr;
    QPushButton* m_btnStop = nullptr;
    QPushButton* m_btnOK = nullptr;
};

} // namespace glyvant

#pragma once

#include "platform/PlatformServices.h"
#include "platform/Progress.h"
#include "tools/DupCriteria.h"
#include "tools/DupSearch.h"
#include "tools/DupRow.h"
#include "tools/DupRowModel.h"
#include "ui/JobRunner.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace glyvant {

// The "Duplicate Font Search" window: scans folders for TrueType files that
// duplicate one another and lists them in numbered sets, with tools to mark
// rows and send the marked files to the Trash. The search runs on a thread of
// its own while the status panels follow it, and "Stop Scanning" ends it at
// the next file.
class TfrmDupFonts : public QDialog {
    Q_OBJECT

public:
    explicit TfrmDupFonts(PlatformServices& platform, QWidget* parent = nullptr);

    // Read it while no search runs.
    const DupSearch& search() const { return m_search; }
    bool Searching() const { return m_jobs.Busy(); }
    // The result rows in their order on screen, with their marks.
    const std::vector<DupRow>& rows() const;

protected:
    // Every message box of the window goes through these two.
    virtual void ShowWarning(const QString& title, const QString& text);
    virtual bool ConfirmDelete(int count);
    // The search itself, on the search's thread.
    virtual DupSearch::Outcome RunSearch(DupSearch& search, const std::vector<std::string>& folders,
                                         const DupCriteria& criteria, Progress& progress, const Cancel& cancel);

    void reject() override;

private:
    void BuildControls();
    QWidget* BuildFolderBox();
    QWidget* BuildCriteriaBox();
    QWidget* BuildMarkingBar();
    QWidget* BuildStatusBar();
    QAction* AddMarkingAction(QWidget* bar, const char* name, int icon, const QString& hint);

    void btnStartClick();
    void btnStartClick2(const std::string& folderText);
    void SelectFolderClick();
    void SelectFoldersClick();
    void SetSearching(bool searching);
    DupCriteria Criteria() const;

    void Mark(const std::function<void(std::vector<DupRow>&)>& rule);
    void MarkFolder(bool withSubfolders);
    void DeleteMarkedClick();
    void CurrentRowChanged();

    PlatformServices& m_platform;
    DupSearch m_search;
    DupRowModel* m_results = nullptr;

    QComboBox* m_ComboBoxEx1 = nullptr;
    QCheckBox* m_chkRecursive = nullptr;
    QCheckBox* m_chkContents = nullptr;
    QCheckBox* m_chkNames = nullptr;
    QCheckBox* m_chkpartial = nullptr;
    QLineEdit* m_edtDifRegexp = nullptr;
    QCheckBox* m_chkFilenameCase = nullptr;
    QCheckBox* m_chkDates = nullptr;
    QCheckBox* m_chkSizes = nullptr;
    QCheckBox* m_chkIgnoreEmpty = nullptr;
    QPushButton* m_btnStart = nullptr;
    QPushButton* m_btnStop = nullptr;
    QWidget* m_markingBar = nullptr;
    QLineEdit* m_edtPath = nullptr;
    QTreeView* m_trvDupFiles = nullptr;
    std::array<QLabel*, DupProgress::PanelCount> m_panels {};
    QProgressBar* m_animation = nullptr;
    // Last: its thread uses the search, and ends before the search goes.
    JobRunner m_jobs;
};

} // namespace glyvant

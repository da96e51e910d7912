/*
 * Searches one or more folders for duplicate files by the ticked criteria, lists the result rows
 * in a tree view, and lets the user mark rows and move the marked files to the Trash. Start checks
 * the folder text, then hands m_jobs a job whose begin, work, noted and end callbacks clear the
 * view, run m_search with a copy of the criteria, write progress into the status panels, and
 * finally load m_search's rows into the DupRowModel. Marking and deleting change the rows only
 * through the model's ChangeMarks and ChangeRows. SetSearching keeps Start and Stop opposite and
 * blocks marking while a search runs.
 */
#include "ui/TfrmDupFonts.h"

#include "tools/DupFolders.h"
#include "tools/DupMarking.h"
#include "tools/DupTexts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace glyvant {

namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TfrmDupFonts::TfrmDupFonts(PlatformServices& platform, QWidget* parent) : QDialog(parent), m_platform(platform)
{
    setWindowTitle("Duplicate Font Search");
    resize(900, 600);
    BuildControls();
    // Must follow BuildControls, since it touches the buttons, marking bar and busy bar made
    // there. It leaves Stop disabled and the busy bar hidden.
    SetSearching(false);
}

void TfrmDupFonts::BuildControls()
{
    auto* top = new QHBoxLayout;
    top->addWidget(BuildFolderBox(), 3);
    top->addWidget(BuildCriteriaBox(), 2);

    auto* buttons = new QVBoxLayout;
    m_btnStart = new QPushButton("Start Scanning", this);
    m_btnStart->setObjectName("btnStart");
    m_btnStop = new QPushButton("Stop Scanning", this);
    m_btnStop->setObjectName("btnStop");
    buttons->addWidget(m_btnStart);
    buttons->addWidget(m_btnStop);
    buttons->addStretch();
    top->addLayout(buttons);
    connect(m_btnStart, &QPushButton::clicked, this, &TfrmDupFonts::btnStartClick);
    // Stop only asks m_jobs to stop. The controls are restored by the job's end callback, not
    // here.
    connect(m_btnStop, &QPushButton::clicked, this, [this] { m_jobs.Stop(); });

    m_results = new DupRowModel(this);
    m_trvDupFiles = new QTreeView(this);
    m_trvDupFiles->setObjectName("trvDupFiles");
    m_trvDupFiles->setRootIsDecorated(false);
    m_trvDupFiles->setUniformRowHeights(true);
    m_trvDupFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_trvDupFiles->setModel(m_results);
    for (int column = 0; column < DupColumnCount; ++column)
        m_trvDupFiles->setColumnWidth(column, DupColumnWidth(column));
    // Connected after setModel, because setting a model gives the view a new selection model.
    // Selecting a row copies its folder into the path box.
    connect(m_trvDupFiles->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmDupFonts::CurrentRowChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(BuildMarkingBar());
    layout->addWidget(m_trvDupFiles, 1);
    layout->addWidget(BuildStatusBar());
}

QWidget* TfrmDupFonts::BuildFolderBox()
{
    auto* box = new QGroupBox("Scan Folder(s)", this);
    m_ComboBoxEx1 = new QComboBox(box);
    m_ComboBoxEx1->setObjectName("ComboBoxEx1");
    m_ComboBoxEx1->setEditable(true);
    // With NoInsert, typed text is not added to the list. Only a search that finishes adds its
    // folder text, in the end callback.
    m_ComboBoxEx1->setInsertPolicy(QComboBox::NoInsert);
    m_ComboBoxEx1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* selectFolder = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), box);
    selectFolder->setToolTip("Select Folder");
    auto* selectFolders = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QString(), box);
    selectFolders->setToolTip("Select Multiple Folders");
    connect(selectFolder, &QPushButton::clicked, this, &TfrmDupFonts::SelectFolderClick);
    connect(selectFolders, &QPushButton::clicked, this, &TfrmDupFonts::SelectFoldersClick);

    m_chkRecursive = new QCheckBox("Recursive", box);
    m_chkRecursive->setObjectName("chkRecursive");
    m_chkRecursive->setChecked(true);

    auto* layout = new QGridLayout(box);
    layout->addWidget(m_ComboBoxEx1, 0, 0);
    layout->addWidget(selectFolder, 0, 1);
    layout->addWidget(selectFolders, 0, 2);
    layout->addWidget(m_chkRecursive, 1, 0);
    layout->setRowStretch(2, 1);
    return box;
}

QWidget* TfrmDupFonts::BuildCriteriaBox()
{
    auto* box = new QGroupBox("Criteria", this);
    const auto check = [box](const char* name, const QString& caption, bool on) {
        auto* control = new QCheckBox(caption, box);
        control->setObjectName(name);
        control->setChecked(on);
        return control;
    };
    m_chkContents = check("chkContents", "Same Contents", true);
    m_chkNames = check("chkNames", "Same Name", false);
    m_chkpartial = check("chkpartial", "Same Partial Name", false);
    m_chkFilenameCase = check("chkFilenameCase", "Case Sensitive Filenames", false);
    m_chkDates = check("chkDates", "Same Date", false);
    m_chkSizes = check("chkSizes", "Same Size", false);
    // Same Size starts unchecked and disabled, so the user cannot turn it on; its state still goes
    // into Criteria.
    m_chkSizes->setEnabled(false);
    m_chkIgnoreEmpty = check("chkIgnoreEmpty", "Ignore Empty Files", false);
    // Starts with NameComparer's default pattern. The text goes into the criteria as typed, and a
    // pattern the search rejects ends as BadPattern with a warning.
    m_edtDifRegexp = new QLineEdit(NameComparer::kDefaultPattern, box);
    m_edtDifRegexp->setObjectName("edtDifRegexp");

    auto* layout = new QGridLayout(box);
    layout->addWidget(m_chkContents, 0, 0);
    layout->addWidget(m_chkNames, 1, 0);
    layout->addWidget(m_chkpartial, 2, 0);
    layout->addWidget(new QLabel("Diff Mask (Reg. Exp.)", box), 3, 0);
    layout->addWidget(m_edtDifRegexp, 4, 0);
    layout->addWidget(m_chkFilenameCase, 0, 1);
    layout->addWidget(m_chkDates, 1, 1);
    layout->addWidget(m_chkSizes, 2, 1);
    layout->addWidget(m_chkIgnoreEmpty, 3, 1);
    return box;
}

QAction* TfrmDupFonts::AddMarkingAction(QWidget* bar, const char* name, int icon, const QString& hint)
{
    // icon is a QStyle::StandardPixmap passed as an int. The action belongs to the bar, which
    // shows icons only, and the hint doubles as its text and tip.
    auto* action = new QAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)), hint, bar);
    action->setObjectName(name);
    action->setToolTip(hint);
    bar->addAction(action);
    return action;
}

QWidget* TfrmDupFonts::BuildMarkingBar()
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Kept so SetSearching can disable every marking action and the path box while a search runs.
    m_markingBar = bar;
    connect(AddMarkingAction(bar, "actDeleteMarked", QStyle::SP_TrashIcon, "Delete Marked Files"),
            &QAction::triggered, this, &TfrmDupFonts::DeleteMarkedClick);
    bar->addSeparator();
    connect(AddMarkingAction(bar, "actMarkAll", QStyle::SP_DialogApplyButton, "Mark All Files"),
            &QAction::triggered, this, [this] { Mark(MarkAll); });
    connect(AddMarkingAction(bar, "actUnMarkAll", QStyle::SP_DialogCancelButton, "UnMark All Files"),
            &QAction::triggered, this, [this] { Mark(UnMarkAll); });
    connect(AddMarkingAction(bar, "actInvert", QStyle::SP_BrowserReload, "Invert Marked Items"),
            &QAction::triggered, this, [this] { Mark(InvertMarks); });
    connect(AddMarkingAction(bar, "actMarkDuplicates", QStyle::SP_FileDialogDetailedView,
                             "Mark Duplicates (leaves topmost item per duplicate set unchecked)"),
            &QAction::triggered, this, [this] { Mark(MarkDuplicates); });
    connect(AddMarkingAction(bar, "actMarkFolder", QStyle::SP_DirIcon, "Mark All Files From Same Folder"),
            &QAction::triggered, this, [this] { MarkFolder(false); });
    connect(AddMarkingAction(bar, "actMarkFolderTree", QStyle::SP_DirOpenIcon,
                             "Mark All Files From Same Folder and Subfolders"),
            &QAction::triggered, this, [this] { MarkFolder(true); });
    bar->addSeparator();
    bar->addWidget(new QLabel("Path : ", bar));
    m_edtPath = new QLineEdit(bar);
    m_edtPath->setObjectName("edtPath");
    m_edtPath->setToolTip("The folder the two folder marks use");
    bar->addWidget(m_edtPath);
    return bar;
}

QWidget* TfrmDupFonts::BuildStatusBar()
{
    // One width per status panel, indexed like m_panels; 0 lets that panel take the spare width
    // instead of a fixed one.
    static constexpr std::array<int, DupProgress::PanelCount> kWidths = {90, 20, 140, 140, 0};
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t panel = 0; panel < m_panels.size(); ++panel) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString("panel%1").arg(panel));
        label->setFrameShape(QFrame::StyledPanel);
        if (kWidths[panel] > 0)
            label->setFixedWidth(kWidths[panel]);
        else
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // never widens the window
        layout->addWidget(label, kWidths[panel] > 0 ? 0 : 1);
        m_panels[panel] = label;
        if (panel == DupProgress::PanelElapsed) {
            // A busy bar stands for the little animation while a search runs.
            m_animation = new QProgressBar(bar);
            // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
            m_animation->setRange(0, 0);
            m_animation->setTextVisible(false);
            m_animation->setFixedSize(60, 12);
            layout->addWidget(m_animation);
        }
    }
    return bar;
}

// Reads every criteria control at call time. btnStartClick2 captures the result by value, so
// ticking a box during a search does not affect it.
DupCriteria TfrmDupFonts::Criteria() const
{
    DupCriteria criteria;
    criteria.contents = m_chkContents->isChecked();
    criteria.names = m_chkNames->isChecked();
    criteria.partial = m_chkpartial->isChecked();
    criteria.diffPattern = m_edtDifRegexp->text().toStdString();
    criteria.caseSensitive = m_chkFilenameCase->isChecked();
    criteria.sameDate = m_chkDates->isChecked();
    criteria.sameSize = m_chkSizes->isChecked();
    criteria.ignoreEmpty = m_chkIgnoreEmpty->isChecked();
    criteria.recursive = m_chkRecursive->isChecked();
    return criteria;
}

void TfrmDupFonts::btnStartClick()
{
    const std::string text = m_ComboBoxEx1->currentText().toStdString();
    // The folder text may name several folders, in the form SelectFoldersClick writes. An invalid
    // folder is reported, focus returns to the box, and no search starts.
    const StartFolders start = SetStartFolders(text);
    if (!start.valid) {
        ShowWarning("Invalid Folder",
                    "Invalid start folder : " + Text(start.invalidFolder) + "\n\nPlease select an existing folder");
        m_ComboBoxEx1->setFocus();
        return;
    }
    btnStartClick2(text);
}

void TfrmDupFonts::btnStartClick2(const std::string& folderText)
{
    // Shared so that the separately stored work and end callbacks see one value. It stays Aborted
    // unless the search returns an outcome, and Aborted gives neither a warning nor a history
    // entry.
    auto outcome = std::make_shared<DupSearch::Outcome>(DupSearch::Outcome::Aborted);
    JobRunner::Job<std::monostate> job;
    job.begin = [this] {
        SetSearching(true);
        m_results->SetRows({});
        m_edtPath->clear();
    };
    // The folders are parsed again from the text and the criteria are read now; both are captured
    // by value for the search.
    job.work = [this, outcome, folders = SetStartFolders(folderText).folders,
                criteria = Criteria()](Progress& progress, const Cancel& cancel) {
        *outcome = RunSearch(m_search, folders, criteria, progress, cancel);
    };
    job.noted = [this](int panel, const std::string& text) {
        QLabel* label = m_panels[static_cast<std::size_t>(panel)];
        label->setText(Text(text));
        // A long summary may not fit its panel; it is whole in the tip.
        label->setToolTip(label->text().trimmed());
    };
    job.end = [this, outcome, folderText](bool) {
        if (*outcome == DupSearch::Outcome::InvalidFolder || *outcome == DupSearch::Outcome::NoCriteria
            || *outcome == DupSearch::Outcome::BadPattern)
            ShowWarning(windowTitle(), Text(m_search.message()));
        // Only a finished search remembers its folder text, once and at the top of the list;
        // findText spots an existing entry, so a repeated search adds nothing.
        if (*outcome == DupSearch::Outcome::Finished && m_ComboBoxEx1->findText(Text(folderText)) < 0)
            m_ComboBoxEx1->insertItem(0, Text(folderText));
        // Rows are loaded for every outcome, so a stopped or closed search still shows what it
        // found.
        m_results->SetRows(m_search.Rows());
        SetSearching(false);
    };
    m_jobs.Start(std::move(job));
}

// Passes everything straight to search.Run and returns its outcome, which the work callback stores
// for the end callback.
DupSearch::Outcome TfrmDupFonts::RunSearch(DupSearch& search, const std::vector<std::string>& folders,
                                           const DupCriteria& criteria, Progress& progress, const Cancel& cancel)
{
    return search.Run(folders, criteria, progress, cancel);
}

void TfrmDupFonts::SetSearching(bool searching)
{
    // Start and Stop are set opposite, and marking is blocked while the rows may still change.
    m_btnStart->setEnabled(!searching);
    m_btnStop->setEnabled(searching);
    m_markingBar->setEnabled(!searching);
    m_animation->setVisible(searching);
}

void TfrmDupFonts::reject()
{
    // Closing in the middle of a search stops it at its next file and shows
    // what it found.
    m_jobs.Finish();
    QDialog::reject();
}

void TfrmDupFonts::SelectFolderClick()
{
    const StartFolders current = SetStartFolders(m_ComboBoxEx1->currentText().toStdString());
    // Opens the picker at the first folder parsed from the current text, or at the default place
    // when there is none. A cancelled picker returns an empty path and leaves the text alone.
    const QString start = current.folders.empty() ? QString() : Text(current.folders.front());
    const QString folder = QFileDialog::getExistingDirectory(this, "Select Folder", start);
    if (!folder.isEmpty())
        m_ComboBoxEx1->setEditText(folder);
}

void TfrmDupFonts::SelectFoldersClick()
{
    // The platform dialogs pick one folder at a time; Qt's own lets the
    // user select several in its views.
    QFileDialog dialog(this, "Select Multiple Folders");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    // The item views exist only because the native dialog is off, and widening their selection
    // mode is what lets the user pick several folders.
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList folders;
    const QString current = m_ComboBoxEx1->currentText().trimmed();
    if (!current.isEmpty())
        folders << current;
    // The chosen folders follow whatever was already typed, all joined with ';': "/a" plus picks
    // /b and /c gives "/a;/b;/c".
    folders << dialog.selectedFiles();
    m_ComboBoxEx1->setEditText(folders.join(';'));
}

const std::vector<DupRow>& TfrmDupFonts::rows() const
{
    return m_results->Rows();
}

// Every marking rule, including the folder marks, runs through the model's ChangeMarks.
void TfrmDupFonts::Mark(const std::function<void(std::vector<DupRow>&)>& rule)
{
    m_results->ChangeMarks(rule);
}

void TfrmDupFonts::MarkFolder(bool withSubfolders)
{
    // The path box takes precedence. When it is empty the current row's folder is used, and with
    // no valid current row nothing is marked.
    std::string folder = m_edtPath->text().trimmed().toStdString();
    if (folder.empty()) {
        const int current = m_trvDupFiles->currentIndex().row();
        if (current < 0 || current >= static_cast<int>(rows().size()))
            return;
        folder = rows()[static_cast<std::size_t>(current)].folder;
    }
    // Drops one trailing slash but keeps a lone "/": "/fonts/" becomes "/fonts".
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    Mark([&](std::vector<DupRow>& rows) {
        if (withSubfolders)
            MarkSameFolderAndSubfolders(rows, folder);
        else
            MarkSameFolder(rows, folder);
    });
}

void TfrmDupFonts::CurrentRowChanged()
{
    const int current = m_trvDupFiles->currentIndex().row();
    // Guards against having no current row (-1) and against a row beyond the model's rows.
    if (current >= 0 && current < static_cast<int>(rows().size()))
        m_edtPath->setText(Text(rows()[static_cast<std::size_t>(current)].folder));
}

void TfrmDupFonts::DeleteMarkedClick()
{
    // Nothing happens when no rows are marked or the user declines. The count taken here is also
    // the total in the failure message.
    const std::size_t marked = MarkedPaths(rows()).size();
    if (marked == 0 || !ConfirmDelete(static_cast<int>(marked)))
        return;
    DeleteReport report;
    // Deletion runs through the model's ChangeRows. The report holds one text per file that could
    // not be moved, so 2 failures out of 5 marked rows read "2 of 5 files".
    m_results->ChangeRows([&](std::vector<DupRow>& shown) { report = DeleteMarked(shown, m_platform); });
    if (!report.failures.empty()) {
        QStringList lines;
        for (const std::string& failure : report.failures)
            lines << Text(failure);
        ShowWarning("Delete Marked Files", QString("%1 of %2 files could not be moved to the Trash:\n\n%3")
                                               .arg(report.failures.size())
                                               .arg(marked)
                                               .arg(lines.join('\n')));
    }
}

void TfrmDupFonts::ShowWarning(const QString& title, const QString& text)
{
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
}

bool TfrmDupFonts::ConfirmDelete(int count)
{
    // The wording is singular for one file and plural otherwise. No is the default button, so
    // pressing Enter declines.
    const QString text = count == 1 ? QString("Move the marked file to the Trash?")
                                    : QString("Move the %1 marked files to the Trash?").arg(count);
    return QMessageBox::question(this, "Delete Marked Files", text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace glyvant

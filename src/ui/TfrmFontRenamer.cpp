/*
 * Dialog over a FontRenamer that shows, for each font, its current and proposed file name, status
 * and path. The constructor fills the renamer while user input is held back, then shows the rows.
 * The option boxes and Refresh push the options into the renamer and rebuild the list. Rename and
 * Undo run through a PumpingProgress, with SetBusy locking the controls and blocking close until
 * they return. Rows carry the renamer's id in kIdRole, so the focused row survives each rebuild
 * and header re-sort.
 */
#include "ui/TfrmFontRenamer.h"

#include "catalogue/FontColumns.h"
#include "ui/PumpingProgress.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glyvant {

namespace {

// Column 0 of each item holds the renamer's row id under this role.
constexpr int kIdRole = Qt::UserRole;
// Returned by focusedId when no item is current.
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

struct ColumnSpec {
    const char* caption;
    int width; // 0: as the view likes
};

// One entry per RenameColumn, in column order.
constexpr ColumnSpec kColumns[kRenameColumnCount] = {
    {"Font Name", 150}, {"Filename", 140}, {"New Filename", 140}, {"Status", 0}, {"Path", 180},
};

} // namespace

TfrmFontRenamer::TfrmFontRenamer(const std::vector<TGvFont*>& records, PlatformServices& platform,
                                 std::vector<QIcon> rowImages, QWidget* parent)
    : QDialog(parent)
    , m_renamer(platform)
    , m_rowImages(std::move(rowImages))
{
    setObjectName("TfrmFontRename");
    setWindowTitle("Font Renamer");
    resize(760, 480);
    BuildControls();
    // User input waits: the window is not shown yet.
    PumpingProgress<> filling(QEventLoop::ExcludeUserInputEvents);
    // The progress filling runs in the constructor, before the dialog can be used.
    m_renamer.Fill(records, filling);
    // The row with id 0, if any, starts focused.
    ShowRows(0);
}

void TfrmFontRenamer::BuildControls()
{
    m_trvRename = new QTreeWidget(this);
    m_trvRename->setObjectName("trvRename");
    m_trvRename->setRootIsDecorated(false);
    m_trvRename->setUniformRowHeights(true);
    m_trvRename->setAllColumnsShowFocus(true);
    m_trvRename->setColumnCount(kRenameColumnCount);
    QStringList captions;
    for (const ColumnSpec& column : kColumns)
        captions << column.caption;
    m_trvRename->setHeaderLabels(captions);
    for (int i = 0; i < kRenameColumnCount; ++i)
        if (kColumns[i].width > 0)
            m_trvRename->setColumnWidth(i, kColumns[i].width);
    // The renamer sorts by its own rules; the header only reports clicks.
    m_trvRename->setSortingEnabled(false);
    m_trvRename->header()->setStretchLastSection(false);
    m_trvRename->header()->setSectionsClickable(true);
    connect(m_trvRename->header(), &QHeaderView::sectionClicked, this, &TfrmFontRenamer::HeaderClick);

    auto* options = new QGroupBox("Rename options", this);
    m_chkUppercase = new QCheckBox("Uppercase", options);
    m_chkUppercase->setObjectName("chkUppercase");
    m_chkRemovespaces = new QCheckBox("Remove Spaces", options);
    m_chkRemovespaces->setObjectName("chkRemovespaces");
    m_chkReplaceSpaces = new QCheckBox("Replace spaces with '_' (underscore)", options);
    m_chkReplaceSpaces->setObjectName("chkReplaceSpaces");
    auto* optionsLayout = new QHBoxLayout(options);
    // Each option box re-runs the refresh when clicked, so the new names follow every tick.
    for (QCheckBox* box : {m_chkUppercase, m_chkRemovespaces, m_chkReplaceSpaces}) {
        optionsLayout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, &TfrmFontRenamer::btnRefreshClick);
    }
    optionsLayout->addStretch();

    m_btnRename = new QPushButton("Rename", this);
    m_btnRename->setObjectName("btnRename");
    m_btnUndo = new QPushButton("Undo", this);
    m_btnUndo->setObjectName("btnUndo");
    m_btnUndo->setEnabled(false);
    m_btnRefresh = new QPushButton("Refresh", this);
    m_btnRefresh->setObjectName("btnRefresh");
    m_btnClose = new QPushButton("Close", this);
    m_btnClose->setObjectName("btnClose");
    // With autoDefault off, Enter in the dialog does not press Rename, Undo or Refresh.
    m_btnRename->setAutoDefault(false);
    m_btnUndo->setAutoDefault(false);
    m_btnRefresh->setAutoDefault(false);
    connect(m_btnRename, &QPushButton::clicked, this, &TfrmFontRenamer::btnRenameClick);
    connect(m_btnUndo, &QPushButton::clicked, this, &TfrmFontRenamer::btnUndoClick);
    connect(m_btnRefresh, &QPushButton::clicked, this, &TfrmFontRenamer::btnRefreshClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnRename);
    buttons->addWidget(m_btnUndo);
    buttons->addWidget(m_btnRefresh);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_progress = new QProgressBar(statusBar);
    m_progress->setObjectName("progress");
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(160);
    m_progress->setValue(0);
    m_message = new QLabel(statusBar);
    m_message->setObjectName("message");
    statusBar->addWidget(m_progress);
    statusBar->addWidget(m_message, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_trvRename, 1);
    layout->addWidget(options);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
}

void TfrmFontRenamer::ShowRows(std::size_t focusedId)
{
    m_trvRename->clear();
    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* focused = nullptr;
    for (const RenameRow& row : m_renamer.rows()) {
        auto* item = new QTreeWidgetItem;
        for (int column = 0; column < kRenameColumnCount; ++column)
            item->setText(column, QString::fromStdString(
                                      FontRenamer::CellText(row, static_cast<RenameColumn>(column))));
        // Why a row failed; the file name in it is shown as plain text.
        if (!row.reason.empty()) {
            // Converting the reason from plain text keeps any markup-like characters in a file
            // name from being read as rich text. The same tip goes on every column.
            const QString tip = Qt::convertFromPlainText(QString::fromStdString(row.reason), Qt::WhiteSpaceNormal);
            for (int column = 0; column < kRenameColumnCount; ++column)
                item->setToolTip(column, tip);
        }
        const auto image = static_cast<std::size_t>(FontIconIndex(row.fontType));
        // A font type with no matching image gets no icon rather than an out-of-range read.
        if (image < m_rowImages.size())
            item->setIcon(0, m_rowImages[image]);
        item->setData(0, kIdRole, static_cast<qulonglong>(row.id));
        if (row.id == focusedId)
            focused = item;
        items.append(item);
    }
    // Items are added in one batch in the renamer's order, since view sorting is off.
    m_trvRename->addTopLevelItems(items);
    if (focused != nullptr) {
        m_trvRename->setCurrentItem(focused);
        m_trvRename->scrollToItem(focused);
    }
}

std::size_t TfrmFontRenamer::focusedId() const
{
    const QTreeWidgetItem* item = m_trvRename->currentItem();
    return item == nullptr ? kNoRow : static_cast<std::size_t>(item->data(0, kIdRole).toULongLong());
}

// Escape does nothing while a rename or undo runs.
void TfrmFontRenamer::reject()
{
    if (!m_busy)
        QDialog::reject();
}

// Closing from the title bar is ignored while busy, matching reject.
void TfrmFontRenamer::closeEvent(QCloseEvent* event)
{
    if (m_busy)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TfrmFontRenamer::SetBusy(bool busy)
{
    m_busy = busy;
    for (QWidget* control : std::initializer_list<QWidget*>{m_btnRename, m_btnRefresh, m_btnClose, m_chkUppercase,
                                                             m_chkRemovespaces, m_chkReplaceSpaces})
        control->setEnabled(!busy);
    // Undo only comes back when the renamer says it has something to undo.
    m_btnUndo->setEnabled(!busy && m_renamer.undoEnabled());
}

void TfrmFontRenamer::ShowProgress(std::size_t done, std::size_t total)
{
    // total of 0 gives a 0 to 0 range.
    m_progress->setRange(0, static_cast<int>(total));
    m_progress->setValue(static_cast<int>(done));
}

void TfrmFontRenamer::btnRefreshClick()
{
    // Options are read straight from the three boxes, then the renamer recomputes its rows before
    // they are redrawn.
    RenameOptions options;
    options.removeSpaces = m_chkRemovespaces->isChecked();
    options.underscore = m_chkReplaceSpaces->isChecked();
    options.uppercase = m_chkUppercase->isChecked();
    m_renamer.SetOptions(options);
    m_renamer.Refresh();
    ShowRows(focusedId());
}

void TfrmFontRenamer::btnRenameClick()
{
    // Controls stay locked until Rename returns. The rows are then redrawn, the returned message
    // is shown, and fontPathsChanged is emitted whatever the outcome.
    SetBusy(true);
    PumpingProgress<> progress;
    progress.advanced = [this](std::size_t done, std::size_t total) { ShowProgress(done, total); };
    const std::string message = m_renamer.Rename(progress);
    SetBusy(false);
    ShowRows(focusedId());
    m_message->setText(QString::fromStdString(message));
    emit fontPathsChanged();
}

void TfrmFontRenamer::btnUndoClick()
{
    // Same sequence as Rename, using the renamer's Undo.
    SetBusy(true);
    PumpingProgress<> progress;
    progress.advanced = [this](std::size_t done, std::size_t total) { ShowProgress(done, total); };
    const std::string message = m_renamer.Undo(progress);
    SetBusy(false);
    ShowRows(focusedId());
    m_message->setText(QString::fromStdString(message));
    emit fontPathsChanged();
}

void TfrmFontRenamer::HeaderClick(int section)
{
    if (section < 0 || section >= kRenameColumnCount)
        return;
    // The focused id is taken before the renamer re-sorts, so ShowRows can find the same row
    // again.
    const std::size_t focused = focusedId();
    m_renamer.HeaderClick(static_cast<RenameColumn>(section));
    m_trvRename->header()->setSortIndicatorShown(true);
    // The indicator follows the renamer's own direction after the click, not the view's.
    m_trvRename->header()->setSortIndicator(section, m_renamer.sortAscending() ? Qt::AscendingOrder
                                                                                : Qt::DescendingOrder);
    ShowRows(focused);
}

} // namespace glyvant

/*
 * Lists every entry of a StatusRun in a four-column tree and runs it synchronously on the GUI
 * thread once the window is shown, updating each row as its entry is delivered. StartRun gives the
 * run a delivery callback, an advance callback and an overwrite question. The advance callback
 * pumps the event loop through Serve, which lets Stop, header clicks and repaints through while
 * Run has not returned. m_items keeps one tree item per entry in entry order, so an entry index
 * still finds its row after sorting. m_running blocks closing until Finished.
 */
#include "ui/TfrmStatus.h"

#include "catalogue/FontColumns.h"
#include "operations/StatusRun.h"
#include "state/LanguageTable.h"
#include "ui/DrawnIcons.h"
#include "ui/ElidedLabel.h"
#include "ui/MinimumSizeKeeper.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glyvant {

namespace {

constexpr const char* kWindow = "TfrmStatus";
// Initial widths of columns 0 to 3 in order.
constexpr int kColumnWidths[] = {150, 150, 120, 250};
// Smallest size the window may be shrunk to, kept by MinimumSizeKeeper.
constexpr int kLeastWidth = 400;
constexpr int kLeastHeight = 250;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TfrmStatus::TfrmStatus(StatusRun& run, const LanguageTable& texts, const std::string& caption,
                       const std::string& title, std::vector<QIcon> typeIcons, QWidget* parent)
    : QDialog(parent), m_run(run), m_texts(texts)
{
    setWindowTitle(Q(caption));
    setSizeGripEnabled(true);
    // Looks a key up in this window's section of the language table.
    const auto text = [&](const std::string& key) { return Q(texts.Text(kWindow, key)); };

    // The title names the target folder or archive, which may be long.
    m_lblTitle = new ElidedLabel(this);
    m_lblTitle->SetFullText(Q(title));
    m_tvStatus = new QTreeWidget(this);
    m_tvStatus->setRootIsDecorated(false);
    m_tvStatus->setColumnCount(4);
    m_tvStatus->setHeaderLabels({text("Column.0"), text("Column.1"), text("Column.2"), text("Column.3")});
    for (int column = 0; column < 4; ++column)
        m_tvStatus->setColumnWidth(column, kColumnWidths[column]);
    m_tvStatus->header()->setStretchLastSection(false);
    m_tvStatus->header()->setSectionsClickable(true);
    connect(m_tvStatus->header(), &QHeaderView::sectionClicked, this, &TfrmStatus::HeaderClick);

    // Without icons the drawn ones are used; an entry whose icon index is beyond the list gets no
    // icon.
    if (typeIcons.empty())
        typeIcons = DrawnIcons::FontTypeIcons();
    // Rows are created in entry order, so m_items[i] is the row of entries()[i].
    for (const StatusEntry& entry : run.entries()) {
        auto* item = new QTreeWidgetItem(m_tvStatus, {Q(entry.name), Q(entry.status), Q(entry.fileName), Q(entry.folder)});
        const auto icon = static_cast<std::size_t>(FontIconIndex(static_cast<std::int16_t>(entry.type)));
        if (icon < typeIcons.size())
            item->setIcon(0, typeIcons[icon]);
        m_items.push_back(item);
    }

    m_progress = new QProgressBar(this);
    m_progress->setVisible(false);
    m_lblcount = new QLabel(this);
    m_lblStatus = new QLabel(this);
    m_btnStop = new QPushButton(text("btnStop.Caption"), this);
    m_btnOK = new QPushButton(text("btnOK.Caption"), this);
    // OK stays disabled until Finished.
    m_btnOK->setEnabled(false);
    // Stop only raises the cancel flag; the run notices it when it next checks.
    connect(m_btnStop, &QPushButton::clicked, this, [this] { m_cancel.Stop(); });
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* labels = new QVBoxLayout;
    labels->addWidget(m_lblcount);
    labels->addWidget(m_lblStatus);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(labels, 1);
    bottom->addWidget(m_btnStop);
    bottom->addWidget(m_btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_tvStatus, 1);
    layout->addWidget(m_progress);
    layout->addLayout(bottom);
    MinimumSizeKeeper::Attach(this, QSize(kLeastWidth, kLeastHeight));
    resize(720, 400);
}

void TfrmStatus::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Starts once, after a zero timer, so the window is shown before Run holds the event loop;
    // later shows do nothing.
    if (!m_started)
        QTimer::singleShot(0, this, &TfrmStatus::StartRun);
}

void TfrmStatus::reject()
{
    // Escape and the close button are ignored while the run goes on.
    if (!m_running)
        QDialog::reject();
}

Answer TfrmStatus::AskOverwrite(const std::string& target)
{
    // Yes and All share YesRole and are told apart by the button pointer. Escape, or anything but
    // Yes, No or All, gives Cancel.
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    Q(m_texts.Text(kWindow, "Overwrite.Question")) + "\n" + Q(target), QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(Q(m_texts.Text("MessageBox", "Button.Yes")), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Q(m_texts.Text("MessageBox", "Button.No")), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(Q(m_texts.Text("MessageBox", "Button.Cancel")), QMessageBox::RejectRole);
    QPushButton* all = box.addButton(Q(m_texts.Text("MessageBox", "Button.All")), QMessageBox::YesRole);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    if (box.clickedButton() == all)
        return Answer::All;
    return Answer::Cancel;
}

void TfrmStatus::Serve()
{
    // Handles pending events, which is how a click on Stop reaches m_cancel during Run.
    QCoreApplication::processEvents();
}

void TfrmStatus::ShowError(const std::string& text)
{
    QMessageBox::warning(this, windowTitle(), Q(text));
}

// A second call returns at once. The bar runs from 0 to the entry count; with no entries its range
// is 0..0.
void TfrmStatus::StartRun()
{
    if (m_started)
        return;
    m_started = true;
    m_running = true;
    m_progress->setRange(0, static_cast<int>(m_run.entries().size()));
    m_progress->setValue(0);
    m_progress->setVisible(true);

    ItemProgressFunctions<StatusRun::EntryDone> progress;
    progress.delivered = [this](const StatusRun::EntryDone& done) { EntryDone(done.index); };
    progress.advanced = [this](std::size_t, std::size_t) { Serve(); };
    m_run.SetAskOverwrite([this](const std::string& target) { return AskOverwrite(target); });
    // Run returns only when the run has ended, so Finished follows directly.
    m_run.Run(progress, m_cancel);
    Finished();
}

void TfrmStatus::EntryDone(std::size_t index)
{
    // index comes from the run and must be below the entry count, which is also the size of
    // m_items.
    const StatusEntry& entry = m_run.entries()[index];
    QTreeWidgetItem* item = m_items[index];
    item->setText(StatusSortOrder::Status, Q(entry.status));
    item->setToolTip(StatusSortOrder::Status, entry.error.empty() ? QString() : Q(m_run.errorText(entry) + "\n" + entry.error));
    // The bar shows the run's position rather than the index.
    m_progress->setValue(static_cast<int>(m_run.position()));
    m_lblcount->setText(Q(m_run.countText()));
}

void TfrmStatus::Finished()
{
    m_running = false;
    m_progress->setVisible(false);
    // Labels are set once more here, since the last delivery may not match the final counts.
    m_lblcount->setText(Q(m_run.countText()));
    m_lblStatus->setText(Q(m_run.statusText()));
    m_btnOK->setEnabled(true);
    // After Cancel in the overwrite question "Stop" stays as it was; there
    // is nothing left to stop either way.
    if (m_run.state() != StatusRun::State::Interrupted)
        m_btnStop->setEnabled(false);
    // The archive error is shown after the labels are updated.
    if (!m_run.archiveError().empty())
        ShowError(m_run.archiveError());
}

// Takes every row out and re-adds the rows in the new sort order. Taken items are not deleted, and
// m_items still points to them. The current row stays selected and in view.
void TfrmStatus::HeaderClick(int column)
{
    m_sort.Click(column);
    QTreeWidgetItem* current = m_tvStatus->currentItem();
    while (m_tvStatus->topLevelItemCount() > 0)
        m_tvStatus->takeTopLevelItem(0);
    for (const std::size_t index : m_sort.Order(m_run.entries()))
        m_tvStatus->addTopLevelItem(m_items[index]);
    if (current != nullptr) {
        m_tvStatus->setCurrentItem(current);
        m_tvStatus->scrollToItem(current);
    }
}

} // namespace glyvant

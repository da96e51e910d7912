/*
 * Builds the shared three-choice folder dialog from the language table and checks the folder on
 * OK. The constructor puts the first two choices in a column and the third on one row with the
 * edit box and browse button. Browse and accept hand the result to the subclass through the
 * FolderPicked and Store hooks. PickFolder and ShowMessage are virtual, so the file chooser and
 * the warning box can be replaced, and choice() reads back whichever radio button is checked.
 */
#include "ui/FolderModeDialog.h"

#include "state/LanguageTable.h"
#include "ui/MinimumSizeKeeper.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyvant {

namespace {

// Index of the radio choice that owns the folder box; the row layout, the constructor's fallback
// and accept all key on it.
constexpr int kFolderChoice = 2;
// Minimum width given to MinimumSizeKeeper; a height of 0 leaves the height to the layout.
constexpr int kLeastWidth = 420;

} // namespace

FolderModeDialog::FolderModeDialog(const LanguageTable& texts, const char* window, const char* group,
                                   const char* browse, int choice, const std::string& folder, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_window(window)
{
    setWindowTitle(Text("Caption"));
    auto* box = new QGroupBox(Text(std::string(group) + ".Caption"), this);
    auto* choices = new QVBoxLayout(box);
    auto* buttons = new QButtonGroup(this);
    // All three buttons join the group with ids 0 to 2 and go into m_items, but only those below
    // kFolderChoice go into the column here; the third is placed in folderRow so it sits beside
    // the edit box.
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(Text(std::string(group) + ".Item" + std::to_string(i)), box);
        buttons->addButton(item, i);
        m_items.push_back(item);
        if (i < kFolderChoice)
            choices->addWidget(item);
    }
    m_folder = new QLineEdit(QString::fromStdString(folder), box);
    m_browse = new QToolButton(box);
    m_browse->setText("...");
    m_browse->setToolTip(Text(std::string(browse) + ".Hint"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_items[kFolderChoice]);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);
    choices->addLayout(folderRow);
    // A choice outside 0 to 2, for example -1 or 5, checks the first item instead, so one button
    // is always checked.
    m_items[static_cast<std::size_t>(choice >= 0 && choice <= kFolderChoice ? choice : 0)]->setChecked(true);

    auto* dialogButtons = new QDialogButtonBox(this);
    m_ok = dialogButtons->addButton(Text("btnOK.Caption"), QDialogButtonBox::AcceptRole);
    dialogButtons->addButton(Text("btnCancel.Caption"), QDialogButtonBox::RejectRole);
    connect(dialogButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dialogButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_browse, &QToolButton::clicked, this, &FolderModeDialog::Browse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(dialogButtons);
    MinimumSizeKeeper::Attach(this, QSize(kLeastWidth, 0));
}

QString FolderModeDialog::Text(const std::string& key) const
{
    // Every key is looked up under this dialog's window name, so "btnOK.Caption" finds this
    // dialog's own entry.
    return QString::fromStdString(m_texts.Text(m_window, key));
}

int FolderModeDialog::choice() const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->isChecked())
            return static_cast<int>(i);
    // No checked button reads as 0, the same fallback the constructor uses.
    return 0;
}

std::string FolderModeDialog::folder() const
{
    return m_folder->text().toStdString();
}

QString FolderModeDialog::PickFolder(const QString& title)
{
    return QFileDialog::getExistingDirectory(this, title, m_folder->text());
}

void FolderModeDialog::ShowMessage(const QString& text)
{
    QMessageBox::warning(this, windowTitle(), text);
}

void FolderModeDialog::Browse()
{
    const QString chosen = PickFolder(Text("IDS_0"));
    // A cancelled chooser returns an empty string, which leaves the edit box and the subclass
    // untouched.
    if (chosen.isEmpty() || !QDir(chosen).exists())
        return;
    m_folder->setText(chosen);
    FolderPicked(chosen.toStdString());
}

void FolderModeDialog::accept()
{
    // Store runs before the check, so a folder that does not exist is still stored while the
    // dialog stays open.
    Store();
    // Only the folder choice needs an existing folder, and an empty box counts as missing;
    // returning before QDialog::accept keeps the dialog open.
    if (choice() == kFolderChoice && (m_folder->text().isEmpty() || !QDir(m_folder->text()).exists())) {
        ShowMessage(Text("IDS_1"));
        return;
    }
    QDialog::accept();
}

} // namespace glyvant

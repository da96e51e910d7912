/*
 * Lays out the favourite-folders dialog as a thin view over a FavoritesEditor, which holds the
 * working list, the selection and which buttons may be used. Each button handler and each list
 * click calls one editor operation and then ShowEditor, which copies the editor's state back onto
 * the list box and the buttons. While ShowEditor sets the current row, m_filling makes the
 * selection handler ignore the change, so the sync does not feed back into the editor. OK and
 * Cancel only close the dialog.
 */
#include "ui/TfrmFavorites.h"

#include "state/LanguageTable.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace glyvant {
namespace {

// The default picker: getExistingDirectory gives an empty string on cancel, which btnAddClick
// takes as no choice.
std::string PickFolder(QWidget* parent, const QString& title)
{
    return QFileDialog::getExistingDirectory(parent, title).toStdString();
}

} // namespace

TfrmFavorites::TfrmFavorites(const LanguageTable& language, std::vector<std::string> folders, QWidget* parent)
    : QDialog(parent), m_editor(std::move(folders)), m_texts(language, LanguageTable::FavoritesWindow),
      m_picker(PickFolder)
{
    setObjectName(QStringLiteral("TfrmFavorites"));
    setModal(true);
    resize(480, 300);
    m_texts.WindowTitle(this, "Caption");

    auto* layout = new QHBoxLayout(this);
    m_ListBox1 = new QListWidget(this);
    m_ListBox1->setObjectName(QStringLiteral("ListBox1"));
    m_ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_ListBox1, 1);

    auto* buttons = new QVBoxLayout;
    const auto button = [&](QPushButton*& target, const char* name) {
        target = new QPushButton(this);
        target->setObjectName(QString::fromLatin1(name));
        // No button but OK is the default, so Enter in the dialog presses OK.
        target->setAutoDefault(false);
        m_texts.Caption(target, std::string(name) + ".Caption");
        buttons->addWidget(target);
    };
    button(m_btnAdd, "btnAdd");
    button(m_btnDelete, "btnDelete");
    button(m_btnMoveUp, "btnMoveUp");
    button(m_btnMoveDown, "btnMoveDown");
    buttons->addStretch(1);
    button(m_btnOK, "btnOK");
    button(m_btnCancel, "btnCancel");
    m_btnOK->setDefault(true);
    layout->addLayout(buttons);

    connect(m_btnAdd, &QPushButton::clicked, this, &TfrmFavorites::btnAddClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfrmFavorites::btnDeleteClick);
    connect(m_btnMoveUp, &QPushButton::clicked, this, &TfrmFavorites::btnMoveUpClick);
    connect(m_btnMoveDown, &QPushButton::clicked, this, &TfrmFavorites::btnMoveDownClick);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A click on an entry, or on the empty space below the last one.
    connect(m_ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            ListBox1Click(m_ListBox1->currentRow());
    });

    // Show runs on the editor before the first sync, so the first ShowEditor reads whatever state
    // it sets up.
    m_editor.Show();
    ShowEditor();
}

QPushButton* TfrmFavorites::button(const char* name) const
{
    // Looks the button up by object name, e.g. "btnDelete"; null when no child has that name.
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void TfrmFavorites::ShowEditor()
{
    // setCurrentRow and clearSelection emit itemSelectionChanged; without the flag that would call
    // ListBox1Click, pass the editor a click the user never made and re-enter ShowEditor.
    m_filling = true;
    const std::vector<std::string>& folders = m_editor.folders();
    // Rows are rebuilt only when the count differs, otherwise their texts are overwritten in
    // place. Example: after Add turns 3 folders into 4, the list is cleared and all 4 are added;
    // after MoveUp the 3 rows keep their items and get new texts.
    if (m_ListBox1->count() != static_cast<int>(folders.size()))
        m_ListBox1->clear();
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const QString text = QString::fromStdString(folders[i]);
        if (static_cast<int>(i) < m_ListBox1->count())
            m_ListBox1->item(static_cast<int>(i))->setText(text);
        else
            m_ListBox1->addItem(text);
    }
    if (m_editor.selected() == FavoritesEditor::None) {
        m_ListBox1->clearSelection();
        m_ListBox1->setCurrentRow(-1);
    } else {
        m_ListBox1->setCurrentRow(m_editor.selected());
    }
    m_filling = false;
    const FavoritesEditor::Buttons& enabled = m_editor.enabled();
    m_btnDelete->setEnabled(enabled.remove);
    m_btnMoveUp->setEnabled(enabled.up);
    m_btnMoveDown->setEnabled(enabled.down);
}

void TfrmFavorites::ListBox1Click(int row)
{
    m_editor.Click(row);
    ShowEditor();
}

void TfrmFavorites::btnAddClick()
{
    const std::string folder = m_picker(this, m_texts.Text("Picker.Title"));
    // An empty path means the picker was cancelled, so the list and the buttons stay as they were.
    if (folder.empty())
        return;
    m_editor.Add(folder);
    ShowEditor();
}

void TfrmFavorites::btnDeleteClick()
{
    m_editor.Delete();
    ShowEditor();
}

void TfrmFavorites::btnMoveUpClick()
{
    m_editor.MoveUp();
    ShowEditor();
}

void TfrmFavorites::btnMoveDownClick()
{
    m_editor.MoveDown();
    ShowEditor();
}

} // namespace glyvant

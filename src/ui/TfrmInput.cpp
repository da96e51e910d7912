/*
 * Builds the collection-name dialog and checks the typed name when OK is pressed. The text is
 * trimmed, written back into the box, then passed to CheckCollectionName together with the
 * collection list held by reference. Only an Ok result accepts the dialog. Every other result puts
 * its warning in the red label and returns focus to the box, so the dialog stays open until the
 * name passes or the user cancels. name() reads the box as it stands, so after an accepted OK it
 * returns the trimmed text.
 */
#include "ui/TfrmInput.h"

#include "organise/CollectionName.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace glyvant {

TfrmInput::TfrmInput(const LanguageTable& texts, const CollectionList& collections, QWidget* parent)
    : QDialog(parent), m_texts(texts, "TfrmInput"), m_collections(collections)
{
    setObjectName(QStringLiteral("frmInput"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_texts.WindowTitle(this, "Caption");
    auto* layout = new QVBoxLayout(this);
    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Plain text format, so a title holding a '<' is shown as typed rather than read as rich text.
    m_lblTitle->setTextFormat(Qt::PlainText);
    m_texts.Caption(m_lblTitle, "lblTitle.Caption");
    m_edtCollectionName = new QLineEdit(this);
    m_edtCollectionName->setObjectName(QStringLiteral("edtCollectionName"));
    // Typing stops at kCollectionNameLength characters.
    m_edtCollectionName->setMaxLength(static_cast<int>(kCollectionNameLength));
    m_lblWarning = new QLabel(this);
    m_lblWarning->setObjectName(QStringLiteral("lblWarning"));
    m_lblWarning->setTextFormat(Qt::PlainText);
    m_lblWarning->setStyleSheet(QStringLiteral("color: red;"));
    m_lblWarning->setWordWrap(true);
    m_button1 = new QPushButton(this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setDefault(true);
    m_texts.Caption(m_button1, "Button1.Caption");
    m_button2 = new QPushButton(this);
    m_button2->setObjectName(QStringLiteral("Button2"));
    m_texts.Caption(m_button2, "Button2.Caption");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_button1);
    buttons->addWidget(m_button2);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_edtCollectionName);
    layout->addWidget(m_lblWarning);
    layout->addLayout(buttons);
    // A fixed border: the dialog keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_edtCollectionName->setMinimumWidth(280);

    connect(m_button1, &QPushButton::clicked, this, &TfrmInput::Button1Click);
    // Cancel rejects at once, without checking the name.
    connect(m_button2, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the box acts as OK (the default button), never as Cancel.
    connect(m_edtCollectionName, &QLineEdit::returnPressed, this, &TfrmInput::Button1Click);
}

void TfrmInput::SetRename(const std::string& currentName, const QString& title, const QString& prompt)
{
    (void)currentName;
    m_lblTitle->setText(title);
    m_edtCollectionName->setText(prompt);
    m_edtCollectionName->selectAll();
}

std::string TfrmInput::name() const
{
    return m_edtCollectionName->text().toStdString();
}

void TfrmInput::Button1Click()
{
    const std::string trimmed = TrimCollectionName(m_edtCollectionName->text().toStdString());
    // The trimmed text goes back into the box before the check, so the user sees exactly what was
    // checked and name() returns it after accept.
    m_edtCollectionName->setText(QString::fromStdString(trimmed));
    // Only Ok closes the dialog; the four other results show their warning and fall through to the
    // focus call at the end.
    switch (CheckCollectionName(trimmed, &m_collections)) {
    case CollectionNameCheck::Ok:
        // Clears a warning left over from an earlier failed attempt.
        m_lblWarning->clear();
        accept();
        return;
    case CollectionNameCheck::Empty:
        // Texts 0 and 1 are fetched by index and the others by key, all from the TfrmInput section
        // of the language table.
        m_lblWarning->setText(m_texts.Text(0));
        break;
    case CollectionNameCheck::InvalidCharacters:
        m_lblWarning->setText(m_texts.Text("InvalidName"));
        break;
    case CollectionNameCheck::Exists:
        m_lblWarning->setText(m_texts.Text(1));
        break;
    case CollectionNameCheck::TooLong:
        m_lblWarning->setText(m_texts.Text("TooLong"));
        break;
    }
    m_edtCollectionName->setFocus();
}

} // namespace glyvant

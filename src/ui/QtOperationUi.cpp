/*
 * Carries out the font operations' UI requests with Qt widgets, each one modal over m_parent. Ask
 * builds a QMessageBox from the icon and button set, tying each added button to an Answer and
 * mapping the clicked one back after exec. The pickers, mode dialogs and status window each wrap a
 * single dialog. All visible text is looked up in the LanguageTable held by reference, which must
 * outlive this object.
 */
#include "ui/QtOperationUi.h"

#include "operations/OperationContext.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"
#include "ui/TfrmInstallMode.h"
#include "ui/TfrmStatus.h"
#include "ui/TfrmUninstallMode.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace glyvant {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Any icon other than the three mapped here shows no icon.
QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// Pairs each Answer with the role that places its button; any set not listed here gets a single Ok
// button.
std::vector<std::pair<Answer, QMessageBox::ButtonRole>> ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancelIgnore:
        return {{Answer::Ok, QMessageBox::AcceptRole},
                {Answer::Cancel, QMessageBox::RejectRole},
                {Answer::Ignore, QMessageBox::ActionRole}};
    case MessageButtons::YesNo:
        return {{Answer::Yes, QMessageBox::YesRole}, {Answer::No, QMessageBox::NoRole}};
    case MessageButtons::YesNoCancelAll:
        return {{Answer::Yes, QMessageBox::YesRole},
                {Answer::No, QMessageBox::NoRole},
                {Answer::Cancel, QMessageBox::RejectRole},
                {Answer::All, QMessageBox::YesRole}};
    default:
        return {{Answer::Ok, QMessageBox::AcceptRole}};
    }
}

// Key of the button caption in the MessageBox section; Ok and any unlisted answer use Button.Ok.
const char* ButtonKey(Answer answer)
{
    switch (answer) {
    case Answer::Cancel:
        return "Button.Cancel";
    case Answer::Ignore:
        return "Button.Ignore";
    case Answer::Yes:
        return "Button.Yes";
    case Answer::No:
        return "Button.No";
    case Answer::All:
        return "Button.All";
    default:
        return "Button.Ok";
    }
}

// What a box closed without a button answers.
Answer Dismissed(MessageButtons buttons)
{
    // A Yes/No box counts closing as No, an Ok box as Ok, and every other set as Cancel.
    switch (buttons) {
    case MessageButtons::Ok:
        return Answer::Ok;
    case MessageButtons::YesNo:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

} // namespace

QtOperationUi::QtOperationUi(QWidget* parent, const LanguageTable& texts, std::vector<QIcon> typeIcons)
    : m_parent(parent), m_texts(texts), m_typeIcons(std::move(typeIcons))
{
}

Answer QtOperationUi::Ask(const std::string& text, MessageIcon icon, MessageButtons buttons)
{
    // The box starts with no buttons, so only those from ButtonsOf appear, under the application
    // name as title.
    QMessageBox box(BoxIcon(icon), QApplication::applicationName(), Q(text), QMessageBox::NoButton, m_parent);
    std::vector<std::pair<QPushButton*, Answer>> added;
    for (const auto& [answer, role] : ButtonsOf(buttons)) {
        QPushButton* button = box.addButton(Q(m_texts.Text("MessageBox", ButtonKey(answer))), role);
        added.emplace_back(button, answer);
        // The button with the dismissed answer becomes the escape button, so Esc gives the same
        // answer as closing the box; in an OkCancelIgnore box that is Cancel.
        if (answer == Dismissed(buttons))
            box.setEscapeButton(button);
    }
    box.exec();
    // clickedButton is matched against the buttons added here; when none matches, as after closing
    // the box, the dismissed answer is returned.
    for (const auto& [button, answer] : added)
        if (box.clickedButton() == button)
            return answer;
    return Dismissed(buttons);
}

std::optional<std::string> QtOperationUi::PickFolder(const std::string& title)
{
    const QString folder = QFileDialog::getExistingDirectory(m_parent, Q(title));
    // An empty path means the user cancelled, reported as no folder.
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString();
}

std::optional<std::string> QtOperationUi::PickArchiveFile()
{
    // We ask about an existing archive ourselves, as the operation says.
    const QString filter = Q(m_texts.Text(kMainTexts, "Archive.Filter")) + " (*.zip)";
    QString file = QFileDialog::getSaveFileName(m_parent, Q(m_texts.Text(kMainTexts, 733)), QString(), filter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return std::nullopt;
    // A name without a suffix gets .zip, so fonts becomes fonts.zip, while fonts.tar keeps its
    // suffix.
    if (QFileInfo(file).suffix().isEmpty())
        file += ".zip";
    return file.toStdString();
}

bool QtOperationUi::ChooseInstallMode(ProgramSettings& settings)
{
    TfrmInstallMode dialog(settings, m_texts, m_parent);
    // True only when accepted; settings goes to the dialog by reference, so the dialog can change
    // it.
    return dialog.exec() == QDialog::Accepted;
}

bool QtOperationUi::ChooseUninstallMode(ProgramSettings& settings)
{
    TfrmUninstallMode dialog(settings, m_texts, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtOperationUi::ShowStatus(StatusRun& run, const std::string& caption, const std::string& title)
{
    TfrmStatus window(run, m_texts, caption, title, m_typeIcons, m_parent);
    window.exec();
}

std::string QtOperationUi::PropertiesText(const std::string& path, const LanguageTable& texts)
{
    const auto text = [&](const char* key) { return texts.Text("FileProperties", key); };
    const QFileInfo info(Q(path));
    // The name and folder lines come first, so a missing file still shows where it was looked for.
    std::string result = text("File") + " " + info.fileName().toStdString() + "\n" + text("Folder") + " "
        + info.absolutePath().toStdString() + "\n";
    if (!info.exists())
        return result + text("Missing");
    const QLocale locale;
    // Size and date use the default QLocale's number and long date formats.
    result += text("Size") + " " + locale.toString(info.size()).toStdString() + " " + text("Bytes") + "\n";
    result += text("Modified") + " " + locale.toString(info.lastModified(), QLocale::LongFormat).toStdString() + "\n";
    const QFile::Permissions permissions = info.permissions();
    std::string mode;
    // Builds a nine-letter mode string for owner, group and other, such as rwxr-x---, with a dash
    // for each unset flag.
    for (const auto& [flag, letter] : std::initializer_list<std::pair<QFile::Permission, char>>{
             {QFile::ReadOwner, 'r'}, {QFile::WriteOwner, 'w'}, {QFile::ExeOwner, 'x'},
             {QFile::ReadGroup, 'r'}, {QFile::WriteGroup, 'w'}, {QFile::ExeGroup, 'x'},
             {QFile::ReadOther, 'r'}, {QFile::WriteOther, 'w'}, {QFile::ExeOther, 'x'}})
        mode += permissions.testFlag(flag) ? letter : '-';
    result += text("Permissions") + " " + mode + "\n";
    result += text("Owner") + " " + info.owner().toStdString() + ":" + info.group().toStdString();
    return result;
}

void QtOperationUi::ShowFileProperties(const std::string& path)
{
    QMessageBox::information(m_parent, Q(m_texts.Text("FileProperties", "Caption")), Q(PropertiesText(path, m_texts)));
}

} // namespace glyvant

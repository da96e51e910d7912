#pragma once

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace glyvant {

class LanguageTable;

// The layout the install and uninstall dialogs share: a group of three
// choices, the last one "into this folder" with an edit box and a browse
// button, then OK and Cancel. OK with the third choice and a folder that
// does not exist shows "Folder does not exist" and keeps the dialog open.
class FolderModeDialog : public QDialog {
    Q_OBJECT

public:
    // window: the dialog's entries in the language table; group and browse:
    // the control names of the radio group and the browse button.
    FolderModeDialog(const LanguageTable& texts, const char* window, const char* group, const char* browse,
                     int choice, const std::string& folder, QWidget* parent = nullptr);

    int choice() const;
    std::string folder() const;

    QRadioButton* item(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    QLineEdit* folderEdit() const { return m_folder; }
    QToolButton* browseButton() const { return m_browse; }
    QPushButton* okButton() const { return m_ok; }

    void accept() override;

protected:
    // The choice and the folder go into the settings (on every OK, also
    // when the dialog stays open).
    virtual void Store() = 0;
    // A folder picked with the browse button, at once.
    virtual void FolderPicked(const std::string& folder) = 0;
    virtual QString PickFolder(const QString& title);
    virtual void ShowMessage(const QString& text);

private:
    void Browse();
    QString Text(const std::string& key) const;

    const LanguageTable& m_texts;
    std::string m_window;
    std::vector<QRadioButton*> m_items;
    QLineEdit* m_folder = nullptr;
    QToolButton* m_browse = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace glyvant

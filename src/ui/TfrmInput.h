#pragma once

#include "state/LanguageTable.h"
#include "ui/UiTexts.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace glyvant {

class CollectionList;

// "New Collection Name": asks for the name of a new or renamed collection
// and keeps it open, with the reason in red, while the name cannot be used
// (empty, a forbidden character, too long, or the name of a collection in
// the list in any case).
class TfrmInput : public QDialog {
    Q_OBJECT

public:
    TfrmInput(const LanguageTable& texts, const CollectionList& collections, QWidget* parent = nullptr);

    // Rename: the title names the collection, the box holds a prompt, all selected.
    void SetRename(const std::string& currentName, const QString& title, const QString& prompt);

    // The name, trimmed, once the dialog closed with OK.
    std::string name() const;

    QLineEdit* nameBox() const { return m_edtCollectionName; }
    QLabel* warning() const { return m_lblWarning; }
    QLabel* title() const { return m_lblTitle; }
    QPushButton* okButton() const { return m_button1; }

private:
    void Button1Click();

    UiTexts m_texts;
    const CollectionList& m_collections;
    QLabel* m_lblTitle = nullptr;
    QLineEdit* m_edtCollectionName = nullptr;
    QLabel* m_lblWarning = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
};

} // namespace glyvant

#pragma once

#include "state/FavoriteFolders.h"
#include "ui/UiTexts.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace glyvant {

class LanguageTable;

// "Favorites": the organiser of the favourite folders. It edits a working
// copy; only OK hands it back (Folders()).
class TfrmFavorites : public QDialog {
    Q_OBJECT

public:
    // Asks for a folder; "" when the user cancelled.
    using FolderPicker = std::function<std::string(QWidget* parent, const QString& title)>;

    TfrmFavorites(const LanguageTable& language, std::vector<std::string> folders, QWidget* parent = nullptr);

    // The working list as it is now.
    const std::vector<std::string>& folders() const { return m_editor.folders(); }
    // For tests and other pickers; the default is the system's folder dialog.
    void SetFolderPicker(FolderPicker picker) { m_picker = std::move(picker); }

    QListWidget* list() const { return m_ListBox1; }
    QPushButton* button(const char* name) const;

    void btnAddClick();
    void btnDeleteClick();
    void btnMoveUpClick();
    void btnMoveDownClick();

private:
    void ListBox1Click(int row);
    // The list box and the buttons as the editor has them.
    void ShowEditor();

    FavoritesEditor m_editor;
    UiTexts m_texts;
    FolderPicker m_picker;
    QListWidget* m_ListBox1 = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnMoveUp = nullptr;
    QPushButton* m_btnMoveDown = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    bool m_filling = false;
};

} // namespace glyvant

#pragma once

#include <QPersistentModelIndex>
#include <QWidget>

#include <string>

class QFileSystemModel;
class QLabel;
class QMenu;
class QToolButton;
class QTreeView;

namespace glyvant {

class FontListView;
class UiTexts;

// The "Browse / Find Fonts" tab: a tree of folders, the buttons that rescan,
// cancel and include sub-folders, a small animation while a scan runs, the
// favourites button, and the font list of what was found.
class BrowseTab : public QWidget {
    Q_OBJECT

public:
    BrowseTab(FontListView* list, UiTexts& texts, QWidget* parent = nullptr);

    QTreeView* folderTree() const { return m_foldertree; }
    QToolButton* refreshButton() const { return m_btnFind; }
    QToolButton* cancelButton() const { return m_btnCancel; }
    QToolButton* subfolderButton() const { return m_btnSubdir; }
    QMenu* favoritesMenu() const { return m_mnuFavorites; }
    QMenu* folderMenu() const { return m_mnuAddFav; }

    // "" when no folder is selected.
    std::string selectedFolder() const;
    bool hasSelection() const;
    // Selects the folder in the tree (which starts a scan) and shows it.
    void SelectFolder(const std::string& folder);
    // Unfolds the tree down to the folder without selecting it.
    void RevealFolder(const std::string& folder);
    bool includeSubfolders() const;
    void SetIncludeSubfolders(bool on);
    // Buttons and animation of a running scan.
    void SetScanning(bool scanning);

signals:
    void folderSelected();

private:
    void Animate();

    QFileSystemModel* m_folders = nullptr;
    QTreeView* m_foldertree = nullptr;
    QToolButton* m_btnFind = nullptr;
    QToolButton* m_btnCancel = nullptr;
    QToolButton* m_btnSubdir = nullptr;
    QToolButton* m_btnFavorites = nullptr;
    QMenu* m_mnuFavorites = nullptr;
    QMenu* m_mnuAddFav = nullptr;
    QLabel* m_animation = nullptr;
    int m_frame = 0;
    bool m_scanning = false;
    QPersistentModelIndex m_revealed;
};

} // namespace glyvant

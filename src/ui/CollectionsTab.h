#pragma once

#include <QSplitter>

#include <array>
#include <string>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace glyvant {

class FontListView;
class UiTexts;

// The "Collections" tab: the buttons of the collections, the list of
// collections with their sizes (sorted by name) and its context menu, and
// below a splitter the font list of the selected collection.
class CollectionsTab : public QSplitter {
    Q_OBJECT

public:
    // The buttons, and the items of the list's context menu, in order.
    enum Command { New, Delete, Rename, Load, Unload, CommandCount };

    CollectionsTab(FontListView* fonts, UiTexts& texts, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_lstCollections; }
    QPushButton* button(Command command) const { return m_buttons[command]; }
    QAction* menuItem(Command command) const { return m_items[command]; }
    QToolButton* stopButton() const { return m_btnStop; }
    QMenu* menu() const { return m_mnuCollections; }

    bool hasSelection() const;
    // The selected collection's name, "" when none is.
    std::string selectedName() const;
    // The row of a collection, or null.
    QTreeWidgetItem* rowNamed(const std::string& name) const;
    void AddRow(const std::string& name, std::size_t count);
    void SetCount(const std::string& name, std::size_t count);
    void RenameRow(const std::string& oldName, const std::string& newName);
    void RemoveRow(const std::string& name);
    void SelectRow(const std::string& name);
    // The names in the rows' order.
    std::vector<std::string> rowNames() const;

signals:
    // The selection of the list changed (also when a row lost it).
    void selectionChanged();

private:
    QTreeWidget* m_lstCollections = nullptr;
    std::array<QPushButton*, CommandCount> m_buttons{};
    std::array<QAction*, CommandCount> m_items{};
    QToolButton* m_btnStop = nullptr;
    QMenu* m_mnuCollections = nullptr;
};

} // namespace glyvant

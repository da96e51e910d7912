#pragma once

#include <QObject>

#include <map>
#include <string>
#include <tuple>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace glyvant {

class UiTexts;

// The main window's commands: the main menu, the tool bar and the font
// lists' context menu, each item captioned and hinted from the language
// table. Items are found by their control names ("Exit1", "btnPrint");
// the window connects them to its handlers.
class MainMenus : public QObject {
    Q_OBJECT

public:
    MainMenus(QMainWindow& window, UiTexts& texts);

    // The item with this name; every name used must exist.
    QAction* Action(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;
    QToolBar* ToolBar() const { return m_toolBar; }
    QMenu* FontPopup() const { return m_fontPopup; }

private:
    // Control name (the caption is "<name>.Caption"), shortcut and kind; a
    // null name is a separator.
    using Item = std::tuple<const char*, const char*, int>;
    void AddItems(QMenu* menu, const std::vector<Item>& items);
    void BuildMenuBar(QMainWindow& window);
    void BuildToolBar(QMainWindow& window);
    void BuildFontPopup(QMainWindow& window);

    UiTexts& m_texts;
    std::map<std::string, QAction*> m_actions;
    std::map<std::string, QMenu*> m_menus;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fontPopup = nullptr;
};

} // namespace glyvant

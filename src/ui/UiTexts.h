#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QObject;
class QAbstractButton;
class QTabWidget;
class QWidget;

namespace glyvant {

class LanguageTable;

// Binds the captions and hints of one window's controls to its entries of
// the language table, so that a change of language relabels them all.
class UiTexts {
public:
    UiTexts(const LanguageTable& table, std::string window);

    QString Text(const std::string& key) const;
    QString Text(int idsNumber) const;

    // Each sets the text now and again at every Retranslate.
    void Caption(QAction* action, const std::string& key);
    void Caption(QMenu* menu, const std::string& key);
    void Caption(QAbstractButton* button, const std::string& key);
    void Caption(QLabel* label, const std::string& key);
    void Hint(QWidget* widget, const std::string& key);
    void Hint(QAction* action, const std::string& key);
    void Tab(QTabWidget* tabs, int index, const std::string& key);
    void WindowTitle(QWidget* window, const std::string& key);
    // Anything else: run now and at every Retranslate.
    void Custom(QObject* owner, std::function<void()> apply);

    void Retranslate();

private:
    void Bind(QObject* target, std::function<void()> apply);

    const LanguageTable& m_table;
    std::string m_window;
    std::vector<std::function<void()>> m_bindings;
};

} // namespace glyvant

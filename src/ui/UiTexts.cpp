/*
 * Keeps a list of closures, each writing one text into one object. Bind runs a closure at once and
 * stores it, and Retranslate reruns all of them in binding order. Every lookup uses this object's
 * window section of the referenced table, which must outlive it.
 */
#include "ui/UiTexts.h"

#include "state/LanguageTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

namespace glyvant {

UiTexts::UiTexts(const LanguageTable& table, std::string window) : m_table(table), m_window(std::move(window)) {}

QString UiTexts::Text(const std::string& key) const
{
    return QString::fromStdString(m_table.Text(m_window, key));
}

QString UiTexts::Text(int idsNumber) const
{
    return QString::fromStdString(m_table.Text(m_window, idsNumber));
}

void UiTexts::Bind(QObject* target, std::function<void()> apply)
{
    // A control that is gone by the next change of language is skipped.
    QPointer<QObject> guard(target);
    auto guarded = [guard, apply = std::move(apply)] {
        if (guard)
            apply();
    };
    // Runs now, so the control has its text as soon as it is bound.
    guarded();
    m_bindings.push_back(std::move(guarded));
}

void UiTexts::Caption(QAction* action, const std::string& key)
{
    Bind(action, [this, action, key] { action->setText(Text(key)); });
}

void UiTexts::Caption(QMenu* menu, const std::string& key)
{
    Bind(menu, [this, menu, key] { menu->setTitle(Text(key)); });
}

void UiTexts::Caption(QAbstractButton* button, const std::string& key)
{
    Bind(button, [this, button, key] { button->setText(Text(key)); });
}

void UiTexts::Caption(QLabel* label, const std::string& key)
{
    Bind(label, [this, label, key] { label->setText(Text(key)); });
}

void UiTexts::Hint(QWidget* widget, const std::string& key)
{
    Bind(widget, [this, widget, key] { widget->setToolTip(Text(key)); });
}

void UiTexts::Hint(QAction* action, const std::string& key)
{
    Bind(action, [this, action, key] { action->setToolTip(Text(key)); });
}

void UiTexts::Tab(QTabWidget* tabs, int index, const std::string& key)
{
    // The tab index is fixed when the binding is made.
    Bind(tabs, [this, tabs, index, key] { tabs->setTabText(index, Text(key)); });
}

void UiTexts::WindowTitle(QWidget* window, const std::string& key)
{
    Bind(window, [this, window, key] { window->setWindowTitle(Text(key)); });
}

void UiTexts::Custom(QObject* owner, std::function<void()> apply)
{
    Bind(owner, std::move(apply));
}

void UiTexts::Retranslate()
{
    // Each closure reads the table again, so it picks up the current language.
    for (const auto& apply : m_bindings)
        apply();
}

} // namespace glyvant

#pragma once

#include "ui/TfrmOptions.h"

#include <QObject>

#include <string>

namespace glyvant {

class CommandWindow;

// The main window's favourite folders (the favourites button's menu, the
// folder tree's menu and the organiser) and its options window.
class OrganiseCommands : public QObject, public OptionsHost {
    Q_OBJECT

public:
    OrganiseCommands(CommandWindow& window, QObject* parent);

    // The favourite folders after the fixed items of their menu.
    void BuildFavoritesMenu();

    // "Add To Favorites" and "Add to Favorites": the folder selected in the tree.
    void MenuItem1Click();
    void OrganizeFavorites1Click();
    // A favourite's menu item.
    void MyOnClickProc2(const std::string& folder);
    void SetOptions1Click();

    // OptionsHost
    MainState& state() override;
    void ApplyOptions(const OptionsEffects& effects) override;
    void RunCacheWork(std::function<void()> work, std::function<void()> ended) override;

private:
    void RebuildInstalledList();

    CommandWindow& m_window;
};

} // namespace glyvant

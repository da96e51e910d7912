#pragma once

#include "operations/ModelOperationList.h"
#include "operations/OperationHost.h"
#include "state/MainState.h"

#include <array>
#include <memory>

namespace glyvant {

class FontListView;
class FontSelectionPanel;

// The two names of a tab of the left panel.
inline ListTab ToListTab(LeftTab tab)
{
    return static_cast<ListTab>(static_cast<int>(tab));
}

inline LeftTab ToLeftTab(ListTab tab)
{
    return static_cast<LeftTab>(static_cast<int>(tab));
}

// What the operations' host asks of the main window.
class OperationWindow {
public:
    virtual MainState& State() = 0;
    virtual FontListView* List(LeftTab tab) const = 0;
    virtual FontSelectionPanel* SelectionPanel() const = 0;
    virtual void Updatestatbar(bool busy) = 0;
    // Whether a file at path belongs in the browse list as last filled.
    virtual bool BrowseListCovers(const std::string& path) const = 0;

protected:
    ~OperationWindow() = default;
};

// What the font operations ask of the main window: its three lists (each
// on its model and its view's selection model) and the buttons, the status
// bar and the installed list's refill.
class MainOperationHost final : public OperationHost {
public:
    // The window's lists must exist already.
    explicit MainOperationHost(OperationWindow& window);

    OperationList& List(ListTab tab) override;
    void FocusList(ListTab tab) override;
    void RepaintList(ListTab tab) override;
    void RebuildInstalledList() override;
    void ApplyButtons(const ButtonStates& states) override;
    void UpdateStatusBar() override;
    void ReleaseCollectionRecord(TGvFont* record) override;
    bool BrowseListCovers(const std::string& path) const override;
    void CurrentFontChanged() override;

private:
    OperationWindow& m_window;
    std::array<std::unique_ptr<ModelOperationList>, 3> m_lists;
};

} // namespace glyvant

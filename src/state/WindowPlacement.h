#pragma once

#include "platform/SettingsStore.h"

#include <optional>
#include <string>

namespace glyvant {

// What the main window keeps of itself between runs, stored in the Params
// key beside the settings: position, size and state, the default browse
// folder, and a few control properties under their "control.property"
// names. Values that cannot be right fall back to the defaults.
struct WindowPlacement {
    enum class ShowState : int { Normal = 0, Minimized = 1, Maximized = 2 };

    static constexpr int DefaultWidth = 967;
    static constexpr int DefaultHeight = 782;
    static constexpr int MinimumWidth = 630;
    static constexpr int MinimumHeight = 400;

    std::optional<int> Left;   // nothing: the system places the window
    std::optional<int> Top;
    int Width = DefaultWidth;
    int Height = DefaultHeight;
    ShowState State = ShowState::Normal;

    std::string BrowseFolder;        // "BrowseFolder"; empty: none chosen
    int GridFontSizeItemIndex = 3;   // "cbxGridFontSize.ItemIndex": "Large"
    bool NumChecked = true;          // "chkNum.Checked"
    bool NameChecked = true;         // "chkName.Checked"
    bool CharChecked = true;         // "chkChar.Checked"
    std::optional<int> Char1Height;  // "pnlChar1.Height"; nothing: as designed
    std::optional<int> Char2Height;  // "pnlchar2.Height"
    bool SubdirDown = false;         // "btnSubdir.Down"

    bool operator==(const WindowPlacement&) const = default;

    // Missing or impossible values keep the defaults above. A window
    // stored minimised comes back in its normal state.
    void Read(SettingsStore& store);
    // Into the Params key; an empty BrowseFolder and a position or panel
    // height that is not known are left as stored.
    Status Write(SettingsStore& store) const;
};

} // namespace glyvant

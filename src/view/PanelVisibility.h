#pragma once

namespace glyvant {

// Which half of the main window is hidden: the font selection panel on the
// left or the font detail panel on the right, never both. While one is
// hidden the menu item of the other is disabled; the item of the hidden one
// offers to show it again.
class PanelVisibility {
public:
    enum class Hidden { None, Selection, Detail };

    Hidden hiddenPanel() const { return m_hidden; }

    // Hides the selection panel, or shows it again. Ignored while the
    // detail panel is hidden. Returns whether anything changed.
    bool ToggleSelectionPanel();
    // Hides the detail panel, remembering the left panel's width so that
    // showing it again can put the left panel back; or shows it again.
    // Ignored while the selection panel is hidden.
    bool ToggleDetailPanel(int leftPanelWidth);
    // The left panel's width before the detail panel was hidden.
    int rememberedLeftWidth() const { return m_rememberedLeftWidth; }

    bool selectionItemEnabled() const { return m_hidden != Hidden::Detail; }
    bool detailItemEnabled() const { return m_hidden != Hidden::Selection; }

    // Main-window message numbers of the two items' captions:
    // 667 "Show Font Selection Panel" / 668 "Hide Font Selection Panel",
    // 670 "Show Font Detail Panel" / 669 "Hide Font Detail Panel".
    int selectionItemCaption() const;
    int detailItemCaption() const;

private:
    Hidden m_hidden = Hidden::None;
    int m_rememberedLeftWidth = 0;
};

} // namespace glyvant

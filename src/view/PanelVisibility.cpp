/*
 * Keeps which main-window panel is hidden and derives the menu items' captions from it. Each
 * toggle refuses while the other panel is hidden, so both are never hidden at once.
 */
#include "view/PanelVisibility.h"

namespace glyvant {
namespace {

constexpr int ShowSelectionPanelText = 667;
constexpr int HideSelectionPanelText = 668;
constexpr int HideDetailPanelText = 669;
constexpr int ShowDetailPanelText = 670;

} // namespace

bool PanelVisibility::ToggleSelectionPanel()
{
    if (m_hidden == Hidden::Detail)
        return false;
    // Only flips between None and Selection, because Detail has already returned.
    m_hidden = m_hidden == Hidden::Selection ? Hidden::None : Hidden::Selection;
    return true;
}

bool PanelVisibility::ToggleDetailPanel(int leftPanelWidth)
{
    if (m_hidden == Hidden::Selection)
        return false;
    if (m_hidden == Hidden::Detail) {
        m_hidden = Hidden::None;
        return true;
    }
    // The width is stored only when hiding. Showing the panel again leaves it in place for the
    // caller to read through rememberedLeftWidth.
    m_rememberedLeftWidth = leftPanelWidth;
    m_hidden = Hidden::Detail;
    return true;
}

int PanelVisibility::selectionItemCaption() const
{
    // 667 offers to show the hidden selection panel, and 668 offers to hide it.
    return m_hidden == Hidden::Selection ? ShowSelectionPanelText : HideSelectionPanelText;
}

int PanelVisibility::detailItemCaption() const
{
    return m_hidden == Hidden::Detail ? ShowDetailPanelText : HideDetailPanelText;
}

} // namespace glyvant

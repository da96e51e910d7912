/*
 * Holds the preview side of the main window: the text size, colours, style toggles, list-preview
 * options, the two compare panes with the active one, and the header and window caption. The
 * preview paths, unload flags, current font, react flag and active pane are initialised from
 * CatalogueState. SelectFont and ClickPane change the current font and pane, then call SetFont for
 * the header and caption. UpdateScreen turns this state into what the right-hand page draws, first
 * storing the active font in its pane. ApplySettings and StoreSettings move the persistent part to
 * and from ProgramSettings.
 */
#include "view/PreviewState.h"

#include "catalogue/CatalogueState.h"
#include "catalogue/FontColumns.h"
#include "state/ProgramSettings.h"
#include "view/ColourSchemes.h"

#include <algorithm>
#include <utility>

namespace glyvant {
namespace {

constexpr const char* StartFontName = "Arial";
constexpr const char* ApplicationTitle = GLYVANT_VERSION_TEXT;
constexpr int SinglePaneText = 465;
constexpr int DualPaneText = 466;

bool IsBlank(const std::string& text)
{
    // Empty text and text made only of spaces or control bytes count as blank.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool ValidPane(int pane)
{
    return pane == 1 || pane == 2;
}

} // namespace

PreviewState::PreviewState(CatalogueState& catalogue)
    : PreviewPath1(catalogue.PreviewPath1),
      PreviewPath2(catalogue.PreviewPath2),
      PreviewUnload1(catalogue.PreviewUnload1),
      PreviewUnload2(catalogue.PreviewUnload2),
      CurrentFont(catalogue.CurrentFont),
      ReactToSelection(catalogue.ReactToSelection),
      m_activePane(catalogue.ActivePane),
      m_windowTitle(ApplicationTitle)
{
    // The second font starts with only a name set.
    SecondFont.FontName = StartFontName;
    // Before any font was selected the panes show the form's own font.
    for (Pane& pane : m_panes)
        pane.face = StartFontName;
    m_previewFace = StartFontName;
}

void PreviewState::ApplySettings(const ProgramSettings& settings)
{
    // Goes through the setters, so stored values are clamped and blank text replaced.
    // SetCompare(false) also moves the lower pane's font up.
    SetSize(settings.FontSize);
    TextColor = settings.TextColor;
    BackgroundColor = settings.BGColor;
    Shadow1 = settings.Shadow1;
    Shadow2 = settings.Shadow2;
    Gradient1 = settings.Gradient1;
    Gradient2 = settings.Gradient2;
    SetListPreviewText(settings.PreviewTextU);
    SetListPreviewSize(settings.PreviewSize);
    SetCompare(settings.FontCompare);
    WrapText = settings.Wraptext;
}

void PreviewState::StoreSettings(ProgramSettings& settings) const
{
    // Values are written as held; the setters have already clamped them.
    settings.FontSize = m_size;
    settings.TextColor = TextColor;
    settings.BGColor = BackgroundColor;
    settings.Shadow1 = Shadow1;
    settings.Shadow2 = Shadow2;
    settings.Gradient1 = Gradient1;
    settings.Gradient2 = Gradient2;
    settings.PreviewTextU = m_listPreviewText;
    settings.PreviewSize = m_listPreviewSize;
    settings.FontCompare = m_compare;
    settings.Wraptext = WrapText;
}

void PreviewState::SetSize(int points)
{
    m_size = std::clamp(points, MinimumSize, MaximumSize);
}

void PreviewState::SetListPreviewText(std::string text)
{
    // Blank text falls back to the default preview text rather than showing nothing.
    m_listPreviewText = IsBlank(text) ? DefaultListPreviewText : std::move(text);
}

void PreviewState::SetListPreviewSize(int index)
{
    // An index into the preview sizes, clamped to 0 to PreviewSizeCount - 1.
    m_listPreviewSize = std::clamp(index, 0, PreviewSizeCount - 1);
}

const std::string& PreviewState::paneFace(int pane) const
{
    // Any pane number other than 1 or 2 reads pane 1.
    return m_panes[ValidPane(pane) ? static_cast<std::size_t>(pane - 1) : 0].face;
}

const std::string& PreviewState::paneTitle(int pane) const
{
    return m_panes[ValidPane(pane) ? static_cast<std::size_t>(pane - 1) : 0].title;
}

void PreviewState::ApplyColourScheme(int index)
{
    // An index out of range leaves the colours as they are. Schemes never touch the gradient
    // colours.
    if (index < 0 || index >= ColourSchemeCount)
        return;
    const ColourScheme& scheme = ColourSchemes()[static_cast<std::size_t>(index)];
    TextColor = scheme.text;
    BackgroundColor = scheme.background;
    Shadow2 = scheme.shadow2;
    Shadow1 = scheme.shadow1;
}

void PreviewState::SwitchColors()
{
    std::swap(TextColor, BackgroundColor);
}

void PreviewState::SwitchGradientColors()
{
    std::swap(Gradient1, Gradient2);
}

void PreviewState::InvertColors()
{
    // The gradient colours are not inverted.
    for (Rgb* colour : {&TextColor, &BackgroundColor, &Shadow1, &Shadow2})
        *colour = InvertColour(*colour);
}

SelectionOutcome PreviewState::SelectFont(const TGvFont& record, SelectionList list)
{
    SelectionOutcome outcome;
    // With ReactToSelection off nothing changes and applied stays false.
    if (!ReactToSelection)
        return outcome;
    std::string& previewPath = m_activePane == 1 ? PreviewPath1 : PreviewPath2;
    if (list == SelectionList::Installed) {
        // An installed entry without a name is ignored.
        if (record.FontName.empty())
            return outcome;
        // An installed font needs no preview-only file.
        previewPath.clear();
    } else {
        bool& unload = m_activePane == 1 ? PreviewUnload1 : PreviewUnload2;
        // The pane's earlier preview-only file is handed back in unloadFirst so the caller can
        // unload it. Clearing the flag means it is reported only once.
        if (unload && !previewPath.empty()) {
            outcome.unloadFirst = previewPath;
            previewPath.clear();
            unload = false;
        }
        // A font that is not active gets its file as the active pane's preview path.
        if (!record.IsActive)
            previewPath = record.FontPath;
    }
    CopyFontObject(record, CurrentFont);
    m_previewFace = record.FontFace;
    // The active pane keeps its own copy of the record, which ClickPane and UpdateScreen use
    // later.
    CopyFontObject(CurrentFont, paneRecord(m_activePane));
    SetFont();
    outcome.applied = true;
    return outcome;
}

PaneClickOutcome PreviewState::ClickPane(int pane, const FindEntry& findInList)
{
    PaneClickOutcome outcome;
    if (!ValidPane(pane))
        return outcome;
    Pane& clicked = m_panes[static_cast<std::size_t>(pane - 1)];
    // The face is taken even when the clicked pane is already active.
    m_previewFace = clicked.face;
    if (pane == m_activePane)
        return outcome;
    m_activePane = pane;
    outcome.activated = true;
    // A pane that never showed a font has no name to look for; an entry
    // without a name (an unreadable file) must not be taken for it.
    if (!clicked.name.empty() && findInList)
        outcome.listEntry = findInList(clicked.name);
    // The list's entry is preferred over the pane's stored record, so a font found in the list
    // shows its current data.
    CopyFontObject(outcome.listEntry != nullptr ? *outcome.listEntry : paneRecord(pane), CurrentFont);
    SetFont();
    // The title is set after SetFont, from the font just made current.
    clicked.title = CurrentFont.FontName;
    return outcome;
}

void PreviewState::SetFont()
{
    m_header = CurrentFont.FontName;
    // The caption is the application title, " : " and the font name, then the path in parentheses
    // when there is one.
    m_windowTitle = std::string(ApplicationTitle) + " : " + CurrentFont.FontName;
    if (!CurrentFont.FontPath.empty())
        m_windowTitle += " (" + CurrentFont.FontPath + ")";
}

void PreviewState::SetCompare(bool on)
{
    m_compare = on;
    if (on)
        return;
    // The one pane left shows the selected font, so the header, the pane's
    // title and the window caption all name the same font. When the lower
    // pane was active, its font moves up.
    if (m_activePane == 2 && !CurrentFont.FontName.empty()) {
        CopyFontObject(CurrentFont, FirstFont);
        m_panes[0].face = m_previewFace;
        m_panes[0].name = CurrentFont.FontName;
    }
    m_activePane = 1;
    // With no current font the header falls back to pane 1's face, "Arial" at start.
    m_header = CurrentFont.FontName.empty() ? m_panes[0].face : CurrentFont.FontName;
    m_panes[0].title = m_header;
}

int PreviewState::compareStatusMessage() const
{
    return m_compare ? DualPaneText : SinglePaneText;
}

PreviewFont PreviewState::StyledFont(const std::string& face, const TGvFont& record) const
{
    PreviewFont font;
    font.face = face;
    font.size = m_size;
    // Toggle or record: a bold record stays bold with the toggle off.
    font.bold = Toggles.bold || record.IsBold;
    font.italic = Toggles.italic || record.IsItalic;
    font.underline = Toggles.underline;
    font.strikeOut = Toggles.strikeOut;
    return font;
}

PreviewFont PreviewState::activePreviewFont() const
{
    return StyledFont(m_previewFace, CurrentFont);
}

ScreenUpdate PreviewState::UpdateScreen(int pageIndex)
{
    ScreenUpdate update;
    // Before the screen is ready nothing is refreshed and refresh stays false.
    if (!ScreenReady)
        return update;
    update.refresh = true;
    // Relies on the order of RightPage: any index outside FontView to Log shows the Log page.
    const bool knownPage = pageIndex >= static_cast<int>(RightPage::FontView)
        && pageIndex <= static_cast<int>(RightPage::Log);
    update.page = knownPage ? static_cast<RightPage>(pageIndex) : RightPage::Log;
    update.font = activePreviewFont();
    update.background = BackgroundColor;

    if (update.page == RightPage::FontView) {
        // The active pane takes the current face, name and header before the looks are built, so a
        // later ClickPane back to it finds them.
        Pane& active = activePaneState();
        active.face = m_previewFace;
        active.name = CurrentFont.FontName;
        active.title = m_header;
        for (int pane = 1; pane <= 2; ++pane) {
            const Pane& state = m_panes[static_cast<std::size_t>(pane - 1)];
            PaneLook& look = update.panes[static_cast<std::size_t>(pane - 1)];
            const bool isActive = pane == m_activePane;
            // The other pane keeps its face, styled by its own record.
            const TGvFont& record = isActive ? CurrentFont : paneRecord(pane);
            look.font = StyledFont(state.face, record);
            look.file = record.FontPath;
            look.text = TextColor;
            look.background = BackgroundColor;
            look.title = state.title;
            look.highlighted = isActive;
        }
    }
    return update;
}

} // namespace glyvant

#pragma once

#include "catalogue/TGvFont.h"
#include "platform/SettingsStore.h"
#include "view/PanelVisibility.h"

#include <array>
#include <functional>
#include <string>

namespace glyvant {

class CatalogueState;
struct ProgramSettings;

// Pages of the right-hand page control, by index.
enum class RightPage : int {
    FontView = 0,
    Studio = 1,
    CodePageMap = 2,
    UnicodeMap = 3,
    CharacterSearch = 4,
    FontInfo = 5,
    Log = 6,
};

// The four style buttons of the tool bar, added to every preview.
struct StyleToggles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const StyleToggles&) const = default;
};

// A font as a widget sets it up.
struct PreviewFont {
    std::string face;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const PreviewFont&) const = default;
};

// One pane of the "Font View" page.
struct PaneLook {
    PreviewFont font;
    Rgb text;
    Rgb background;
    std::string title;        // text of the pane's title bar
    bool highlighted = false; // title bar in highlight colours: the active pane
    std::string file;         // the font's file, drawn from when it has one
};

// What the screen update asks of the widgets.
struct ScreenUpdate {
    // Always done, even before the screen is ready.
    bool clearStudioSelection = true;
    // False before the window was first shown: nothing else happens. When
    // true, the page's work below is done and the three font lists are
    // repainted.
    bool refresh = false;
    RightPage page = RightPage::FontView;
    // FontView: both panes, index 0 the upper.
    std::array<PaneLook, 2> panes;
    // Studio: its font (its colours stay its own), then render again.
    // The two maps: the grid's font (the grid keeps its own size) and
    // background, then repaint the grid and redraw the detail image.
    PreviewFont font;
    Rgb background;
    // CharacterSearch: repaint the results. FontInfo: rebuild the report.
};

// Where a selection was made.
enum class SelectionList { Installed, BrowseOrCollection };

struct SelectionOutcome {
    // False when the selection does not reach the preview; nothing changed.
    bool applied = false;
    // A font file loaded, for this process only, to preview it in the active
    // pane, that must be unloaded now.
    std::string unloadFirst;
};

struct PaneClickOutcome {
    // The clicked pane was not the active one and now is.
    bool activated = false;
    // The list entry that carries the pane's font: the caller selects it
    // (with ReactToSelection off), scrolls it into view and reads its file
    // in quick mode. Null when none does; the pane's own record was used.
    const TGvFont* listEntry = nullptr;
};

// The preview state of the main window: which fonts the two panes of the
// "Font View" page show, and the size, colours and styles every preview
// page uses. The window owns one; its handlers call in and apply what comes
// back, so every decision here runs without widgets.
class PreviewState {
public:
    static constexpr int MinimumSize = 1;
    static constexpr int MaximumSize = 250;
    static constexpr const char* DefaultListPreviewText = "ABC abc 123";

    // The preview-only files of the panes, the selected record, the active
    // pane and the reaction to selections live in the catalogue, because the
    // folder scan and the operations change them too; the preview works on
    // them through these references.
    explicit PreviewState(CatalogueState& catalogue);
    PreviewState(const PreviewState&) = delete;
    PreviewState& operator=(const PreviewState&) = delete;

    // The catalogue's: per pane, a font file loaded only for the preview,
    // and the mark that it is to be unloaded at the next change of selection;
    // then the selection the preview follows.
    std::string& PreviewPath1;
    std::string& PreviewPath2;
    bool& PreviewUnload1;
    bool& PreviewUnload2;
    TGvFont& CurrentFont;   // the record most recently selected
    bool& ReactToSelection; // false around selections the program makes

    TGvFont FirstFont;  // shown in the upper pane
    TGvFont SecondFont; // shown in the lower pane; "Arial" at start

    bool ScreenReady = false; // set when the window is first shown

    StyleToggles Toggles;
    Rgb TextColor{0, 0, 0};
    Rgb BackgroundColor{255, 255, 255};
    Rgb Shadow1{128, 128, 128};
    Rgb Shadow2{192, 192, 192};
    Rgb Gradient1{255, 0, 0};
    Rgb Gradient2{255, 255, 0};
    // Checked: both panes wrap at their width and scroll vertically only;
    // unchecked: no wrapping, both scroll bars.
    bool WrapText = false;

    PanelVisibility Panels;

    // Start values from the settings, and back for the close.
    void ApplySettings(const ProgramSettings& settings);
    void StoreSettings(ProgramSettings& settings) const;

    int size() const { return m_size; }
    void SetSize(int points); // clamped to 1..250

    // The text of the font lists' example column; a blank text becomes
    // "ABC abc 123".
    const std::string& listPreviewText() const { return m_listPreviewText; }
    void SetListPreviewText(std::string text);
    // Index of the preview-size box, clamped to its items.
    int listPreviewSize() const { return m_listPreviewSize; }
    void SetListPreviewSize(int index);

    int activePane() const { return m_activePane; } // 1 upper, 2 lower
    const std::string& firstPaneName() const { return m_panes[0].name; }
    const std::string& secondPaneName() const { return m_panes[1].name; }
    // The face a pane is drawn in and its title bar text, pane 1 or 2.
    const std::string& paneFace(int pane) const;
    const std::string& paneTitle(int pane) const;
    // The face the previews use: the selected record's FontFace, or the
    // face of the pane clicked last.
    const std::string& previewFace() const { return m_previewFace; }
    // The header above the pages and the window caption.
    const std::string& header() const { return m_header; }
    const std::string& windowTitle() const { return m_windowTitle; }

    // Colours. A scheme index outside the menu changes nothing.
    void ApplyColourScheme(int index);
    void SwitchColors();         // text <-> background
    void SwitchGradientColors(); // the studio's gradient buttons
    void InvertColors();         // text, background and both shadows

    // A font selected in a list. Unless selections are ignored now (or an
    // installed entry has no name), the record goes into CurrentFont and
    // into the active pane's record, its face becomes the preview face, the
    // pane's preview-only file is dealt with, and SetFont runs. The caller
    // then loads a LoadPending file, and runs UpdateScreen.
    SelectionOutcome SelectFont(const TGvFont& record, SelectionList list);

    // Looks a pane's font up in the list shown on the left by FontName.
    using FindEntry = std::function<const TGvFont*(const std::string& fontName)>;
    // A click in pane 1 or 2: its face becomes the preview face; if it was
    // not active it becomes the active pane, its font becomes CurrentFont
    // (from the list when an entry there carries its name, else from the
    // pane's record), SetFont runs and the pane's title takes the name.
    PaneClickOutcome ClickPane(int pane, const FindEntry& findInList);

    // Header := CurrentFont's name; caption := title " : " name, plus
    // " (" path ")" when the record has a file.
    void SetFont();

    // Compare mode: two panes or one. Off makes the upper pane active; it
    // takes the selected font (CurrentFont) when the lower pane had it, and
    // the header and its title bar name that font. The caller switches to
    // the "Font View" page.
    bool compare() const { return m_compare; }
    void SetCompare(bool on);
    // Main-window message for status panel 2: 466 in compare mode, else 465.
    int compareStatusMessage() const;

    // The font of the studio and the maps: preview face and size, the
    // toggles plus the bold and italic of CurrentFont.
    PreviewFont activePreviewFont() const;

    // Brings the page at pageIndex up to date (see ScreenUpdate).
    ScreenUpdate UpdateScreen(int pageIndex);

private:
    struct Pane {
        std::string name;  // FontName of the font shown
        std::string face;  // face the pane is drawn in
        std::string title; // title bar text
    };

    Pane& activePaneState() { return m_panes[m_activePane == 2 ? 1 : 0]; }
    TGvFont& paneRecord(int pane) { return pane == 1 ? FirstFont : SecondFont; }
    const TGvFont& paneRecord(int pane) const { return pane == 1 ? FirstFont : SecondFont; }
    PreviewFont StyledFont(const std::string& face, const TGvFont& record) const;

    int m_size = 25;
    std::string m_listPreviewText = DefaultListPreviewText;
    int m_listPreviewSize = 1;
    int& m_activePane;
    std::array<Pane, 2> m_panes;
    std::string m_previewFace;
    std::string m_header;
    std::string m_windowTitle;
    bool m_compare = false;
};

} // namespace glyvant

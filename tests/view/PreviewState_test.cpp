/*
 * Checks PreviewState, which keeps the preview's pane records, colours, sizes and texts and turns
 * font selections and pane clicks into a ScreenUpdate for the page shown. A selection reaches only
 * the active pane's record and CurrentFont, and only while ReactToSelection is on and the entry
 * has a name. In compare mode, clicking the other pane asks a caller-supplied lookup for its font
 * by name. PreviewPath and PreviewUnload, held in the CatalogueState the preview shares, decide
 * which file is unloaded before a new one is previewed. PanelVisibility lets at most one half be
 * hidden.
 */
#include "view/PreviewState.h"

#include "catalogue/CatalogueState.h"
#include "state/ProgramSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace glyvant {
namespace {

// Defaults to no path and an active font.
TGvFont Record(const std::string& name, const std::string& face, const std::string& path = {},
               bool active = true)
{
    TGvFont record;
    record.FontName = name;
    record.FontFace = face;
    record.FontPath = path;
    record.IsActive = active;
    return record;
}

// A preview that is on screen, in compare mode, with "Upper" in the upper
// pane and "Lower" in the lower one, the lower active.
class ComparePreview : public testing::Test {
protected:
    void SetUp() override
    {
        // Without ScreenReady, UpdateScreen reports no refresh and the pane names stay empty.
        state.ScreenReady = true;
        state.SetCompare(true);
        ASSERT_TRUE(state.SelectFont(upper, SelectionList::Installed).applied);
        // UpdateScreen is what fills in the pane names, as ScreenUpdateByPage shows.
        state.UpdateScreen(0);
        // Makes the lower pane active; it has shown no font yet, so the lookup is not asked and
        // may return nothing.
        state.ClickPane(2, [](const std::string&) { return nullptr; });
        ASSERT_TRUE(state.SelectFont(lower, SelectionList::Installed).applied);
        state.UpdateScreen(0);
    }

    // catalogue comes before state because members are built in declaration order and state is
    // built from catalogue.
    CatalogueState catalogue;
    PreviewState state{catalogue};
    TGvFont upper = Record("Upper Bold", "Upper");
    TGvFont lower = Record("Lower Italic", "Lower");
};

TEST(PreviewState, StartValues)
{
    CatalogueState catalogue;
    PreviewState state{catalogue};
    EXPECT_EQ(state.activePane(), 1);
    // The lower pane starts with Arial in its record, while both pane names start empty.
    EXPECT_EQ(state.SecondFont.FontName, "Arial");
    EXPECT_EQ(state.firstPaneName(), "");
    EXPECT_EQ(state.secondPaneName(), "");
    EXPECT_EQ(state.size(), 25);
    EXPECT_EQ(state.TextColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(state.BackgroundColor, (Rgb{255, 255, 255}));
    EXPECT_EQ(state.listPreviewText(), "ABC abc 123");
    EXPECT_EQ(state.listPreviewSize(), 1);
    EXPECT_TRUE(state.ReactToSelection);
    EXPECT_FALSE(state.ScreenReady);
    EXPECT_FALSE(state.compare());
    EXPECT_EQ(state.windowTitle(), "Glyvant 6.3");
}

TEST(PreviewState, ClampedValues)
{
    struct Case {
        int size, expectedSize, listSize, expectedListSize;
    };
    // Size is held to 1..250 and list size to 0..3: 0 becomes 1, 251 becomes 250, -1 becomes 0 and
    // 4 becomes 3.
    for (const Case& c : std::vector<Case>{{0, 1, -1, 0}, {1, 1, 0, 0}, {250, 250, 3, 3}, {251, 250, 4, 3}}) {
        CatalogueState catalogue;
        PreviewState state{catalogue};
        state.SetSize(c.size);
        state.SetListPreviewSize(c.listSize);
        EXPECT_EQ(state.size(), c.expectedSize) << c.size;
        EXPECT_EQ(state.listPreviewSize(), c.expectedListSize) << c.listSize;
    }
    // The spin box at 250 and then the slider at 1: the preview is 1 point.
    CatalogueState catalogue;
    PreviewState state{catalogue};
    state.ScreenReady = true;
    state.SetSize(250);
    state.SetSize(1);
    EXPECT_EQ(state.UpdateScreen(0).panes[0].font.size, 1);
}

TEST(PreviewState, BlankListPreviewTextBecomesTheDefault)
{
    // Empty or whitespace-only text resets to the default even after a custom text was set.
    for (const char* text : {"", "   ", "\t \r\n"}) {
        CatalogueState catalogue;
        PreviewState state{catalogue};
        state.SetListPreviewText("custom");
        state.SetListPreviewText(text);
        EXPECT_EQ(state.listPreviewText(), "ABC abc 123") << '"' << text << '"';
    }
    CatalogueState catalogue;
    PreviewState state{catalogue};
    // Text with content keeps its surrounding spaces.
    state.SetListPreviewText(" <FONTNAME> ");
    EXPECT_EQ(state.listPreviewText(), " <FONTNAME> ");
}

TEST(PreviewState, CaptionAndHeader)
{
    struct Case {
        const char* name;
        const char* path;
        const char* caption;
    };
    // The path is added in parentheses only when the record has one.
    const std::vector<Case> cases = {
        {"Serif Bold", "/f/SerifBd.ttf", "Glyvant 6.3 : Serif Bold (/f/SerifBd.ttf)"},
        {"Loaded Elsewhere", "", "Glyvant 6.3 : Loaded Elsewhere"},
    };
    for (const Case& c : cases) {
        CatalogueState catalogue;
        PreviewState state{catalogue};
        state.SelectFont(Record(c.name, "Face", c.path), SelectionList::Installed);
        EXPECT_EQ(state.header(), c.name);
        EXPECT_EQ(state.windowTitle(), c.caption);
    }
}

TEST(PreviewState, SelectionsThatDoNotReachThePreview)
{
    CatalogueState catalogue;
    PreviewState state{catalogue};
    state.ScreenReady = true;
    state.SelectFont(Record("Kept", "Kept"), SelectionList::Installed);

    state.ReactToSelection = false;
    // With ReactToSelection off, neither list reaches the preview.
    EXPECT_FALSE(state.SelectFont(Record("Other", "Other"), SelectionList::Installed).applied);
    EXPECT_FALSE(state.SelectFont(Record("Other", "Other"), SelectionList::BrowseOrCollection).applied);
    state.ReactToSelection = true;
    // An unreadable installed entry has no name to show.
    EXPECT_FALSE(state.SelectFont(Record("", "Other"), SelectionList::Installed).applied);

    // After the three refused selections, the current record, the upper pane and the face shown
    // are all unchanged.
    EXPECT_EQ(state.CurrentFont.FontName, "Kept");
    EXPECT_EQ(state.FirstFont.FontName, "Kept");
    EXPECT_EQ(state.previewFace(), "Kept");
}

TEST(PreviewState, SelectionCopiesIntoCurrentAndActivePaneKeepingTheirOwnMarks)
{
    CatalogueState catalogue;
    PreviewState state{catalogue};
    // LoadPending set on the pane beforehand stays set after the selection, and the record's
    // WasActive is not copied into CurrentFont: the copies keep their own marks.
    state.FirstFont.LoadPending = true;
    TGvFont record = Record("Name", "Face", "/f/a.ttf");
    record.IsBold = true;
    record.WasActive = true;
    state.SelectFont(record, SelectionList::Installed);
    EXPECT_EQ(state.CurrentFont.FontName, "Name");
    EXPECT_EQ(state.FirstFont.FontPath, "/f/a.ttf");
    EXPECT_TRUE(state.FirstFont.IsBold);
    EXPECT_TRUE(state.FirstFont.LoadPending);
    EXPECT_FALSE(state.CurrentFont.WasActive);
    // Only the active upper pane takes the record; the lower pane keeps its start font.
    EXPECT_EQ(state.SecondFont.FontName, "Arial");
}

TEST(PreviewState, PreviewOnlyFileOfTheActivePane)
{
    // Per case: the list, then the pane's unload mark and old path before, and whether the new
    // record is active. After those come the expected path to unload first and the pane's path and
    // mark after.
    struct Case {
        const char* what;
        SelectionList list;
        bool unloadMark;
        const char* oldPath;
        bool recordActive;
        const char* unloadFirst;
        const char* newPath;
        bool markAfter;
    };
    // A marked old file is returned for unloading. After that, an active new font leaves no path
    // to remember, while an inactive one is stored. An unmarked file is neither unloaded nor
    // replaced. A mark with no file stores the new path and stays set. An installed entry clears
    // the path and unloads nothing.
    const std::vector<Case> cases = {
        {"marked file is unloaded", SelectionList::BrowseOrCollection, true, "/old.ttf", true, "/old.ttf", "", false},
        {"inactive font is remembered", SelectionList::BrowseOrCollection, true, "/old.ttf", false, "/old.ttf",
         "/new.ttf", false},
        {"unmarked file stays", SelectionList::BrowseOrCollection, false, "/old.ttf", true, "", "/old.ttf", false},
        {"mark without a file", SelectionList::BrowseOrCollection, true, "", false, "", "/new.ttf", true},
        {"installed entry forgets the file", SelectionList::Installed, true, "/old.ttf", false, "", "", true},
    };
    for (const Case& c : cases) {
        for (int pane : {1, 2}) {
            CatalogueState catalogue;
            PreviewState state{catalogue};
            state.SetCompare(true);
            // The lower pane has shown no font, so ClickPane does not call the lookup and a null
            // one is enough.
            if (pane == 2)
                state.ClickPane(2, nullptr);
            // The folder scan sets these in the catalogue; the preview sees them.
            (pane == 1 ? catalogue.PreviewUnload1 : catalogue.PreviewUnload2) = c.unloadMark;
            (pane == 1 ? catalogue.PreviewPath1 : catalogue.PreviewPath2) = c.oldPath;
            const auto outcome = state.SelectFont(Record("New", "New", "/new.ttf", c.recordActive), c.list);
            EXPECT_TRUE(outcome.applied) << c.what;
            EXPECT_EQ(outcome.unloadFirst, c.unloadFirst) << c.what << " pane " << pane;
            EXPECT_EQ(pane == 1 ? catalogue.PreviewPath1 : catalogue.PreviewPath2, c.newPath) << c.what << " pane "
                                                                                              << pane;
            EXPECT_EQ(pane == 1 ? catalogue.PreviewUnload1 : catalogue.PreviewUnload2, c.markAfter) << c.what;
            // The other pane's file is not touched.
            EXPECT_EQ(pane == 1 ? catalogue.PreviewPath2 : catalogue.PreviewPath1, "") << c.what;
        }
    }
}

TEST_F(ComparePreview, NewSelectionChangesOnlyTheActiveLowerPane)
{
    // The fifth PreviewFont field follows the underline toggle in both panes, while bold comes
    // from each pane's own record.
    state.Toggles.underline = true;
    TGvFont next = Record("Next", "NextFace");
    next.IsBold = true;
    state.SelectFont(next, SelectionList::BrowseOrCollection);
    const ScreenUpdate update = state.UpdateScreen(0);

    EXPECT_EQ(state.FirstFont.FontName, "Upper Bold");
    EXPECT_EQ(state.SecondFont.FontName, "Next");
    EXPECT_EQ(state.firstPaneName(), "Upper Bold");
    EXPECT_EQ(state.secondPaneName(), "Next");
    // The upper pane is not bold: its name says Bold, but its record's IsBold is false.
    EXPECT_EQ(update.panes[0].font, (PreviewFont{"Upper", 25, false, false, true, false}));
    EXPECT_EQ(update.panes[1].font, (PreviewFont{"NextFace", 25, true, false, true, false}));
    EXPECT_EQ(update.panes[0].title, "Upper Bold");
    EXPECT_EQ(update.panes[1].title, "Next");
    EXPECT_FALSE(update.panes[0].highlighted);
    // Only the active pane is highlighted.
    EXPECT_TRUE(update.panes[1].highlighted);
}

TEST_F(ComparePreview, OtherPaneTakesStyleFromItsOwnRecord)
{
    // Italic for the upper pane comes from FirstFont alone; the lower record is not italic.
    state.FirstFont.IsItalic = true;
    state.Toggles.strikeOut = true;
    const ScreenUpdate update = state.UpdateScreen(0);
    EXPECT_TRUE(update.panes[0].font.italic);
    EXPECT_TRUE(update.panes[0].font.strikeOut);
    EXPECT_FALSE(update.panes[1].font.italic);
}

TEST_F(ComparePreview, ClickingTheActivePaneChangesNothing)
{
    int lookups = 0;
    // Clicking the already active pane neither activates it nor asks the lookup.
    const auto outcome = state.ClickPane(2, [&](const std::string&) {
        ++lookups;
        return nullptr;
    });
    EXPECT_FALSE(outcome.activated);
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(state.activePane(), 2);
    EXPECT_EQ(state.CurrentFont.FontName, "Lower Italic");
}

TEST_F(ComparePreview, ClickingTheOtherPaneTakesItsFontFromTheList)
{
    TGvFont listed = Record("Upper Bold", "Upper", "/list/upper.ttf");
    std::string askedFor;
    // The lookup is asked by the pane's font name, and the entry it returns becomes CurrentFont,
    // path included.
    const auto outcome = state.ClickPane(1, [&](const std::string& name) {
        askedFor = name;
        return &listed;
    });
    EXPECT_TRUE(outcome.activated);
    EXPECT_EQ(outcome.listEntry, &listed);
    EXPECT_EQ(askedFor, "Upper Bold");
    EXPECT_EQ(state.activePane(), 1);
    EXPECT_EQ(state.CurrentFont.FontPath, "/list/upper.ttf");
    EXPECT_EQ(state.previewFace(), "Upper");
    EXPECT_EQ(state.header(), "Upper Bold");
    EXPECT_EQ(state.paneTitle(1), "Upper Bold");
}

TEST_F(ComparePreview, PaneMissingFromTheListFallsBackToItsRecord)
{
    state.FirstFont.FontPath = "/own/record.ttf";
    // With no list entry, CurrentFont is taken from the pane's own record, including the path set
    // just before.
    const auto outcome = state.ClickPane(1, [](const std::string&) { return nullptr; });
    EXPECT_TRUE(outcome.activated);
    EXPECT_EQ(outcome.listEntry, nullptr);
    EXPECT_EQ(state.CurrentFont.FontName, "Upper Bold");
    EXPECT_EQ(state.CurrentFont.FontPath, "/own/record.ttf");
    EXPECT_EQ(state.windowTitle(), "Glyvant 6.3 : Upper Bold (/own/record.ttf)");
}

TEST_F(ComparePreview, CompareOffLeavesOnePaneShowingTheSelectedFont)
{
    // The status message id differs with compare on and off.
    EXPECT_EQ(state.compareStatusMessage(), 466);
    // With the lower pane active, turning compare off moves its font into the upper record and
    // pane 1.
    state.SetCompare(false);
    EXPECT_EQ(state.activePane(), 1);
    EXPECT_EQ(state.compareStatusMessage(), 465);
    // The font chosen for the lower pane is the one the window names: the
    // single pane, its title and the header follow it.
    EXPECT_EQ(state.header(), "Lower Italic");
    EXPECT_EQ(state.paneTitle(1), "Lower Italic");
    EXPECT_EQ(state.windowTitle(), "Glyvant 6.3 : Lower Italic");
    EXPECT_EQ(state.FirstFont.FontName, "Lower Italic");
    const ScreenUpdate update = state.UpdateScreen(0);
    EXPECT_EQ(update.panes[0].font.face, "Lower");
    EXPECT_EQ(update.panes[0].title, "Lower Italic");
    EXPECT_TRUE(update.panes[0].highlighted);
    // The next selection goes to the upper pane.
    state.SelectFont(Record("Third", "Third"), SelectionList::Installed);
    EXPECT_EQ(state.FirstFont.FontName, "Third");
    EXPECT_EQ(state.SecondFont.FontName, "Lower Italic");
}

TEST(PreviewState, UntouchedLowerPaneIsNotLookedUp)
{
    CatalogueState catalogue;
    PreviewState state{catalogue};
    state.SetCompare(true);
    int lookups = 0;
    state.ClickPane(2, [&](const std::string&) {
        ++lookups;
        return nullptr;
    });
    EXPECT_EQ(lookups, 0);
    // CurrentFont takes the lower pane's start record, Arial, with no lookup.
    EXPECT_EQ(state.CurrentFont.FontName, "Arial");
}

TEST(PreviewState, ScreenUpdateByPage)
{
    CatalogueState catalogue;
    PreviewState state{catalogue};
    // Not ready: no refresh, but the studio selection is still cleared.
    EXPECT_FALSE(state.UpdateScreen(0).refresh);
    EXPECT_TRUE(state.UpdateScreen(0).clearStudioSelection);
    EXPECT_EQ(state.firstPaneName(), "");

    state.ScreenReady = true;
    TGvFont record = Record("Name", "Face");
    record.IsItalic = true;
    state.SelectFont(record, SelectionList::Installed);
    state.Toggles.bold = true;
    state.BackgroundColor = {1, 2, 3};
    state.SetSize(40);
    // Italic comes from the record, bold from the toggle and size 40 from SetSize.
    const PreviewFont expected{"Face", 40, true, true, false, false};
    // Indices 0 to 5 name their pages; 6 and 9, the latter past them, both give Log.
    const std::map<int, RightPage> pages = {
        {0, RightPage::FontView},        {1, RightPage::Studio},   {2, RightPage::CodePageMap},
        {3, RightPage::UnicodeMap},      {4, RightPage::CharacterSearch}, {5, RightPage::FontInfo},
        {6, RightPage::Log},             {9, RightPage::Log},
    };
    for (const auto& [index, page] : pages) {
        const ScreenUpdate update = state.UpdateScreen(index);
        EXPECT_TRUE(update.refresh) << index;
        EXPECT_EQ(update.page, page) << index;
        EXPECT_EQ(update.font, expected) << index;
        EXPECT_EQ(update.background, (Rgb{1, 2, 3})) << index;
    }
    const ScreenUpdate view = state.UpdateScreen(0);
    EXPECT_EQ(view.panes[0].font, expected);
    EXPECT_EQ(view.panes[0].background, (Rgb{1, 2, 3}));
    EXPECT_EQ(view.panes[1].background, (Rgb{1, 2, 3}));
    // Once ready, UpdateScreen fills in the upper pane's name.
    EXPECT_EQ(state.firstPaneName(), "Name");
}

TEST(PreviewState, SettingsRoundTrip)
{
    // Every field is given a non-default value, so the round trip shows each one is carried, even
    // where settings and state name them differently.
    ProgramSettings settings;
    settings.FontSize = 72;
    settings.TextColor = {1, 2, 3};
    settings.BGColor = {4, 5, 6};
    settings.Shadow1 = {7, 8, 9};
    settings.Shadow2 = {10, 11, 12};
    settings.Gradient1 = {13, 14, 15};
    settings.Gradient2 = {16, 17, 18};
    settings.PreviewTextU = "<fontname> sample";
    settings.PreviewSize = 3;
    settings.FontCompare = true;
    settings.Wraptext = true;

    CatalogueState catalogue;
    PreviewState state{catalogue};
    state.ApplySettings(settings);
    EXPECT_TRUE(state.compare());
    EXPECT_TRUE(state.WrapText);
    EXPECT_EQ(state.Shadow2, (Rgb{10, 11, 12}));
    ProgramSettings stored;
    state.StoreSettings(stored);
    EXPECT_EQ(stored.FontSize, 72);
    EXPECT_EQ(stored.TextColor, settings.TextColor);
    EXPECT_EQ(stored.BGColor, settings.BGColor);
    EXPECT_EQ(stored.Shadow1, settings.Shadow1);
    EXPECT_EQ(stored.Shadow2, settings.Shadow2);
    EXPECT_EQ(stored.Gradient1, settings.Gradient1);
    EXPECT_EQ(stored.Gradient2, settings.Gradient2);
    EXPECT_EQ(stored.PreviewTextU, "<fontname> sample");
    EXPECT_EQ(stored.PreviewSize, 3);
    EXPECT_TRUE(stored.FontCompare);
    EXPECT_TRUE(stored.Wraptext);
}

TEST(PanelVisibility, AtMostOneHalfIsHidden)
{
    using Hidden = PanelVisibility::Hidden;
    PanelVisibility panels;
    EXPECT_EQ(panels.selectionItemCaption(), 668);
    EXPECT_EQ(panels.detailItemCaption(), 669);

    // Hiding the detail half stores the left width passed in, 420, and disables the selection
    // item.
    EXPECT_TRUE(panels.ToggleDetailPanel(420));
    EXPECT_EQ(panels.hiddenPanel(), Hidden::Detail);
    EXPECT_EQ(panels.detailItemCaption(), 670);
    EXPECT_FALSE(panels.selectionItemEnabled());
    EXPECT_TRUE(panels.detailItemEnabled());
    // The selection item is disabled meanwhile, so choosing it does nothing.
    EXPECT_FALSE(panels.ToggleSelectionPanel());
    EXPECT_EQ(panels.hiddenPanel(), Hidden::Detail);

    // Showing it again ignores the width passed, 900: the remembered width stays 420.
    EXPECT_TRUE(panels.ToggleDetailPanel(900));
    EXPECT_EQ(panels.hiddenPanel(), Hidden::None);
    EXPECT_EQ(panels.rememberedLeftWidth(), 420);
    EXPECT_EQ(panels.detailItemCaption(), 669);

    EXPECT_TRUE(panels.ToggleSelectionPanel());
    EXPECT_EQ(panels.selectionItemCaption(), 667);
    EXPECT_FALSE(panels.detailItemEnabled());
    // While the selection half is hidden, the detail item is disabled and the call is refused; its
    // width 10 is not stored.
    EXPECT_FALSE(panels.ToggleDetailPanel(10));
    EXPECT_TRUE(panels.ToggleSelectionPanel());
    EXPECT_EQ(panels.hiddenPanel(), Hidden::None);
    EXPECT_EQ(panels.selectionItemCaption(), 668);
    EXPECT_EQ(panels.rememberedLeftWidth(), 420);
}

} // namespace
} // namespace glyvant

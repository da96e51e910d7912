/*
 * Checks MainState on a fake platform: status bar text in English and French, releasing fonts on
 * close, loading a row's font only when the row is drawn, appending characters to the studio text,
 * and loading the selected list font for its preview pane. Font records are put straight into the
 * catalogue and a list model, and the fake's call logs show which loads, unloads and broadcasts
 * the state made.
 */
#include "state/MainState.h"

#include "catalogue/StatusBarText.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// A state on the fake services, with its settings and cache in a fresh
// set of XDG folders.
class MainStateTest : public testing::Test {
protected:
    // The raw pointer is taken before ownership moves into the options, so tests can read the
    // fake's logs while MainState owns it.
    MainState& Make()
    {
        auto platform = std::make_unique<FakePlatform>();
        fake = platform.get();
        MainState::Options options;
        options.platform = std::move(platform);
        state = std::make_unique<MainState>(std::move(options));
        return *state;
    }

    // Declared before state, so it is destroyed after it and the XDG variables still point at the
    // scratch folders while MainState shuts down.
    ScopedXdgEnvironment environment;
    FakePlatform* fake = nullptr;
    std::unique_ptr<MainState> state;
};

// The path serves as both name and path; the returned pointer stays valid only while the catalogue
// keeps the record.
TGvFont* AddBrowseRecord(MainState& state, const std::string& path, bool active, bool wasActive, bool pending)
{
    auto record = std::make_unique<TGvFont>();
    record->FontName = path;
    record->FontPath = path;
    record->IsActive = active;
    record->WasActive = wasActive;
    record->LoadPending = pending;
    state.Catalogue.BrowseRecords.push_back(std::move(record));
    return state.Catalogue.BrowseRecords.back().get();
}

TEST_F(MainStateTest, StatusTextFollowsTheLanguage)
{
    MainState& main = Make();
    for (int i = 0; i < 3; ++i)
        AddBrowseRecord(main, "/f/" + std::to_string(i) + ".ttf", true, true, false);
    for (const auto& record : main.Catalogue.BrowseRecords)
        main.Model(LeftTab::Browse).Append(record.get());
    main.Catalogue.BrowseFileCount = 12;
    main.Catalogue.CollectionFileCount = 0;

    struct Case {
        LeftTab tab;
        bool selected;
        std::string english;
    };
    const std::vector<Case> cases = {
        {LeftTab::Installed, false, InstalledStatusText(0, 0, 1)},
        {LeftTab::Browse, true, BrowseStatusText(true, 3, 12, 1)},
        {LeftTab::Browse, false, BrowseStatusText(false, 3, 12, 1)},
        {LeftTab::Collections, true, CollectionStatusText(true, 0, 0, 1)},
        {LeftTab::Collections, false, CollectionStatusText(false, 0, 0, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(main.StatusText(c.tab, c.selected, 1, false), c.english) << static_cast<int>(c.tab);

    // While scanning only every tenth file rewrites the panel.
    EXPECT_EQ(main.StatusText(LeftTab::Browse, true, 0, true), std::nullopt);
    // Twelve is not a multiple of ten and twenty is, so only the second scanning call returns
    // text.
    main.Catalogue.BrowseFileCount = 20;
    EXPECT_TRUE(main.StatusText(LeftTab::Browse, true, 0, true).has_value());

    main.Language.SetLanguage(static_cast<int>(InterfaceLanguage::French));
    EXPECT_EQ(main.StatusText(LeftTab::Browse, true, 1, false), " 3 sur 20 polices.    1 polices sélectionnées.");
}

TEST_F(MainStateTest, CloseDropsTheDrawingLoadsAndKeepsTheUsersLoads)
{
    MainState& main = Make();
    main.Catalogue.PreviewPath1 = "/f/pane1.ttf";
    // Records cover not active, pending a draw, active and active before, and active now but not
    // before; only the last, also loaded with LoadFont, is expected to stay in the fake's table.
    AddBrowseRecord(main, "/f/drawn.ttf", false, false, false);
    AddBrowseRecord(main, "/f/never-drawn.ttf", false, false, true);
    AddBrowseRecord(main, "/f/installed.ttf", true, true, false);
    AddBrowseRecord(main, "/f/active-now.ttf", true, false, false);
    main.Model(LeftTab::Browse).Append(main.Catalogue.BrowseRecords.front().get());
    for (const char* path : {"/f/pane1.ttf", "/f/drawn.ttf", "/f/active-now.ttf"})
        ASSERT_TRUE(fake->LoadForDrawing(path));
    ASSERT_TRUE(fake->LoadFont("/f/active-now.ttf"));

    main.ReleaseFonts();

    // Every draw load, the preview pane's included, is dropped while nothing loaded with LoadFont
    // is unloaded, and the records and model rows are cleared together.
    EXPECT_TRUE(fake->drawn().empty());
    EXPECT_EQ(fake->table(), std::set<std::string>{"/f/active-now.ttf"}) << "the user's load stays";
    EXPECT_TRUE(fake->unloadCalls().empty());
    EXPECT_EQ(fake->broadcastCount(), 0) << "nothing changed for other programs";
    EXPECT_TRUE(main.Catalogue.PreviewPath1.empty());
    EXPECT_TRUE(main.Catalogue.BrowseRecords.empty());
    EXPECT_EQ(main.Model(LeftTab::Browse).rowCount(), 0);
}

TEST_F(MainStateTest, RowsLoadTheirFontOnlyWhenDrawn)
{
    MainState& main = Make();
    TGvFont* pending = AddBrowseRecord(main, "/f/pending.ttf", false, false, true);
    AddBrowseRecord(main, "/f/other.ttf", false, false, true);
    for (const auto& record : main.Catalogue.BrowseRecords)
        main.Model(LeftTab::Browse).Append(record.get());
    FontListModel& model = main.Model(LeftTab::Browse);
    // Names and sorting do not draw the example.
    model.data(model.index(0, 0));
    model.sort(0, Qt::DescendingOrder);
    EXPECT_TRUE(fake->drawLoadCalls().empty());

    // Column 1 data loads the row's font for this process once and clears LoadPending.
    model.data(model.index(model.RowOf(pending), 1));
    EXPECT_EQ(fake->drawLoadCalls(), (std::vector<std::string>{"/f/pending.ttf"}));
    EXPECT_TRUE(fake->loadCalls().empty()) << "drawing a row loads it for this process only";
    EXPECT_FALSE(pending->LoadPending);
    EXPECT_EQ(main.LoadsForDrawing(), 1u);
}

TEST_F(MainStateTest, CharactersAppendToTheStudioTextUnlessTheyHaveNoUtf8Form)
{
    MainState& main = Make();
    main.Settings.UnicodeString = "A";
    int changes = 0;
    main.StudioTextChanged = [&] { ++changes; };
    // Code points from D800 to DFFF and above 10FFFF have no UTF-8 form and are refused; the other
    // three are appended in order, each firing StudioTextChanged once.
    const std::pair<std::uint32_t, bool> cases[] = {
        {0x20AC, true}, {0xD800, false}, {0xDBFF, false}, {0xDC00, false}, {0xDFFF, false},
        {0x0041, true}, {0x1F600, true}, {0x110000, false},
    };
    for (const auto& [code, appended] : cases)
        EXPECT_EQ(main.AppendToStudioText(code), appended) << std::hex << code;
    // Split into two literals because a \x escape takes every following hex digit, so the A after
    // \xAC would otherwise join the escape.
    EXPECT_EQ(main.Settings.UnicodeString, "A\xE2\x82\xAC" "A\xF0\x9F\x98\x80");
    EXPECT_EQ(changes, 3);
}

TEST_F(MainStateTest, SelectingAListRowLoadsItToDrawAndDropsThePanesOldFile)
{
    MainState& main = Make();
    TGvFont* first = AddBrowseRecord(main, "/f/first.ttf", false, false, true);
    TGvFont* second = AddBrowseRecord(main, "/f/second.ttf", false, false, true);
    ASSERT_TRUE(main.SelectListFont(*first));
    EXPECT_EQ(fake->drawLoadCalls(), (std::vector<std::string>{"/f/first.ttf"}));
    EXPECT_FALSE(first->LoadPending);
    EXPECT_EQ(main.Catalogue.PreviewPath1, "/f/first.ttf");

    // The pane's file was marked to go (its list was emptied): it goes now.
    main.Catalogue.PreviewUnload1 = true;
    ASSERT_TRUE(main.SelectListFont(*second));
    EXPECT_EQ(fake->drawUnloadCalls(), (std::vector<std::string>{"/f/first.ttf"}));
    EXPECT_EQ(fake->drawLoadCalls(), (std::vector<std::string>{"/f/first.ttf", "/f/second.ttf"}));
    EXPECT_TRUE(fake->loadCalls().empty()) << "for this process only";

    main.Preview.ReactToSelection = false;
    EXPECT_FALSE(main.SelectListFont(*first));
}

} // namespace
} // namespace glyvant::test

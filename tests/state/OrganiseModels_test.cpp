/*
 * Tests the favourite-folder helpers, the organiser editor that works on its own copy of the list,
 * how favourites are written to and read back from a settings store, and how the options model
 * copies settings into its Values and hands them back. The organiser test drives one editor
 * through a fixed sequence, so each step starts from the state the previous step left. Tests that
 * open a settings store first create a scoped XDG environment and, where they name a file, a
 * temporary directory.
 */
#include "state/FavoriteFolders.h"
#include "state/OptionsModel.h"
#include "platform/SettingsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant {
namespace {

using Folders = std::vector<std::string>;
using Buttons = FavoritesEditor::Buttons;

// AddFavoriteFolder returns true only when it appends. Paths are compared exactly, so a difference
// in case alone makes a new entry, while an exact duplicate or an empty path is refused and leaves
// the list as it was.
TEST(FavoriteFolders, AddingComparesPathsExactly)
{
    Folders favourites = {"/home/u/Fonts"};
    EXPECT_FALSE(AddFavoriteFolder(favourites, "/home/u/Fonts"));
    EXPECT_TRUE(AddFavoriteFolder(favourites, "/home/u/fonts")) << "another folder on Linux";
    EXPECT_FALSE(AddFavoriteFolder(favourites, ""));
    EXPECT_EQ(favourites, (Folders{"/home/u/Fonts", "/home/u/fonts"}));
    // FavoriteCaption takes a zero-based index and shows it one higher, so index 1 gives "2. ".
    // The path follows unchanged, even when it contains ". " itself.
    EXPECT_EQ(FavoriteCaption(1, "/a. b/c"), "2. /a. b/c");
}

// Each step of the organiser, with the list and the enabled buttons after it.
TEST(FavoriteFolders, TheOrganiserEditsItsCopyWithItsButtonRules)
{
    // One row of the table: the action, then the list, the selected index (-1 for none) and the
    // button states expected after it.
    struct Step {
        const char* what;
        std::function<void(FavoritesEditor&)> act;
        Folders folders;
        int selected;
        Buttons buttons; // delete, up, down
    };
    // The order matters. For example, "down" starts with /b selected at 1, swaps it with /c and
    // moves the selection to 2. Because 2 is the last row, the down button is then disabled. "up"
    // reverses this exactly.
    const std::vector<Step> steps = {
        {"shown", [](FavoritesEditor& e) { e.Show(); }, {"/a", "/b", "/c"}, -1, {false, false, false}},
        {"click first", [](FavoritesEditor& e) { e.Click(0); }, {"/a", "/b", "/c"}, 0, {true, false, true}},
        {"click middle", [](FavoritesEditor& e) { e.Click(1); }, {"/a", "/b", "/c"}, 1, {true, true, true}},
        {"down", [](FavoritesEditor& e) { e.MoveDown(); }, {"/a", "/c", "/b"}, 2, {true, true, false}},
        {"up", [](FavoritesEditor& e) { e.MoveUp(); }, {"/a", "/b", "/c"}, 1, {true, true, true}},
        {"click below", [](FavoritesEditor& e) { e.Click(-1); }, {"/a", "/b", "/c"}, -1, {false, false, false}},
        // Selecting what Add found or appended leaves the buttons alone.
        {"add known", [](FavoritesEditor& e) { e.Add("/c"); }, {"/a", "/b", "/c"}, 2, {false, false, false}},
        {"add other case", [](FavoritesEditor& e) { e.Add("/C"); }, {"/a", "/b", "/c", "/C"}, 3, {false, false, false}},
        {"click last", [](FavoritesEditor& e) { e.Click(3); }, {"/a", "/b", "/c", "/C"}, 3, {true, true, false}},
        {"delete last", [](FavoritesEditor& e) { e.Delete(); }, {"/a", "/b", "/c"}, 2, {true, true, false}},
        {"click first", [](FavoritesEditor& e) { e.Click(0); }, {"/a", "/b", "/c"}, 0, {true, false, true}},
        {"delete first", [](FavoritesEditor& e) { e.Delete(); }, {"/b", "/c"}, 0, {true, false, true}},
        {"delete", [](FavoritesEditor& e) { e.Delete(); }, {"/c"}, 0, {true, false, false}},
        {"delete only", [](FavoritesEditor& e) { e.Delete(); }, {}, -1, {false, false, false}},
        {"delete none", [](FavoritesEditor& e) { e.Delete(); }, {}, -1, {false, false, false}},
    };
    // The editor is given its own list, and every step reads it back through folders(). An empty
    // list leaves no selection, and Delete does nothing.
    FavoritesEditor editor({"/a", "/b", "/c"});
    for (const Step& step : steps) {
        step.act(editor);
        EXPECT_EQ(editor.folders(), step.folders) << step.what;
        EXPECT_EQ(editor.selected(), step.selected) << step.what;
        EXPECT_EQ(editor.enabled(), step.buttons) << step.what;
    }
}

// Writing a shorter list over a longer one must remove the old item2 and item3 entries rather than
// leave them behind under a lower count.
TEST(FavoriteFolders, ThreeStoredAndOneLeftWritesCountOneAndOnlyItemOne)
{
    test::ScopedXdgEnvironment environment;
    test::TempDir dir;
    SettingsStore store(dir.file("Glyvant.conf"));
    ProgramSettings settings;
    // This path contains ". ", like a caption, to show that it is stored and read back unchanged.
    settings.Favorites = {"/x. y", "/b", "/c"};
    ASSERT_TRUE(settings.Write(store));
    settings.Favorites = {"/x. y"};
    ASSERT_TRUE(settings.Write(store));
    // A second store, opened on the same file, reads back only what the two writes left on disk.
    SettingsStore reader(dir.file("Glyvant.conf"));
    // Items are numbered from 1 and come before count in the order the section holds them.
    EXPECT_EQ(reader.ValueNames(SettingsStore::kFavorites), (Folders{"item1", "count"}));
    EXPECT_EQ(reader.ReadInteger(SettingsStore::kFavorites, "count", -1), 1);
    ProgramSettings read;
    read.Read(reader);
    EXPECT_EQ(read.Favorites, (Folders{"/x. y"}));
}

// Marks decide only the effects that Store returns. Every edited value in Values is copied back
// whether or not any mark was set.
TEST(OptionsModel, OkStoresEveryValueAndFollowsTheMarks)
{
    test::ScopedXdgEnvironment environment;
    ProgramSettings settings;
    settings.Language = 2; // German is kept but not offered
    using Mark = OptionsModel::Mark;
    struct Case {
        const char* what;
        std::vector<Mark> marks;
        OptionsEffects effects; // rebuild, repaint, text, box, rescan
    };
    const std::vector<Case> cases = {
        {"nothing changed", {}, {}},
        {"list look", {Mark::ListLook}, {true, false, false, false, false}},
        {"highlight", {Mark::Highlight}, {false, true, false, false, false}},
        {"preview text", {Mark::PreviewText}, {false, false, true, false, false}},
        {"preview box", {Mark::PreviewBox}, {false, false, false, true, false}},
        {"invalid fonts", {Mark::Invalid}, {true, false, false, false, true}},
        {"twice", {Mark::ListLook, Mark::ListLook}, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // A new model for each case, so that marks from one case do not carry into the next.
        OptionsModel model(settings, "Text now");
        // A stored Language of 2 reaches Values as 0.
        EXPECT_EQ(model.Values.Language, 0) << c.what;
        EXPECT_EQ(model.Values.PreviewText, "Text now");
        // Repeating a mark gives the same effects as marking once, as the "twice" case shows.
        for (Mark mark : c.marks)
            model.Changed(mark);
        // These changes are made without any mark, to show that Store copies them anyway.
        model.Values.ShowColors = false;
        model.Values.UnInstallMode = 1;
        // A fresh copy for each case, so every Store starts from the original settings.
        ProgramSettings stored = settings;
        EXPECT_EQ(model.Store(stored), c.effects) << c.what;
        EXPECT_FALSE(stored.ShowColors);
        EXPECT_EQ(stored.UnInstallMode, 1);
        // The 0 from Values replaces the stored 2 on the way back.
        EXPECT_EQ(stored.Language, 0);
        // The text given to the constructor ends up in PreviewTextU.
        EXPECT_EQ(stored.PreviewTextU, "Text now");
    }
}

// PickFolder with false sets the install folder and with true the uninstall folder. A folder that
// does not exist returns false and changes nothing. An existing folder goes at once into both the
// settings and the model's Values, without a call to Store.
TEST(OptionsModel, AFolderPickedIsStoredAtOnceWhenItExists)
{
    test::ScopedXdgEnvironment environment;
    test::TempDir dir;
    ProgramSettings settings;
    const std::string before = settings.InstallFolder;
    OptionsModel model(settings, "");
    EXPECT_FALSE(model.PickFolder(settings, false, dir.file("missing")));
    EXPECT_EQ(settings.InstallFolder, before);
    EXPECT_TRUE(model.PickFolder(settings, false, dir.path()));
    EXPECT_EQ(settings.InstallFolder, dir.path());
    EXPECT_EQ(model.Values.InstallFolder, dir.path());
    EXPECT_TRUE(model.PickFolder(settings, true, dir.path()));
    EXPECT_EQ(settings.UninstallFolder, dir.path());
}

} // namespace
} // namespace glyvant

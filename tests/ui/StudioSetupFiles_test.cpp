// Studio setup files from the File menu: save then open restores the look
// and its controls, the overwrite question, the five-file recent list and
// its menu, and damaged or missing files changing nothing.
#include "ui/StudioSetupCommands.h"

#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "state/MainState.h"
#include "studio/StudioState.h"
#include "ui/FontViewPanel.h"
#include "ui/MainMenus.h"
#include "ui/StudioEffects.h"
#include "ui/StudioPage.h"
#include "ui/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Overrides only the tip of the day; messages in these tests come through the setup commands'
// Ask.message hook.
class QuietMain : public TfrmMain {
public:
    explicit QuietMain(Options options) : TfrmMain(std::move(options)) {}
    bool ShowTipOfTheDay(bool showAtStart) override { return showAtStart; }
};

class StudioSetupFilesTest : public ApplicationSuite {
protected:
    ScopedXdgEnvironment environment;
    TempDir folder;
    std::unique_ptr<QuietMain> window;
    // The answer that both the save and the open path hooks return; Save and Open set it before
    // triggering their actions.
    std::string nextPath;
    int overwriteQuestions = 0;
    // What the overwrite hook answers. overwriteQuestions counts how often it was asked.
    bool overwriteAnswer = true;
    std::vector<QString> messages;

    // The window is never shown. Each dialog the setup commands would open is replaced by a hook
    // that ignores its argument and answers from the fields above.
    void SetUp() override
    {
        TfrmMain::Options options;
        options.platform = std::make_unique<FakePlatform>();
        options.tipsAtStart = false;
        window = std::make_unique<QuietMain>(std::move(options));
        StudioSetupCommands& commands = window->setupCommands();
        commands.Ask.savePath = [this](const QString&) { return QString::fromStdString(nextPath); };
        commands.Ask.openPath = [this](const QString&) { return QString::fromStdString(nextPath); };
        commands.Ask.overwrite = [this](const QString&) {
            ++overwriteQuestions;
            return overwriteAnswer;
        };
        commands.Ask.message = [this](const QString& text) { messages.push_back(text); };
    }

    // Goes through the File menu action, so the whole command runs: path question, overwrite
    // question, write, recent list.
    void Save(const std::string& path)
    {
        nextPath = path;
        window->menus().action(MainAction::SaveConfigFile1)->trigger();
    }
    void Open(const std::string& path)
    {
        nextPath = path;
        window->menus().action(MainAction::OpenConfigFile1)->trigger();
    }
    std::vector<std::string> RecentMenu()
    {
        std::vector<std::string> items;
        // The action texts come back as shown, with a literal ampersand written as "&&" so Qt does
        // not treat it as a shortcut marker.
        for (QAction* item : window->menus().menu(MainAction::ReopenConfigFile1)->actions())
            items.push_back(item->text().toStdString());
        return items;
    }
    // Every value away from where the window starts.
    void ChangeEverything()
    {
        MainState& state = window->state();
        state.Preview.TextColor = {1, 2, 3};
        state.Preview.BackgroundColor = {4, 5, 6};
        state.Preview.Shadow1 = {7, 8, 9};
        state.Preview.Shadow2 = {10, 11, 12};
        state.Preview.Gradient1 = {13, 14, 15};
        state.Preview.Gradient2 = {16, 17, 18};
        StudioLook& look = state.Studio.Look;
        look.shadowOffsetX = 5;
        look.shadowOffsetY = -4;
        look.shadow2 = true, look.blur = true, look.outline = true, look.flipHorizontal = true;
        look.shadow1 = false, look.blurShadow = false;
        look.penSize = 11;
        look.blurRadius = 7;
        look.gradientRange = 50;
        look.gradientOffset = 10;
        state.Preview.Toggles = {true, false, false, true};
        state.Preview.SetSize(77);
        window->fontView()->gridSizeList()->setCurrentIndex(5);
    }
};

TEST_F(StudioSetupFilesTest, SaveThenOpenRestoresTheLookAndItsControls)
{
    const StudioSetup first = window->setupCommands().CurrentSetup();
    ChangeEverything();
    const StudioSetup changed = window->setupCommands().CurrentSetup();
    ASSERT_NE(changed.look, first.look);
    const std::string path = folder.file("look.gcf");
    Save(path);
    // The file must be exactly SetupText of the changed setup, byte for byte.
    EXPECT_EQ(ReadFileBytes(path), SetupText(changed));

    // Back to the first look, then the file again.
    MainState& state = window->state();
    // Puts back every field that ChangeEverything changed, so only Open can bring the changed
    // values back.
    state.Studio.Look = first.look;
    state.Preview.Toggles = first.styles;
    state.Preview.SetSize(first.fontSize);
    window->fontView()->gridSizeList()->setCurrentIndex(first.gridSize);
    Open(path);
    const StudioSetup restored = window->setupCommands().CurrentSetup();
    EXPECT_EQ(restored.look, changed.look);
    EXPECT_EQ(restored.styles, changed.styles);
    EXPECT_EQ(restored.fontSize, 77);
    EXPECT_EQ(restored.gridSize, 5);
    // The controls show it.
    StudioEffects& effects = *window->studio()->effects();
    EXPECT_TRUE(effects.chkBlur->isChecked());
    EXPECT_FALSE(effects.chkShadow1->isChecked());
    EXPECT_EQ(effects.edtPensize->value(), 11);
    // The restored toggles reach btnStrikeOut, not just the state.
    EXPECT_EQ(window->findChild<QToolButton*>(QStringLiteral("btnStrikeOut"))->isChecked(), true);
    EXPECT_TRUE(messages.empty());
}

TEST_F(StudioSetupFilesTest, TheRecentListKeepsFiveNewestFirstAndEachOnce)
{
    EXPECT_FALSE(window->menus().action(MainAction::ReopenConfigFile1)->isEnabled());
    const std::string a = folder.file("a&b.gcf");
    Save(a);
    EXPECT_EQ(overwriteQuestions, 0);
    EXPECT_TRUE(window->menus().action(MainAction::ReopenConfigFile1)->isEnabled());
    // The ampersand in "a&b.gcf" is doubled in the menu text, while recent().paths() keeps the
    // real name.
    EXPECT_EQ(RecentMenu(), (std::vector<std::string>{folder.path() + "/a&&b.gcf"}));

    // Saving again asks first, and the list stays.
    Save(a);
    // Saving to an existing file asks once; the answer is yes, and the path is still listed only
    // once.
    EXPECT_EQ(overwriteQuestions, 1);
    Open(a);
    Open(a);
    // Opening the same file twice does not add it again.
    EXPECT_EQ(window->setupCommands().recent().paths(), std::vector<std::string>{a});

    // Five new saves push "a&b.gcf" out. The newest, f, comes first, and the list holds at most
    // five.
    for (const char* name : {"b.gcf", "c.gcf", "d.gcf", "e.gcf", "f.gcf"})
        Save(folder.file(name));
    EXPECT_EQ(window->setupCommands().recent().paths(),
              (std::vector<std::string>{folder.file("f.gcf"), folder.file("e.gcf"), folder.file("d.gcf"),
                                        folder.file("c.gcf"), folder.file("b.gcf")}));
    EXPECT_EQ(RecentMenu().size(), 5u);
    // Kept in the settings file.
    EXPECT_EQ(window->state().store().ReadText("Params", "RecentSetup1", ""), folder.file("f.gcf"));
}

TEST_F(StudioSetupFilesTest, NoToOverwriteLeavesTheFile)
{
    const std::string path = folder.file("kept.gcf");
    ASSERT_TRUE(WriteFile(path, "mine"));
    // Answering no leaves the existing file's bytes untouched and adds nothing to the recent list.
    overwriteAnswer = false;
    Save(path);
    EXPECT_EQ(overwriteQuestions, 1);
    EXPECT_EQ(ReadFileBytes(path), "mine");
    EXPECT_TRUE(window->setupCommands().recent().paths().empty());
}

TEST_F(StudioSetupFilesTest, AFailedSaveSaysSoAndRemembersNothing)
{
    const std::string notAFolder = folder.file("plain");
    ASSERT_TRUE(WriteFile(notAFolder, "x"));
    // The target's parent is a plain file, so the write fails. One message naming look.gcf is
    // given, and nothing is added to the list.
    Save(notAFolder + "/look.gcf");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].toStdString().find("look.gcf: the setup file could not be saved"), std::string::npos)
        << messages[0].toStdString();
    EXPECT_TRUE(window->setupCommands().recent().paths().empty());
    EXPECT_EQ(ReadFileBytes(notAFolder), "x");
}

TEST_F(StudioSetupFilesTest, DamagedOrMissingFilesChangeNothing)
{
    const StudioSetup before = window->setupCommands().CurrentSetup();
    const std::string damaged = folder.file("damaged.gcf");
    ASSERT_TRUE(WriteFile(damaged, "000000\r\nFFFFFF\r\nC0C0C0\r\n808080\r\nFF0000\r\nFFFF00\r\n9\r\nnine\r\n"));
    Open(damaged);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].toStdString().find("damaged.gcf, line 8"), std::string::npos);
    EXPECT_EQ(window->setupCommands().CurrentSetup().look, before.look);
    EXPECT_TRUE(window->setupCommands().recent().paths().empty());

    // A recent file that is gone is passed over silently.
    const std::string gone = folder.file("gone.gcf");
    Save(gone);
    ChangeEverything();
    const StudioSetup changed = window->setupCommands().CurrentSetup();
    std::remove(gone.c_str());
    // Clicking a recent entry whose file is gone gives no message and leaves the changed look in
    // place.
    window->setupCommands().MRUManager1Click(gone);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(window->setupCommands().CurrentSetup().look, changed.look);
}

} // namespace
} // namespace glyvant::test

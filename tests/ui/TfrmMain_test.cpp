/*
 * Tests the main window on a fake platform offering two installed faces. The cases cover
 * first-start defaults, the menu actions, settings kept across a close and a restart, a start with
 * corrupt settings, and browsing a folder whose fonts cannot all be read or drawn. Further cases
 * cover scans interrupted by cancel, by a new folder or by closing. QuietMain builds and shows the
 * window and counts its warnings and tip-of-the-day calls. HeldJob stops a scan at its first file
 * so a test can act while the scan runs, and WaitForBrowse and Settle let the window finish before
 * the checks.
 */
#include "ui/TfrmMain.h"

#include "platform/XdgPaths.h"
#include "support/FakePlatform.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"
#include "HeldJob.h"
#include "UiTestApplication.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/FontViewPanel.h"
#include "ui/MainMenus.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace glyvant::test {
namespace {

class TfrmMainTest : public ApplicationSuite {
protected:
    ScopedXdgEnvironment environment;
};

// Ten passes rather than one, so that events posted while earlier ones are handled also run.
void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// The main window on the fake services; message boxes and the tip of the
// day are counted instead of shown.
class QuietMain : public TfrmMain {
public:
    // Zeta is added before Alpha, and the installed list is expected sorted with Alpha first.
    // Passing fake lets a test read the platform's calls after the window has taken ownership of
    // it.
    static std::unique_ptr<QuietMain> Start(FakePlatform** fake = nullptr)
    {
        auto platform = std::make_unique<FakePlatform>();
        platform->AddFace("Zeta", {"Zeta", "Zeta Regular", FaceInfo::TrueType, ""});
        platform->AddFace("Alpha", {"Alpha", "Alpha Regular", FaceInfo::TrueType, ""});
        if (fake != nullptr)
            *fake = platform.get();
        Options options;
        options.platform = std::move(platform);
        auto window = std::make_unique<QuietMain>(std::move(options));
        window->show();
        Settle();
        return window;
    }

    explicit QuietMain(Options options) : TfrmMain(std::move(options)) {}

    void ShowWarning(const QString& text) override { warnings.push_back(text.toStdString()); }
    // Counts the calls and returns its argument unchanged, so the stored ShowTips setting decides
    // the result without a dialog.
    bool ShowTipOfTheDay(bool showAtStart) override
    {
        ++tipsShown;
        return showAtStart;
    }

    QString PreviewSizeText() { return selectionPanel()->previewSizeBox()->currentText(); }
    QString PreviewText() { return selectionPanel()->previewTextBox()->text(); }
    // Font names of the records listed on the tab, in list order.
    std::vector<std::string> Names(LeftTab tab)
    {
        std::vector<std::string> names;
        for (const TGvFont* record : state().ListRecords(tab))
            names.push_back(record->FontName);
        return names;
    }

    std::vector<std::string> warnings;
    int tipsShown = 0;
};

TEST_F(TfrmMainTest, FirstStartShowsTheDefaults)
{
    auto window = QuietMain::Start();
    MainState& state = window->state();

    // The title names Alpha Regular, the first installed face in sorted order.
    EXPECT_EQ(window->windowTitle().toStdString(), "Glyvant 6.3 : Alpha Regular");
    // The default size, or as much of it as the screen holds (the test
    // screen is smaller).
    const QSize screen = window->screen()->availableGeometry().size();
    // A size passes if it is the wanted one, or if it is smaller and within the screen's room or
    // pinned at the window's minimum. For example, a wanted width of 967 on a screen 800 wide
    // passes at 800 or less, or at the minimum width.
    const auto fits = [](int shown, int wanted, int room, int least) {
        return shown == wanted || (shown < wanted && (shown <= room || shown == least));
    };
    EXPECT_TRUE(fits(window->width(), 967, screen.width(), window->minimumWidth())) << window->width();
    EXPECT_TRUE(fits(window->height(), 782, screen.height(), window->minimumHeight())) << window->height();
    EXPECT_EQ(window->PreviewSizeText(), "Medium");
    EXPECT_EQ(state.Preview.BackgroundColor, (Rgb{255, 255, 255}));
    EXPECT_EQ(state.Preview.TextColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(window->PreviewText(), "ABC abc 123");
    EXPECT_EQ(state.Settings.InstallMode, 3);
    EXPECT_EQ(state.Settings.UnInstallMode, 3);
    EXPECT_EQ(window->tipsShown, 1);
    EXPECT_EQ(window->Names(LeftTab::Installed), (std::vector<std::string>{"Alpha Regular", "Zeta Regular"}));
    // Two installed faces, both passing the filter, with one selected.
    EXPECT_EQ(window->statusPanel(0)->text().toStdString(), " 2 of 2 Fonts filtered.   1 Fonts selected.");
    EXPECT_EQ(window->fontView()->paneLines(), (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890"}));

    // The interface language changes while the window is open.
    window->SetLanguage(1);
    // Language 1 gives the French captions checked here; language 0 puts English back.
    EXPECT_EQ(window->menus().menu(MainAction::File1)->title().toStdString(), "Fichier");
    EXPECT_EQ(window->PreviewSizeText().toStdString(), "Moyenne");
    window->SetLanguage(0);
    EXPECT_EQ(window->menus().menu(MainAction::File1)->title().toStdString(), "File");
    window->close();
    EXPECT_TRUE(window->warnings.empty());
}

TEST_F(TfrmMainTest, EveryMenuItemIsBuiltUnderItsNameWithACaption)
{
    auto window = QuietMain::Start();
    // Each action up to MainActionCount must exist in a menu or on the tool bar, carry a caption,
    // and have an object name equal to ActionName. For an item that opens a submenu, the submenu's
    // object name is checked instead.
    for (std::size_t i = 0; i < MainActionCount; ++i) {
        const auto item = static_cast<MainAction>(i);
        SCOPED_TRACE(ActionName(item));
        const QAction* action = window->menus().action(item);
        ASSERT_NE(action, nullptr) << "in no menu and not on the tool bar";
        const QMenu* menu = window->menus().menu(item);
        EXPECT_EQ((menu != nullptr ? menu->objectName() : action->objectName()).toStdString(), ActionName(item));
        EXPECT_FALSE(action->text().isEmpty()) << "no caption under its name";
    }
    window->close();
}

TEST_F(TfrmMainTest, ClosingKeepsTheSettingsForTheNextStart)
{
    {
        SettingsStore store;
        // Text and background are stored as the same blue, yet the window starts with the text in
        // yellow, 255 minus each of 0, 0, 255, while the background stays blue.
        store.WriteColour("Params", "TextColor", {0, 0, 255});
        store.WriteColour("Params", "BGColor", {0, 0, 255});
        // A preview text of spaces only gives way to the default text.
        store.WriteWideText("Params", "PreviewTextU", "   ");
        store.WriteInteger("Params", "PreviewSize", 2);
        store.WriteBool("Params", "FontCompare", true);
        store.WriteInteger("Params", "FontSize", 40);
        store.WriteBool("Params", "ShowTips", false);
        // Five stored strings give five pane lines; the window later writes back two.
        store.WriteList("Params.UnicodeStrings", {"one", "two", "three", "four", "five"});
    }
    auto first = QuietMain::Start();
    EXPECT_EQ(first->state().Preview.TextColor, (Rgb{255, 255, 0}));
    EXPECT_EQ(first->state().Preview.BackgroundColor, (Rgb{0, 0, 255}));
    EXPECT_EQ(first->PreviewText(), "ABC abc 123");
    EXPECT_EQ(first->PreviewSizeText(), "Large");
    EXPECT_TRUE(first->menus().action(MainAction::FontCompare1)->isChecked());
    EXPECT_EQ(first->state().Preview.size(), 40);
    EXPECT_EQ(first->tipsShown, 0);
    EXPECT_EQ(first->fontView()->paneLines().size(), 5u);

    first->fontView()->SetPaneLines({"left", "right"});
    first->selectionPanel()->previewTextBox()->setText("<fontname> sample");
    first->selectionPanel()->textButton()->click();
    first->close();
    // The store is read only once the first window has been closed and destroyed.
    first.reset();
    {
        SettingsStore store;
        // Saving two lines sets count to 2 and removes the old item3, so no stale entry from the
        // five is left.
        EXPECT_EQ(store.ReadInteger("Params.UnicodeStrings", "count", -1), 2);
        EXPECT_FALSE(store.HasValue("Params.UnicodeStrings", "item3"));
        EXPECT_EQ(store.ReadColour("Params", "TextColor", {}), (Rgb{255, 255, 0}));
    }

    // The second start reads back the panes and the preview text, with size and text colour
    // unchanged.
    auto second = QuietMain::Start();
    EXPECT_EQ(second->fontView()->paneLines(), (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(second->PreviewText(), "<fontname> sample");
    EXPECT_EQ(second->PreviewSizeText(), "Large");
    EXPECT_EQ(second->state().Preview.size(), 40);
    EXPECT_EQ(second->state().Preview.TextColor, (Rgb{255, 255, 0}));
    second->close();
}

TEST_F(TfrmMainTest, CorruptSettingsDoNotStopTheStart)
{
    // The length 30 is passed because the text starts with a zero byte; built from the pointer
    // alone, the string would be empty.
    ASSERT_TRUE(WriteFile(xdg::SettingsFile(), std::string("\x00\xff[Params\nPreviewSize=zz\n\x01=\x02\n[", 30)));
    auto window = QuietMain::Start();
    // With that file, the window starts with its defaults and still lists both installed faces.
    EXPECT_EQ(window->PreviewSizeText(), "Medium");
    EXPECT_EQ(window->state().Preview.TextColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(window->state().model(LeftTab::Installed).rowCount(), 2);
    window->close();
}

TEST_F(TfrmMainTest, BrowsingAFolderListsItsFontsSortedAndSurvivesBadFiles)
{
    TempDir folder;
    for (const char* name : {"GlyvantTestSerif-Italic.otf", "GlyvantTestSans-Regular.ttf", "GlyvantTestSans-Bold.ttf"})
        ASSERT_TRUE(WriteFile(folder.file(name), ReadFileBytes(FixtureDir() + "/" + name)));
    // 4000 bytes of one repeated value: the list shows this file with an empty name and "Invalid
    // font".
    ASSERT_TRUE(WriteFile(folder.file("broken.ttf"), std::string(4000, '\x7f')));
    // Names enough for the list, but nothing to draw with.
    SfntBuilder namesOnly;
    // In the OpenType name table, IDs 1, 4 and 6 are the family, full and PostScript names; the
    // list shows the full name, Hollow Face.
    namesOnly.add("name", BuildName({WindowsName(1, "Hollow"), WindowsName(4, "Hollow Face"), WindowsName(6, "Hollow")}))
        .add("OS/2", BuildOs2({}))
        .add("maxp", BuildMaxp(1));
    ASSERT_TRUE(WriteBytes(folder.file("hollow.ttf"), namesOnly.build()));
    FakePlatform* fake = nullptr;
    auto window = QuietMain::Start(&fake);

    window->BrowseTo(folder.path());
    ASSERT_TRUE(WaitForBrowse(*window));
    Settle();
    // Sorted by name, with the nameless broken file first.
    EXPECT_EQ(window->Names(LeftTab::Browse),
              (std::vector<std::string>{"", "Glyvant Test Sans", "Glyvant Test Sans Bold", "Glyvant Test Serif Italic",
                                        "Hollow Face"}));
    EXPECT_EQ(window->statusPanel(0)->text().toStdString(), " 5 of 5 Fonts.    1 Fonts selected.");

    // Every row drawn, the bad one included: the window stays.
    const QImage picture = window->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    FontListModel& model = window->state().model(LeftTab::Browse);
    // Row 0, the broken file, shows "Invalid font" in column 1.
    EXPECT_EQ(model.data(model.index(0, 1)).toString().toStdString(), "Invalid font");
    // hollow.ttf is recorded as failed once drawing it has been tried; the good Bold file is not.
    EXPECT_TRUE(window->rawFonts().Failed(folder.file("hollow.ttf")));
    EXPECT_FALSE(window->rawFonts().Failed(folder.file("GlyvantTestSans-Bold.ttf")));

    // Fonts loaded to draw their rows are this process's own, and go again
    // at close; other programs never see them.
    ASSERT_FALSE(fake->drawLoadCalls().empty());
    // Loads made for drawing are recorded apart from session loads, and no session load happened.
    EXPECT_TRUE(fake->loadCalls().empty());
    window->close();
    // After close, nothing loaded for drawing remains, and no session unload was needed.
    EXPECT_TRUE(fake->drawn().empty());
    EXPECT_TRUE(fake->unloadCalls().empty());
}

// first holds three copies of the regular face and second holds the bold face alone, so the names
// in a result show which folder they came from.
class ScanInterruptions : public TfrmMainTest {
protected:
    void SetUp() override
    {
        const std::string sans = ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf");
        for (const char* name : {"a.ttf", "b.ttf", "c.ttf"})
            ASSERT_TRUE(WriteFile(first.file(name), sans));
        ASSERT_TRUE(WriteFile(second.file("bold.ttf"), ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Bold.ttf")));
        window = QuietMain::Start();
    }

    TempDir first;
    TempDir second;
    std::unique_ptr<QuietMain> window;
};

TEST_F(ScanInterruptions, CancelFindEndsTheScanOnceTheFileAtHandIsRead)
{
    auto* cancelFind = window->findChild<QToolButton*>("btnCancel");
    ASSERT_NE(cancelFind, nullptr);
    // The test waits with AwaitHeld until the scan is held at its first file, then acts while the
    // scan is still running.
    HeldJob held(window->state().Catalogue, window->browser().jobs());
    window->BrowseTo(first.path());
    EXPECT_TRUE(cancelFind->isEnabled());
    ASSERT_TRUE(held.AwaitHeld());
    cancelFind->click();
    ASSERT_TRUE(WaitForBrowse(*window));
    // Only the file at hand was read, giving one selected row, and the cancel button turns off
    // with the scan.
    EXPECT_EQ(held.Reads(), 1);
    EXPECT_EQ(window->Names(LeftTab::Browse), (std::vector<std::string>{"Glyvant Test Sans"}));
    EXPECT_EQ(window->list(LeftTab::Browse)->selectedCount(), 1);
    EXPECT_FALSE(cancelFind->isEnabled());

    // The next scan is not stopped by the old flag.
    window->BrowseTo(first.path());
    ASSERT_TRUE(WaitForBrowse(*window));
    // All three identical copies are listed, each as its own row.
    EXPECT_EQ(window->Names(LeftTab::Browse).size(), 3u);
    EXPECT_TRUE(window->warnings.empty());
}

TEST_F(ScanInterruptions, ANewFolderMidScanLeavesOnlyTheNewFoldersRows)
{
    HeldJob held(window->state().Catalogue, window->browser().jobs());
    window->BrowseTo(first.path());
    ASSERT_TRUE(held.AwaitHeld());
    window->BrowseTo(second.path());
    ASSERT_TRUE(WaitForBrowse(*window));
    // Only bold.ttf from the second folder remains: the records, the file count and the coverage
    // all drop the first folder.
    EXPECT_EQ(window->Names(LeftTab::Browse), (std::vector<std::string>{"Glyvant Test Sans Bold"}));
    EXPECT_EQ(window->state().Catalogue.BrowseRecords.size(), 1u);
    EXPECT_EQ(window->state().Catalogue.BrowseFileCount, 1u);
    EXPECT_TRUE(window->BrowseListCovers(second.file("bold.ttf")));
    EXPECT_FALSE(window->BrowseListCovers(first.file("a.ttf")));
}

TEST_F(ScanInterruptions, ClosingMidScanStopsItAndWaitsForIt)
{
    HeldJob held(window->state().Catalogue, window->browser().jobs());
    window->BrowseTo(first.path());
    ASSERT_TRUE(held.AwaitHeld());
    // close returns only after the scan has stopped, the jobs are idle and the list's records have
    // been released.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->browser().jobs().busy());
    EXPECT_FALSE(window->state().Catalogue.Scanning);
    EXPECT_TRUE(window->state().Catalogue.BrowseRecords.empty()) << "the fonts of the list were let go";
    // Events served after close must not start another read.
    Settle();
    EXPECT_EQ(held.Reads(), 1) << "no file is read once the window has closed";
    EXPECT_TRUE(window->warnings.empty());
}

} // namespace
} // namespace glyvant::test

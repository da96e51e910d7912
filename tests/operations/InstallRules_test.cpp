// Install and uninstall decisions, against the recording platform double.
#include "operations/FontInstaller.h"
#include "operations/FontOperations.h"
#include "support/FakePlatform.h"
#include "OperationsTestSupport.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

using FileOp = FakePlatform::FileOp;

class InstallRules : public testing::Test {
protected:
    void SetUp() override
    {
        // On-disk file operations are off, so the /fake paths below never need to exist, and tests
        // check the recorded fileCalls.
        m_platform.SetFileOperationsOnDisk(false);
        m_bench.settings.InstallFolder = "/fake/installed";
        m_bench.settings.UninstallFolder = "/fake/uninstalled";
    }

    // The record is owned by the catalogue's browse records but shown in no view; the caller shows
    // it where needed.
    TGvFont* Browsed(const std::string& name, const std::string& path, std::int16_t type = FontTypeTrueType)
    {
        auto record = std::make_unique<TGvFont>();
        record->FontName = name;
        record->FontFace = name;
        record->FontPath = path;
        record->FontType = type;
        m_bench.catalogue.BrowseRecords.push_back(std::move(record));
        return m_bench.catalogue.BrowseRecords.back().get();
    }

    // An installed font: its record in the installed-font list and view.
    TGvFont* Installed(const std::string& name, const std::string& path, std::int16_t type = FontTypeTrueType)
    {
        auto record = std::make_unique<TGvFont>();
        record->FontName = name;
        record->FontPath = path;
        record->FontType = type;
        record->IsInstalled = true;
        record->IsActive = true;
        // The metrics path swaps the last four characters for ".pfm", e.g. /fake/fonts/a.pfb gives
        // /fake/fonts/a.pfm.
        if (type == FontTypeType1)
            record->MetricsPath = path.substr(0, path.size() - 4) + ".pfm";
        TGvFont* kept = m_bench.catalogue.InstalledFontList.Add(name, std::move(record));
        m_bench.catalogue.ActiveFontNames.AddUnique(name);
        m_bench.host.vectorList(ListTab::Installed).rows.push_back(kept);
        // The font is put in the platform's table and registered under "name (TrueType)", as an
        // install would leave it.
        m_platform.PutInTable(path);
        m_platform.WriteFontsKeyValue(name + " (TrueType)", path);
        return kept;
    }

    void SelectAllInstalled()
    {
        VectorList& list = m_bench.host.vectorList(ListTab::Installed);
        // Selects every row of the installed view.
        list.selected.insert(list.rows.begin(), list.rows.end());
    }

    // Each call builds new operations over the same bench and platform.
    FontOperations Operations() { return FontOperations(m_bench.Context(m_platform)); }

    FakePlatform m_platform;
    OperationBench m_bench;
};

TEST_F(InstallRules, NothingHappensOnTheInstalledTabOrAfterCancel)
{
    Installed("Old", "/fake/fonts/old.ttf");
    SelectAllInstalled();
    m_bench.host.vectorList(ListTab::Browse).Show({Browsed("New", "/dl/new.ttf")});
    // Calls recorded while setting up are dropped, so the checks below see only what the
    // operations do.
    m_platform.ClearRecords();
    // Mode 3 asks for the mode with a dialog; with no installChoice set, the dialog counts as
    // cancelled.
    m_bench.settings.InstallMode = 3;
    FontOperations operations = Operations();

    // Installing from the installed tab does nothing and opens no dialog.
    EXPECT_EQ(operations.Install(ListTab::Installed), 0u);
    EXPECT_EQ(m_bench.ui.modeDialogs, 0);
    EXPECT_EQ(operations.Install(ListTab::Browse), 0u); // the dialog is cancelled
    EXPECT_EQ(m_bench.ui.modeDialogs, 1);
    // Uninstall mode 3 asks too and is cancelled the same way, making the second dialog.
    m_bench.settings.UnInstallMode = 3;
    EXPECT_EQ(operations.Uninstall(ListTab::Installed), 0u);
    EXPECT_EQ(m_bench.ui.modeDialogs, 2);
    EXPECT_EQ(m_platform.broadcastCount(), 0);
    EXPECT_TRUE(m_platform.fileCalls().empty());
    EXPECT_TRUE(m_platform.loadCalls().empty());
    EXPECT_EQ(m_bench.catalogue.InstalledFontList.size(), 1u);
}

TEST_F(InstallRules, EachModeRegistersItsDataAndLoadsTheTarget)
{
    struct Case {
        int setting;
        std::optional<int> asked; // the dialog's choice when the setting is 3
        std::string target;
        std::string data;
    };
    // Settings 0, 1 and 2 are leave, fonts folder and install folder; setting 3 takes the dialog's
    // choice, 1 or 2. Only the fonts folder stores a bare name.
    const std::vector<Case> cases = {
        {0, {}, "/dl/Face.otf", "/dl/Face.otf"},
        {1, {}, "/fake/fonts/Face.otf", "Face.otf"},
        {2, {}, "/fake/installed/Face.otf", "/fake/installed/Face.otf"},
        {3, 1, "/fake/fonts/Face.otf", "Face.otf"},
        {3, 2, "/fake/installed/Face.otf", "/fake/installed/Face.otf"},
    };
    for (const Case& c : cases) {
        // The trace tells cases apart, e.g. setting 3 with choice 2 gives 32, and setting 1 gives
        // 10.
        SCOPED_TRACE(c.setting * 10 + c.asked.value_or(0));
        FakePlatform platform;
        platform.SetFileOperationsOnDisk(false);
        OperationBench bench;
        bench.settings.InstallFolder = "/fake/installed";
        bench.settings.InstallMode = c.setting;
        bench.ui.installChoice = c.asked;
        // The preview shows the file being installed; the install clears this path.
        bench.preview.PreviewPath1 = "/dl/Face.otf";
        auto record = std::make_unique<TGvFont>();
        // The registry value uses the trimmed name, "Spaced Face (TrueType)", while the
        // installed-font list keeps the name as given.
        record->FontName = "  Spaced Face  ";
        record->FontPath = "/dl/Face.otf";
        record->FontType = FontTypeOpenType;
        // A second font with its own name and path, so one batch installs two fonts and broadcasts
        // once.
        auto second = std::make_unique<TGvFont>(*record);
        second->FontName = "Other";
        second->FontPath = "/dl/Other.otf";
        bench.host.vectorList(ListTab::Browse).Show({record.get(), second.get()});

        EXPECT_EQ(FontOperations(bench.Context(platform)).Install(ListTab::Browse), 2u);
        EXPECT_EQ(platform.FontsKeyValue("Spaced Face (TrueType)").value_or("?"), c.data);
        EXPECT_TRUE(platform.FontsKeyValue("Other (TrueType)").has_value());
        ASSERT_EQ(platform.loadCalls().size(), 2u);
        EXPECT_EQ(platform.loadCalls()[0], c.target);
        const bool copied = c.target != "/dl/Face.otf";
        // A copy is made for each font when the target differs from the source, so 0 or 2 calls;
        // the copy's last field is true.
        EXPECT_EQ(platform.fileCalls().size(), copied ? 2u : 0u);
        if (copied) {
            EXPECT_EQ(platform.fileCalls()[0], (FakePlatform::FileCall{FileOp::Copy, "/dl/Face.otf", c.target, true}));
        }
        EXPECT_EQ(platform.broadcastCount(), 1) << "one broadcast per batch";
        EXPECT_TRUE(bench.preview.PreviewPath1.empty());
        EXPECT_TRUE(record->IsInstalled && record->IsActive);
        const TGvFont* added = bench.catalogue.InstalledFontList.Find("  Spaced Face  ");
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->FontPath, c.target);
        EXPECT_EQ(bench.catalogue.InstalledFontList.size(), 2u);
        EXPECT_EQ(bench.host.rebuilds, 1);
    }
}

TEST_F(InstallRules, AFailedCopyRegistersAndLoadsNothing)
{
    TGvFont* failing = Browsed("Failing", "/dl/failing.ttf");
    TGvFont* working = Browsed("Working", "/dl/working.ttf");
    m_bench.host.vectorList(ListTab::Browse).Show({failing, working});
    m_bench.settings.InstallMode = 1;
    // Only the copy of the failing file fails, with "disk full".
    m_platform.FailFileOp(FileOp::Copy, "/dl/failing.ttf", "disk full");

    // The working font still installs, so one of two counts.
    EXPECT_EQ(Operations().Install(ListTab::Browse), 1u);
    EXPECT_EQ(m_platform.FontsKeyValueNames(), std::vector<std::string>{"Working (TrueType)"});
    EXPECT_EQ(m_platform.loadCalls(), std::vector<std::string>{"/fake/fonts/working.ttf"});
    EXPECT_FALSE(failing->IsInstalled);
    EXPECT_EQ(m_bench.catalogue.InstalledFontList.Find("Failing"), nullptr);
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    EXPECT_NE(m_bench.ui.asked[0].text.find("disk full"), std::string::npos);
}

TEST_F(InstallRules, UninstallFindsTheValueByTheFirstNameThatHoldsData)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> values;
        std::vector<std::string> left;
    };
    // One call removes one value, chosen by candidate names: "Face (TrueType)" comes before
    // "Face", "Face Normal" before "Face Regular", an empty value is passed over, and "Face Bold"
    // or "Face Regular (TrueType)" never match.
    const std::vector<Case> cases = {
        {{{"Face (TrueType)", "a.ttf"}, {"Face", "b.ttf"}}, {"Face"}},
        {{{"Face Regular", "a.ttf"}, {"Face Normal", "b.ttf"}}, {"Face Regular"}},
        {{{"Face (TrueType)", ""}, {"Face Regular", "a.ttf"}}, {"Face (TrueType)"}},
        {{{"Face Regular (TrueType)", "a.ttf"}, {"Face", "b.ttf"}}, {"Face"}},
        {{{"Face", "a.ttf"}}, {}},
        {{{"Face Bold", "a.ttf"}}, {"Face Bold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.front().first);
        FakePlatform platform;
        for (const auto& [name, data] : c.values)
            platform.WriteFontsKeyValue(name, data);
        FontInstaller installer(platform);
        installer.UnregisterFontValue("Face");
        EXPECT_EQ(platform.FontsKeyValueNames(), c.left);
    }
}

TEST_F(InstallRules, QuestionsDecideWhichFontsGoAndWhetherTheChangeIsBroadcast)
{
    struct Case {
        const char* name;
        bool askUninstall;
        bool secondIsSystem;
        std::vector<Answer> answers; // in the order the boxes come up
        std::size_t processed;
        int questions;
        int broadcasts;
        bool focusMoved; // the list is not empty and the run was not cancelled
    };
    // E.g. YesNoYes answers three questions and skips Two; CancelEndsAtOnce stops after One with
    // no broadcast; SystemCancelStillBroadcasts stops at Two but One was uninstalled, so it still
    // broadcasts.
    const std::vector<Case> cases = {
        {"YesNoYes", true, false, {Answer::Yes, Answer::No, Answer::Yes}, 2, 3, 1, true},
        {"AllAsksOnce", true, false, {Answer::All}, 3, 1, 1, false},
        {"CancelEndsAtOnce", true, false, {Answer::Yes, Answer::Cancel}, 1, 2, 0, false},
        {"NoQuestionsWhenOff", false, false, {}, 3, 0, 1, false},
        {"SystemOkSkips", false, true, {Answer::Ok}, 2, 1, 1, true},
        {"SystemIgnoreGoesOn", false, true, {Answer::Ignore}, 3, 1, 1, false},
        {"SystemCancelStillBroadcasts", false, true, {Answer::Cancel}, 1, 1, 1, true},
        {"SystemWarningAfterAll", true, true, {Answer::All, Answer::Ignore}, 3, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        platform.SetFileOperationsOnDisk(false);
        OperationBench bench;
        std::vector<TGvFont*> records;
        for (const char* name : {"One", "Two", "Three"}) {
            auto record = std::make_unique<TGvFont>();
            record->FontName = name;
            record->FontPath = std::string("/fake/fonts/") + name + ".ttf";
            record->IsInstalled = true;
            records.push_back(bench.catalogue.InstalledFontList.Add(name, std::move(record)));
        }
        records[1]->IsSystem = c.secondIsSystem;
        bench.host.vectorList(ListTab::Installed).Show(records);
        // Action 0 keeps the files, so only the lists and the registry change.
        bench.settings.UnInstallMode = 0;
        bench.settings.AskUninstall = c.askUninstall;
        // The system warning answers Ok/Cancel/Ignore, the question Yes/No/Cancel/All.
        bench.ui.answers.assign(c.answers.begin(), c.answers.end());

        EXPECT_EQ(FontOperations(bench.Context(platform)).Uninstall(ListTab::Installed), c.processed);
        EXPECT_EQ(static_cast<int>(bench.ui.asked.size()), c.questions);
        EXPECT_EQ(platform.broadcastCount(), c.broadcasts);
        // Each processed font leaves both the installed-font list and the installed view.
        EXPECT_EQ(bench.catalogue.InstalledFontList.size(), 3 - c.processed);
        EXPECT_EQ(bench.host.vectorList(ListTab::Installed).rows.size(), 3 - c.processed);
        EXPECT_EQ(bench.host.vectorList(ListTab::Installed).focusChanges > 0, c.focusMoved);
    }
}

TEST_F(InstallRules, SystemWarningAndQuestionTexts)
{
    // The system flag brings the warning before the question.
    Installed("Tahoma", "/fake/fonts/tahoma.ttf")->IsSystem = true;
    SelectAllInstalled();
    m_bench.settings.UnInstallMode = 0;
    // Ignore on the warning still leads to the usual question, which is answered No.
    m_bench.ui.answers = {Answer::Ignore, Answer::No};
    Operations().Uninstall(ListTab::Installed);
    ASSERT_EQ(m_bench.ui.asked.size(), 2u);
    EXPECT_EQ(m_bench.ui.asked[0].text,
              "Tahoma is a system Font and you shouldn't uninstall it.\n\nclick \"ok\" to skip this Font, click "
              "\"cancel\" to stop uninstalling or \"ignore\" to uninstall anyway. ");
    EXPECT_EQ(m_bench.ui.asked[0].buttons, MessageButtons::OkCancelIgnore);
    EXPECT_EQ(m_bench.ui.asked[1].text, "Tahoma\n\nAre you sure you want to uninstall this Font ?");
    EXPECT_EQ(m_bench.ui.asked[1].buttons, MessageButtons::YesNoCancelAll);
    EXPECT_EQ(m_bench.ui.asked[1].icon, MessageIcon::Warning);
}

TEST_F(InstallRules, Type1AlwaysMovesBothFilesAndOtherActionsActOnTheFontFile)
{
    struct Case {
        int action;
        std::int16_t type;
        std::vector<FakePlatform::FileCall> calls;
    };
    // For TrueType, action 0 keeps the file, 1 recycles it and 2 moves it to the uninstall folder.
    // A Type 1 pair is moved whatever the action.
    const std::vector<Case> cases = {
        {0, FontTypeTrueType, {}},
        {1, FontTypeTrueType, {{FileOp::Recycle, "/fake/fonts/a.ttf", "", false}}},
        {2, FontTypeTrueType, {{FileOp::Move, "/fake/fonts/a.ttf", "/fake/uninstalled/a.ttf", false}}},
        {0, FontTypeType1,
         {{FileOp::Move, "/fake/fonts/a.pfb", "/fake/uninstalled/a.pfb", false},
          {FileOp::Move, "/fake/fonts/a.pfm", "/fake/uninstalled/a.pfm", false}}},
        {1, FontTypeType1,
         {{FileOp::Move, "/fake/fonts/a.pfb", "/fake/uninstalled/a.pfb", false},
          {FileOp::Move, "/fake/fonts/a.pfm", "/fake/uninstalled/a.pfm", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action * 10 + c.type);
        FakePlatform platform;
        platform.SetFileOperationsOnDisk(false);
        OperationBench bench;
        bench.settings.UninstallFolder = "/fake/uninstalled";
        bench.settings.UnInstallMode = c.action;
        bench.settings.AskUninstall = false;
        auto record = std::make_unique<TGvFont>();
        record->FontName = "A";
        record->FontType = c.type;
        record->FontPath = c.type == FontTypeType1 ? "/fake/fonts/a.pfb" : "/fake/fonts/a.ttf";
        if (c.type == FontTypeType1)
            record->MetricsPath = "/fake/fonts/a.pfm";
        const std::string font = record->FontPath;
        platform.PutInTable(font);
        // The list's Add returns the record it keeps, which is the one shown.
        bench.host.vectorList(ListTab::Installed).Show({bench.catalogue.InstalledFontList.Add("A", std::move(record))});
        FontOperations(bench.Context(platform)).Uninstall(ListTab::Installed);
        EXPECT_EQ(platform.fileCalls(), c.calls);
        // Unloaded for good: a kept file must not come back at the next login.
        EXPECT_EQ(platform.uninstallCalls(), std::vector<std::string>{font});
        // The font leaves the platform's table and the installed-font list in every case.
        EXPECT_TRUE(platform.table().empty());
        EXPECT_TRUE(bench.catalogue.InstalledFontList.empty());
    }
}

TEST_F(InstallRules, AFailedMoveKeepsTheRecordsButTheFontIsUnregistered)
{
    TGvFont* first = Installed("First", "/fake/fonts/first.ttf");
    TGvFont* second = Installed("Second", "/fake/fonts/second.ttf");
    Installed("Third", "/fake/fonts/third.ttf");
    m_bench.host.vectorList(ListTab::Installed).selected = {first, second};
    m_bench.settings.UnInstallMode = 2;
    m_bench.settings.AskUninstall = false;
    // The move of the first font fails with "no room".
    m_platform.FailFileOp(FileOp::Move, "/fake/fonts/first.ttf", "no room");

    // Both selected fonts count as processed, the one whose move failed too.
    EXPECT_EQ(Operations().Uninstall(ListTab::Installed), 2u);
    EXPECT_EQ(m_platform.broadcastCount(), 1);
    // The failed font's value and active name are gone while its record stays in the installed
    // list.
    EXPECT_FALSE(m_platform.FontsKeyValue("First (TrueType)").has_value());
    EXPECT_NE(m_bench.catalogue.InstalledFontList.Find("First"), nullptr) << "its records stay";
    EXPECT_EQ(m_bench.catalogue.InstalledFontList.Find("Second"), nullptr);
    EXPECT_FALSE(m_bench.catalogue.ActiveFontNames.Contains("First"));
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    EXPECT_NE(m_bench.ui.asked[0].text.find("no room"), std::string::npos);
    // The entry after the last one uninstalled takes the focus.
    EXPECT_EQ(m_bench.host.vectorList(ListTab::Installed).focused, m_bench.catalogue.InstalledFontList.Find("Third"));
}

TEST_F(InstallRules, UninstallFromTheBrowseListDropsTheInstalledRecordAndTheBrowseMarks)
{
    // The same name is installed from the fonts folder and browsed from downloads.
    Installed("Shared", "/fake/fonts/shared.ttf");
    TGvFont* browsed = Browsed("Shared", "/dl/shared.ttf");
    // The browse row shows the font as installed before the uninstall.
    browsed->IsInstalled = true;
    m_bench.host.vectorList(ListTab::Browse).Show({browsed});
    m_bench.settings.UnInstallMode = 1;
    m_bench.settings.AskUninstall = false;

    EXPECT_EQ(Operations().Uninstall(ListTab::Browse), 1u);
    EXPECT_TRUE(m_bench.catalogue.InstalledFontList.empty());
    EXPECT_TRUE(m_bench.host.vectorList(ListTab::Installed).rows.empty());
    EXPECT_EQ(m_bench.host.vectorList(ListTab::Browse).rows.size(), 1u);
    EXPECT_FALSE(browsed->IsInstalled) << "the browse row says so at once";
    // The preview's current font is updated along with the lists.
    EXPECT_FALSE(m_bench.preview.CurrentFont.IsInstalled);
    // The installed copy in the fonts folder is what leaves.
    EXPECT_EQ(m_platform.fileCalls(),
              (std::vector<FakePlatform::FileCall>{{FileOp::Recycle, "/fake/fonts/shared.ttf", "", false}}));
}

TEST_F(InstallRules, AFileWithNoFontInItIsRefusedWithTheReason)
{
    // A 0-byte ".ttf" reads as no font: its record has no name.
    TGvFont* empty = Browsed("", "/dl/empty.ttf");
    TGvFont* working = Browsed("Working", "/dl/working.ttf");
    m_bench.host.vectorList(ListTab::Browse).Show({empty, working});
    m_bench.settings.InstallMode = 1;

    // Only the working font is installed; the unreadable file is never copied.
    EXPECT_EQ(Operations().Install(ListTab::Browse), 1u);
    EXPECT_EQ(m_platform.FontsKeyValueNames(), std::vector<std::string>{"Working (TrueType)"});
    EXPECT_EQ(m_platform.loadCalls(), std::vector<std::string>{"/fake/fonts/working.ttf"});
    ASSERT_EQ(m_platform.fileCalls().size(), 1u);
    EXPECT_EQ(m_platform.fileCalls()[0].source, "/dl/working.ttf");
    EXPECT_FALSE(empty->IsInstalled);
    EXPECT_EQ(m_bench.catalogue.InstalledFontList.size(), 1u);
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    // The message gives the path of the file that was refused.
    EXPECT_EQ(m_bench.ui.asked[0].text,
              "This file is not a font file Glyvant can read, so it was not installed:\n\n/dl/empty.ttf");
}

TEST_F(InstallRules, InstallKeepsOnlyTheActivePaneFromUnloadingItsFile)
{
    // Each pane previews a browsed file loaded for it alone; the lower pane
    // is the active one when the install runs.
    TGvFont* upper = Browsed("Upper", "/dl/upper.ttf");
    TGvFont* lower = Browsed("Lower", "/dl/lower.ttf");
    PreviewState& preview = m_bench.preview;
    // The upper pane shows the first font; after the click the second pane is active and shows the
    // lower font.
    preview.SelectFont(*upper, SelectionList::BrowseOrCollection);
    preview.ClickPane(2, {});
    preview.SelectFont(*lower, SelectionList::BrowseOrCollection);
    ASSERT_EQ(m_bench.catalogue.PreviewPath1, "/dl/upper.ttf");
    ASSERT_EQ(m_bench.catalogue.PreviewPath2, "/dl/lower.ttf");
    m_bench.host.vectorList(ListTab::Browse).Show({lower});
    m_bench.settings.InstallMode = 1;

    // Installing the lower font clears the active pane's path, and the upper pane keeps its file.
    EXPECT_EQ(Operations().Install(ListTab::Browse), 1u);
    EXPECT_EQ(m_bench.catalogue.PreviewPath1, "/dl/upper.ttf");
    EXPECT_TRUE(m_bench.catalogue.PreviewPath2.empty());
}

TEST_F(InstallRules, EveryListShowsAnInstallOrUninstallAtOnce)
{
    // The same font in the browse and collection lists, by name in any case.
    TGvFont* browsed = Browsed("Shared", "/dl/shared.ttf");
    // A separate record in the collection list, named in capitals so the match must ignore case.
    auto collected = std::make_unique<TGvFont>(*browsed);
    collected->FontName = "SHARED";
    TGvFont* other = Browsed("Other", "/dl/other.ttf");
    m_bench.host.vectorList(ListTab::Browse).Show({browsed});
    m_bench.host.vectorList(ListTab::Collections).Show({collected.get(), other}, false);
    m_bench.settings.InstallMode = 1;
    FontOperations operations = Operations();

    EXPECT_EQ(operations.Install(ListTab::Browse), 1u);
    // The collection copy is marked by its name match and the other record is left alone.
    EXPECT_TRUE(collected->IsInstalled && collected->IsActive);
    EXPECT_FALSE(other->IsInstalled || other->IsActive);

    // Uninstalled from the installed list: the other lists follow.
    VectorList& installed = m_bench.host.vectorList(ListTab::Installed);
    // The installed view shows the installed-font list's own record for the font.
    installed.Show({m_bench.catalogue.InstalledFontList.Find("Shared")});
    m_bench.settings.UnInstallMode = 0;
    m_bench.settings.AskUninstall = false;
    EXPECT_EQ(operations.Uninstall(ListTab::Installed), 1u);
    // Both the browsed and the collected records lose their installed and active marks.
    for (const TGvFont* record : {browsed, collected.get()}) {
        EXPECT_FALSE(record->IsInstalled) << record->FontName;
        EXPECT_FALSE(record->IsActive) << record->FontName;
    }
}

} // namespace
} // namespace glyvant::test

// Setup files as the program writes them: the fifteen lines and their form,
// save then open giving every value back, a failed write leaving the old
// file, and the five-file recent list.
#include "platform/SettingsStore.h"
#include "state/LanguageTable.h"
#include "studio/RecentSetups.h"
#include "studio/SetupFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant::test {
namespace {

// Built on the first call and then shared by every test in the file.
const LanguageTable& Texts()
{
    static const LanguageTable texts;
    return texts;
}

// A look with no value at its default, so that a value dropped or swapped
// on the way shows.
StudioSetup OddSetup()
{
    StudioSetup setup;
    StudioLook& look = setup.look;
    look.colours = {{0x0A, 0xB0, 0xC0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0xFE, 0xDC, 0xBA}, {0x12, 0x34, 0x56}};
    look.shadowOffsetX = -7;
    look.shadowOffsetY = 12;
    look.shadow1 = false, look.shadow2 = true, look.fullShadow = true, look.blur = false, look.blurText = true;
    look.blurShadow = false, look.gradient = true, look.horizontal = true, look.gradientBackground = false;
    look.outline = true, look.outlineShadow = false, look.antialiased = true, look.flipVertical = false;
    look.flipHorizontal = true;
    look.penSize = 9;
    look.blurRadius = 17;
    look.gradientRange = 40;
    look.gradientOffset = -5;
    setup.styles = {true, false, true, false};
    setup.fontSize = 133;
    setup.gridSize = 6;
    return setup;
}

// Six colours as two-digit hex, 0AB0C0 to 123456, though the third and fourth come out swapped
// (070809 before 040506); then offsets -7 and 12, then one line of 18 digits (the 14 look switches
// shadow1 to flipHorizontal, 01101011010101, then the four styles, 1010), then 9, 17, 40, -5, 133
// and 6, each ending in CR LF.
TEST(SetupWrite, WritesFifteenLinesInTheProgramsForm)
{
    EXPECT_EQ(SetupText(OddSetup()),
              "0AB0C0\r\n010203\r\n070809\r\n040506\r\nFEDCBA\r\n123456\r\n-7\r\n12\r\n011010110101011010\r\n9\r\n17\r\n"
              "40\r\n-5\r\n133\r\n6\r\n");
}

TEST(SetupWrite, SaveThenOpenRestoresEveryValue)
{
    TempDir folder;
    const std::string path = folder.file("look.gcf");
    const StudioSetup setup = OddSetup();
    ASSERT_TRUE(WriteSetupFile(path, setup, Texts()));
    // Both calls take the same table, so any text the reader produces comes from the same source
    // the writer used.
    const SetupRead read = ReadSetupFile(path, Texts());
    ASSERT_TRUE(read.status) << read.status.message();
    EXPECT_EQ(read.setup.look, setup.look);
    EXPECT_EQ(read.setup.styles, setup.styles);
    EXPECT_EQ(read.setup.fontSize, setup.fontSize);
    EXPECT_EQ(read.setup.gridSize, setup.gridSize);
    // Written again, the same bytes: nothing drifts.
    EXPECT_EQ(SetupText(read.setup), ReadFileBytes(path));
    // The user's folder holds the file alone: no lock or temporary file.
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder.path()))
        names.push_back(item.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"look.gcf"});
}

TEST(SetupWrite, AFailedWriteLeavesTheOldFileAndSaysWhich)
{
    TempDir folder;
    const std::string path = folder.file("old.gcf");
    ASSERT_TRUE(WriteFile(path, "keep me\r\n"));
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of killing the
    // test process.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tiny = saved;
    // Twenty bytes is far less than the fifteen lines OddSetup produces, so the write must fail
    // partway, while the old nine-byte file already fits under the limit.
    tiny.rlim_cur = 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const Status written = WriteSetupFile(path, OddSetup(), Texts());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);
    // The message has to name the file, not just report that a write went wrong.
    EXPECT_NE(written.message().find("old.gcf"), std::string::npos) << written.message();
    EXPECT_EQ(ReadFileBytes(path), "keep me\r\n");
}

TEST(SetupWrite, AReadOnlyFolderFailsCleanly)
{
    // Permission bits do not stop the superuser, so the read-only case cannot be made to happen
    // under root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempDir folder;
    // 0555 lets the folder be listed but not written to, so creating new.gcf inside it must fail.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const Status written = WriteSetupFile(folder.file("new.gcf"), OddSetup(), Texts());
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_NE(written.message().find("new.gcf"), std::string::npos);
}

TEST(SetupWrite, NeverWritesOverSomethingItCannotRead)
{
    TempDir folder;
    const std::string path = folder.file("folder.gcf");
    // A folder stands where the file should go; the failed write must leave it a folder and put no
    // file in its place.
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    EXPECT_FALSE(WriteSetupFile(path, OddSetup(), Texts()));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST(RecentSetups, KeepsFiveNewestFirstAndEachOnce)
{
    // The settings store is built inside this scoped environment, so the test starts with an empty
    // recent list.
    ScopedXdgEnvironment environment;
    SettingsStore store;
    RecentSetups recent = RecentSetups::Read(store);
    EXPECT_TRUE(recent.paths().empty());
    // Each new path goes to the front: after the loop the list reads c, b, a.
    for (const char* path : {"/a.gcf", "/b.gcf", "/c.gcf"})
        EXPECT_TRUE(recent.Add(path));
    // Saved or opened again: the list stays as it is.
    EXPECT_FALSE(recent.Add("/a.gcf"));
    EXPECT_EQ(recent.paths(), (std::vector<std::string>{"/c.gcf", "/b.gcf", "/a.gcf"}));
    // Paths compare exactly.
    EXPECT_TRUE(recent.Add("/A.gcf"));
    // After /A.gcf and /e.gcf the list is e, A, c, b, a: five entries, the limit.
    EXPECT_TRUE(recent.Add("/e.gcf"));
    // A sixth drops the oldest.
    EXPECT_TRUE(recent.Add("/f.gcf"));
    EXPECT_EQ(recent.paths(), (std::vector<std::string>{"/f.gcf", "/e.gcf", "/A.gcf", "/c.gcf", "/b.gcf"}));
    ASSERT_TRUE(recent.Write(store));

    // A second store reads what was written, so the check goes through saved settings rather than
    // the list in memory; RecentSetup1 is the newest entry and RecentSetup5 the oldest.
    SettingsStore again;
    EXPECT_EQ(again.ReadText("Params", "RecentSetup1", ""), "/f.gcf");
    EXPECT_EQ(again.ReadText("Params", "RecentSetup5", ""), "/b.gcf");
    EXPECT_EQ(RecentSetups::Read(again).paths(), recent.paths());
}

} // namespace
} // namespace glyvant::test

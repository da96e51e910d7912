// Copy and move through the status run, on real files: every fault must
// leave each file somewhere, whole.
#include "operations/FontOperations.h"
#include "operations/StatusRun.h"
#include "OperationsTestSupport.h"
#include "platform/Unprivileged.h"
#include "state/LanguageTable.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

using Outcome = StatusEntry::Outcome;

// Each test gets a fresh temporary root with empty source and target folders and a FakePlatform.
class StatusRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_source = m_root.file("source");
        m_target = m_root.file("target");
        fs::create_directories(m_source);
        fs::create_directories(m_target);
    }

    // Fonts named f0.ttf, f1.ttf ... in the source folder, each with its own bytes.
    std::vector<std::string> MakeFonts(int count)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            const std::string path = m_source + "/f" + std::to_string(i) + ".ttf";
            // Font i holds "new font i" and 1000·(i+1) 'x', so f0 is 1010 bytes, f1 2010, and each
            // file differs from the others.
            EXPECT_TRUE(WriteFile(path, "new font " + std::to_string(i) + std::string(1000 * (i + 1), 'x')));
            paths.push_back(path);
        }
        return paths;
    }

    StatusRun MakeRun(StatusMode mode, const std::vector<std::string>& paths, const std::string& target)
    {
        StatusRun run(m_platform, m_texts, mode, target);
        AddFiles(run, paths);
        return run;
    }

    TempDir m_root;
    std::string m_source;
    std::string m_target;
    FakePlatform m_platform;
    LanguageTable m_texts;
};

// In copy mode an existing target is overwritten, and the overwrite callback must never be asked.
TEST_F(StatusRunTest, CopyReplacesExistingFilesWithoutAQuestion)
{
    const auto fonts = MakeFonts(3);
    // Only f1 is already in the target, holding "old".
    ASSERT_TRUE(WriteFile(m_target + "/f1.ttf", "old"));
    const auto sources = Snapshot(m_source);
    StatusRun run = MakeRun(StatusMode::Copy, fonts, m_target);
    int asked = 0;
    run.SetAskOverwrite([&](const std::string&) {
        ++asked;
        return Answer::No;
    });
    run.Run();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Outcomes(run), std::vector<Outcome>(3, Outcome::Ok));
    // The target ends up equal to the sources, so f1's "old" was replaced.
    EXPECT_EQ(Snapshot(m_target), sources);
    EXPECT_EQ(Snapshot(m_source), sources);
    EXPECT_EQ(run.countText(), "3/3 Fonts processed.");
    EXPECT_EQ(run.statusText(), "Operation completed");
    EXPECT_EQ(run.entries()[0].status, "OK");
    // The folder field keeps a trailing slash.
    EXPECT_EQ(run.entries()[0].folder, m_source + "/");
}

TEST_F(StatusRunTest, MovingOntoExistingFilesFollowsTheAnswers)
{
    // Per case: the answers to give in order, each entry's expected outcome, how many questions
    // should be asked, and the final state.
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::vector<Outcome> outcomes;
        int questions;
        StatusRun::State state;
    };
    const std::vector<Case> cases = {
        {"YesNoYes", {Answer::Yes, Answer::No, Answer::Yes}, {Outcome::Ok, Outcome::Failed, Outcome::Ok}, 3,
         StatusRun::State::Ended},
        {"AllAnswersTheRest", {Answer::No, Answer::All}, {Outcome::Failed, Outcome::Ok, Outcome::Ok}, 2,
         StatusRun::State::Ended},
        {"CancelEndsAtOnce", {Answer::Yes, Answer::Cancel}, {Outcome::Ok, Outcome::Waiting, Outcome::Waiting}, 2,
         StatusRun::State::Interrupted},
        {"CancelFirst", {Answer::Cancel}, {Outcome::Waiting, Outcome::Waiting, Outcome::Waiting}, 1,
         StatusRun::State::Interrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_source);
        fs::remove_all(m_target);
        fs::create_directories(m_source);
        fs::create_directories(m_target);
        const auto fonts = MakeFonts(3);
        // Every target already exists, so each move asks a question until All is given.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(WriteFile(m_target + "/f" + std::to_string(i) + ".ttf", "old " + std::to_string(i)));
        const auto sources = Snapshot(m_source);
        const auto targets = Snapshot(m_target);

        StatusRun run = MakeRun(StatusMode::Move, fonts, m_target);
        std::deque<Answer> answers(c.answers.begin(), c.answers.end());
        int questions = 0;
        run.SetAskOverwrite([&](const std::string& target) {
            ++questions;
            // The callback is handed the target path, which must already exist when it is asked
            // about.
            EXPECT_TRUE(fs::exists(target));
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        });
        run.Run();
        EXPECT_EQ(Outcomes(run), c.outcomes);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(run.state(), c.state);
        EXPECT_EQ(run.statusText(), c.state == StatusRun::State::Ended ? "Operation completed" : "Operation interrupted");

        // A moved file replaced the old one; every other file is as it was.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "f" + std::to_string(i) + ".ttf";
            // An Ok outcome means the file was moved, and any other outcome means it stayed in the
            // source.
            const bool moved = c.outcomes[static_cast<std::size_t>(i)] == Outcome::Ok;
            EXPECT_EQ(fs::exists(m_source + "/" + name), !moved) << name;
            // A moved file replaced the old target, and a refused one left the old target bytes in
            // place.
            EXPECT_EQ(ReadFileBytes(m_target + "/" + name), moved ? sources.at(name) : targets.at(name)) << name;
            if (!moved) {
                EXPECT_EQ(ReadFileBytes(m_source + "/" + name), sources.at(name)) << name;
            }
        }
        // Exactly the three names remain, so no temporary file was left behind.
        EXPECT_EQ(Snapshot(m_target).size(), 3u) << "no temporary file is left";
    }
}

TEST_F(StatusRunTest, FaultsLoseNothing)
{
    // Each case is checked in copy and move modes, against a target that is a file or a source
    // that is missing.
    struct Case {
        const char* name;
        StatusMode mode;
        bool targetIsAFile;
        bool sourceVanishes;
    };
    const std::vector<Case> cases = {
        {"CopyIntoAFile", StatusMode::Copy, true, false},
        {"MoveIntoAFile", StatusMode::Move, true, false},
        {"CopyVanishedSource", StatusMode::Copy, false, true},
        {"MoveVanishedSource", StatusMode::Move, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_source);
        fs::remove_all(m_target);
        fs::create_directories(m_source);
        const auto fonts = MakeFonts(2);
        std::string target = m_target;
        // The target path is a regular file, so nothing can be copied or moved into it.
        if (c.targetIsAFile)
            ASSERT_TRUE(WriteFile(target, "a file, not a folder"));
        else
            fs::create_directories(target);
        std::vector<std::string> paths = fonts;
        if (c.sourceVanishes)
            paths.insert(paths.begin() + 1, m_source + "/vanished.ttf");
        // The snapshot covers the whole root, source and target together.
        const auto before = Snapshot(m_root.path());

        StatusRun run = MakeRun(c.mode, paths, target);
        run.Run();
        if (c.targetIsAFile) {
            EXPECT_EQ(Outcomes(run), std::vector<Outcome>(2, Outcome::Failed));
            // Nothing changed anywhere: a failed move did not delete its source.
            EXPECT_EQ(Snapshot(m_root.path()), before);
            EXPECT_EQ(run.countText(), "2/2 Fonts processed.  (2 errors)");
            EXPECT_FALSE(run.entries()[0].error.empty());
        } else {
            EXPECT_EQ(Outcomes(run), (std::vector<Outcome>{Outcome::Ok, Outcome::Failed, Outcome::Ok}));
            for (const std::string& font : fonts) {
                const std::string name = fs::path(font).filename().string();
                // The key is "source/…" because the snapshot is relative to the root.
                EXPECT_EQ(ReadFileBytes(target + "/" + name), before.at("source/" + name));
                // A copy keeps its source, and a move removes it.
                EXPECT_EQ(fs::exists(font), c.mode == StatusMode::Copy);
            }
        }
    }
}

TEST_F(StatusRunTest, AReadOnlyTargetFolderRefusesAndLosesNothing)
{
    for (const StatusMode mode : {StatusMode::Copy, StatusMode::Move}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::remove_all(m_source);
        fs::remove_all(m_target);
        fs::create_directories(m_source);
        fs::create_directories(m_target);
        const auto fonts = MakeFonts(2);
        // f0 already exists, so the overwrite path meets the read-only folder too.
        ASSERT_TRUE(WriteFile(m_target + "/f0.ttf", "old"));
        // Mode 0555 takes away write permission, which only binds once privileges are dropped.
        chmod(m_target.c_str(), 0555);
        const auto before = Snapshot(m_root.path());

        const auto result = RunUnprivileged({m_root.path()}, [&]() {
            StatusRun run = MakeRun(mode, fonts, m_target);
            // Answering All means any refusal must come from the folder's permissions, not from an
            // answer.
            run.SetAskOverwrite([](const std::string&) { return Answer::All; });
            run.Run();
            // Both entries must fail.
            return run.failures() == 2 ? Status::Ok() : Status::Error(run.countText());
        });
        // Restored so the temporary tree can be cleaned up.
        chmod(m_target.c_str(), 0755);
        // No result means privileges could not be dropped.
        if (!result)
            GTEST_SKIP() << "cannot drop privileges here";
        EXPECT_TRUE(result->ok()) << result->message();
        EXPECT_EQ(Snapshot(m_root.path()), before);
    }
}

TEST_F(StatusRunTest, MoveAcrossFileSystems)
{
    struct stat shm {};
    struct stat here {};
    // A different st_dev means /dev/shm is on another file system, so a move there cannot be a
    // plain rename.
    if (stat("/dev/shm", &shm) != 0 || stat(m_root.path().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system";
    // The process id keeps concurrent test processes from sharing a folder.
    const std::string other = "/dev/shm/glyvant-move-" + std::to_string(getpid());
    fs::create_directories(other);
    const auto fonts = MakeFonts(3);
    ASSERT_TRUE(WriteFile(other + "/f1.ttf", "old"));
    const auto sources = Snapshot(m_source);

    StatusRun run = MakeRun(StatusMode::Move, fonts, other);
    // No refuses overwriting f1, which already exists in the other folder.
    run.SetAskOverwrite([](const std::string&) { return Answer::No; });
    run.Run();
    EXPECT_EQ(Outcomes(run), (std::vector<Outcome>{Outcome::Ok, Outcome::Failed, Outcome::Ok}));
    EXPECT_EQ(ReadFileBytes(other + "/f0.ttf"), sources.at("f0.ttf"));
    EXPECT_EQ(ReadFileBytes(other + "/f1.ttf"), "old");
    EXPECT_EQ(ReadFileBytes(m_source + "/f1.ttf"), sources.at("f1.ttf"));
    EXPECT_FALSE(fs::exists(fonts[0]));
    // f0, f1 and f2 are there, and no temporary file is left.
    EXPECT_EQ(Snapshot(other).size(), 3u);
    // Removed by hand, since this folder lies outside the temporary root.
    fs::remove_all(other);
}

TEST_F(StatusRunTest, StopEndsTheRunAtTheNextFile)
{
    const auto fonts = MakeFonts(5);
    const auto sources = Snapshot(m_source);
    StatusRun run = MakeRun(StatusMode::Move, fonts, m_target);
    std::vector<std::size_t> done;
    int served = 0;
    Cancel cancel;
    ItemProgressFunctions<StatusRun::EntryDone> progress;
    progress.delivered = [&](const StatusRun::EntryDone& entry) { done.push_back(entry.index); };
    // advanced fires once for each file served, and the stop is asked for on the second.
    progress.advanced = [&](std::size_t, std::size_t) {
        // The user clicks "Stop" while the second file is being moved.
        if (++served == 2)
            cancel.Stop();
    };
    run.Run(progress, cancel);
    // The second file still finishes and is reported, and the run ends before the third.
    EXPECT_EQ(done, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(run.stopped());
    EXPECT_EQ(run.statusText(), "Operation interrupted");
    EXPECT_EQ(run.countText(), "2/5 Fonts processed.");
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const std::string name = fs::path(fonts[i]).filename().string();
        // The first two files sit whole in the target, and the other three are untouched in the
        // source.
        const std::string where = (i < 2 ? m_target : m_source) + "/" + name;
        EXPECT_EQ(ReadFileBytes(where), sources.at(name)) << where;
    }
}

TEST_F(StatusRunTest, MoveFromTheListUnloadsFirstAndAddsTheMetricsFile)
{
    OperationBench bench;
    TGvFont type1;
    type1.FontName = "Type One";
    type1.FontPath = m_source + "/one.pfb";
    type1.FontType = FontTypeType1;
    ASSERT_TRUE(WriteFile(type1.FontPath, "pfb"));
    // The metrics file sits in a PFM subfolder, and the move is expected to add it as a second
    // entry.
    ASSERT_TRUE(WriteFile(m_source + "/PFM/one.pfm", "pfm"));
    bench.host.vectorList(ListTab::Browse).Show({&type1});
    // The folder picker will answer with the target folder.
    bench.ui.folder = m_target;
    FontOperations operations(bench.Context(m_platform));

    operations.MoveFonts(ListTab::Browse);
    // The font is unloaded before it is moved, once, by its .pfb path.
    EXPECT_EQ(m_platform.unloadCalls(), std::vector<std::string>{type1.FontPath});
    ASSERT_TRUE(bench.ui.lastRun);
    ASSERT_EQ(bench.ui.lastRun->entries().size(), 2u);
    EXPECT_EQ(bench.ui.lastRun->entries()[1].path, m_source + "/PFM/one.pfm");
    EXPECT_EQ(bench.ui.statusTitles, std::vector<std::string>{"Move Fonts : " + m_target});
    // The metrics file lands directly in the target, not in a PFM subfolder.
    EXPECT_EQ(ReadFileBytes(m_target + "/one.pfb"), "pfb");
    EXPECT_EQ(ReadFileBytes(m_target + "/one.pfm"), "pfm");
    // The moved record leaves the Browse list.
    EXPECT_TRUE(bench.host.vectorList(ListTab::Browse).rows.empty()) << "moved out of the browsed folder";

    // Nothing selected, or the picker cancelled: no status window.
    bench.host.vectorList(ListTab::Browse).Show({&type1});
    bench.ui.folder.reset();
    operations.CopyFonts(ListTab::Browse);
    bench.host.vectorList(ListTab::Browse).selected.clear();
    operations.CopyFonts(ListTab::Browse);
    EXPECT_EQ(bench.ui.statusTitles.size(), 1u);
    ASSERT_EQ(bench.ui.asked.size(), 1u);
    EXPECT_EQ(bench.ui.asked[0].text, "No fonts selected.");
}

} // namespace
} // namespace glyvant::test

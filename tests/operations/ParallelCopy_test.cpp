// Copies that run on several threads must still be reported in list order,
// stop cleanly, and leave the same files a copy one by one would.
#include "operations/OrderedWork.h"
#include "operations/StatusRun.h"
#include "OperationsTestSupport.h"
#include "platform/LinuxPlatform.h"
#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

TEST(OrderedWork, GivesEachOutcomeInOrderAndCopiesEachEntryOnce)
{
    // The same checks run with zero, one and three helper threads.
    for (const std::size_t helpers : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(helpers);
        constexpr std::size_t kCount = 300;
        // Atomic counters, because helpers may call the work function from other threads.
        std::vector<std::atomic<int>> calls(kCount);
        OrderedWork ahead(kCount, helpers, [&](std::size_t index) {
            ++calls[index];
            // Every seventh entry is slow, so later entries can finish first. Take must still hand
            // outcomes back by index.
            if (index % 7 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            // Every fifth entry fails with its own index in the message, so an outcome handed back
            // for the wrong index would show up.
            return index % 5 == 0 ? Status::Error("entry " + std::to_string(index)) : Status::Ok();
        });
        for (std::size_t i = 0; i < kCount; ++i) {
            const Status status = ahead.Take(i);
            EXPECT_EQ(status.ok(), i % 5 != 0) << i;
            if (!status.ok()) {
                EXPECT_EQ(status.message(), "entry " + std::to_string(i));
            }
        }
        // Each index ran exactly once, whether a helper or Take ran it.
        for (std::size_t i = 0; i < kCount; ++i)
            EXPECT_EQ(calls[i].load(), 1) << i;
    }
}

TEST(OrderedWork, AHaltStartsNothingMoreAndWhatWasStartedCanStillBeTaken)
{
    for (const std::size_t helpers : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE(helpers);
        constexpr std::size_t kCount = 1000;
        std::vector<std::atomic<int>> calls(kCount);
        // One thousand slow entries, so a halt comes long before helpers could finish them all.
        OrderedWork ahead(kCount, helpers, [&](std::size_t index) {
            ++calls[index];
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            return Status::Ok();
        });
        // Take's Status is checked as a bool.
        for (std::size_t i = 0; i < 10; ++i)
            ASSERT_TRUE(ahead.Take(i));
        // Halt returns the end: entries below it were started and can still be taken, and no entry
        // from it onward starts.
        const std::size_t end = ahead.Halt();
        EXPECT_GE(end, 10u);
        // The bound of 100 out of 1000 checks that helpers run only a short way ahead of Take.
        EXPECT_LT(end, 100u) << "the copies run only a little ahead";
        if (helpers == 0) {
            // With no helpers, nothing ran beyond the ten entries already taken.
            EXPECT_EQ(end, 10u);
        }
        for (std::size_t i = 10; i < end; ++i)
            EXPECT_TRUE(ahead.Take(i)) << i;
        // Entries below end ran exactly once, and the rest never ran.
        for (std::size_t i = 0; i < kCount; ++i)
            EXPECT_EQ(calls[i].load(), i < end ? 1 : 0) << i;
    }
}

class ParallelStatusCopy : public testing::Test {
protected:
    StatusRun MakeRun(const std::vector<std::string>& paths)
    {
        StatusRun run(m_platform, m_texts, StatusMode::Copy, m_target);
        AddFiles(run, paths);
        return run;
    }

    std::vector<std::string> MakeFonts(const std::string& folder, int count, const std::string& tag)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            const std::string path = folder + "/f" + std::to_string(i) + ".ttf";
            // The tag and index start each file, and 97 extra bytes per index follow, so every
            // file differs: f0 holds "font 0", and f1 holds "font 1" plus 97 'x'.
            EXPECT_TRUE(WriteFile(path, tag + std::to_string(i) + std::string(static_cast<std::size_t>(97 * i), 'x')));
            paths.push_back(path);
        }
        return paths;
    }

    std::set<std::string> TargetNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_target))
            names.insert(entry.path().filename().string());
        return names;
    }

    ScopedXdgEnvironment m_environment;
    TempDir m_root;
    // m_root is declared first, so it exists when these paths are taken from it.
    std::string m_source = m_root.file("source");
    std::string m_target = m_root.file("target");
    LinuxPlatform m_platform;
    LanguageTable m_texts;
};

TEST_F(ParallelStatusCopy, ReportsInOrderAndAStopLeavesOnlyTheReportedCopies)
{
    fs::create_directories(m_source);
    fs::create_directories(m_target);
    const std::vector<std::string> fonts = MakeFonts(m_source, 400, "font ");
    // Zero marks "never stop", so the stop count itself can never be zero.
    constexpr std::size_t kNever = 0;
    for (const std::size_t stopAfter : {std::size_t{50}, kNever}) {
        SCOPED_TRACE(stopAfter);
        fs::remove_all(m_target);
        fs::create_directories(m_target);
        StatusRun run = MakeRun(fonts);
        std::vector<std::size_t> done;
        Cancel cancel;
        ItemProgressFunctions<StatusRun::EntryDone> progress;
        progress.delivered = [&](const StatusRun::EntryDone& entry) { done.push_back(entry.index); };
        // The stop is asked for once 50 entries have been delivered. Entries already under way may
        // still be delivered, which is why the check below is at least 50.
        progress.advanced = [&](std::size_t, std::size_t) {
            if (stopAfter != kNever && done.size() == stopAfter)
                cancel.Stop();
        };
        run.Run(progress, cancel);

        ASSERT_GE(done.size(), stopAfter);
        for (std::size_t i = 0; i < done.size(); ++i)
            ASSERT_EQ(done[i], i);
        EXPECT_EQ(run.stopped(), stopAfter != kNever);
        EXPECT_EQ(done.size() < fonts.size(), stopAfter != kNever);
        // Exactly the reported files are there, each whole; no temporary is left.
        std::set<std::string> expected;
        for (std::size_t i = 0; i < done.size(); ++i) {
            const std::string name = fs::path(fonts[i]).filename().string();
            expected.insert(name);
            EXPECT_EQ(ReadFileBytes(m_target + "/" + name), ReadFileBytes(fonts[i])) << name;
        }
        // Set equality also catches extra names, such as a finished copy that was never reported
        // or a leftover temporary file.
        EXPECT_EQ(TargetNames(), expected);
    }
}

TEST_F(ParallelStatusCopy, EntriesWithTheSameNameLeaveTheLaterOnesFile)
{
    fs::create_directories(m_target);
    // The folders a and b both hold f0.ttf … f29.ttf with different bytes, and b's files come
    // later in the list.
    std::vector<std::string> fonts = MakeFonts(m_source + "/a", 30, "first ");
    for (const std::string& path : MakeFonts(m_source + "/b", 30, "second "))
        fonts.push_back(path);
    StatusRun run = MakeRun(fonts);
    run.Run();
    EXPECT_EQ(run.failures(), 0u);
    for (int i = 0; i < 30; ++i) {
        const std::string name = "f" + std::to_string(i) + ".ttf";
        // The later entry's bytes must win even though the copies run in parallel.
        EXPECT_EQ(ReadFileBytes(m_target + "/" + name), ReadFileBytes(m_source + "/b/" + name)) << name;
    }
}

} // namespace
} // namespace glyvant::test

// The job runner with jobs of its own, on the user interface thread's event
// loop (no window).
#include "ui/JobRunner.h"

#include "UiTestApplication.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace glyvant::test {
namespace {

// Waits on the job's thread until the job is asked to stop.
void AwaitStop(const Cancel& cancel)
{
    // Polls the flag every millisecond instead of blocking, so the job's thread stays inside its
    // work callback until Stop, Finish, destruction or a replacing Start asks it to end; nothing
    // else ends this loop.
    while (!cancel.Requested())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class JobRunnerTest : public ::testing::Test {
protected:
    // Calling App() as a member initialiser makes the shared application exist before any
    // JobRunner is built in a test body, so ServeUntil and processEvents have an event loop to
    // turn.
    QApplication& m_app = App();
    // What the handlers saw, in the order they ran.
    std::vector<std::string> m_log;
};

TEST_F(JobRunnerTest, ReportsArriveInTheJobsOrderInRunsAndTheEndComesLast)
{
    // With a step and a note at every multiple of 1000, the job sends 16 of each among 16000
    // items; the large count is what lets the final check tell batches from single deliveries.
    constexpr int kItems = 16000;
    JobRunner runner;
    std::vector<int> items;
    int runs = 0;
    bool ended = false;
    JobRunner::Job<int> job;
    job.work = [](ItemProgress<int>& progress, const Cancel&) {
        for (int i = 0; i < kItems; ++i) {
            // Both reports are sent before item i is delivered, so at i = 3000 the handlers must
            // see done = 3000, text "at 3000" and exactly 3000 items already applied; this shows
            // reports and items keep the job's order.
            if (i % 1000 == 0) {
                progress.Advance(static_cast<std::size_t>(i), kItems);
                progress.Note(1, "at " + std::to_string(i));
            }
            progress.Deliver(i);
        }
    };
    // Each call brings a batch, not a single item; its contents are appended here and the vector
    // is not kept.
    job.delivered = [&](std::vector<int>& run) {
        ++runs;
        items.insert(items.end(), run.begin(), run.end());
    };
    // Each step and note sits between the items delivered before and after it.
    job.advanced = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(done, items.size());
        EXPECT_EQ(total, static_cast<std::size_t>(kItems));
    };
    job.noted = [&](int line, const std::string& text) {
        EXPECT_EQ(line, 1);
        EXPECT_EQ(text, "at " + std::to_string(items.size()));
    };
    job.end = [&](bool stopped) {
        EXPECT_FALSE(stopped);
        EXPECT_EQ(items.size(), static_cast<std::size_t>(kItems));
        ended = true;
    };
    // Busy is already true straight after Start, before any event has been served.
    runner.Start(std::move(job));
    EXPECT_TRUE(runner.Busy());
    // Turns the event loop until the end handler sets ended; if ServeUntil gives up first, the
    // test stops here.
    ASSERT_TRUE(ServeUntil([&] { return ended; }));
    EXPECT_FALSE(runner.Busy());
    for (int i = 0; i < kItems; ++i)
        ASSERT_EQ(items[static_cast<std::size_t>(i)], i);
    // 16000 / 10 = 1600, so fewer than 1600 delivered calls means items arrive grouped, not one
    // handler call each.
    EXPECT_LT(runs, kItems / 10) << "items go over in runs, not one event each";
}

TEST_F(JobRunnerTest, StopEndsTheJobAtItsNextStoppingPointAndKeepsWhatItDelivered)
{
    JobRunner runner;
    std::vector<int> items;
    // Atomic because the job's thread writes it while the predicate of ServeUntil reads it on this
    // thread.
    std::atomic<bool> third = false;
    // Optional so that an end handler that has not run can be told apart from one that ran with
    // false.
    std::optional<bool> stopped;
    JobRunner::Job<int> job;
    job.work = [&](ItemProgress<int>& progress, const Cancel& cancel) {
        for (int i = 0; i < 100; ++i) {
            // Apart from AwaitStop, this is the job's only stopping point, so a stop always takes
            // effect at the start of a pass.
            if (cancel.Requested())
                return;
            progress.Deliver(i);
            if (i == 2) {
                third = true;
                // Holds the job right after item 2 until Stop, so the stop lands at a known place;
                // the next pass then returns, leaving exactly 0, 1 and 2 delivered.
                AwaitStop(cancel);
            }
        }
    };
    job.delivered = [&](std::vector<int>& run) { items.insert(items.end(), run.begin(), run.end()); };
    job.end = [&](bool wasStopped) { stopped = wasStopped; };
    runner.Start(std::move(job));
    ASSERT_TRUE(ServeUntil([&] { return third.load(); }));
    // StopRequested stays false while the job merely waits; only the Stop call below changes it.
    EXPECT_FALSE(runner.StopRequested());
    runner.Stop();
    EXPECT_TRUE(runner.StopRequested());
    ASSERT_TRUE(ServeUntil([&] { return stopped.has_value(); }));
    EXPECT_TRUE(*stopped);
    EXPECT_EQ(items, (std::vector<int>{0, 1, 2}));
}

TEST_F(JobRunnerTest, ANewJobStopsTheRunningOneAndBeginsAfterItsEnd)
{
    JobRunner runner;
    std::atomic<bool> firstWorking = false;
    // Builds a job whose handlers write to m_log; blocks picks whether the work waits for a stop
    // and then delivers one more item.
    const auto job = [&](const std::string& name, bool blocks) {
        JobRunner::Job<std::string> made;
        made.begin = [this, name] { m_log.push_back(name + " begins"); };
        // name and blocks are copied and firstWorking is taken by reference, because this callback
        // runs on the job's thread after the builder lambda has returned.
        made.work = [&firstWorking, name, blocks](ItemProgress<std::string>& progress, const Cancel& cancel) {
            progress.Deliver(name + " item");
            if (blocks) {
                firstWorking = true;
                AwaitStop(cancel);
                // Delivered after the stop was asked for; the expected log shows such an item is
                // still applied before the end handler runs.
                progress.Deliver(name + " last item");
            }
        };
        made.delivered = [this](std::vector<std::string>& run) { m_log.insert(m_log.end(), run.begin(), run.end()); };
        made.end = [this, name](bool stopped) { m_log.push_back(name + (stopped ? " stopped" : " ended")); };
        return made;
    };
    int idles = 0;
    // Expecting one idle in total shows idle is not emitted between the stopped first job and the
    // third, only once the runner has nothing left.
    QObject::connect(&runner, &JobRunner::idle, [&] { ++idles; });

    runner.Start(job("first", true));
    ASSERT_TRUE(ServeUntil([&] { return firstWorking.load(); }));
    // Starting while the first job runs asks it to stop; Replaced then reports that a job is
    // waiting to take over.
    runner.Start(job("second", false));
    EXPECT_TRUE(runner.Replaced());
    // Started before the second began: the second is dropped unbegun.
    runner.Start(job("third", false));
    ASSERT_TRUE(ServeUntil([&] { return !runner.Busy(); }));
    // The first job's whole life, its late item included, comes before anything of the third, and
    // the second never begins, delivers or ends.
    EXPECT_EQ(m_log, (std::vector<std::string>{"first begins", "first item", "first last item", "first stopped",
                                               "third begins", "third item", "third ended"}));
    EXPECT_EQ(idles, 1);
}

TEST_F(JobRunnerTest, FinishStopsWaitsAndAppliesTheEndBeforeReturning)
{
    // Held by pointer so the second half can destroy the runner while a job is still running.
    auto runner = std::make_unique<JobRunner>();
    std::atomic<bool> working = false;
    const auto job = [&](const std::string& name) {
        JobRunner::Job<int> made;
        made.begin = [this, name] { m_log.push_back(name + " begins"); };
        made.work = [&working](ItemProgress<int>& progress, const Cancel& cancel) {
            working = true;
            AwaitStop(cancel);
            // Sent after the stop request; "item 7" in the log shows Finish still applies it
            // before the end.
            progress.Deliver(7);
        };
        made.delivered = [this](std::vector<int>& run) { m_log.push_back("item " + std::to_string(run.at(0))); };
        made.end = [this, name](bool stopped) { m_log.push_back(name + (stopped ? " stopped" : " ended")); };
        return made;
    };

    runner->Start(job("closing"));
    ASSERT_TRUE(ServeUntil([&] { return working.load(); }));
    runner->Start(job("never")); // waits, and a closing window drops it
    // Returns with all three log entries present and Busy false, without the test turning events,
    // so Finish itself waits for the thread and applies what it sent; the waiting "never" job
    // leaves no trace.
    runner->Finish();
    EXPECT_FALSE(runner->Busy());
    EXPECT_EQ(m_log, (std::vector<std::string>{"closing begins", "item 7", "closing stopped"}));

    // Destroyed while a job runs: the thread ends, nothing more is applied.
    m_log.clear();
    working = false;
    runner->Start(job("destroyed"));
    ASSERT_TRUE(ServeUntil([&] { return working.load(); }));
    // Destroying the runner here has to end the waiting thread; even after the event pass below,
    // neither the item nor the end handler appears in the log.
    runner.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_log, (std::vector<std::string>{"destroyed begins"}));
}

TEST_F(JobRunnerTest, AReportThatServesEventsHoldsBackTheReportsAfterIt)
{
    JobRunner runner;
    std::atomic<bool> workDone = false;
    bool ended = false;
    JobRunner::Job<int> job;
    // Sends item 1, then the note, then items 2 to 499, so the note sits between the first item
    // and all the rest.
    job.work = [&](ItemProgress<int>& progress, const Cancel&) {
        progress.Deliver(1);
        progress.Note(0, "a message box");
        for (int i = 2; i < 500; ++i)
            progress.Deliver(i);
        workDone = true;
    };
    job.delivered = [&](std::vector<int>& run) {
        for (int item : run)
            m_log.push_back(std::to_string(item));
    };
    job.noted = [&](int, const std::string& text) {
        // A message box runs an event loop of its own until it is answered.
        m_log.push_back(text);
        // A nested event loop runs inside the handler until the job has sent everything; the
        // reports queued behind the note must not be applied during it.
        ASSERT_TRUE(ServeUntil([&] { return workDone.load(); }));
        // Gives the nested loop up to 50 ms more, so any report that could slip through would have
        // had its chance.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        m_log.push_back("answered");
    };
    job.end = [&](bool) { ended = true; };
    runner.Start(std::move(job));
    ASSERT_TRUE(ServeUntil([&] { return ended; }));
    // 499 items (1 to 499) plus the note text and "answered" give 501 entries.
    ASSERT_EQ(m_log.size(), 501u);
    EXPECT_EQ(m_log[0], "1");
    EXPECT_EQ(m_log[1], "a message box");
    EXPECT_EQ(m_log[2], "answered");
    // "2" right after "answered" shows the items sent after the note waited until its handler
    // returned.
    EXPECT_EQ(m_log[3], "2");
    EXPECT_EQ(m_log.back(), "499");
}

} // namespace
} // namespace glyvant::test

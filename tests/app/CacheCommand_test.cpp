// `glyvant cache`, alone and while another Glyvant scan fills the same cache.
#include "GlyvantRun.h"
#include "catalogue/FontCacheSql.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace glyvant::test {
namespace {

// Opens the cache read-write, runs SQLite's integrity check and joins the first column of each
// result row, so a healthy file gives exactly "ok". A failed open returns the status message
// instead, so the failure shows its reason.
std::string IntegrityCheck(const std::string& file)
{
    Status status = Status::Ok();
    SqliteHandle db = OpenSqlite(file, SqliteOpenMode::ReadWrite, status);
    if (!db)
        return status.message();
    std::string report;
    // The callback appends each row's first value; a null value adds nothing.
    sqlite3_exec(
        db.get(), "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "";
            return 0;
        },
        &report, nullptr);
    return report;
}

class CacheCommand : public testing::Test {
protected:
    ScopedXdgEnvironment environment;
    TempDir dir;
    // The cache lies under the scoped XDG data home, so each test gets a fresh file.
    std::string cache = environment.dataHome() + "/Glyvant/Glyvant.ABS";
};

TEST_F(CacheCommand, ShowsTheFourFieldsAfterEachJob)
{
    const CommandRun info = Glyvant("cache");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    // The fourth line is compared with itself because the size varies; the next line checks its
    // prefix.
    EXPECT_EQ(Lines(info.out), (std::vector<std::string>{"File :    " + cache, "Status :  Connected", "Records : 0",
                                                          Lines(info.out).at(3)}));
    EXPECT_EQ(Lines(info.out).at(3).rfind("Size :    ", 0), 0u);

    WriteFile(dir.file("a.ttf"), ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf"));
    // One font in one file gives the single record every job below must report.
    ASSERT_EQ(Glyvant("scan " + ShellQuote(dir.path())).exitCode, 0);
    for (const char* job : {"repair", "compact", "info"}) {
        const CommandRun run = Glyvant(std::string("cache ") + job + " --json");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        EXPECT_EQ(document["job"].toString().toStdString(), job);
        EXPECT_EQ(document["file"].toString().toStdString(), cache);
        EXPECT_TRUE(document["connected"].toBool());
        EXPECT_EQ(document["records"].toInt(), 1) << job;
        // The reported size must match the file on disk once the command has ended.
        EXPECT_EQ(document["sizeBytes"].toInteger(), static_cast<qint64>(std::filesystem::file_size(cache)));
    }
    const CommandRun emptied = Glyvant("cache empty");
    EXPECT_EQ(emptied.exitCode, 0) << emptied.err;
    EXPECT_NE(emptied.out.find("Records : 0\n"), std::string::npos) << emptied.out;

    // An unknown job is a usage error, with exit code 2 and one line on stderr.
    const CommandRun bad = Glyvant("cache shrink");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(Lines(bad.err).size(), 1u);
}

TEST_F(CacheCommand, AJobThatFailsSaysWhyInOneLine)
{
    std::filesystem::create_directories(std::filesystem::path(cache).parent_path());
    // 4096 bytes that are not a SQLite database, so the cache cannot be connected.
    WriteFile(cache, std::string(4096, 'x'));
    const CommandRun empty = Glyvant("cache empty");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.out.find("Status :  Not Connected\n"), std::string::npos) << empty.out;
    // 4096 bytes are shown as "4.0 KB".
    EXPECT_NE(empty.out.find("Size :    4.0 KB\n"), std::string::npos) << empty.out;
    ASSERT_EQ(Lines(empty.err).size(), 1u) << empty.err;
    EXPECT_EQ(empty.err.rfind("glyvant cache: ", 0), 0u);

    // Repair must turn the unreadable file into one that connects.
    const CommandRun repaired = Glyvant("cache repair");
    EXPECT_EQ(repaired.exitCode, 0) << repaired.err;
    EXPECT_NE(repaired.out.find("Status :  Connected\n"), std::string::npos) << repaired.out;
}

// Each job while a scan writes its rows: whatever the job says, the file
// stays whole, the next scan works and every font is still found.
TEST_F(CacheCommand, JobsBesideARunningScanLeaveAWholeCache)
{
    // Enough files that the scan is still writing rows when the job starts.
    constexpr int kFiles = 16000;
    const std::string font = ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf");
    for (int i = 0; i < kFiles; ++i)
        WriteFile(dir.file("f" + std::to_string(i) + ".ttf"), font);
    const std::string expectedTail = std::to_string(kFiles) + " fonts in " + std::to_string(kFiles) + " files";
    for (const char* job : {"repair", "compact", "empty"}) {
        SCOPED_TRACE(job);
        // Each job starts against a new cache, which the scan fills from nothing.
        std::filesystem::remove(cache);
        CommandRun scan;
        std::thread scanning([&] { scan = Glyvant("scan " + ShellQuote(dir.path()), {}, 120); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The write-ahead log appears once the scan has started writing. The loop polls every 2 ms
        // for up to 30 s, and the job then runs beside the scan.
        while (!std::filesystem::exists(cache + "-wal") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const CommandRun run = Glyvant(std::string("cache ") + job, {}, 120);
        scanning.join();
        // The job may fail while the scan holds the cache (exit code 1), but it must not give a
        // usage error. In either case it prints the four status lines.
        EXPECT_LE(run.exitCode, 1) << run.err;
        EXPECT_EQ(Lines(run.out).size(), 4u) << run.out;
        if (run.exitCode == 1) {
            EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        }
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
        EXPECT_EQ(Lines(scan.out).back(), expectedTail);

        // Checked after both processes have ended.
        EXPECT_EQ(IntegrityCheck(cache), "ok");
        // A second scan must succeed with an empty stderr and find every font again.
        const CommandRun again = Glyvant("scan " + ShellQuote(dir.path()), {}, 120);
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(again.err, "");
        EXPECT_EQ(Lines(again.out).back(), expectedTail);
        EXPECT_EQ(IntegrityCheck(cache), "ok");
        EXPECT_EQ(Glyvant("cache").exitCode, 0);
    }
}

} // namespace
} // namespace glyvant::test

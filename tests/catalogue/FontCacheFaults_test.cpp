/*
 * Drives FontCache through damaged, unwritable, locked and size-limited files, and checks that
 * these faults come back as failed Status values rather than wrong answers, and that Repair and
 * Compact leave a usable file. Most tests build the file with the fixture's Fill. They then
 * damage, lock or restrict it from outside, through a second SQLite connection, raw byte writes,
 * chmod, an unprivileged run or a file size limit, and drive a fresh FontCache against it.
 * Comparing inode numbers before and after shows whether Repair or Compact swapped in a new file.
 * A check that no ".tmp" file is left behind shows the temporary copy is removed on both success
 * and failure.
 */
#include "FontCacheTestSupport.h"
#include "platform/Unprivileged.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace glyvant {
namespace {

namespace fs = std::filesystem;
using test::Connect;
using test::FontCacheTest;
using test::Integer;
using test::MakeRow;
using test::Inode;

TEST_F(FontCacheTest, AFileOfGarbageFailsCleanlyUntilRepaired)
{
    // The bytes come from a fixed formula, so every run sees the same garbage: i = 0 gives 13, and
    // i = 1 gives 7932 % 251 = 151.
    std::string garbage(8192, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    ASSERT_TRUE(test::WriteFile(m_file, garbage));

    FontCache cache(m_file);
    const Status opened = cache.Open();
    EXPECT_FALSE(opened);
    // Open passes on SQLite's own reason, so the message names the file as not a database.
    EXPECT_NE(opened.message().find("not a database"), std::string::npos) << opened.message();
    Status error = Status::Ok();
    // While the file is broken, Lookup returns no row and also fills the error out-parameter, so a
    // caller can tell a failure from a miss.
    EXPECT_FALSE(cache.Lookup("/a.ttf", 1, 1, &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(cache.Insert(MakeRow("/a.ttf", 1, 1, "A")));

    // Repair has to turn even a file with no readable header into an empty working cache, and it
    // must clean up its temporary copy.
    ASSERT_TRUE(cache.Repair());
    ASSERT_TRUE(cache.Insert(MakeRow("/a.ttf", 1, 1, "A")));
    EXPECT_TRUE(cache.Lookup("/a.ttf", 1, 1));
    EXPECT_EQ(cache.info().records, 1);
    EXPECT_FALSE(fs::exists(m_file + ".tmp"));
}

// One leaf page of the table overwritten: the rows on it are lost, every
// other row survives the repair.
class FontCacheDamagedPageTest : public FontCacheTest, public testing::WithParamInterface<char> {};

TEST_P(FontCacheDamagedPageTest, RepairKeepsEveryReadableRow)
{
    constexpr int kRows = 600;
    Fill(kRows);
    std::int64_t page = 0;
    std::int64_t lostRows = 0;
    std::int64_t pageSize = 0;
    {
        SqliteHandle db = Connect(m_file);
        ASSERT_TRUE(db);
        const std::int64_t leaves =
            QueryInteger(db.get(), "SELECT count(*) FROM dbstat WHERE name = 'Fonts' AND pagetype = 'leaf'").value_or(0);
        // More than four leaf pages ensures that the middle one chosen below is neither the first
        // nor the last leaf.
        ASSERT_GT(leaves, 4);
        // Leaves are ordered by page number, and OFFSET leaves / 2 picks the middle one; ncell on
        // that leaf is the number of rows the damage will destroy.
        const std::string middle = " FROM dbstat WHERE name = 'Fonts' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET " +
                                   std::to_string(leaves / 2);
        page = QueryInteger(db.get(), "SELECT pageno" + middle).value_or(0);
        lostRows = QueryInteger(db.get(), "SELECT ncell" + middle).value_or(0);
        pageSize = QueryInteger(db.get(), "PRAGMA page_size").value_or(0);
    }
    ASSERT_GT(lostRows, 0);
    {
        std::fstream file(m_file, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so page 5 with a 4096-byte page size starts at byte 16384.
        file.seekp((page - 1) * pageSize);
        const std::string fill(static_cast<std::size_t>(pageSize), GetParam());
        file.write(fill.data(), static_cast<std::streamsize>(fill.size()));
        ASSERT_TRUE(file);
    }

    FontCache cache(m_file);
    const Status opened = cache.Open();
    // The damage may be noticed when the file opens or only when a lookup reaches the broken page,
    // so the loop stops at the first error from either.
    bool sawError = !opened;
    for (int i = 0; i < kRows && !sawError; ++i) {
        Status error = Status::Ok();
        cache.Lookup(Path(i), i, i, &error);
        sawError = !error;
    }
    EXPECT_TRUE(sawError) << "the damage is reported, not hidden";

    ASSERT_TRUE(cache.Repair());
    // Each cell of a table leaf is one row, so the recovered count is the rows written minus the
    // cells of the overwritten page.
    EXPECT_EQ(cache.info().records, kRows - lostRows);
    int found = 0;
    for (int i = 0; i < kRows; ++i) {
        Status error = Status::Ok();
        const std::optional<CacheRow> row = cache.Lookup(Path(i), i, i, &error);
        // After Repair, every lookup must succeed; a missing row is a plain miss, not an error.
        ASSERT_TRUE(error) << error.message();
        if (row) {
            ++found;
            EXPECT_EQ(row->FontName, "Font " + std::to_string(i));
        }
    }
    EXPECT_EQ(found, kRows - lostRows);
    ASSERT_TRUE(cache.Insert(MakeRow(Path(kRows), 1, 1, "New")));
    EXPECT_TRUE(cache.Lookup(Path(kRows), 1, 1));
    EXPECT_FALSE(fs::exists(m_file + ".tmp"));
}

// The page is overwritten once with zero bytes and once with a repeated non-zero byte, so both
// forms of damage are checked.
INSTANTIATE_TEST_SUITE_P(Fills, FontCacheDamagedPageTest, testing::Values('\0', '\xA5'));

TEST_F(FontCacheTest, RepairLeavesAWholeFileAsItIs)
{
    Fill(10);
    const ino_t before = Inode(m_file);
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Repair());
    EXPECT_EQ(cache.info().records, 10);
    // An unchanged inode shows that Repair of a healthy file does not rewrite or replace it.
    EXPECT_EQ(Inode(m_file), before);
}

TEST_F(FontCacheTest, WritesToAReadOnlyCacheFail)
{
    Fill(1);
    struct Case {
        const char* name;
        std::string path;
        mode_t mode;
    };
    // The file is made read-only first, and then its folder; both must turn the Insert into a
    // failed Status.
    const std::vector<Case> cases = {{"file", m_file, 0444}, {"folder", m_dir.path(), 0555}};
    for (const Case& c : cases) {
        ASSERT_EQ(chmod(c.path.c_str(), c.mode), 0);
        // RunUnprivileged gives no value when privileges cannot be dropped, because a privileged
        // process ignores the mode bits and the refusal would never happen.
        const std::optional<Status> status = test::RunUnprivileged({m_dir.path()}, [&] {
            FontCache cache(m_file);
            cache.Open();
            return cache.Insert(MakeRow("/new.ttf", 1, 1, "New"));
        });
        // The write bit is restored before the test can skip, so the next case and the temporary
        // folder's cleanup can still write.
        chmod(c.path.c_str(), c.mode | 0200);
        if (!status)
            GTEST_SKIP() << "cannot drop privileges to see a permission refusal";
        EXPECT_FALSE(*status) << c.name;
        EXPECT_FALSE(status->message().empty());
    }
    // The one row from Fill is still the only row, so the refused writes changed nothing.
    EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts"), 1);
}

TEST_F(FontCacheTest, ALockedCacheFailsWithinTheBusyTimeout)
{
    struct Case {
        const char* lock;
        bool beforeOpen;
    };
    // In WAL mode readers pass a writer; only an exclusive locking mode,
    // which needs the file to itself, shuts them out.
    const std::vector<Case> cases = {
        {"BEGIN EXCLUSIVE; INSERT INTO Fonts (FontPath, FontName, FontType) VALUES ('/x.ttf', 'X', 1);", false},
        {"PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
         " INSERT INTO Fonts (FontPath, FontName, FontType) VALUES ('/x.ttf', 'X', 1);",
         true},
    };
    Fill(1);
    // The first case locks after Open, so reads still work and only writes are refused; the second
    // takes an exclusive locking mode before Open, so even opening fails.
    for (const Case& c : cases) {
        FontCache cache(m_file);
        SqliteHandle other = Connect(m_file);
        // The lambda wraps ASSERT_TRUE because that macro only returns from a void function.
        const auto lock = [&] { ASSERT_TRUE(ExecSql(other.get(), c.lock, "lock")); };
        if (c.beforeOpen)
            lock();
        const auto start = std::chrono::steady_clock::now();
        const Status opened = cache.Open();
        if (!c.beforeOpen) {
            ASSERT_TRUE(opened) << opened.message();
            lock();
        }
        Status lookupError = Status::Ok();
        const std::optional<CacheRow> row = cache.Lookup(Path(0), 0, 0, &lookupError);
        const Status inserted = cache.Insert(MakeRow("/y.ttf", 1, 1, "Y"));
        const Status batch = cache.BeginBatch();
        const auto elapsed = std::chrono::steady_clock::now() - start;

        // All three calls together must give up inside the busy timeout instead of waiting for the
        // lock indefinitely.
        EXPECT_LT(elapsed, std::chrono::seconds(3)) << c.lock;
        EXPECT_EQ(opened.ok(), !c.beforeOpen) << c.lock;
        EXPECT_EQ(lookupError.ok(), !c.beforeOpen) << c.lock << ": " << lookupError.message();
        EXPECT_EQ(row.has_value(), !c.beforeOpen) << c.lock;
        EXPECT_FALSE(inserted) << c.lock;
        EXPECT_FALSE(batch) << c.lock;
        // The refusal is reported by whichever call first meets the lock: Open when locked
        // beforehand, otherwise Insert.
        const std::string& reason = c.beforeOpen ? opened.message() : inserted.message();
        EXPECT_NE(reason.find("locked"), std::string::npos) << reason;

        // Dropping the other connection releases its lock; a cache whose Open failed has to be
        // opened again before it can write.
        other.reset();
        if (c.beforeOpen) {
            ASSERT_TRUE(cache.Open());
        }
        EXPECT_TRUE(cache.Insert(MakeRow("/y.ttf", 1, 1, "Y"))) << "usable again once the lock is gone";
    }
}

TEST_F(FontCacheTest, CompactKeepsTheRowsInANewFile)
{
    Fill(300);
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    const ino_t before = Inode(m_file);
    ASSERT_TRUE(cache.Compact());
    EXPECT_TRUE(cache.isConnected());
    // With no other connection open, Compact writes the rows into a new file that takes the old
    // name, so the inode changes while the cache stays connected.
    EXPECT_NE(Inode(m_file), before);
    EXPECT_EQ(cache.info().records, 300);
    EXPECT_TRUE(cache.Lookup(Path(299), 299, 299));
    EXPECT_FALSE(fs::exists(m_file + ".tmp"));
}

// Runs work while this process may not write files beyond limit bytes.
Status WithFileSizeLimit(rlim_t limit, const std::function<Status()>& work)
{
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit small {limit, old.rlim_max};
    const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const Status status = work();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    return status;
}

TEST_F(FontCacheTest, AFailedCompactLeavesTheOldFile)
{
    Fill(300);
    const ino_t before = Inode(m_file);
    struct Case {
        const char* fault;
        std::function<std::optional<Status>()> compact;
    };
    const std::vector<Case> cases = {
        {"the new file is cut short",
         [&]() -> std::optional<Status> {
             FontCache cache(m_file);
             if (Status opened = cache.Open(); !opened)
                 return opened;
             // 300 rows with paths of over 130 bytes need more than 16384 bytes, so the copy into
             // the ".tmp" file cannot be finished.
             const Status status = WithFileSizeLimit(16384, [&] { return cache.Compact(); });
             // A Lookup after the failure has to succeed, which shows the cache still reads the
             // old file.
             if (!cache.Lookup(Path(0), 0, 0))
                 return Status::Error("the cache is not usable after the failure");
             return status;
         }},
        {"the folder refuses the new file",
         [&]() -> std::optional<Status> {
             const std::optional<Status> status = test::RunUnprivileged({m_dir.path()}, [&] {
                 FontCache cache(m_file);
                 if (Status opened = cache.Open(); !opened)
                     return opened;
                 // The folder is made read-only only after Open, so the cache is already connected
                 // when creating the ".tmp" file is refused.
                 chmod(m_dir.path().c_str(), 0555);
                 return cache.Compact();
             });
             // Permissions are restored outside the unprivileged run so the remaining checks and
             // cleanup can write to the folder.
             chmod(m_dir.path().c_str(), 0755);
             return status;
         }},
    };
    for (const Case& c : cases) {
        const std::optional<Status> status = c.compact();
        if (!status)
            GTEST_SKIP() << "cannot drop privileges to see a permission refusal";
        EXPECT_FALSE(*status) << c.fault;
        // The message must name the ".tmp" file so the user can see which file could not be
        // written.
        EXPECT_NE(status->message().find(".tmp"), std::string::npos) << c.fault << ": " << status->message();
        EXPECT_EQ(Inode(m_file), before) << c.fault;
        EXPECT_FALSE(fs::exists(m_file + ".tmp")) << c.fault;
        EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts"), 300) << c.fault;
    }
}

// A second user of the file (another Glyvant, or the window's scan thread)
// keeps writing into the file it opened: replacing that file would send its
// rows to a file nobody sees, and its journal files would later be removed
// under the new file's users.
TEST_F(FontCacheTest, CompactWhileAnotherConnectionIsOpenKeepsTheFileAndItsWriters)
{
    Fill(300);
    FontCache other(m_file);
    ASSERT_TRUE(other.Open());
    {
        SqliteHandle db = Connect(m_file);
        ASSERT_TRUE(db);
        // Fill's rowids run from 1 to 300, so deleting the even ones leaves 150 rows and frees
        // pages for the compaction to reclaim.
        ASSERT_TRUE(ExecSql(db.get(), "DELETE FROM Fonts WHERE rowid % 2 = 0", "delete"));
    }
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    const ino_t before = Inode(m_file);
    const auto sizeBefore = fs::file_size(m_file);
    ASSERT_TRUE(cache.Compact());
    EXPECT_TRUE(cache.isConnected());
    // While another connection holds the file, Compact rewrites it in place, so the inode stays
    // the same but the size drops.
    EXPECT_EQ(Inode(m_file), before) << "compacted in place";
    EXPECT_LT(fs::file_size(m_file), sizeBefore);
    EXPECT_FALSE(fs::exists(m_file + ".tmp"));

    ASSERT_TRUE(other.Insert(MakeRow("/late.ttf", 1, 1, "Late")));
    EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts WHERE FontPath = '/late.ttf'"), 1);
    // The 150 rows left after the delete, plus the one written through the other connection, give
    // 151.
    EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts"), 151);

    // Alone again, it gets a new file as before.
    other.Close();
    ASSERT_TRUE(cache.Compact());
    EXPECT_NE(Inode(m_file), before);
    EXPECT_EQ(cache.info().records, 151);
}

} // namespace
} // namespace glyvant

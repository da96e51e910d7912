// The duplicate font search over real temporary folder trees.
#include "support/TestEnvironment.h"
#include "tools/ContentComparer.h"
#include "tools/DupSearch.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <ctime>
#include <filesystem>
#include <future>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant::test {
namespace {

// A file of a tree: path below the root, bytes, and a modification time
// (0 keeps the time of writing).
struct TreeFile {
    std::string path;
    std::string bytes;
    std::time_t modified = 0;
};

// A row as the test expects it: path below the root and set number.
struct ExpectedRow {
    std::string path;
    int set;
    // Defaulted equality lets EXPECT_EQ compare whole lists of rows.
    bool operator==(const ExpectedRow&) const = default;
};

// Lets gtest print a row as path#set in failure messages.
void PrintTo(const ExpectedRow& row, std::ostream* out)
{
    *out << row.path << "#" << row.set;
}

// CRC-32 of bytes followed by their own CRC (little-endian) is always the
// same residue, so any two such files of one length collide.
std::string WithOwnCrc(const std::string& bytes)
{
    // zlib's crc32 starting from 0. The four CRC bytes are appended lowest first, and kFont and
    // kOther have equal lengths, so the two colliding files also have equal sizes.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    std::string out = bytes;
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((crc >> shift) & 0xFF);
    return out;
}

// The size comes from the literal itself, embedded NULs included.
const std::string kFont(std::string_view("\0\1\0\0 a font body", sizeof("\0\1\0\0 a font body") - 1));
const std::string kOther(std::string_view("\0\1\0\0 b font body", sizeof("\0\1\0\0 b font body") - 1));
const std::time_t kNoon = 1600000000; // 2020-09-13, an even second

class DupSearchTree : public ::testing::Test {
protected:
    // Writes each file below the root, creating its folders. When a time is given, both access and
    // modification time are set to it. An ASSERT inside this void helper ends only the helper, not
    // the calling test.
    void Make(const std::vector<TreeFile>& files)
    {
        for (const TreeFile& file : files) {
            ASSERT_TRUE(WriteFile(m_root.file(file.path), file.bytes)) << file.path;
            if (file.modified != 0) {
                const timespec times[2] = {{file.modified, 0}, {file.modified, 0}};
                ASSERT_EQ(utimensat(AT_FDCWD, m_root.file(file.path).c_str(), times, 0), 0);
            }
        }
    }

    // Strips the root and the slash after it from each found path, so expected rows can be written
    // relative to the tree.
    std::vector<ExpectedRow> Rows() const
    {
        std::vector<ExpectedRow> rows;
        for (const DupRow& row : m_search.rows())
            rows.push_back({row.path.substr(m_root.path().size() + 1), row.setNumber});
        return rows;
    }

    // Searches the single root folder with the fixture's progress callbacks and cancel flag, so a
    // test can hook progress or raise the flag before calling.
    DupSearch::Outcome Run(const DupCriteria& criteria)
    {
        return m_search.Run({m_root.path()}, criteria, m_progress, m_cancel);
    }

    TempDir m_root;
    DupSearch m_search;
    ProgressFunctions<> m_progress;
    Cancel m_cancel;
};

// Uses each case's name as the parameterized test name. gtest requires these names to be unique
// and made of letters, digits and underscores.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

struct SearchCase {
    const char* name;
    std::vector<TreeFile> files;
    DupCriteria criteria;
    std::vector<ExpectedRow> rows;
};

void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << c.name;
}

// Default criteria. The cases rely on the defaults comparing contents, walking subfolders, keeping
// empty files and ignoring dates.
DupCriteria Contents()
{
    return {};
}

// Turns contents off and sets the partial and exact name switches. With both switches false, no
// criterion is left, which RefusesBadStarts uses.
DupCriteria Names(bool partial, bool exact, bool caseSensitive = false)
{
    DupCriteria criteria;
    criteria.contents = false;
    criteria.partial = partial;
    criteria.names = exact;
    criteria.caseSensitive = caseSensitive;
    return criteria;
}

// Copies the criteria and sets one bool member through a pointer to member, so a case can change a
// single flag inline.
DupCriteria With(DupCriteria criteria, bool DupCriteria::*flag, bool value)
{
    criteria.*flag = value;
    return criteria;
}

class SearchCases : public DupSearchTree, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchCases, FindsTheSetsExpected)
{
    const SearchCase& c = GetParam();
    Make(c.files);
    ASSERT_EQ(Run(c.criteria), DupSearch::Outcome::Finished) << m_search.message();
    EXPECT_EQ(Rows(), c.rows);
    // Sets are numbered from 1 in row order, so the count of sets equals the last row's set
    // number.
    EXPECT_EQ(m_search.setsFound(), c.rows.empty() ? 0 : c.rows.back().set);
}

const std::string kA4 = "AAAA";
const std::string kB4 = "BBBB";

// Rows are expected in set order, and within a set in scan order. Only names ending in .ttf, in
// any case, are examined. The larger files' set is number 1. In SameDateWantsEqualTimes, kNoon and
// kNoon + 1 share a two-second step, while kNoon + 60 does not. SameNameAndContents needs both the
// name and the bytes to match.
INSTANTIATE_TEST_SUITE_P(
    DupSearch, SearchCases,
    ::testing::Values(
        SearchCase{"TwoCopiesInTwoFolders", {{"a/x.ttf", kFont}, {"b/y.ttf", kFont}, {"b/z.ttf", kOther + "!"}},
                   Contents(), {{"a/x.ttf", 1}, {"b/y.ttf", 1}}},
        // The scan from the first passes over the second and takes the third.
        SearchCase{"EqualSizeRunSkipsTheOddOne", {{"f1.ttf", kA4}, {"f2.ttf", kB4}, {"f3.ttf", kA4}}, Contents(),
                   {{"f1.ttf", 1}, {"f3.ttf", 1}}},
        SearchCase{"SetsNumberedLargestFirst",
                   {{"s1.ttf", kA4}, {"s2.ttf", kA4}, {"l1.ttf", kFont}, {"l2.ttf", kFont}}, Contents(),
                   {{"l1.ttf", 1}, {"l2.ttf", 1}, {"s1.ttf", 2}, {"s2.ttf", 2}}},
        SearchCase{"OnlyTrueTypeNamesAreExamined",
                   {{"a.otf", kFont}, {"b.pfb", kFont}, {"c.TTF", kFont}, {"d.ttf.bak", kFont}, {"e.ttf", kFont}},
                   Contents(), {{"c.TTF", 1}, {"e.ttf", 1}}},
        SearchCase{"HiddenFilesAndFoldersAreSkipped",
                   {{".hidden.ttf", kFont}, {".dir/a.ttf", kFont}, {"b.ttf", kFont}}, Contents(), {}},
        SearchCase{"EmptyFilesFormOneSet", {{"e1.ttf", ""}, {"e2.ttf", ""}, {"e3.ttf", ""}}, Contents(),
                   {{"e1.ttf", 1}, {"e2.ttf", 1}, {"e3.ttf", 1}}},
        SearchCase{"IgnoreEmptyDropsThem", {{"e1.ttf", ""}, {"e2.ttf", ""}},
                   With(Contents(), &DupCriteria::ignoreEmpty, true), {}},
        SearchCase{"NotRecursiveStaysInTheFolder", {{"a.ttf", kFont}, {"sub/a.ttf", kFont}},
                   With(Contents(), &DupCriteria::recursive, false), {}},
        // Equal CRC-32, equal size, different bytes: not the same contents.
        SearchCase{"CrcCollisionIsNoDuplicate", {{"c1.ttf", WithOwnCrc(kFont)}, {"c2.ttf", WithOwnCrc(kOther)}},
                   Contents(), {}},
        SearchCase{"PartialNamesWithEmbeddedNumbers",
                   {{"a/Font12a.ttf", kA4}, {"b/Font7a.ttf", kFont}, {"c/Arial1-Bold.ttf", kA4},
                    {"d/Arial2-Bold.ttf", kB4}},
                   Names(true, false), {{"c/Arial1-Bold.ttf", 1}, {"d/Arial2-Bold.ttf", 1}, {"a/Font12a.ttf", 2},
                                        {"b/Font7a.ttf", 2}}},
        SearchCase{"SameNameIgnoresCaseByDefault", {{"a/ARIAL.TTF", kA4}, {"b/arial.ttf", kB4}}, Names(false, true),
                   {{"a/ARIAL.TTF", 1}, {"b/arial.ttf", 1}}},
        SearchCase{"SameNameCaseSensitive", {{"a/ARIAL.TTF", kA4}, {"b/arial.ttf", kB4}, {"c/arial.ttf", kA4}},
                   Names(false, true, true), {{"b/arial.ttf", 1}, {"c/arial.ttf", 1}}},
        SearchCase{"SameNameAndContents", {{"a/x.ttf", kA4}, {"b/x.ttf", kB4}, {"c/x.ttf", kA4}, {"d/y.ttf", kA4}},
                   With(Names(false, true), &DupCriteria::contents, true), {{"a/x.ttf", 1}, {"c/x.ttf", 1}}},
        SearchCase{"SameDateWantsEqualTimes",
                   {{"a/x.ttf", kFont, kNoon}, {"b/x.ttf", kFont, kNoon + 60}, {"c/x.ttf", kFont, kNoon + 1}},
                   With(Contents(), &DupCriteria::sameDate, true), {{"a/x.ttf", 1}, {"c/x.ttf", 1}}}),
    CaseName<SearchCase>);

TEST_F(DupSearchTree, FolderLoopIsWalkedOnce)
{
    Make({{"a/x.ttf", kFont}, {"b/y.ttf", kFont}});
    // a/loop points back at the root and c points at b. The expected two files, each listed once,
    // mean that a linked folder already walked is not entered again.
    std::filesystem::create_directory_symlink(m_root.path(), m_root.file("a/loop"));
    std::filesystem::create_directory_symlink(m_root.file("b"), m_root.file("c"));
    ASSERT_EQ(Run(Contents()), DupSearch::Outcome::Finished);
    EXPECT_EQ(m_search.filesFound(), 2u);
    EXPECT_EQ(Rows(), (std::vector<ExpectedRow>{{"a/x.ttf", 1}, {"b/y.ttf", 1}}));
}

// A hard link and a symbolic link each give x.ttf a second name. Both names are counted as found,
// but no set forms, so two names of one file are not duplicates.
TEST_F(DupSearchTree, OneFileUnderTwoNamesIsNotItsOwnDuplicate)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        void (*link)(const fs::path&, const fs::path&);
    } cases[] = {
        {"hard link", [](const fs::path& to, const fs::path& at) { fs::create_hard_link(to, at); }},
        {"linked file", [](const fs::path& to, const fs::path& at) { fs::create_symlink(to, at); }},
    };
    for (const auto& c : cases) {
        TempDir root;
        ASSERT_TRUE(WriteFile(root.file("x.ttf"), kFont));
        c.link(root.file("x.ttf"), root.file("y.ttf"));
        DupSearch search;
        ASSERT_EQ(search.Run({root.path()}, Contents()), DupSearch::Outcome::Finished);
        EXPECT_EQ(search.filesFound(), 2u) << c.name;
        EXPECT_TRUE(search.rows().empty()) << c.name;
    }
}

TEST_F(DupSearchTree, UnreadableFileMatchesNothingAndTheSearchGoesOn)
{
    Make({{"a.ttf", kFont}, {"b.ttf", kFont}, {"c.ttf", kFont}});
    // Three scan calls, then the comparison starts with a.ttf: take it away.
    int calls = 0;
    // By the count above, the fourth call is the first comparison. Removing a.ttf there makes its
    // read fail, and b and c still form set 1.
    m_progress.advanced = [&](std::size_t, std::size_t) {
        if (++calls == 4)
            std::filesystem::remove(m_root.file("a.ttf"));
    };
    ASSERT_EQ(Run(Contents()), DupSearch::Outcome::Finished);
    EXPECT_EQ(Rows(), (std::vector<ExpectedRow>{{"b.ttf", 1}, {"c.ttf", 1}}));
}

// Where the stop comes: the n-th per-file report raises the cancel flag.
struct StopCase {
    const char* name;
    // The progress call that raises the flag, and the filesChecked value expected at the end.
    int stopAtCall;
    std::uint64_t checked;
};

void PrintTo(const StopCase& c, std::ostream* out)
{
    *out << c.name;
}

class StopCases : public DupSearchTree, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopCases, EndsAtTheNextFile)
{
    // Six files are scanned (six calls), then compared (five calls).
    Make({{"1.ttf", kFont}, {"2.ttf", kFont}, {"3.ttf", kFont}, {"4.otf", kFont}, {"5.ttf", kFont},
          {"6.ttf", kFont}});
    int calls = 0;
    m_progress.advanced = [&](std::size_t, std::size_t) {
        if (++calls == GetParam().stopAtCall)
            m_cancel.Stop();
    };
    // Raised at the third call, the stop leaves filesChecked at 2, so the file at which the flag
    // goes up is not counted. Raised at the seventh call, the first comparison, it leaves all six
    // counted. Either way no further progress call comes and no rows are kept.
    EXPECT_EQ(Run(Contents()), DupSearch::Outcome::Aborted);
    EXPECT_EQ(calls, GetParam().stopAtCall);
    EXPECT_EQ(m_search.filesChecked(), GetParam().checked);
    EXPECT_TRUE(m_search.rows().empty());
    EXPECT_EQ(m_search.progress().panel(DupProgress::PanelMessage), " Operation Aborted");
    EXPECT_FALSE(m_search.running());
}

// InTheScan stops on the third scan call. AtTheFirstComparison stops on the seventh call, the
// first after the six scan calls.
INSTANTIATE_TEST_SUITE_P(DupSearch, StopCases,
                         ::testing::Values(StopCase{"InTheScan", 3, 2}, StopCase{"AtTheFirstComparison", 7, 6}),
                         CaseName<StopCase>);

TEST_F(DupSearchTree, AStopFromAnotherThreadEndsTheSearchAtTheNextFile)
{
    Make({{"a.ttf", kFont}, {"b.ttf", kFont}, {"c.ttf", kFont}});
    // Two promises hand control between the threads. The worker signals from its report with done
    // == 1 and waits there until the main thread has raised the flag.
    std::promise<void> reported;
    std::promise<void> raised;
    m_progress.advanced = [&](std::size_t done, std::size_t) {
        // The search stands still at its second file until the flag is up.
        if (done != 1)
            return;
        reported.set_value();
        raised.get_future().wait();
    };
    DupSearch::Outcome outcome = DupSearch::Outcome::Finished;
    std::thread worker([&] { outcome = Run(Contents()); });
    reported.get_future().wait();
    // Run is still blocked inside the callback here, so the search reports itself as running.
    EXPECT_TRUE(m_search.running());
    m_cancel.Stop();
    raised.set_value();
    worker.join();
    // outcome is read only after join, which orders the worker's write before this read.
    EXPECT_EQ(outcome, DupSearch::Outcome::Aborted);
    // Only one file is counted: the stop is seen before the second file is checked.
    EXPECT_EQ(m_search.filesChecked(), 1u);
    EXPECT_TRUE(m_search.rows().empty());
    EXPECT_FALSE(m_search.running());
}

TEST_F(DupSearchTree, PanelsTellTheCountsAndTheSummary)
{
    std::vector<TreeFile> files;
    for (int i = 0; i < 120; ++i)
        files.push_back({"f" + std::to_string(i) + (i < 110 ? ".ttf" : ".otf"), std::string(i < 100 ? 1 : 9, 'x')});
    Make(files);
    std::vector<std::pair<int, std::string>> shown;
    m_progress.noted = [&](int panel, const std::string& text) { shown.emplace_back(panel, text); };
    ASSERT_EQ(Run(Contents()), DupSearch::Outcome::Finished);

    const auto wasShown = [&](int panel, const std::string& text) {
        return std::find(shown.begin(), shown.end(), std::make_pair(panel, text)) != shown.end();
    };
    // Intermediate panel texts are expected at counts of 50 and 100, as well as the " Sorting"
    // message.
    EXPECT_TRUE(wasShown(DupProgress::PanelFound, " 50 files found"));
    EXPECT_TRUE(wasShown(DupProgress::PanelChecked, " 100 files checked"));
    EXPECT_TRUE(wasShown(DupProgress::PanelMessage, " Sorting"));
    EXPECT_TRUE(wasShown(DupProgress::PanelMessage, " 100 files compared"));
    // The final panels give 120 checked, counting the .otf files, 110 found, and a summary of 2
    // sets holding 110 files.
    EXPECT_EQ(m_search.progress().panel(DupProgress::PanelChecked), " 120 files checked");
    EXPECT_EQ(m_search.progress().panel(DupProgress::PanelFound), " 110 files found");
    EXPECT_EQ(m_search.progress().panel(DupProgress::PanelMessage), " 110 files compared : 2 sets found ( 110 files )");
    EXPECT_EQ(m_search.progress().panel(DupProgress::PanelElapsed), " 0:00:00");
}

TEST_F(DupSearchTree, RefusesBadStarts)
{
    Make({{"a.ttf", kFont}});
    DupCriteria none = Names(false, false);
    DupCriteria badPattern = Names(true, false);
    badPattern.diffPattern = "(\\d";
    // A missing folder and an empty folder list both give InvalidFolder. Having neither names nor
    // contents gives NoCriteria. An unbalanced diffPattern gives BadPattern. Only the start of
    // each message is compared, and the search must not be left running after a refusal.
    const struct {
        std::vector<std::string> folders;
        DupCriteria criteria;
        DupSearch::Outcome outcome;
        std::string message;
    } cases[] = {
        {{m_root.file("missing")}, Contents(), DupSearch::Outcome::InvalidFolder, "Invalid Start Folder."},
        {{}, Contents(), DupSearch::Outcome::InvalidFolder, "Invalid Start Folder."},
        {{m_root.path()}, none, DupSearch::Outcome::NoCriteria, "No criteria selected."},
        {{m_root.path()}, badPattern, DupSearch::Outcome::BadPattern, "Invalid regular expression"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_search.Run(c.folders, c.criteria), c.outcome) << c.message;
        EXPECT_EQ(m_search.message().substr(0, c.message.size()), c.message);
        EXPECT_FALSE(m_search.running());
    }
}

TEST(ContentKey, IsTheZipChecksumAsHexText)
{
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.file("check"), "123456789"));
    ASSERT_TRUE(WriteFile(dir.file("big"), std::string(700000, 'z')));
    // GetCRC32 gives the file's CRC-32, or an empty optional when the file cannot be read.
    // ContentKeyText writes it as "$" followed by eight uppercase hex digits, padded with zeros.
    EXPECT_EQ(GetCRC32(dir.file("check")), 0xCBF43926u);
    EXPECT_EQ(ContentKeyText(0xCBF43926u), "$CBF43926");
    EXPECT_EQ(ContentKeyText(0x0000ABCDu), "$0000ABCD");
    EXPECT_FALSE(GetCRC32(dir.file("missing")).has_value());

    // Across many read blocks, the key is the checksum of the whole.
    const std::string big = std::string(700000, 'z');
    const uLong whole = crc32(0L, reinterpret_cast<const Bytef*>(big.data()), static_cast<uInt>(big.size()));
    TDupfile file;
    file.path = dir.file("big");
    ContentComparer comparer;
    EXPECT_EQ(comparer.getfilecrc(file), ContentKeyText(static_cast<std::uint32_t>(whole)));
    // A missing file gives an empty key and sets unreadable on the TDupfile passed in, so
    // getfilecrc writes back to its argument.
    TDupfile gone;
    gone.path = dir.file("missing");
    EXPECT_EQ(comparer.getfilecrc(gone), "");
    EXPECT_TRUE(gone.unreadable);
}

TEST(ContentComparer, BytesDecideAndKnownKeysRuleOut)
{
    TempDir dir;
    // In the colliding case both keys are computed first and are equal, yet SameContents is
    // expected to find the files different by their bytes.
    const struct {
        const char* name;
        std::string first, second;
        bool keysFirst; // compute both keys (equal ones) before comparing
        bool same;
    } cases[] = {
        {"equal", kFont, kFont, false, true},
        {"equal with keys", kFont, kFont, true, true},
        {"last byte differs", kFont + "a", kFont + "b", false, false},
        {"colliding keys", WithOwnCrc(kFont), WithOwnCrc(kOther), true, false},
        {"empty", "", "", false, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFile(dir.file("1"), c.first));
        ASSERT_TRUE(WriteFile(dir.file("2"), c.second));
        TDupfile first;
        first.path = dir.file("1");
        first.size = c.first.size();
        // The second file starts as a copy of the first, so both share one size and differ only in
        // path.
        TDupfile second = first;
        second.path = dir.file("2");
        ContentComparer comparer;
        if (c.keysFirst) {
            EXPECT_EQ(comparer.getfilecrc(first), comparer.getfilecrc(second)) << c.name;
        }
        EXPECT_EQ(comparer.SameContents(first, second), c.same) << c.name;
    }

    // Known keys that differ settle it without reading: the files are gone.
    TDupfile first;
    first.path = dir.file("gone-1");
    first.contentKey = "$00000001";
    TDupfile second = first;
    second.path = dir.file("gone-2");
    second.contentKey = "$00000002";
    ContentComparer comparer;
    // Neither file exists, so a false result with unreadable still false shows that differing keys
    // decide the comparison without any read.
    EXPECT_FALSE(comparer.SameContents(first, second));
    EXPECT_FALSE(first.unreadable);
}

} // namespace
} // namespace glyvant::test

// The rules around the duplicate search: folder and mask lists, name
// comparison, texts, dates, and the marking tools.
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "tools/DupCellFormat.h"
#include "tools/DupDates.h"
#include "tools/DupFolders.h"
#include "tools/DupMarking.h"
#include "tools/DupTexts.h"
#include "tools/NameComparer.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace glyvant::test {
namespace {

TEST(DupFolders, StartFolderTexts)
{
    TempDir root;
    std::filesystem::create_directories(root.file("a"));
    std::filesystem::create_directories(root.file("b"));
    const std::string a = root.file("a");
    const std::string b = root.file("b");
    // The expected results show the rules. Commas and semicolons both separate entries, and spaces
    // around entries are ignored. Folders come back sorted, with duplicates dropped and trailing
    // slashes removed, except for the root. Text up to "=>" is dropped. The first missing folder
    // is named. An empty list is invalid but names no folder.
    const struct {
        std::string text;
        std::vector<std::string> folders;
        bool valid;
        std::string invalid;
    } cases[] = {
        {b + "," + a, {a, b}, true, ""},
        {" " + a + " ; " + b + ";", {a, b}, true, ""},
        {a + "/", {a}, true, ""},
        {a + ";" + a, {a}, true, ""},
        {"/", {"/"}, true, ""},
        {"Fonts => " + b, {b}, true, ""},
        {a + ";" + root.file("gone") + "/", {a, root.file("gone")}, false, root.file("gone")},
        {" ; ", {}, false, ""},
    };
    for (const auto& c : cases) {
        const StartFolders start = SetStartFolders(c.text);
        EXPECT_EQ(start.folders, c.folders) << c.text;
        EXPECT_EQ(start.valid, c.valid) << c.text;
        EXPECT_EQ(start.invalidFolder, c.invalid) << c.text;
    }
    // Paths are compared exactly: a differently cased name is another folder.
    EXPECT_FALSE(SetStartFolders(root.file("A")).valid);
}

TEST(DupFolders, Masks)
{
    // An empty mask stands for every file. Other masks are lowercased, sorted and de-duplicated,
    // so "*.TTF" and "*.ttf" become one entry.
    EXPECT_EQ(SetFileMask(""), (std::vector<std::string>{"*.*"}));
    EXPECT_EQ(SetFileMask("*.TTF, *.otf;*.ttf"), (std::vector<std::string>{"*.otf", "*.ttf"}));
}

TEST(NameComparer, ExactAndPartialNames)
{
    // Each case sets the partial, exact and case-sensitive switches and gives the expected
    // stringsequal result. The .otf case shows that with both partial and exact on, both must
    // match. The "É" case expects case to be folded beyond ASCII.
    const struct {
        const char* first;
        const char* second;
        bool partial, exact, caseSensitive, equal;
    } cases[] = {
        {"Font12a.ttf", "Font7a.ttf", true, false, false, true},
        {"Arial1-Bold.ttf", "Arial2-Bold.ttf", true, false, false, true},
        {"Arial1-Bold.ttf", "Arial2-Bold.ttf", false, true, false, false},
        {"Arial.ttf", "arial.TTF", false, true, false, true},
        {"Arial.ttf", "arial.TTF", false, true, true, false},
        {"Arial1-Bold.ttf", "aria.ttf", true, false, false, true},
        {"Arial1-Bold.ttf", "aria.ttf", true, false, true, false},
        {"Arial1-Bold.ttf", "Arial1-Bold.otf", true, true, false, false},
        {"Éa1b.ttf", "éa2b.ttf", true, false, false, true},
        {"NoDigits.ttf", "NoDigits.ttf", true, false, true, true},
    };
    for (const auto& c : cases) {
        NameComparer names(c.partial, c.exact, c.caseSensitive);
        ASSERT_TRUE(names.SetPattern(NameComparer::kDefaultPattern).ok());
        EXPECT_EQ(names.stringsequal(c.first, c.second), c.equal) << c.first << " / " << c.second;
    }

    // The expected PartialName results keep the text before the character ahead of the first
    // digit, then the extension. "Arial1-Bold.ttf" gives "Aria.ttf" and "Font12a.ttf" gives
    // "Fon.ttf". A name without digits is unchanged, and "a1b" leaves nothing.
    NameComparer names(true, false, false);
    ASSERT_TRUE(names.SetPattern(NameComparer::kDefaultPattern).ok());
    EXPECT_EQ(names.PartialName("Arial1-Bold.ttf"), "Aria.ttf");
    EXPECT_EQ(names.PartialName("Font12a.ttf"), "Fon.ttf");
    EXPECT_EQ(names.PartialName("Plain.ttf"), "Plain.ttf");
    EXPECT_EQ(names.PartialName("a1b"), "");

    // A pattern that does not compile is reported through Status rather than thrown, and its
    // message is expected to name the error offset.
    const Status broken = names.SetPattern("([a-");
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.message().find("offset"), std::string::npos) << broken.message();
}

// Turns a local calendar time into a time_t. tm_isdst = -1 lets mktime decide on daylight saving,
// so the stamp is the given wall-clock time in whatever zone the test runs.
std::time_t LocalStamp(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(DupTexts, DatesInTheDosForm)
{
    const std::time_t stamp = LocalStamp(2021, 3, 4, 17, 6, 8);
    // DosDays gives 0 both for time 0 and for dates before 1980. 17:06:08 is an even second, so
    // stamp + 1 falls in the same two-second step and stamp + 2 falls in the next.
    EXPECT_EQ(DosDays(0), 0);
    EXPECT_EQ(DosDays(LocalStamp(1979, 12, 31, 12, 0, 0)), 0);
    EXPECT_EQ(DosDays(stamp + 1), DosDays(stamp));
    EXPECT_NE(DosDays(stamp + 2), DosDays(stamp));
    // 2021-03-04 is day 44259 after 1899-12-30.
    EXPECT_DOUBLE_EQ(DosDays(stamp), 44259 + (17 * 3600 + 6 * 60 + 8) / 86400.0);

    // The +1 second stamp still shows ":08", because its day count equals that of the even second.
    const DupCellFormat us(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DateTimeText(DosDays(stamp + 1)), "3/4/21 5:06:08 PM");
    EXPECT_EQ(us.DateText(DosDays(stamp)), "3/4/21");
    const DupCellFormat de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.DateTimeText(DosDays(stamp)), "04.03.21 17:06:08");
    // A day count of 0, as given for times before 1980, is shown as an empty cell.
    EXPECT_EQ(us.DateTimeText(0), "");
}

TEST(DupTexts, CellsAndPanels)
{
    const DupCellFormat us(QLocale(QLocale::English, QLocale::UnitedStates));
    // Sizes are in kilobytes of 1024 bytes with two decimals and the locale's grouping. 1536 /
    // 1024 = 1.50, and 1234567890 / 1024 = 1205632.705…, shown as 1,205,632.71. The C locale is
    // expected to group with commas too.
    EXPECT_EQ(us.SizeText(0), "0.00 KB");
    EXPECT_EQ(us.SizeText(1536), "1.50 KB");
    EXPECT_EQ(us.SizeText(1234567890), "1,205,632.71 KB");
    EXPECT_EQ(DupCellFormat(QLocale(QLocale::German, QLocale::Germany)).SizeText(1234567890), "1.205.632,71 KB");
    EXPECT_EQ(DupCellFormat(QLocale::c()).SizeText(1234567890), "1,205,632.71 KB");

    // FolderOf keeps the text before the last slash. A file at the root keeps "/" rather than an
    // empty folder.
    EXPECT_EQ(FolderOf("/fonts/a/x.ttf"), "/fonts/a");
    EXPECT_EQ(FolderOf("/x.ttf"), "/");

    // ElapsedText takes milliseconds and drops fractions: 3723999 ms is 1 h 2 min 3.999 s, shown
    // as 1:02:03. Hours may take more than one digit.
    EXPECT_EQ(ElapsedText(0), " 0:00:00");
    EXPECT_EQ(ElapsedText(3723999), " 1:02:03");
    EXPECT_EQ(ElapsedText(36000000), " 10:00:00");
    EXPECT_EQ(CheckedText(100), " 100 files checked");
    EXPECT_EQ(FoundText(50), " 50 files found");
    EXPECT_EQ(ComparedText(200), " 200 files compared");
    EXPECT_EQ(SummaryText(0, 0, 0), " 0 files compared : 0 sets found ( 0 files )");

    DupRow row;
    row.name = "x.ttf";
    row.folder = "/f";
    row.size = 2048;
    row.setNumber = 7;
    // The type name comes from the system, so the test checks only that it is non-empty and at
    // most 80 characters long.
    row.typeName = FileTypeName("/f/x.ttf");
    EXPECT_FALSE(row.typeName.empty());
    EXPECT_LE(row.typeName.size(), 80u);
    // Cells per column: name, folder, size text, set number, type name, then empty text in the
    // three remaining columns for this row.
    const std::vector<std::string> cells = {"x.ttf", "/f", "2.00 KB", "7", row.typeName, "", "", ""};
    for (int column = 0; column < DupColumnCount; ++column)
        EXPECT_EQ(us.Text(row, column), cells[static_cast<std::size_t>(column)]) << DupColumnHeader(column);
}

// Marks as a string: one character per row, "x" marked.
std::string Marks(const std::vector<DupRow>& rows)
{
    std::string marks;
    for (const DupRow& row : rows)
        marks += row.checked ? 'x' : '.';
    return marks;
}

// Seven rows in four sets. "/a" and "/ab" share a prefix, so the subfolder rule must match whole
// path parts, and "/" covers the root. marks gives each row's starting mark and needs at least
// seven characters.
std::vector<DupRow> SampleRows(const std::string& marks)
{
    const struct {
        int set;
        const char* folder;
    } rows[] = {{1, "/a"}, {1, "/a/b"}, {2, "/a"}, {2, "/ab"}, {2, "/c"}, {3, "/c"}, {4, "/"}};
    std::vector<DupRow> result;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        DupRow row;
        row.setNumber = rows[i].set;
        row.folder = rows[i].folder;
        row.path = row.folder + "/f" + std::to_string(i) + ".ttf";
        row.checked = marks[i] == 'x';
        result.push_back(row);
    }
    return result;
}

TEST(DupMarking, Rules)
{
    using Rule = std::function<void(std::vector<DupRow>&)>;
    // Each case applies one rule to SampleRows with the given starting marks. MarkDuplicates marks
    // every row of a set except its first and clears the rest. The folder rule keeps existing
    // marks and adds rows of exactly "/a". The tree rule for "/a" takes "/a/b" but not "/ab", and
    // the tree rule for "/" takes every row.
    const struct {
        const char* name;
        Rule rule;
        const char* before;
        const char* after;
    } cases[] = {
        {"all", MarkAll, "x......", "xxxxxxx"},
        {"none", UnMarkAll, "xx.x..x", "......."},
        {"invert", InvertMarks, "xx.x..x", "..x.xx."},
        // Set 3 and set 4 have one row each: never marked.
        {"duplicates", MarkDuplicates, "x.x..xx", ".x.xx.."},
        {"folder", [](auto& rows) { MarkSameFolder(rows, "/a"); }, "....x..", "x.x.x.."},
        {"folder tree", [](auto& rows) { MarkSameFolderAndSubfolders(rows, "/a"); }, ".......", "xxx...."},
        {"root tree", [](auto& rows) { MarkSameFolderAndSubfolders(rows, "/"); }, ".......", "xxxxxxx"},
    };
    for (const auto& c : cases) {
        std::vector<DupRow> rows = SampleRows(c.before);
        c.rule(rows);
        EXPECT_EQ(Marks(rows), c.after) << c.name;
    }
}

TEST(DupMarking, DeleteSendsMarkedFilesToTheTrash)
{
    FakePlatform platform;
    // File operations are recorded by the fake instead of being carried out on disk. Recycling the
    // second marked path is set to fail with "busy".
    platform.SetFileOperationsOnDisk(false);
    std::vector<DupRow> rows = SampleRows("x.x.x..");
    platform.FailFileOp(FakePlatform::FileOp::Recycle, rows[2].path, "busy");
    EXPECT_EQ(MarkedPaths(rows), (std::vector<std::string>{rows[0].path, rows[2].path, rows[4].path}));

    const std::vector<DupRow> before = rows;
    // DeleteMarked recycles the marked rows, counts the successes and collects each failure's
    // text. Rows whose files went are removed, and the row that failed stays.
    const DeleteReport report = DeleteMarked(rows, platform);
    EXPECT_EQ(report.deleted, 2);
    EXPECT_EQ(report.failures, (std::vector<std::string>{"busy"}));
    // A call is made for every marked row in row order, including the one that fails: before[0],
    // before[2], before[4].
    ASSERT_EQ(platform.fileCalls().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(platform.fileCalls()[i].op, FakePlatform::FileOp::Recycle);
        EXPECT_EQ(platform.fileCalls()[i].source, before[i * 2].path);
    }
    // The failed file keeps its row and its mark.
    std::vector<std::string> left;
    for (const DupRow& row : rows)
        left.push_back(row.path);
    EXPECT_EQ(left, (std::vector<std::string>{before[1].path, before[2].path, before[3].path, before[5].path,
                                              before[6].path}));
    EXPECT_EQ(Marks(rows), ".x...");
}

} // namespace
} // namespace glyvant::test

/*
 * Checks the print-run builders against fixture font files. BuildListing and BuildCharMap turn a
 * list of name-and-path entries into a PrintRun whose document holds pages of positioned items,
 * and WritePrintPdf writes such a document to a file. The fixture makes sure an application object
 * exists before each test and gives every test its own XDG folders and text table, which the
 * builders take as arguments. Helpers build listing options with a fixed clock and find text items
 * on a page, so assertions can look for exact header, footer and sample strings. Progress
 * callbacks and a Cancel flag are passed through to show how a run stops.
 */
#include "output/PrintFaces.h"
#include "output/PrintRuns.h"
#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"
#include "view/GuiApplication.h"

#include <QFile>
#include <QRawFont>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace glyvant {
namespace {

using test::FixtureDir;

class PrintRunsTest : public testing::Test {
protected:
    // Runs before each test, so an application object exists before any builder loads fonts or
    // lays out pages.
    void SetUp() override { test::EnsureGuiApplication(); }

    // Absolute path to a fixture font file inside the shared fixture folder.
    static std::string Fixture(const char* name) { return FixtureDir() + "/" + name; }

    // The default three sample lines give the page layout the first test counts on; callers pass
    // their own lines to test blank or overlong samples.
    ListingOptions Listing(std::vector<std::string> lines = {"abc", "ABC", "123"}) const
    {
        ListingOptions options;
        options.lines = std::move(lines);
        // A fixed clock makes the header's date and time predictable, so a test can look for their
        // exact text.
        options.now = QDateTime(QDate(2026, 12, 14), QTime(17, 40));
        return options;
    }

    // Collects every text item on the page whose string equals the given text exactly; most
    // assertions check for a count of zero or one. The returned pointers point into page.items and
    // stay valid only while that page lives.
    static std::vector<const PrintItem*> Texts(const PrintPage& page, const QString& text)
    {
        std::vector<const PrintItem*> found;
        for (const PrintItem& item : page.items) {
            if (item.kind == PrintItem::Kind::Text && item.text == text)
                found.push_back(&item);
        }
        return found;
    }

    // Gives the test its own XDG folders under a temporary root, used here for paths that do not
    // exist and for PDF output.
    test::ScopedXdgEnvironment m_environment;
    // Text table handed to every builder call.
    LanguageTable m_texts;
};

// Forty printable entries, plus one with an empty name and one whose file is missing. Only the
// forty are counted and printed, and only the missing file is reported in leftOut, so the nameless
// entry is dropped without a report.
TEST_F(PrintRunsTest, EntriesWithoutANameOrADrawableFileNeitherPrintNorCount)
{
    std::vector<PrintEntry> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back({"Font " + std::to_string(i), Fixture("GlyvantTestSans-Regular.ttf")});
    // Inserted at index 5, so the skipped entries sit between printable ones rather than at either
    // end.
    entries.insert(entries.begin() + 5, PrintEntry{"", Fixture("GlyvantTestSans-Bold.ttf")});
    entries.insert(entries.begin() + 7, PrintEntry{"Not A Font", m_environment.root() + "/missing.ttf"});
    const PrintRun run = BuildListing(entries, Listing(), m_texts, QuietProgress(), NeverCancelled());
    ASSERT_TRUE(run.status) << run.status.message();
    EXPECT_EQ(run.document.fontsPrinted, 40);
    ASSERT_EQ(run.document.pages.size(), 4u); // 10 fonts a page with three lines
    EXPECT_EQ(run.document.leftOut, std::vector<std::string>{m_environment.root() + "/missing.ttf"});
    // The footer numbers pages as current/total, so the second of four pages reads page 2/4.
    EXPECT_EQ(Texts(run.document.pages[1], "page 2/4").size(), 1u);
    // The first page's header gives the number of fonts printed, not the number of entries passed
    // in.
    EXPECT_EQ(Texts(run.document.pages[0], "Font Overview : installed fonts      40 Fonts").size(), 1u);
    EXPECT_EQ(Texts(run.document.pages[0], "December 14, 2026").size(), 1u);
    // The time is written in 12-hour form with a lowercase suffix: the fixed 17:40 prints as 5:40
    // pm.
    EXPECT_EQ(Texts(run.document.pages[0], "5:40 pm").size(), 1u);
    // The last entry lands on the fourth page, which holds entries 30 to 39.
    EXPECT_EQ(Texts(run.document.pages[3], "Font 39").size(), 1u);
}

// An empty entry list, a list in which no entry has both a name and a readable file, and sample
// lines that are all empty or blank each give a failed status with a message and no pages, rather
// than an empty document.
TEST_F(PrintRunsTest, NothingToPrintIsAMessageNotAnEmptyJob)
{
    const std::vector<PrintEntry> none;
    const std::vector<PrintEntry> unreadable{{"", Fixture("GlyvantTestSans-Regular.ttf")},
                                             {"Gone", m_environment.root() + "/gone.ttf"}};
    const std::vector<PrintEntry> one{{"Sans", Fixture("GlyvantTestSans-Regular.ttf")}};
    struct Case {
        const std::vector<PrintEntry>* entries;
        std::vector<std::string> lines;
        const char* message;
    };
    // In the third case a line holding only a space counts as no text, just like the empty lines.
    const Case cases[] = {
        {&none, {"abc"}, "No Fonts to Print."},
        {&unreadable, {"abc"}, "No Fonts to Print."},
        {&one, {"", " ", ""}, "No Text to Print"},
    };
    for (const Case& c : cases) {
        const PrintRun listing = BuildListing(*c.entries, Listing(c.lines), m_texts, QuietProgress(), NeverCancelled());
        EXPECT_FALSE(listing.status);
        EXPECT_EQ(listing.status.message(), c.message);
        EXPECT_TRUE(listing.document.pages.empty());
    }
    // The character map applies the same check for printable entries, here with default options.
    CharMapOptions map;
    const PrintRun charmap = BuildCharMap(unreadable, map, m_texts, QuietProgress(), NeverCancelled());
    EXPECT_EQ(charmap.status.message(), "No Fonts to Print.");
}

// A sample too wide for the page stays whole as one text item but carries a clip edge at the right
// margin. The empty first line takes no row, so the x line sits below the wide one.
TEST_F(PrintRunsTest, SamplesAreClippedAtTheRightMarginAndOnlyPrintedLinesTakeRows)
{
    const std::vector<PrintEntry> entries{{"Sans", Fixture("GlyvantTestSans-Regular.ttf")}};
    const PrintRun run = BuildListing(entries, Listing({"", std::string(300, 'W'), "x"}), m_texts, QuietProgress(),
                                      NeverCancelled());
    ASSERT_TRUE(run.status) << run.status.message();
    const PrintPage& page = run.document.pages.at(0);
    const std::vector<const PrintItem*> wide = Texts(page, QString(300, 'W'));
    ASSERT_EQ(wide.size(), 1u);
    const double pw = run.document.pageSize.width();
    // The right margin is one fifteenth of the page width in whole units: for a width of 595.3,
    // int gives 595, 595 / 15 is 39, and the clip edge is 556.3.
    EXPECT_DOUBLE_EQ(wide[0]->clipRight, pw - int(pw) / 15);
    const std::vector<const PrintItem*> second = Texts(page, "x");
    ASSERT_EQ(second.size(), 1u);
    // A larger baseline y means lower on the page.
    EXPECT_GT(second[0]->baseline.y(), wide[0]->baseline.y());
}

// Two files answer to "Glyvant Test Sans Regular"; each sample comes from
// its own file.
TEST_F(PrintRunsTest, EachSampleIsDrawnFromItsOwnFile)
{
    const std::vector<PrintEntry> entries{{"Sans", Fixture("GlyvantTestSans-Regular.ttf")},
                                          {"Digits", Fixture("GlyvantTestSans-DigitsOnly.ttf")}};
    const PrintRun run = BuildListing(entries, Listing({"abc"}), m_texts, QuietProgress(), NeverCancelled());
    ASSERT_TRUE(run.status) << run.status.message();
    const PrintPage& page = run.document.pages.at(0);
    const std::vector<const PrintItem*> samples = Texts(page, "abc");
    ASSERT_EQ(samples.size(), 2u);
    // Samples come out in entry order, so the first sample is compared with the first entry's
    // file.
    for (std::size_t i = 0; i < 2; ++i) {
        QFile file(QString::fromStdString(entries[i].path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The pixel size given to QRawFont does not change the font's tables, so any size serves
        // for comparing cmap tables.
        const QRawFont own(file.readAll(), 12);
        const QRawFont drawn = QRawFont::fromFont(samples[i]->font);
        EXPECT_EQ(drawn.fontTable("cmap"), own.fontTable("cmap")) << entries[i].path;
    }
}

// A character map page holds 224 codes in rows of 16. The range 32..255 fills one page of 14 rows.
// The range 32..65535 is 65504 codes: 292 full pages, then a last page starting at 65440 with 96
// codes in 6 rows. A single code gives one page with one row.
TEST_F(PrintRunsTest, CharacterMapPagesHold224CodesAndTheLastPageTheRest)
{
    const std::vector<PrintEntry> entries{{"Sans", Fixture("GlyvantTestSans-Regular.ttf")}};
    struct Case {
        int from;
        int to;
        bool unicode;
        std::size_t pages;
        int lastFirst;
        int rows;
    };
    const Case cases[] = {
        {32, 255, false, 1, 32, 14},
        {32, 65535, true, 293, 65440, 6},
        {65, 65, false, 1, 65, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CharMapOptions options;
        options.range = {c.from, c.to, c.unicode};
        const PrintRun run = BuildCharMap(entries, options, m_texts, QuietProgress(), NeverCancelled());
        ASSERT_TRUE(run.status) << run.status.message();
        ASSERT_EQ(run.document.pages.size(), c.pages);
        const PrintPage& last = run.document.pages.back();
        // Cell labels are decimal codes. The last page's first code appears on it, and the code
        // before it, which belongs to the previous page, does not.
        EXPECT_EQ(Texts(last, QString::number(c.lastFirst)).size(), 1u);
        EXPECT_EQ(Texts(last, QString::number(c.lastFirst - 1)).size(), 0u);
        EXPECT_EQ(Texts(last, QString::number(c.to)).size(), 1u);
        // The expected count is 17 lines plus one per row plus one more: the 6-row last page has
        // 24.
        const auto lines = std::count_if(last.items.begin(), last.items.end(),
                                         [](const PrintItem& item) { return item.kind == PrintItem::Kind::Line; });
        EXPECT_EQ(lines, 17 + c.rows + 1);
    }
}

// A lone surrogate is not a character on its own. Its cell still prints the decimal label, 55296
// for 0xD800, but no text item holds the code unit itself.
TEST_F(PrintRunsTest, ASurrogateCellShowsItsCodeButNoCharacter)
{
    const std::vector<PrintEntry> entries{{"Sans", Fixture("GlyvantTestSans-Regular.ttf")}};
    CharMapOptions options;
    options.range = {0xD800, 0xD800, true};
    const PrintRun run = BuildCharMap(entries, options, m_texts, QuietProgress(), NeverCancelled());
    ASSERT_TRUE(run.status);
    const PrintPage& page = run.document.pages.at(0);
    EXPECT_EQ(Texts(page, "55296").size(), 1u);
    EXPECT_EQ(Texts(page, QString(QChar(0xD800))).size(), 0u);
}

// The written PDF must start with the PDF signature and embed both TrueType programs (FontFile2
// streams) under their font names. An existing file is then refused without overwrite and survives
// a stopped overwrite unchanged. An unwritable folder and a stopped run each leave their folder
// empty.
TEST_F(PrintRunsTest, ThePdfEmbedsTheSampleFontsAndAFailedOrStoppedOneLeavesNoFile)
{
    const std::vector<PrintEntry> entries{{"Sans", Fixture("GlyvantTestSans-Regular.ttf")},
                                          {"Bold", Fixture("GlyvantTestSans-Bold.ttf")}};
    const PrintRun run = BuildListing(entries, Listing(), m_texts, QuietProgress(), NeverCancelled());
    ASSERT_TRUE(run.status);
    const std::string pdf = m_environment.root() + "/list.pdf";
    ASSERT_TRUE(WritePrintPdf(run.document, pdf, false, QuietProgress(), NeverCancelled()));
    const std::string bytes = test::ReadFileBytes(pdf);
    // rfind from position 0 tests for a prefix without scanning the whole file.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_NE(bytes.find("FontFile2"), std::string::npos);
    EXPECT_NE(bytes.find("GlyvantTestSans-Regular"), std::string::npos);
    EXPECT_NE(bytes.find("GlyvantTestSans-Bold"), std::string::npos);

    // There already: refused without overwrite, kept when a run stops.
    EXPECT_FALSE(WritePrintPdf(run.document, pdf, false, QuietProgress(), NeverCancelled()));
    Cancel stop;
    stop.Stop();
    // The third argument allows overwriting, yet a run stopped before it writes leaves the old
    // bytes in place.
    EXPECT_FALSE(WritePrintPdf(run.document, pdf, true, QuietProgress(), stop));
    EXPECT_EQ(test::ReadFileBytes(pdf), bytes);

    // A folder it cannot write into: no file, no temporary file.
    const std::string locked = m_environment.root() + "/locked";
    std::filesystem::create_directory(locked);
    chmod(locked.c_str(), 0555);
    // Skipped when the process can still write into a 0555 folder, as root can, because no refusal
    // could then be seen.
    if (access(locked.c_str(), W_OK) != 0) {
        EXPECT_FALSE(WritePrintPdf(run.document, locked + "/list.pdf", false, QuietProgress(), NeverCancelled()));
        EXPECT_TRUE(std::filesystem::is_empty(locked));
    }
    // Write permission restored so the temporary root can be removed afterwards.
    chmod(locked.c_str(), 0755);
    const std::string stopped = m_environment.root() + "/stopped";
    std::filesystem::create_directory(stopped);
    // A stop requested before the call also leaves a fresh, writable folder empty.
    EXPECT_FALSE(WritePrintPdf(run.document, stopped + "/list.pdf", false, QuietProgress(), stop));
    EXPECT_TRUE(std::filesystem::is_empty(stopped));
}

// Six entries, and the progress callback requests a stop on its third report. Exactly three
// reports show that the run checks the flag before the next font and reports nothing after the
// stop; the result is marked stopped and its status fails.
TEST_F(PrintRunsTest, AStopEndsTheRunBeforeTheNextFont)
{
    std::vector<PrintEntry> entries(6, PrintEntry{"Sans", Fixture("GlyvantTestSans-Regular.ttf")});
    Cancel cancel;
    ProgressFunctions<> progress;
    std::size_t reports = 0;
    // Both arguments are ignored; only the number of calls matters here.
    progress.advanced = [&](std::size_t, std::size_t) {
        if (++reports == 3)
            cancel.Stop();
    };
    const PrintRun run = BuildListing(entries, Listing(), m_texts, progress, cancel);
    EXPECT_TRUE(run.stopped);
    EXPECT_FALSE(run.status);
    EXPECT_EQ(reports, 3u);
}

} // namespace
} // namespace glyvant

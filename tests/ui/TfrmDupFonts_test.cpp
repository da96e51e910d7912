// The duplicate search window, driven through its controls off screen.
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "ui/TfrmDupFonts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace glyvant::test {
namespace {

// Answers the window's message boxes instead of a user.
class DupFontsWindow : public TfrmDupFonts {
public:
    using TfrmDupFonts::TfrmDupFonts;

    // What the window tried to show, as title and text pairs, in order.
    std::vector<std::pair<QString, QString>> warnings;
    // The count passed to each delete confirmation; answerDelete is the reply given.
    std::vector<int> confirmations;
    bool answerDelete = true;
    // Holds the search back before its first file until it is asked to stop.
    std::atomic<bool> holdUntilStopped = false;
    // Set once the search is being held, so a test can wait for it with ServeUntil before pressing
    // stop. It is atomic because the search loop sets it while the test polls it.
    std::atomic<bool> held = false;

protected:
    void ShowWarning(const QString& title, const QString& text) override { warnings.emplace_back(title, text); }
    // Records the number of files asked about and answers with answerDelete, so a test can check
    // both the prompt and a declined delete.
    bool ConfirmDelete(int count) override
    {
        confirmations.push_back(count);
        return answerDelete;
    }
    DupSearch::Outcome RunSearch(DupSearch& search, const std::vector<std::string>& folders,
                                 const DupCriteria& criteria, Progress& progress, const Cancel& cancel) override
    {
        // While holdUntilStopped is set, this spins in 1 ms sleeps until cancel is requested, then
        // runs the real search, which the tests expect to stop before checking any file.
        if (holdUntilStopped) {
            held = true;
            while (!cancel.Requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return TfrmDupFonts::RunSearch(search, folders, criteria, progress, cancel);
    }
};

class DupFontsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a.ttf, b.ttf and c.ttf get the same 40 bytes and form one set of three. other.ttf gets
        // one extra byte, so it matches none of them.
        const std::string font(40, 'f');
        for (const char* path : {"one/a.ttf", "two/b.ttf", "two/c.ttf", "two/other.ttf"})
            ASSERT_TRUE(WriteFile(m_root.file(path), std::string(path).ends_with("other.ttf") ? font + "!" : font));
        // The tests read the deletes back from the fake's fileCalls.
        m_platform.SetFileOperationsOnDisk(false);
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. A missing control is reported by name, and the null is still returned.
    template <typename T>
    T* Find(const char* name)
    {
        T* control = m_window.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Types the folder list into the combo box and presses start. With wait set, it serves events
    // until the search has ended and fails the test if it never does.
    void Start(const std::string& folders, bool wait = true)
    {
        Find<QComboBox>("ComboBoxEx1")->setEditText(QString::fromStdString(folders));
        Find<QPushButton>("btnStart")->click();
        if (wait) {
            ASSERT_TRUE(ServeUntil([this] { return !m_window.Searching(); }));
        }
    }

    QAbstractItemModel* Results() { return Find<QTreeView>("trvDupFiles")->model(); }
    int RowCount() { return Results()->rowCount(); }
    QString Cell(int row, int column) { return Results()->index(row, column).data().toString(); }
    bool Checked(int row) { return Results()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    // A click on the row's check box.
    void SetChecked(int row, bool checked)
    {
        ASSERT_TRUE(Results()->setData(Results()->index(row, 0), checked ? Qt::Checked : Qt::Unchecked,
                                       Qt::CheckStateRole));
    }

    // Members initialise in declaration order, so the application exists before m_window is built.
    QApplication& m_app = App(); // before any widget
    TempDir m_root;
    FakePlatform m_platform;
    DupFontsWindow m_window {m_platform};
};

TEST_F(DupFontsWindowTest, SearchesAndListsTheSets)
{
    // Two folders are given, separated by ", ", the second with a trailing slash. a.ttf still
    // comes first although two was named first, and its folder is shown without the slash.
    Start(m_root.file("two") + ", " + m_root.file("one") + "/");
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Results()->headerData(3, Qt::Horizontal).toString(), "Dup File No");
    EXPECT_EQ(Cell(0, 0), "a.ttf");
    EXPECT_EQ(Cell(0, 1), QString::fromStdString(m_root.file("one")));
    EXPECT_EQ(Cell(2, 0), "c.ttf");
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(row, 3), "1");
        EXPECT_FALSE(Checked(row));
    }
    // Four files were compared and one set of three found; other.ttf is compared but not listed.
    EXPECT_EQ(Find<QLabel>("panel4")->text(), " 4 files compared : 1 sets found ( 3 files )");
    EXPECT_EQ(Find<QLabel>("panel3")->text(), " 4 files found");
    EXPECT_TRUE(Find<QPushButton>("btnStart")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnStop")->isEnabled());
    EXPECT_TRUE(m_window.warnings.empty());
}

TEST_F(DupFontsWindowTest, MarksDuplicatesAndSendsThemToTheTrash)
{
    Start(m_root.path());
    ASSERT_EQ(RowCount(), 3);
    // Marking duplicates leaves the first file of the set unmarked and marks the rest.
    Find<QAction>("actMarkDuplicates")->trigger();
    EXPECT_FALSE(Checked(0));
    EXPECT_TRUE(Checked(1));

    // A mark set by hand counts too.
    SetChecked(0, true);
    // Now rows 0 and 1 are marked, so the prompt asks about 2 files. Answering no touches no file.
    SetChecked(2, false);
    m_window.answerDelete = false;
    Find<QAction>("actDeleteMarked")->trigger();
    EXPECT_EQ(m_window.confirmations, std::vector<int>{2});
    EXPECT_TRUE(m_platform.fileCalls().empty());

    m_window.answerDelete = true;
    Find<QAction>("actDeleteMarked")->trigger();
    // Once confirmed, the two marked files are passed on in row order, and only c.ttf stays
    // listed.
    ASSERT_EQ(m_platform.fileCalls().size(), 2u);
    EXPECT_EQ(m_platform.fileCalls()[0].source, m_root.file("one/a.ttf"));
    EXPECT_EQ(m_platform.fileCalls()[1].source, m_root.file("two/b.ttf"));
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "c.ttf");
}

TEST_F(DupFontsWindowTest, MarksByTheFocusedRowsFolder)
{
    Start(m_root.path());
    ASSERT_EQ(RowCount(), 3);
    // Focusing row 1 puts its folder, two, in the path box. Marking by folder then marks b.ttf and
    // c.ttf, both in two, and removes no row.
    Find<QTreeView>("trvDupFiles")->setCurrentIndex(Results()->index(1, 0));
    EXPECT_EQ(Find<QLineEdit>("edtPath")->text(), QString::fromStdString(m_root.file("two")));
    Find<QAction>("actMarkFolder")->trigger();
    EXPECT_EQ(m_window.rows().size(), 3u);
    EXPECT_FALSE(Checked(0));
    EXPECT_TRUE(Checked(1));
    EXPECT_TRUE(Checked(2));

    Find<QLineEdit>("edtPath")->setText(QString::fromStdString(m_root.path()));
    // Marking by folder tree from the root reaches one as well, so a.ttf is marked too.
    Find<QAction>("actMarkFolderTree")->trigger();
    EXPECT_TRUE(Checked(0));
}

TEST_F(DupFontsWindowTest, WarnsAboutBadStarts)
{
    // A folder that does not exist is refused with a warning that names it.
    Start(m_root.file("missing"));
    ASSERT_EQ(m_window.warnings.size(), 1u);
    EXPECT_EQ(m_window.warnings[0].first, "Invalid Folder");
    EXPECT_EQ(m_window.warnings[0].second,
              "Invalid start folder : " + QString::fromStdString(m_root.file("missing"))
                  + "\n\nPlease select an existing folder");

    // Unchecking contents leaves no criterion, so even a start on an existing folder is refused.
    Find<QCheckBox>("chkContents")->setChecked(false);
    Start(m_root.path());
    ASSERT_EQ(m_window.warnings.size(), 2u);
    EXPECT_EQ(m_window.warnings[1].second, "No criteria selected.");
}

TEST_F(DupFontsWindowTest, StopEndsTheSearchAtTheNextFile)
{
    m_window.holdUntilStopped = true;
    Start(m_root.path(), false);
    // Start is disabled as soon as the search is running.
    EXPECT_FALSE(Find<QPushButton>("btnStart")->isEnabled());
    ASSERT_TRUE(ServeUntil([this] { return m_window.held.load(); }));
    Find<QPushButton>("btnStop")->click();
    ASSERT_TRUE(ServeUntil([this] { return !m_window.Searching(); }));
    // Stopped while held, the search has checked no file, lists nothing and reports the abort.
    EXPECT_EQ(m_window.search().FilesChecked(), 0u);
    EXPECT_EQ(Find<QLabel>("panel4")->text(), " Operation Aborted");
    EXPECT_EQ(RowCount(), 0);
    EXPECT_TRUE(Find<QPushButton>("btnStart")->isEnabled());
}

TEST_F(DupFontsWindowTest, ClosingMidSearchStopsItAndWaitsForIt)
{
    m_window.holdUntilStopped = true;
    Start(m_root.path(), false);
    ASSERT_TRUE(ServeUntil([this] { return m_window.held.load(); }));
    // reject returns only after the search has finished: Searching is already false, with no
    // events served in between.
    static_cast<QDialog&>(m_window).reject(); // the window's close button
    EXPECT_FALSE(m_window.Searching());
    EXPECT_EQ(Find<QLabel>("panel4")->text(), " Operation Aborted");
    EXPECT_TRUE(Find<QPushButton>("btnStart")->isEnabled());
}

TEST_F(DupFontsWindowTest, SaysHowManyHardLinksItSkipped)
{
    // The one file without a copy, under a second name: no duplicate.
    ASSERT_EQ(link(m_root.file("two/other.ttf").c_str(), m_root.file("two/other2.ttf").c_str()), 0);
    // other2.ttf is a hard link to other.ttf, the same file under a second name. Five names are
    // compared, but the link is skipped rather than listed as a copy, and the summary says so.
    Start(m_root.path());
    EXPECT_EQ(RowCount(), 3);
    const QString summary = " 5 files compared : 1 sets found ( 3 files ) ; 1 hard links skipped (same file)";
    EXPECT_EQ(Find<QLabel>("panel4")->text(), summary);
    // The tooltip holds the same summary without the leading space.
    EXPECT_EQ(Find<QLabel>("panel4")->toolTip(), summary.trimmed());
}

} // namespace
} // namespace glyvant::test

// The "Character Search" and "Font Info" pages of the main window,
// offscreen: what they show and how they answer the mouse and the keys.
#include "ui/TfrmMain.h"

#include "chars/CharHitsModel.h"
#include "support/FakePlatform.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "ui/CharHitsView.h"
#include "ui/CharSearchPage.h"
#include "ui/FontInfoPage.h"
#include "ui/FontListView.h"
#include "ui/FontViewPanel.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Drives the main window offscreen through its "Character Search" and "Font Info" pages and checks
// what the hit list, the report and the status bar panels hold after each action. QuietMain starts
// the window on a FakePlatform with one installed face and no tips, and collects warnings in a
// vector instead of showing them. The helpers set the search text and the three boxes, click
// Search and pump events until the page stops searching. Mouse and wheel events go straight to a
// view's viewport. The XDG environment lives as long as each test, so two windows started in one
// test share it.
class CharPagesTest : public ApplicationSuite {
protected:
    ScopedXdgEnvironment environment;
};

// Pumps the event loop a fixed ten times so that queued signals, layouts and repaints have run
// before the test checks anything.
void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

class QuietMain : public TfrmMain {
public:
    // Passes diagnostic on to the options; it is true only for the Log page test. The window is
    // made the active one because Qt gives keyboard focus only to widgets in the active window,
    // and the focus checks below depend on that.
    static std::unique_ptr<QuietMain> Start(bool diagnostic = false)
    {
        auto platform = std::make_unique<FakePlatform>();
        platform->AddFace("Alpha", {"Alpha", "Alpha Regular", FaceInfo::TrueType, ""});
        Options options;
        options.platform = std::move(platform);
        options.tipsAtStart = false;
        options.diagnosticMode = diagnostic;
        auto window = std::make_unique<QuietMain>(std::move(options));
        window->show();
        QApplication::setActiveWindow(window.get());
        Settle();
        return window;
    }

    explicit QuietMain(Options options) : TfrmMain(std::move(options)) {}
    // Records the text so tests can count and inspect warnings; nothing modal blocks an offscreen
    // run.
    void ShowWarning(const QString& text) override { warnings.push_back(text.toStdString()); }

    CharSearchPage& Search() { return *FontView()->CharSearch(); }
    FontInfoPage& Info() { return *FontView()->FontInfo(); }
    std::string Panel(int index) { return StatusPanel(index)->text().toStdString(); }
    // Unlike Start, this does not settle; callers call Settle themselves when a page needs to lay
    // out first.
    void ShowPage(RightPage page) { FontView()->Pages()->setCurrentIndex(static_cast<int>(page)); }

    std::vector<std::string> warnings;
};

// Clicks "Search" and waits until the list shows the search's end.
bool ClickSearch(CharSearchPage& page)
{
    // Returns false if ServeUntil gives up before Searching() turns false, so a hung search fails
    // the calling assertion.
    page.SearchButton()->click();
    return ServeUntil([&] { return !page.Searching(); });
}

bool Search(QuietMain& window, const QString& text, bool number, bool name, bool character)
{
    // All four inputs are set before each click, so no box state from an earlier search carries
    // over.
    CharSearchPage& page = window.Search();
    page.SearchBox()->setText(text);
    page.NumberBox()->setChecked(number);
    page.NameBox()->setChecked(name);
    page.CharacterBox()->setChecked(character);
    return ClickSearch(page);
}

void MoveMouseOver(QWidget* viewport)
{
    // A buttonless move at (5, 5) in viewport coordinates, with the global point mapped from it: a
    // plain hover, not a click or drag.
    const QPointF where(5, 5);
    QMouseEvent move(QEvent::MouseMove, where, viewport->mapToGlobal(where), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

void Wheel(QWidget* viewport, int delta)
{
    const QPointF where(5, 5);
    // The delta is the vertical angle delta, where 120 is one notch; the pixel delta is empty and
    // the direction is not inverted.
    QWheelEvent wheel(where, viewport->mapToGlobal(where), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

TEST_F(CharPagesTest, ASearchListsItsHitsAndTheStatusBarFollowsTheSelection)
{
    auto window = QuietMain::Start();
    window->ShowPage(RightPage::CharacterSearch);
    CharSearchPage& page = window->Search();
    // Start text and boxes from the settings' defaults.
    EXPECT_EQ(page.SearchBox()->text(), "Euro");
    EXPECT_TRUE(page.NumberBox()->isChecked() && page.NameBox()->isChecked() && page.CharacterBox()->isChecked());
    // Column 2 is the character-name column; its width and the row height are the page's starting
    // layout.
    EXPECT_EQ(page.List()->header()->sectionSize(2), 230);
    EXPECT_EQ(page.List()->RowHeight(), 24);

    ASSERT_TRUE(ClickSearch(page));
    const CharHitsModel& hits = page.Hits();
    // With all three boxes on, "Euro" yields six hits; row 1 is U+20AC, decimal 8364.
    ASSERT_EQ(hits.rowCount(), 6);
    EXPECT_EQ(hits.data(hits.index(1, 0)).toString(), QString(QChar(0x20AC)));
    EXPECT_EQ(hits.data(hits.index(1, 1)).toString(), "8364");
    EXPECT_EQ(hits.data(hits.index(1, 2)).toString(), "Euro Sign");
    EXPECT_EQ(hits.data(hits.index(1, 3)).toString(), "Currency Symbols");
    EXPECT_EQ(hits.headerData(0, Qt::Horizontal).toString(), "Char");
    EXPECT_EQ(window->Panel(1), " 6 Characters found");

    CharHitsView* list = page.List();
    // Setting the current index is what fills status panels 2 to 4; panel 1 keeps the hit count.
    list->setCurrentIndex(hits.index(1, 0));
    EXPECT_EQ(window->Panel(2), " Dec : 8364");
    EXPECT_EQ(window->Panel(3), " U+20AC");
    EXPECT_EQ(window->Panel(4), " Euro Sign");

    // The wheel steps the selection, one hit per notch, never past the end.
    Wheel(list->viewport(), -120);
    EXPECT_EQ(list->FocusedRow(), 2);
    EXPECT_EQ(window->Panel(4), " Latin Capital Letter E");
    Wheel(list->viewport(), 240);
    EXPECT_EQ(list->FocusedRow(), 0);
    Wheel(list->viewport(), 120);
    EXPECT_EQ(list->FocusedRow(), 0);

    // In French the captions and the status texts change.
    window->SetLanguage(1);
    EXPECT_EQ(page.SearchButton()->text(), "Rechercher");
    EXPECT_EQ(hits.headerData(2, Qt::Horizontal).toString(), "Nom du caractère");
    // The count panel is rewritten only by a search, so one is run again to see the French
    // wording.
    ASSERT_TRUE(ClickSearch(page));
    EXPECT_EQ(window->Panel(1), " 6 caractères trouvés");
    // Switches back to language 0 before closing.
    window->SetLanguage(0);
    window->close();
    EXPECT_TRUE(window->warnings.empty());
}

TEST_F(CharPagesTest, AnInvalidExpressionReachesTheErrorDisplayAndKeepsTheStatus)
{
    auto window = QuietMain::Start();
    window->ShowPage(RightPage::CharacterSearch);
    ASSERT_TRUE(Search(*window, "Euro", true, true, true));
    // "+65" finds code 65 in the number step, then fails as a regular expression in the name step.
    // That gives one warning and a one-row hit list, while the count panel still shows the six
    // from the search before.
    ASSERT_TRUE(Search(*window, "+65", true, true, true));
    ASSERT_EQ(window->warnings.size(), 1u);
    EXPECT_NE(window->warnings[0].find("Invalid regular expression"), std::string::npos) << window->warnings[0];
    // The number step's hit stays, the count is the last search's.
    EXPECT_EQ(window->Search().Hits().rowCount(), 1);
    EXPECT_EQ(window->Panel(1), " 6 Characters found");

    // A nested quantifier over the character names; the warning it raises mentions a limit, not an
    // invalid expression.
    ASSERT_TRUE(Search(*window, "^(\\w+\\s?)*$", false, true, false));
    ASSERT_EQ(window->warnings.size(), 2u);
    EXPECT_NE(window->warnings[1].find("limit"), std::string::npos) << window->warnings[1];
    window->close();
}

TEST_F(CharPagesTest, ASearchStartedWhileOneRunsIsTheOneListed)
{
    auto window = QuietMain::Start();
    window->ShowPage(RightPage::CharacterSearch);
    CharSearchPage& page = window->Search();
    page.NumberBox()->setChecked(false);
    page.CharacterBox()->setChecked(false);
    // "." by name alone matches every name, so the search is still running right after the click.
    page.SearchBox()->setText(".");
    page.SearchButton()->click();
    EXPECT_TRUE(page.Searching());
    page.SearchBox()->setText("Euro");
    // Clicking again while the first search runs leaves only the "Euro" name hits, two rows. The
    // list's updates must be enabled again afterwards.
    ASSERT_TRUE(ClickSearch(page));
    ASSERT_EQ(page.Hits().rowCount(), 2);
    EXPECT_EQ(page.Hits().Hits()[1].code, 0x20AC);
    EXPECT_EQ(window->Panel(1), " 2 Characters found");
    EXPECT_TRUE(page.List()->updatesEnabled());

    // A window that closes mid-search leaves nothing running.
    page.SearchBox()->setText(".");
    // The test passes if closing and destroying the window with a search in progress neither hangs
    // nor crashes.
    page.SearchButton()->click();
    window->close();
    window.reset();
}

TEST_F(CharPagesTest, ADoubleClickAppendsTheCharacterToTheStudioText)
{
    auto window = QuietMain::Start();
    window->ShowPage(RightPage::CharacterSearch);
    MainState& state = window->State();
    int changes = 0;
    // Counts how often the studio text is reported changed; it is reset to nullptr before the
    // window closes.
    state.StudioTextChanged = [&] { ++changes; };
    const std::string before = state.Settings.UnicodeString;
    CharSearchPage& page = window->Search();
    CharHitsView* list = page.List();

    ASSERT_TRUE(Search(*window, "Euro", false, true, false));
    list->selectionModel()->select(page.Hits().index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit list->doubleClicked(page.Hits().index(1, 0));
    // The three bytes are the UTF-8 form of U+20AC, appended once, with one change reported.
    EXPECT_EQ(state.Settings.UnicodeString, before + "\xE2\x82\xAC");
    EXPECT_EQ(changes, 1);

    // A surrogate has no UTF-8 form: the range row is listed, never appended.
    ASSERT_TRUE(Search(*window, "$D800", true, false, false));
    ASSERT_EQ(page.Hits().rowCount(), 1);
    list->selectionModel()->select(page.Hits().index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit list->doubleClicked(page.Hits().index(0, 0));
    EXPECT_EQ(state.Settings.UnicodeString, before + "\xE2\x82\xAC");
    EXPECT_EQ(changes, 1);
    state.StudioTextChanged = nullptr;
    window->close();
}

TEST_F(CharPagesTest, TheSearchTextAndBoxesAreKeptForTheNextStart)
{
    {
        auto first = QuietMain::Start();
        ASSERT_TRUE(Search(*first, "sigma", false, true, false));
        first->close();
    }
    auto second = QuietMain::Start();
    CharSearchPage& page = second->Search();
    EXPECT_EQ(page.SearchBox()->text(), "sigma");
    EXPECT_FALSE(page.NumberBox()->isChecked());
    EXPECT_TRUE(page.NameBox()->isChecked());
    EXPECT_FALSE(page.CharacterBox()->isChecked());
    second->close();
}

TEST_F(CharPagesTest, TheMouseMovesTheFocusBetweenAFontListAndACharacterList)
{
    auto window = QuietMain::Start();
    window->ShowPage(RightPage::CharacterSearch);
    CharHitsView* chars = window->Search().List();
    FontListView* installed = window->List(LeftTab::Installed);
    installed->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), installed);
    // Hovering alone moves the focus, from the installed font list to the character list and back,
    // with no click.
    MoveMouseOver(chars->viewport());
    EXPECT_EQ(QApplication::focusWidget(), chars);
    MoveMouseOver(installed->viewport());
    EXPECT_EQ(QApplication::focusWidget(), installed);

    window->ShowPage(RightPage::FontInfo);
    QTextEdit* report = window->Info().Report();
    MoveMouseOver(report->viewport());
    EXPECT_EQ(QApplication::focusWidget(), report);
    window->close();
}

TEST_F(CharPagesTest, TheFontInfoPageShowsTheSelectedFontsReport)
{
    TempDir folder;
    SfntBuilder font;
    // Name ID 4 holds markup, an entity and a control character, which the report must show as
    // literal text.
    font.add("name", BuildName({WindowsName(1, "Marked"), WindowsName(4, "<b>Marked</b> &amp; \x01 Face"),
                                WindowsName(6, "Marked")}))
        .add("OS/2", BuildOs2({}))
        .add("maxp", BuildMaxp(3));
    ASSERT_TRUE(WriteBytes(folder.file("marked.ttf"), font.build()));
    auto window = QuietMain::Start();
    window->BrowseTo(folder.path());
    ASSERT_TRUE(WaitForBrowse(*window));
    Settle();
    window->ShowPage(RightPage::FontInfo);
    Settle();

    FontInfoPage& page = window->Info();
    const QString text = page.ReportText();
    EXPECT_TRUE(text.startsWith("Font Names\t\t\nFull Font Name :          \t<b>Marked</b> &amp; \x01 Face\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Path :\t" + QString::fromStdString(folder.file("marked.ttf"))));
    EXPECT_TRUE(page.Report()->isReadOnly());

    // Headings bold and underlined, the rest plain; markup stays text.
    const QTextDocument* document = page.Report()->document();
    // The first fragment of the first block is the "Font Names" heading; the first fragment of the
    // second block is the full-name line.
    const QTextCharFormat heading = document->begin().begin().fragment().charFormat();
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_TRUE(heading.fontUnderline());
    const QTextCharFormat body = document->begin().next().begin().fragment().charFormat();
    EXPECT_NE(body.fontWeight(), QFont::Bold);
    EXPECT_FALSE(body.fontUnderline());
    // The Log tab stays hidden unless the window starts in diagnostic mode.
    EXPECT_FALSE(window->FontView()->Pages()->isTabVisible(static_cast<int>(RightPage::Log)));
    window->close();
}

TEST_F(CharPagesTest, DiagnosticModeShowsTheLogPageAndTheSystem)
{
    TempDir folder;
    ASSERT_TRUE(WriteFile(folder.file("sans.ttf"), ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf")));
    auto window = QuietMain::Start(true);
    EXPECT_TRUE(window->FontView()->Pages()->isTabVisible(static_cast<int>(RightPage::Log)));
    EXPECT_TRUE(window->FontView()->Log()->isReadOnly());
    window->BrowseTo(folder.path());
    ASSERT_TRUE(WaitForBrowse(*window));
    Settle();
    window->ShowPage(RightPage::FontInfo);
    Settle();
    // After the "System Info" heading, the product name comes at +1 and the "Screen Fonts" heading
    // at +3. A count follows at +4, then exactly that many lines end the report, numbered from "1
    // ".
    const QStringList lines = window->Info().ReportText().split(QLatin1Char('\n'));
    const qsizetype system = lines.indexOf("System Info\t\t\t");
    ASSERT_GE(system, 0) << window->Info().ReportText().toStdString();
    EXPECT_EQ(lines[system + 1], QSysInfo::prettyProductName());
    EXPECT_EQ(lines[system + 3], "Screen Fonts\t\t\t");
    const int count = lines[system + 4].toInt();
    EXPECT_EQ(lines.size(), system + 5 + count);
    if (count > 0) {
        EXPECT_TRUE(lines[system + 5].startsWith("1 "));
    }
    window->close();
}

} // namespace
} // namespace glyvant::test

// The Collections tab, the "Add To Collection" and "Remove From Collection"
// items, the name dialog and the filter window, in the main window.
#include "ui/TfrmMain.h"

#include "platform/XdgPaths.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "HeldJob.h"
#include "UiTestApplication.h"
#include "ui/CollectionCommands.h"
#include "ui/CollectionsTab.h"
#include "ui/FilterCommands.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/MainMenus.h"
#include "ui/TfrmFilter.h"
#include "ui/TfrmInput.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

namespace glyvant::test {
namespace {

// Fixture for the collection and filter tests. SetUp puts three fixture fonts in a temporary
// folder. Each test writes its .gfl files into m_collections before calling Start, which builds
// the window over a fake platform. The dialog callbacks installed by Start answer name prompts
// from m_answers and record what was asked. Any step that starts a scan, fill or filtering must be
// followed by Settle before its results are read.
class CollectionsUiTest : public ApplicationSuite {
protected:
    // m_environment is declared before m_folder and m_window, so it is constructed before SetUp
    // runs and destroyed after the window; ProgramFolder is therefore read with it in place.
    void SetUp() override
    {
        // An ASSERT here returns from SetUp at the first fixture that cannot be copied, and gtest
        // then skips the test body.
        for (const char* name : {"GlyvantTestSans-Regular.ttf", "GlyvantTestSans-Bold.ttf", "GlyvantTestSerif-Italic.otf"})
            ASSERT_TRUE(WriteFile(m_folder.file(name), ReadFileBytes(FixtureDir() + "/" + name)));
        // The trailing slash lets tests append a bare file name, as in m_collections +
        // "alpha.gfl".
        m_collections = xdg::ProgramFolder() + "/Collections/";
    }

    // Kept apart from SetUp so a test can write collection files first: files present when the
    // window is built are listed, while Late.gfl, written after Start, never shows in the
    // sub-menu.
    void Start()
    {
        auto platform = std::make_unique<FakePlatform>();
        platform->AddFace("Zeta", {"Zeta", "Zeta Regular", FaceInfo::TrueType, ""});
        platform->AddFace("Alpha", {"Alpha", "Alpha Regular", FaceInfo::TrueType, ""});
        // m_fake is taken before the unique_ptr is moved into the options; the window then owns
        // the platform, so the pointer is usable only while m_window lives.
        m_fake = platform.get();
        TfrmMain::Options options;
        options.platform = std::move(platform);
        options.tipsAtStart = false;
        m_window = std::make_unique<Window>(std::move(options));
        // The first callback stands in for the name prompt and the second for the yes/no
        // confirmation, so no modal dialog blocks the test.
        m_window->collectionHandlers().SetDialogs(
            [this](const QString& title, const QString& text) -> std::optional<std::string> {
                m_asked.push_back({title.toStdString(), text.toStdString()});
                // With no scripted answer left, the prompt returns nullopt, as if nothing were
                // entered.
                return m_answers.empty() ? std::nullopt : std::optional(Take(m_answers));
            },
            [this](const QString& text) {
                m_confirmed.push_back(text.toStdString());
                // Every confirmation is answered yes, so Delete always goes ahead.
                return true;
            });
        m_window->show();
        // Settling here lets the start-up work finish before any test inspects the lists.
        Settle();
    }

    void TearDown() override
    {
        // m_window is null when Start was never called, as when SetUp fails before it.
        if (m_window)
            m_window->close();
    }

    // Pops the first answer in order. Given {"Late", "Mine"}, the first call returns "Late" and
    // the second returns "Mine". The vector must not be empty; the prompt callback checks this
    // first.
    static std::string Take(std::vector<std::string>& answers)
    {
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    // Serves events until the folder scan, the collection's fill and the
    // installed list's filtering have ended and their ends were applied.
    void Settle() const
    {
        // The fixed passes give queued signals from the last action a chance to be delivered
        // before the busy flags are read.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        if (m_window) {
            // An ASSERT inside this void helper ends only Settle, not the calling test.
            ASSERT_TRUE(ServeUntil([this] {
                return !m_window->browser().jobs().busy() && !m_window->collectionHandlers().filling()
                    && !m_window->filterHandlers().jobs().busy();
            }));
        }
    }

    CollectionsTab& Tab() const { return *m_window->selectionPanel()->collections(); }

    // Each row is its first column, a space, then its second. Zed & Co.gfl has two members, so its
    // row reads "Zed & Co 2".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        QTreeWidget* list = Tab().list();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.push_back(list->topLevelItem(i)->text(0).toStdString() + " " + list->topLevelItem(i)->text(1).toStdString());
        return rows;
    }

    // Texts of the "Add To Collection" sub-menu's actions, in menu order; a literal "&" appears
    // doubled.
    std::vector<std::string> SubMenu() const
    {
        std::vector<std::string> items;
        for (QAction* item : m_window->menus().menu(MainAction::AddToCollection1)->actions())
            items.push_back(item->text().toStdString());
        return items;
    }

    // FontName of each record the given tab lists, so entries hidden by the filter are left out.
    std::vector<std::string> Names(LeftTab tab) const
    {
        std::vector<std::string> names;
        for (const TGvFont* record : m_window->state().ListRecords(tab))
            names.push_back(record->FontName);
        return names;
    }

    // The Collections tab is made current before the row is picked. Settle then waits for the fill
    // that the selection starts.
    void Select(const std::string& collection) const
    {
        m_window->selectionPanel()->tabs()->setCurrentIndex(static_cast<int>(LeftTab::Collections));
        Tab().SelectRow(collection);
        Settle();
    }

    // Records warnings instead of showing them, so tests can compare the exact texts.
    class Window : public TfrmMain {
    public:
        using TfrmMain::TfrmMain;
        void ShowWarning(const QString& text) override { warnings.push_back(text.toStdString()); }
        std::vector<std::string> warnings;
    };

    ScopedXdgEnvironment m_environment;
    TempDir m_folder;
    std::string m_collections;
    // Non-owning; see Start.
    FakePlatform* m_fake = nullptr;
    std::unique_ptr<Window> m_window;
    // Consumed front first, one answer per name prompt.
    std::vector<std::string> m_answers;
    // Title and text of each name prompt, in order.
    std::vector<std::pair<std::string, std::string>> m_asked;
    std::vector<std::string> m_confirmed;
};

TEST_F(CollectionsUiTest, StartListsTheCollectionsAndTheirCommandsFollowTheSelection)
{
    ASSERT_TRUE(WriteFile(m_collections + "Zed & Co.gfl", "Glyvant Collection\r\n/a.ttf|A\r\n/b.ttf|B\r\n"));
    ASSERT_TRUE(WriteFile(m_collections + "alpha.gfl", "Glyvant Collection\r\n"));
    // The NUL is built with std::string(1, '\0') because a literal "\0" would end the C string.
    ASSERT_TRUE(WriteFile(m_collections + "Broken.gfl", std::string("Glyvant Collection\r\n/a.ttf|A\r\n") + std::string(1, '\0')));
    Start();
    // The expected order puts "alpha" after "Zed & Co", so names sort with capitals first.
    // Broken.gfl is still listed with its one readable member, though a NUL follows that member.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Broken 1", "Zed & Co 2", "alpha 0"}));
    EXPECT_EQ(m_window->warnings, (std::vector<std::string>{"Error Reading File: Broken.gfl"}));
    // One item per row, in the rows' order; "&" is no accelerator.
    EXPECT_EQ(SubMenu(), (std::vector<std::string>{"Broken", "Zed && Co", "alpha"}));

    m_window->selectionPanel()->tabs()->setCurrentIndex(static_cast<int>(LeftTab::Collections));
    Settle();
    EXPECT_EQ(m_window->statusPanel(0)->text().toStdString(), " No Collection Selected.");
    // With no collection selected, every command but New is disabled on both the buttons and the
    // menu.
    for (auto command : {CollectionsTab::Delete, CollectionsTab::Rename, CollectionsTab::Load, CollectionsTab::Unload}) {
        EXPECT_FALSE(Tab().button(command)->isEnabled());
        EXPECT_FALSE(Tab().menuItem(command)->isEnabled());
    }
    EXPECT_TRUE(Tab().button(CollectionsTab::New)->isEnabled());
    Select("Zed & Co");
    for (auto command : {CollectionsTab::Delete, CollectionsTab::Rename, CollectionsTab::Load, CollectionsTab::Unload})
        EXPECT_TRUE(Tab().menuItem(command)->isEnabled());
    // After Settle no fill is running, so Stop stays disabled.
    EXPECT_FALSE(Tab().stopButton()->isEnabled());
}

TEST_F(CollectionsUiTest, NewAddFillRemoveRenameAndDelete)
{
    // Its text lacks the "Glyvant Collection" header, yet it still appears as "Stray 0" in the
    // sub-menu.
    ASSERT_TRUE(WriteFile(m_collections + "Stray.gfl", "not listed: made after the start"));
    Start();
    ASSERT_TRUE(WriteFile(m_collections + "Late.gfl", "Glyvant Collection\r\n"));
    // "Late" clashes with the file written after Start, so the first New warns; the second New
    // creates Mine.gfl holding only the header line.
    m_answers = {"Late", "Mine"};
    m_window->collectionHandlers().btnNewCollectionClick();
    EXPECT_EQ(m_window->warnings.back(), "File Already Exists");
    m_window->collectionHandlers().btnNewCollectionClick();
    EXPECT_EQ(ReadFileBytes(m_collections + "Mine.gfl"), "Glyvant Collection\r\n");
    // The failed attempt adds no item, and Late was never listed.
    EXPECT_EQ(SubMenu(), (std::vector<std::string>{"Mine", "Stray"}));

    // Add from the browse list: every selected entry, in list order.
    m_window->BrowseTo(m_folder.path());
    Settle();
    m_window->list(LeftTab::Browse)->selectAll();
    // The front action is "Mine", the first in name order; all three browsed fonts go in, giving
    // "Mine 3".
    m_window->menus().menu(MainAction::AddToCollection1)->actions().front()->trigger();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Mine 3", "Stray 0"}));

    // Selecting the collection fills its list, sorted by name; a member whose
    // file went away stays, as "Font not Found".
    std::filesystem::remove(m_folder.file("GlyvantTestSans-Bold.ttf"));
    // Sorted by name, the removed Bold file is entry 1, whose second column reads "Font not
    // Found".
    Select("Mine");
    EXPECT_EQ(Names(LeftTab::Collections),
              (std::vector<std::string>{"Glyvant Test Sans", "Glyvant Test Sans Bold", "Glyvant Test Serif Italic"}));
    FontListModel& model = m_window->state().model(LeftTab::Collections);
    EXPECT_EQ(model.data(model.index(1, 1)).toString().toStdString(), "Font not Found");
    EXPECT_EQ(m_window->statusPanel(0)->text().toStdString(), " 3 of 3 Fonts    1 Fonts selected.");

    // Remove the missing one: the file keeps the others in their order, and
    // the entry after it is selected.
    FontListView* fonts = m_window->list(LeftTab::Collections);
    // SelectOnly(1) picks the missing Bold entry; Settle lets the selection reach the window
    // before the command runs.
    fonts->SelectOnly(1);
    Settle();
    m_window->menus().action(MainAction::RemoveFromCollection1)->trigger();
    Settle();
    EXPECT_EQ(Names(LeftTab::Collections), (std::vector<std::string>{"Glyvant Test Sans", "Glyvant Test Serif Italic"}));
    EXPECT_EQ(fonts->firstSelectedEntry()->FontName, "Glyvant Test Serif Italic");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Mine 2", "Stray 0"}));
    const std::string file = ReadFileBytes(m_collections + "Mine.gfl");
    // Regular must come before Serif Italic in the rewritten file, and no line may name Bold.
    EXPECT_LT(file.find("GlyvantTestSans-Regular.ttf|"), file.find("GlyvantTestSerif-Italic.otf|"));
    EXPECT_EQ(file.find("Bold"), std::string::npos);

    // Load and Unload take every entry, selected or not.
    m_window->collectionHandlers().btnLoadCollectionClick();
    // The two remaining members give two load calls on the fake platform.
    EXPECT_EQ(m_fake->loadCalls().size(), 2u);

    // Rename: the dialog says which, the row and the file follow.
    m_answers = {"Yours"};
    // Rename acts on the collection still selected, "Mine". The rows are then re-sorted, putting
    // "Stray 0" before "Yours 2".
    m_window->collectionHandlers().btnRenameCollectionClick();
    EXPECT_EQ(m_asked.back(), (std::pair<std::string, std::string>{"Rename Collection : Mine", "Type New Collection Name Here"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Stray 0", "Yours 2"}));
    EXPECT_TRUE(std::filesystem::exists(m_collections + "Yours.gfl"));
    EXPECT_EQ(SubMenu(), (std::vector<std::string>{"Stray", "Yours"}));

    // Delete asks with the name in quotes and empties the font list; the
    // sub-menu keeps its item, which then says the collection is gone.
    Select("Yours");
    m_window->collectionHandlers().btnDeleteCollectionClick();
    EXPECT_EQ(m_confirmed.back(), "Are you sure you want to delete the \"Yours\" Collection ?");
    EXPECT_FALSE(std::filesystem::exists(m_collections + "Yours.gfl"));
    EXPECT_TRUE(Names(LeftTab::Collections).empty());
    // The last sub-menu item still names Yours; triggering it warns instead of writing a file.
    m_window->menus().menu(MainAction::AddToCollection1)->actions().back()->trigger();
    EXPECT_EQ(m_window->warnings.back(), "Collection Yours does not exist.");
}

// A collection of count members, each a link to one font file.
std::string MembersText(const TempDir& folder, const std::string& prefix, int count)
{
    const std::string font = folder.file("GlyvantTestSans-Regular.ttf");
    std::string text = "Glyvant Collection\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string path = folder.file(prefix + std::to_string(i) + ".ttf");
        EXPECT_EQ(link(font.c_str(), path.c_str()), 0);
        text += path + "|" + prefix + "\r\n";
    }
    return text;
}

// Many has 45 members. HeldJob blocks the fill on its first record until a stop is requested, so
// the state mid-fill can be checked.
TEST_F(CollectionsUiTest, StopEndsTheFillAtTheNextTwentyAndANewSelectionReplacesIt)
{
    ASSERT_TRUE(WriteFile(m_collections + "Many.gfl", MembersText(m_folder, "many", 45)));
    ASSERT_TRUE(WriteFile(m_collections + "Few.gfl", MembersText(m_folder, "few", 3)));
    Start();
    m_window->selectionPanel()->tabs()->setCurrentIndex(static_cast<int>(LeftTab::Collections));
    {
        // HeldJob's filter refers to the held object; it must not run after the closing brace,
        // which is why FilterChanged follows right after.
        HeldJob held(m_window->state().Catalogue, m_window->collectionHandlers().jobs());
        Tab().SelectRow("Many");
        ASSERT_TRUE(held.AwaitHeld());
        EXPECT_TRUE(Tab().stopButton()->isEnabled());
        EXPECT_FALSE(Tab().button(CollectionsTab::Delete)->isEnabled()) << "the list being filled stays as it is";
        Tab().stopButton()->click();
        Settle();
        // Twenty reads show that the fill read on to its twentieth record before honouring the
        // stop.
        EXPECT_EQ(held.Reads(), 20);
    }
    m_window->state().FilterChanged(); // the window's own filter again
    EXPECT_EQ(Names(LeftTab::Collections).size(), 20u);
    EXPECT_FALSE(Tab().stopButton()->isEnabled());
    EXPECT_TRUE(Tab().button(CollectionsTab::Delete)->isEnabled());
    // After the stopped fill, one entry is selected.
    EXPECT_EQ(m_window->list(LeftTab::Collections)->selectedCount(), 1);

    // Another collection chosen mid-fill: only its members are listed.
    Select("Few");
    {
        HeldJob held(m_window->state().Catalogue, m_window->collectionHandlers().jobs());
        // Many is held mid-fill when Few is chosen. Settle returns only once the held job has
        // stopped, so the new selection must have asked it to stop.
        Tab().SelectRow("Many");
        ASSERT_TRUE(held.AwaitHeld());
        Tab().SelectRow("Few");
        Settle();
    }
    m_window->state().FilterChanged();
    EXPECT_EQ(Names(LeftTab::Collections), (std::vector<std::string>(3, "Glyvant Test Sans")));
    // Both the collection's records and the catalogue's file count hold Few's 3 members, with
    // nothing left over from Many.
    EXPECT_EQ(m_window->state().collectionFonts().records().size(), 3u);
    EXPECT_EQ(m_window->state().Catalogue.CollectionFileCount, 3u);
}

TEST_F(CollectionsUiTest, ClosingMidFillStopsItAndWaitsForIt)
{
    ASSERT_TRUE(WriteFile(m_collections + "Many.gfl", MembersText(m_folder, "many", 45)));
    Start();
    HeldJob held(m_window->state().Catalogue, m_window->collectionHandlers().jobs());
    m_window->selectionPanel()->tabs()->setCurrentIndex(static_cast<int>(LeftTab::Collections));
    Tab().SelectRow("Many");
    ASSERT_TRUE(held.AwaitHeld());
    // close() returns with the fill already ended.
    m_window->close();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_window->collectionHandlers().filling());
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    // After close, further event passes must not read more members.
    EXPECT_LE(held.Reads(), 20) << "no member is read once the window has closed";
}

TEST(TfrmInputTest, TheNameStaysUntilItCanBeUsed)
{
    App();
    ScopedXdgEnvironment environment;
    LanguageTable texts;
    CollectionList collections(environment.root(), texts);
    ASSERT_TRUE(collections.Create("Taken").ok());
    TfrmInput input(texts, collections);
    input.show();
    struct Case {
        const char* typed;
        const char* warning;
        bool accepted;
    };
    // Names are trimmed before they are checked. "  taken " clashes with "Taken", so the clash
    // check ignores case. "  Fresh " is accepted and stored as "Fresh".
    for (const Case& c : std::vector<Case>{
             {"   ", "No Collection Name entered.", false},
             {"why?", "Name contains invalid characters. (<>|\"\\/:*?)", false},
             {"  taken ", "This Collection Name already exists.", false},
             {"  Fresh ", "", true},
         }) {
        SCOPED_TRACE(c.typed);
        // The result is reset so that an accept from an earlier case cannot carry into this one.
        input.setResult(QDialog::Rejected);
        input.nameBox()->setText(QString::fromUtf8(c.typed));
        // Emitting returnPressed runs the same check as pressing Enter in the box.
        emit input.nameBox()->returnPressed();
        EXPECT_EQ(input.warning()->text().toStdString(), c.warning);
        EXPECT_EQ(input.result() == QDialog::Accepted, c.accepted);
    }
    EXPECT_EQ(input.name(), "Fresh");
    EXPECT_EQ(input.nameBox()->maxLength(), 30);
}

TEST_F(CollectionsUiTest, SetAndClearRefreshEveryListAndTheClearCommands)
{
    ASSERT_TRUE(WriteFile(m_collections + "All.gfl", "Glyvant Collection\r\n" + m_folder.file("GlyvantTestSans-Bold.ttf")
                                                         + "|B\r\n" + m_folder.file("GlyvantTestSerif-Italic.otf") + "|S\r\n"));
    Start();
    m_window->BrowseTo(m_folder.path());
    Settle();
    Select("All");
    m_window->selectionPanel()->tabs()->setCurrentIndex(static_cast<int>(LeftTab::Installed));
    Settle();
    QAction* clear = m_window->menus().action(MainAction::ClearFilter1);
    // No filter is set at the start, so both Clear commands are disabled.
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_FALSE(m_window->menus().action(MainAction::btnclrFilter)->isEnabled());

    // Every box checked and no text: Set leaves the filter off.
    TfrmFilter& dialog = m_window->filterHandlers().dialog();
    // LoadFrom copies the window's filter into the dialog, so Set applies exactly the current
    // state.
    dialog.LoadFrom(m_window->state().Filter);
    dialog.setButton()->click();
    Settle();
    EXPECT_FALSE(clear->isEnabled());

    // Only OpenType, set while the installed tab shows: all three lists follow.
    dialog.selectNoneButton(TfrmFilter::TypePage)->click();
    // Box 1 on the type page is OpenType; of the browsed files, only the .otf remains.
    dialog.boxes(TfrmFilter::TypePage)[1]->setChecked(true);
    dialog.setButton()->click();
    Settle();
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_TRUE(m_window->menus().action(MainAction::btnclrFilter)->isEnabled());
    EXPECT_EQ(Names(LeftTab::Browse), (std::vector<std::string>{"Glyvant Test Serif Italic"}));
    EXPECT_EQ(Names(LeftTab::Collections), (std::vector<std::string>{"Glyvant Test Serif Italic"}));
    // The fake's fonts have no file and no type: none is OpenType.
    EXPECT_EQ(m_window->statusPanel(0)->text().toStdString(), " 0 of 2 Fonts filtered.   0 Fonts selected.");

    // Clear keeps the texts of the window; the next Set brings them back.
    dialog.textBox(TfrmFilter::FontName)->setText(QStringLiteral("zeta"));
    dialog.selectAllButton(TfrmFilter::TypePage)->click();
    dialog.setButton()->click();
    Settle();
    EXPECT_EQ(Names(LeftTab::Installed), (std::vector<std::string>{"Zeta Regular"}));
    // Clear shows every entry again: 2 installed, 3 browsed and 2 in the collection. The filter's
    // FontName text "zeta" is kept.
    m_window->menus().action(MainAction::ClearFilter1)->trigger();
    Settle();
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_EQ(Names(LeftTab::Installed).size(), 2u);
    EXPECT_EQ(Names(LeftTab::Browse).size(), 3u);
    EXPECT_EQ(Names(LeftTab::Collections).size(), 2u);
    EXPECT_EQ(m_window->state().Filter.FontName, "zeta");
    // Reloading brings "zeta" back into the dialog, and Set filters on it again.
    dialog.LoadFrom(m_window->state().Filter);
    EXPECT_EQ(dialog.textBox(TfrmFilter::FontName)->text().toStdString(), "zeta");
    dialog.setButton()->click();
    Settle();
    EXPECT_EQ(Names(LeftTab::Installed), (std::vector<std::string>{"Zeta Regular"}));
}

TEST_F(CollectionsUiTest, TheFilterWindowLoadsAndAppliesEveryBox)
{
    Start();
    TfrmFilter& dialog = m_window->filterHandlers().dialog();
    FilterState wanted;
    // << binds tighter than |, so this sets bits 30 and 1, the value 1073741826.
    wanted.Codepages = 1u << 30 | 1u << 1;
    wanted.CodepagesAny = false;
    wanted.NoCodepage = false;
    wanted.Unicodes1 = 1u << 9;
    wanted.Unicodes2 = 1u << 27; // bit 59: five blocks share it
    wanted.Unicodes3 = 1u << 19;
    wanted.UnicodesAny = false;
    wanted.NoUnicode = false;
    // Bits 0 and 3; Styles 32 is bit 5.
    wanted.Families = 1u | 8u;
    wanted.Styles = 32;
    wanted.NoStyle = false;
    wanted.Types = {false, true, true, false, true};
    wanted.Embeddings = {true, false, true, false};
    wanted.NameDiff = true;
    wanted.TextsAll = true;
    dialog.LoadFrom(wanted);
    dialog.textBox(TfrmFilter::Copyright)->setText(QStringLiteral("(c) Duskmere"));
    dialog.fillDownButton()->click();
    FilterState applied;
    dialog.ApplyTo(applied);
    EXPECT_EQ(applied.Codepages, wanted.Codepages);
    EXPECT_EQ(applied.CodepagesAny, false);
    EXPECT_EQ(applied.NoCodepage, false);
    EXPECT_EQ(applied.Unicodes1, wanted.Unicodes1);
    EXPECT_EQ(applied.Unicodes2, wanted.Unicodes2);
    EXPECT_EQ(applied.Unicodes3, wanted.Unicodes3);
    EXPECT_EQ(applied.UnicodesAny, false);
    EXPECT_EQ(applied.NoUnicode, false);
    EXPECT_EQ(applied.Families, wanted.Families);
    EXPECT_EQ(applied.Styles, wanted.Styles);
    EXPECT_EQ(applied.NoStyle, false);
    EXPECT_EQ(applied.Types, wanted.Types);
    EXPECT_EQ(applied.Embeddings, wanted.Embeddings);
    EXPECT_TRUE(applied.NameDiff);
    EXPECT_TRUE(applied.TextsAll);
    for (const std::string* text : {&applied.Copyright, &applied.Trademark, &applied.Designer, &applied.Manufacturer,
                                    &applied.License})
        EXPECT_EQ(*text, "(c) Duskmere");
    EXPECT_EQ(applied.FontName, "");

    // Every box checked gives the masks that count as cleared.
    for (int page = TfrmFilter::FamilyPage; page <= TfrmFilter::UnicodePage; ++page)
        dialog.selectAllButton(static_cast<TfrmFilter::Page>(page))->click();
    dialog.ApplyTo(applied);
    EXPECT_EQ(applied.Codepages, kAllFilterCodepages);
    EXPECT_EQ(applied.Unicodes2, kAllUnicodeBoxes2);
    EXPECT_EQ(applied.Unicodes3, kAllUnicodeBoxes3);
    // Checking every box also sets NoUnicode and NoStyle, along with the full masks.
    EXPECT_TRUE(applied.NoUnicode);
    EXPECT_TRUE(applied.NoStyle);

    // The captions follow the language, the window lives on.
    m_window->SetLanguage(1);
    // Language 1 gives French captions on the same dialog object; language 0 is set again
    // afterwards.
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Filtrer les polices");
    EXPECT_EQ(dialog.tabs()->tabText(TfrmFilter::UnicodePage).toStdString(), "Pages Unicode");
    m_window->SetLanguage(0);
}

} // namespace
} // namespace glyvant::test

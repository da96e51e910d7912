// The favourite folders and the options window, driven through the main
// window's own menus as a user would.
#include "ui/TfrmMain.h"

#include "platform/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "ui/BrowseTab.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/MainMenus.h"
#include "ui/TfrmFavorites.h"
#include "ui/TfrmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace glyvant::test {
namespace {

class OrganiseWindowsTest : public ApplicationSuite {
protected:
    // Each test gets its own settings location and temporary folder; the options test reads the
    // settings file from this environment's configHome.
    ScopedXdgEnvironment environment;
    TempDir dir;
};

class QuietMain : public TfrmMain {
public:
    // Builds the main window on a FakePlatform holding one face, Alpha, with start-up tips off,
    // then shows it and turns events ten times.
    static std::unique_ptr<QuietMain> Start(const std::string& cacheFile = {})
    {
        auto platform = std::make_unique<FakePlatform>();
        platform->AddFace("Alpha", {"Alpha", "Alpha Regular", FaceInfo::TrueType, ""});
        Options options;
        options.platform = std::move(platform);
        // Empty by default; the database test passes a file that is not a cache.
        options.cacheFile = cacheFile;
        options.tipsAtStart = false;
        auto window = std::make_unique<QuietMain>(std::move(options));
        window->show();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        return window;
    }

    explicit QuietMain(Options options) : TfrmMain(std::move(options)) {}
    // Records warnings instead of showing a message box.
    void ShowWarning(const QString& text) override { warnings.push_back(text.toStdString()); }

    QMenu* Favourites() { return selectionPanel()->browse()->favoritesMenu(); }
    // Actions without data are skipped, so only entries that carry data appear in the captions.
    std::vector<std::string> FavouriteCaptions()
    {
        std::vector<std::string> captions;
        for (QAction* item : Favourites()->actions())
            if (item->data().isValid())
                captions.push_back(item->text().toStdString());
        return captions;
    }
    // Triggers the first action with that object name and returns; with no match nothing happens.
    void Choose(const char* name)
    {
        for (QAction* item : Favourites()->actions())
            if (item->objectName() == QLatin1String(name))
                return item->trigger();
    }

    std::vector<std::string> warnings;
};

// Runs a modal dialog opened by open and hands it to drive once it is up.
template <typename Dialog>
void WithDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& drive)
{
    bool driven = false;
    // The zero-delay timer fires once events are turned again, which happens inside the modal
    // dialog's own loop after open has shown it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
        driven = true;
        // If drive left the dialog open, rejecting it lets open return.
        if (dialog->isVisible())
            dialog->reject();
    });
    open();
    EXPECT_TRUE(driven);
}

TEST_F(OrganiseWindowsTest, FavouritesAreAddedOnceAndOpenedEvenWithADotAndBlankInTheirPath)
{
    auto window = QuietMain::Start();
    // The two folders differ only in letter case, and the captions show both are kept as separate
    // favourites.
    const std::string dotted = dir.file("v1. fonts");
    const std::string other = dir.file("V1. Fonts");
    std::filesystem::create_directories(dotted);
    std::filesystem::create_directories(other);

    BrowseTab* browse = window->selectionPanel()->browse();
    // Adds the first folder twice and the second once; the captions below list two entries, so the
    // repeated add is not kept.
    for (const std::string& folder : {dotted, dotted, other}) {
        browse->SelectFolder(folder);
        ASSERT_TRUE(ServeUntil([&] { return browse->selectedFolder() == folder; }));
        window->Choose("MenuItem1");
    }
    EXPECT_EQ(window->FavouriteCaptions(), (std::vector<std::string>{"1. " + dotted, "2. " + other}));

    browse->SelectFolder(dir.path());
    ASSERT_TRUE(ServeUntil([&] { return browse->selectedFolder() == dir.path(); }));
    ASSERT_TRUE(WaitForBrowse(*window));
    // In the menu's action list, index 3 is the first favourite entry and index 4 the second.
    window->Favourites()->actions().at(3)->trigger();
    EXPECT_EQ(browse->selectedFolder(), dotted);
    EXPECT_EQ(window->activeTab(), LeftTab::Browse);
    ASSERT_TRUE(WaitForBrowse(*window));

    // Removing the second folder makes opening it warn, while the entry stays in the settings.
    std::filesystem::remove(other);
    window->Favourites()->actions().at(4)->trigger();
    EXPECT_EQ(window->warnings, std::vector<std::string>{"Folder does not exist"});
    EXPECT_EQ(window->state().Settings.Favorites.size(), 2u) << "the entry stays";
    window->close();
}

TEST_F(OrganiseWindowsTest, TheOrganiserChangesNothingOnCancelAndReplacesTheListOnOk)
{
    auto window = QuietMain::Start();
    // Written straight into the settings without rebuilding the menu, which is why the menu still
    // has no favourite entries after Cancel.
    window->state().Settings.Favorites = {"/a", "/b", "/c"};
    // With "/a" selected, move down gives /b /a /c, delete drops /a to leave /b /c, and add
    // appends the picked "/d", giving /b /c /d.
    const auto edit = [](TfrmFavorites& organiser) {
        organiser.list()->setCurrentRow(0);
        organiser.btnMoveDownClick();
        organiser.btnDeleteClick();
        organiser.SetFolderPicker([](QWidget*, const QString&) { return std::string("/d"); });
        organiser.btnAddClick();
        EXPECT_EQ(organiser.folders(), (std::vector<std::string>{"/b", "/c", "/d"}));
        EXPECT_EQ(organiser.list()->count(), 3);
    };
    WithDialog<TfrmFavorites>([&] { window->Choose("OrganizeFavorites1"); }, [&](TfrmFavorites& organiser) {
        EXPECT_FALSE(organiser.button("btnDelete")->isEnabled()) << "nothing is selected at first";
        edit(organiser);
        organiser.button("btnCancel")->click();
    });
    EXPECT_EQ(window->state().Settings.Favorites, (std::vector<std::string>{"/a", "/b", "/c"}));
    // No entries because Cancel neither stored the edits nor rebuilt the menu.
    EXPECT_EQ(window->FavouriteCaptions().size(), 0u) << "the menu was not rebuilt";

    WithDialog<TfrmFavorites>([&] { window->Choose("OrganizeFavorites1"); }, [&](TfrmFavorites& organiser) {
        edit(organiser);
        organiser.button("btnOK")->click();
    });
    EXPECT_EQ(window->state().Settings.Favorites, (std::vector<std::string>{"/b", "/c", "/d"}));
    EXPECT_EQ(window->FavouriteCaptions(), (std::vector<std::string>{"1. /b", "2. /c", "3. /d"}));
    window->close();
}

TEST_F(OrganiseWindowsTest, OptionsCancelKeepsOnlyTheFolderAndTheLanguageForThisRun)
{
    const std::string settingsFile = environment.configHome() + "/Duskmere/Glyvant.conf";
    {
        auto window = QuietMain::Start();
        WithDialog<TfrmOptions>([&] { window->menus().action(MainAction::SetOptions1)->trigger(); },
                                [&](TfrmOptions& options) {
                                    options.SetFolderPicker([&](QWidget*, const QString& title, const QString&) {
                                        EXPECT_EQ(title.toStdString(), "Select Install Directory");
                                        return dir.path();
                                    });
                                    // Opens the install folder picker, checked to have that title,
                                    // which returns the temporary folder.
                                    options.BitBtn1Click(1);
                                    auto* language = options.findChild<QComboBox*>(QStringLiteral("cbxLanguage"));
                                    language->setCurrentIndex(1);
                                    // setCurrentIndex alone does not emit activated, so the signal
                                    // is emitted by hand, as a user's choice would.
                                    emit language->activated(1);
                                    EXPECT_EQ(options.windowTitle().toStdString(), "Options de Glyvant");
                                    // Button2 is the Cancel button here.
                                    options.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
                                });
        EXPECT_EQ(window->state().Settings.InstallFolder, dir.path());
        EXPECT_EQ(window->menus().menu(MainAction::File1)->title().toStdString(), "Fichier");
        // After Cancel the picked folder and the French menus stay for this run, but the stored
        // language is still 0.
        EXPECT_EQ(window->state().Settings.Language, 0);
        window->close();
    }
    // Read back after the window has closed, the settings file holds language 0 and the picked
    // folder.
    SettingsStore store(settingsFile);
    EXPECT_EQ(store.ReadInteger(SettingsStore::kParams, "Language", -1), 0);
    EXPECT_EQ(store.ReadText(SettingsStore::kParams, "InstallFolder", ""), dir.path());
}

TEST_F(OrganiseWindowsTest, OptionsOkStoresAndRebuildsTheListEvenWhenAMarkWasClickedBack)
{
    auto window = QuietMain::Start();
    int rebuilt = 0;
    QObject::connect(&window->state().model(LeftTab::Installed), &QAbstractItemModel::modelReset,
                     [&] { ++rebuilt; });
    WithDialog<TfrmOptions>([&] { window->menus().action(MainAction::btnOptions)->trigger(); },
                            [&](TfrmOptions& options) {
                                auto* colours = options.findChild<QCheckBox*>(QStringLiteral("chkShowColors"));
                                // Two clicks return the box to where it started, yet OK still
                                // rebuilds the list and ShowColors is expected true.
                                colours->click();
                                colours->click();
                                options.findChild<QCheckBox*>(QStringLiteral("chkToolbar"))->setChecked(false);
                                options.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                            });
    EXPECT_GT(rebuilt, 0);
    EXPECT_TRUE(window->state().Settings.ShowColors);
    EXPECT_FALSE(window->state().Settings.ShowToolbar);
    EXPECT_FALSE(window->menus().toolBar()->isVisible());
    // The list holds the one face the fake platform provides.
    EXPECT_EQ(window->state().model(LeftTab::Installed).rowCount(), 1);
    window->close();
}

// A file that is no cache shows its size; Repair makes a cache of it.
TEST_F(OrganiseWindowsTest, TheDatabasePageShowsTheCacheAndRepairsIt)
{
    struct Case {
        std::size_t bytes;
        const char* size;
    };
    // A 50-byte file shows as "0.1 KB", not 0.0, and 2048 bytes as "2.0 KB".
    for (const Case& c : {Case{50, "0.1 KB"}, Case{2048, "2.0 KB"}}) {
        SCOPED_TRACE(c.bytes);
        const std::string file = dir.file("cache" + std::to_string(c.bytes) + ".ABS");
        // Fills the file with plain text, so it opens as "Not Connected" until Repair rebuilds it
        // as a cache.
        std::ofstream(file) << std::string(c.bytes, 'x');
        auto window = QuietMain::Start(file);
        WithDialog<TfrmOptions>([&] { window->menus().action(MainAction::SetOptions1)->trigger(); },
                                [&](TfrmOptions& options) {
                                    const auto label = [&](const char* name) {
                                        return options.findChild<QLabel*>(QString::fromLatin1(name))->text().toStdString();
                                    };
                                    EXPECT_EQ(label("lblDatabase"), file);
                                    EXPECT_EQ(label("lblDBStatus"), "Not Connected");
                                    EXPECT_EQ(label("lblRecords"), "unknown");
                                    EXPECT_EQ(label("lblsize"), c.size);
                                    // Repair runs as a job: busy is true at once and stays so
                                    // until ServeUntil sees it finish.
                                    options.DatabaseClick(CacheJob::Repair);
                                    EXPECT_TRUE(options.busy());
                                    ASSERT_TRUE(ServeUntil([&] { return !options.busy(); }));
                                    EXPECT_EQ(label("lblDBStatus"), "Connected");
                                    EXPECT_EQ(label("lblRecords"), "0");
                                    EXPECT_EQ(label("lblDBError"), "");
                                });
        // The main window's state shows the repair too: no database problem and a connected cache.
        EXPECT_FALSE(window->state().Catalogue.DatabaseProblem);
        EXPECT_TRUE(window->state().cache()->isConnected());
        window->close();
    }
}

} // namespace
} // namespace glyvant::test

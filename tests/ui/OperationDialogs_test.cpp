// The operations' dialogs, driven through their controls off screen.
#include "operations/StatusRun.h"
#include "operations/StatusSortOrder.h"
#include "platform/LinuxPlatform.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "ui/QtOperationUi.h"
#include "ui/TfrmFontRegistry.h"
#include "ui/TfrmInstallMode.h"
#include "ui/TfrmStatus.h"
#include "ui/TfrmUninstallMode.h"
#include "UiTestApplication.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

// A mode dialog whose picker and message box answer from the test.
template <typename Dialog>
class ScriptedModeDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Returned by the PickFolder override in place of a real folder picker.
    QString picked;
    // Collects each text the dialog would have shown, so the test can count and read them.
    std::vector<QString> messages;

protected:
    QString PickFolder(const QString&) override { return picked; }
    void ShowMessage(const QString& text) override { messages.push_back(text); }
};

TEST(OperationDialogs, ModeDialogsKeepTheirChoiceAndRefuseAMissingFolder)
{
    App();
    struct Case {
        const char* caption;
        // make hands the dialog back as the shared FolderModeDialog base; choice and folder read
        // the settings fields that this dialog writes.
        std::function<std::unique_ptr<FolderModeDialog>(ProgramSettings&, const LanguageTable&)> make;
        std::function<int(const ProgramSettings&)> choice;
        std::function<std::string(const ProgramSettings&)> folder;
    };
    const std::vector<Case> cases = {
        {"Install Fonts",
         [](ProgramSettings& s, const LanguageTable& t) { return std::make_unique<ScriptedModeDialog<TfrmInstallMode>>(s, t); },
         [](const ProgramSettings& s) { return s.InstallModeAsk; }, [](const ProgramSettings& s) { return s.InstallFolder; }},
        {"Uninstall Fonts",
         [](ProgramSettings& s, const LanguageTable& t) {
             return std::make_unique<ScriptedModeDialog<TfrmUninstallMode>>(s, t);
         },
         [](const ProgramSettings& s) { return s.UnInstallModeAsk; },
         [](const ProgramSettings& s) { return s.UninstallFolder; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TempDir existing;
        LanguageTable texts;
        ProgramSettings settings;
        // Both fields set to 1 so each dialog opens with its first option preselected.
        settings.InstallModeAsk = 1;
        settings.UnInstallModeAsk = 1;
        auto dialog = c.make(settings, texts);
        // Exactly one of these two casts succeeds for each case, and messages and setPicked below
        // reach the scripted fields through whichever pointer is not null.
        auto* scripted = dynamic_cast<ScriptedModeDialog<TfrmInstallMode>*>(dialog.get());
        auto* scriptedOther = dynamic_cast<ScriptedModeDialog<TfrmUninstallMode>*>(dialog.get());
        // Returns a copy of the vector on each call, so it must be called again after a click to
        // see new messages.
        const auto messages = [&] { return scripted ? scripted->messages : scriptedOther->messages; };
        const auto setPicked = [&](const QString& folder) {
            if (scripted)
                scripted->picked = folder;
            else
                scriptedOther->picked = folder;
        };
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        EXPECT_TRUE(dialog->item(1)->isChecked()) << "preselected from the last choice";

        // Picks option 2 with a folder that does not exist, to check that OK refuses it.
        dialog->item(2)->setChecked(true);
        dialog->folderEdit()->setText("/nonexistent/folder");
        dialog->show();
        dialog->okButton()->click();
        EXPECT_TRUE(dialog->isVisible()) << "stays open";
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].toStdString(), "Folder does not exist");
        // The choice and the folder are written to the settings even though OK was refused and the
        // dialog stayed open.
        EXPECT_EQ(c.choice(settings), 2) << "stored on every OK";
        EXPECT_EQ(c.folder(settings), "/nonexistent/folder");

        setPicked(QString::fromStdString(existing.path()));
        // Browse takes the folder from picked, fills the edit and writes the settings without
        // waiting for OK.
        dialog->browseButton()->click();
        EXPECT_EQ(dialog->folderEdit()->text().toStdString(), existing.path());
        EXPECT_EQ(c.folder(settings), existing.path()) << "a picked folder is stored at once";
        dialog->okButton()->click();
        // With an existing folder the same OK accepts and hides the dialog.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
    }
}

class ScriptedStatus : public TfrmStatus {
public:
    using TfrmStatus::TfrmStatus;
    // Run by the Serve override; the test uses it to press Stop while the run is going.
    std::function<void()> onServe;

protected:
    // Called by the status window during its run; in this test it presses Stop, and the checks
    // below show only the first file was handled.
    void Serve() override
    {
        if (onServe)
            onServe();
    }
    // Answers every overwrite question with All.
    Answer AskOverwrite(const std::string&) override { return Answer::All; }
};

TEST(OperationDialogs, StatusWindowRunsWhenShownAndStopsAtTheNextFile)
{
    App();
    TempDir root;
    FakePlatform platform;
    LanguageTable texts;
    StatusRun run(platform, texts, StatusMode::Copy, root.file("target"));
    fs::create_directories(root.file("target"));
    // Added as b, a, c; the list keeps that order, so b.ttf is the one file handled before the
    // stop.
    for (const char* name : {"b.ttf", "a.ttf", "c.ttf"}) {
        ASSERT_TRUE(WriteFile(root.file(name), name));
        run.AddFile(root.file(name), std::string("Font ") + name, 1);
    }
    ScriptedStatus window(run, texts, "Copy Fonts", "Copy Fonts : " + root.file("target"));
    // Presses Stop at the first Serve, which the checks below show falls after the first file.
    window.onServe = [&] { window.stopButton()->click(); };
    EXPECT_FALSE(window.okButton()->isEnabled());
    window.show();
    // Showing the window starts the run; events are turned up to 20 times until OK becomes
    // enabled, which marks the run's end.
    for (int i = 0; i < 20 && !window.okButton()->isEnabled(); ++i)
        QApplication::processEvents();

    ASSERT_TRUE(window.okButton()->isEnabled());
    EXPECT_FALSE(window.stopButton()->isEnabled());
    EXPECT_FALSE(window.progressBar()->isVisible());
    EXPECT_EQ(window.countLabel()->text().toStdString(), "1/3 Fonts processed.");
    EXPECT_EQ(window.statusLabel()->text().toStdString(), "Operation interrupted");
    EXPECT_EQ(window.list()->topLevelItem(0)->text(1).toStdString(), "OK");
    // The second row has no status text because the stop came before its file.
    EXPECT_EQ(window.list()->topLevelItem(1)->text(1).toStdString(), "");
    EXPECT_TRUE(fs::exists(root.file("target/b.ttf")));
    EXPECT_FALSE(fs::exists(root.file("target/a.ttf")));
    // Column widths are fixed: 150 for the first column and 250 for the fourth.
    EXPECT_EQ(window.list()->columnWidth(0), 150);
    EXPECT_EQ(window.list()->columnWidth(3), 250);

    // Header clicks sort by the cell texts.
    emit window.list()->header()->sectionClicked(2);
    // A first click on column 2 sorts descending, so c.ttf comes to the top.
    EXPECT_EQ(window.list()->topLevelItem(0)->text(2).toStdString(), "c.ttf") << "File Name starts descending";
    window.okButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(OperationDialogs, StatusSortOrderFollowsTheHeaderRules)
{
    struct Case {
        std::vector<int> clicks;
        int column;
        bool ascending;
    };
    // The cases show the rules: a first click sorts columns 0 and 3 ascending and 1 and 2
    // descending, a repeat click on the same column flips direction, and a click on another column
    // keeps the current direction, e.g. {1, 3}: 1 gives descending, 3 keeps it.
    const std::vector<Case> cases = {
        {{0}, 0, true},         {{1}, 1, false},       {{2}, 2, false},    {{3}, 3, true},
        {{0, 0}, 0, false},     {{1, 3}, 3, false},    {{0, 3}, 3, true},  {{2, 2, 0}, 0, true},
        {{1, 1, 3}, 3, true},
    };
    for (const Case& c : cases) {
        StatusSortOrder order;
        for (const int column : c.clicks)
            order.Click(column);
        EXPECT_EQ(order.column(), c.column);
        EXPECT_EQ(order.ascending(), c.ascending) << c.clicks.size();
    }
    std::vector<StatusEntry> entries(3);
    entries[0].name = "beta";
    entries[1].name = "Alpha";
    entries[2].name = "alpha";
    StatusSortOrder order;
    order.Click(StatusSortOrder::FontName);
    // "Alpha" and "alpha" tie once case is ignored and stay in input order (1 before 2), and
    // "beta" sorts after them, giving {1, 2, 0}.
    EXPECT_EQ(order.Order(entries), (std::vector<std::size_t>{1, 2, 0})) << "case ignored, stable";
}

class ScriptedRegistry : public TfrmFontRegistry {
public:
    using TfrmFontRegistry::TfrmFontRegistry;

protected:
    // Confirmation always says yes and errors are dropped, so Remove runs without a message box.
    bool Confirm(const QString&) override { return true; }
    void ShowError(const QString&) override {}
};

TEST(OperationDialogs, FontRegistryWindowShowsStatusesAndRemovesMissingValues)
{
    App();
    ScopedXdgEnvironment env;
    LinuxPlatform platform;
    platform.SetCacheRefreshProgram("");
    LanguageTable texts;
    ASSERT_TRUE(WriteFile(platform.FontsFolder() + "/here.ttf", "font"));
    // Two values are written, one whose file exists and one whose file does not, to give the
    // summary below.
    ASSERT_TRUE(platform.WriteFontsKeyValue("Here (TrueType)", "here.ttf"));
    ASSERT_TRUE(platform.WriteFontsKeyValue("Gone (TrueType)", "gone.ttf"));
    ScriptedRegistry window(platform, texts);
    ASSERT_EQ(window.list()->topLevelItemCount(), 2);
    EXPECT_EQ(window.summaryLabel()->text().toStdString(), "2 values, 1 with a missing file");
    EXPECT_TRUE(window.removeButton()->isEnabled());
    // Remove deletes only the value whose file is missing; the remaining row reads "OK" and the
    // button turns off.
    window.removeButton()->click();
    ASSERT_EQ(window.list()->topLevelItemCount(), 1);
    EXPECT_EQ(window.list()->topLevelItem(0)->text(3).toStdString(), "OK");
    EXPECT_FALSE(window.removeButton()->isEnabled());
    EXPECT_EQ(platform.FontsKeyValueNames(), std::vector<std::string>{"Here (TrueType)"});

    const std::string properties = QtOperationUi::PropertiesText(platform.FontsFolder() + "/here.ttf", texts);
    EXPECT_NE(properties.find("File: here.ttf"), std::string::npos) << properties;
    // The fixture file holds "font", which is 4 bytes.
    EXPECT_NE(properties.find("Size: 4 bytes"), std::string::npos) << properties;
}

} // namespace
} // namespace glyvant::test

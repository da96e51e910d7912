/*
 * Drives the font renamer window off screen on real files in a temporary folder. The window
 * proposes new file names from the records' font names and reapplies its options as they change.
 * It renames, undoes, sorts by column and reports why a row failed. The records are passed by
 * pointer, so the tests check that a rename rewrites their FontPath and that fontPathsChanged
 * fires once per rename and once per undo.
 */
#include "ui/TfrmFontRenamer.h"

#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace glyvant::test {
namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. A missing control is reported by name, and the null is returned.
template <typename T>
T* Child(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Texts of one column across the top-level rows, top to bottom.
std::vector<std::string> Column(QTreeWidget* tree, int column)
{
    std::vector<std::string> texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.push_back(tree->topLevelItem(i)->text(column).toStdString());
    return texts;
}

TEST(TfrmFontRenamer, ShowsRowsRenamesAndUndoes)
{
    App();
    TempDir dir;
    FakePlatform platform;
    WriteFile(dir.file("arialbd.ttf"), "a");
    WriteFile(dir.file("zz.otf"), "z");
    std::vector<std::unique_ptr<TGvFont>> records;
    for (auto [name, file, type] : {std::tuple{"Arial Bold", "arialbd.ttf", FontTypeTrueType},
                                    std::tuple{"Zed Sans", "zz.otf", FontTypeOpenType}}) {
        auto record = std::make_unique<TGvFont>();
        record->FontName = name;
        record->FontPath = dir.file(file);
        record->FontType = type;
        record->LoadPending = true;
        records.push_back(std::move(record));
    }
    TfrmFontRenamer window({records[0].get(), records[1].get()}, platform);
    int changes = 0;
    QObject::connect(&window, &TfrmFontRenamer::fontPathsChanged, [&] { ++changes; });
    window.show();

    auto* tree = Child<QTreeWidget>(window, "trvRename");
    ASSERT_NE(tree, nullptr);
    const QStringList captions = {"Font Name", "Filename", "New Filename", "Status", "Path"};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(tree->headerItem()->text(i), captions[i]);
    EXPECT_EQ(tree->columnWidth(0), 150);
    EXPECT_EQ(tree->columnWidth(4), 180);
    // The new name is the font name plus the old file's extension. The status column shows "<>"
    // until a rename, and the path column ends with a slash.
    EXPECT_EQ(Column(tree, 2), (std::vector<std::string>{"Arial Bold.ttf", "Zed Sans.otf"}));
    EXPECT_EQ(Column(tree, 3), (std::vector<std::string>{"<>", "<>"}));
    EXPECT_EQ(Column(tree, 4)[0], dir.path() + "/");

    auto* undo = Child<QPushButton>(window, "btnUndo");
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());

    // An option box refreshes at once.
    Child<QCheckBox>(window, "chkReplaceSpaces")->click();
    Child<QCheckBox>(window, "chkUppercase")->click();
    // Both options apply as soon as their boxes are clicked: spaces become underscores, and all
    // letters, the extension included, become upper case.
    EXPECT_EQ(Column(tree, 2), (std::vector<std::string>{"ARIAL_BOLD.TTF", "ZED_SANS.OTF"}));

    // The file name column sorts descending first.
    tree->header()->sectionClicked(1);
    // The first click on the file name column sorts descending, so zz.otf comes before arialbd.ttf
    // and Zed Sans leads.
    EXPECT_EQ(Column(tree, 0), (std::vector<std::string>{"Zed Sans", "Arial Bold"}));

    Child<QPushButton>(window, "btnRename")->click();
    EXPECT_EQ(Column(tree, 3), (std::vector<std::string>{"ok", "ok"}));
    EXPECT_EQ(Child<QLabel>(window, "message")->text(), " 2 Filenames successfully renamed.");
    EXPECT_EQ(ReadFileBytes(dir.file("ARIAL_BOLD.TTF")), "a");
    // The record now points at the renamed file, undo becomes available, and the signal has fired
    // once.
    EXPECT_EQ(records[0]->FontPath, dir.file("ARIAL_BOLD.TTF"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(changes, 1);

    undo->click();
    // Undo clears the statuses, puts arialbd.ttf back and fires the signal a second time.
    EXPECT_EQ(Column(tree, 3), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Child<QLabel>(window, "message")->text(), " 2 Filenames successfully reverted.");
    EXPECT_EQ(ReadFileBytes(dir.file("arialbd.ttf")), "a");
    EXPECT_EQ(changes, 2);

    Child<QPushButton>(window, "btnClose")->click();
    EXPECT_FALSE(window.isVisible());
}

TEST(TfrmFontRenamer, AFailedRowSaysWhyInItsTooltip)
{
    App();
    TempDir dir;
    FakePlatform platform;
    WriteFile(dir.file("fine.ttf"), "f");
    std::vector<std::unique_ptr<TGvFont>> records;
    // The second file is gone before the rename; its name looks like markup.
    for (const char* file : {"fine.ttf", "<b>gone</b>.ttf"}) {
        auto record = std::make_unique<TGvFont>();
        // The font name takes the first character of the file name, so the second record is named
        // "Font <".
        record->FontName = std::string("Font ") + file[0];
        record->FontPath = dir.file(file);
        record->FontType = FontTypeTrueType;
        record->LoadPending = true;
        records.push_back(std::move(record));
    }
    TfrmFontRenamer window({records[0].get(), records[1].get()}, platform);
    Child<QPushButton>(window, "btnRename")->click();

    auto* tree = Child<QTreeWidget>(window, "trvRename");
    ASSERT_NE(tree, nullptr);
    // The missing file marks its row "error" while the other row still renames; only the failed
    // row gets a tooltip.
    EXPECT_EQ(Column(tree, 3), (std::vector<std::string>{"ok", "error"}));
    EXPECT_TRUE(tree->topLevelItem(0)->toolTip(3).isEmpty());
    for (int column = 0; column < 5; ++column) {
        const QString tip = tree->topLevelItem(1)->toolTip(column);
        // Every column of the failed row carries the system's error text and the file name with
        // its angle brackets escaped, so the tooltip shows the name as written rather than as
        // markup.
        EXPECT_TRUE(tip.contains("No such file or directory")) << tip.toStdString();
        EXPECT_TRUE(tip.contains("&lt;b&gt;gone&lt;/b&gt;.ttf")) << tip.toStdString();
    }
}

} // namespace
} // namespace glyvant::test

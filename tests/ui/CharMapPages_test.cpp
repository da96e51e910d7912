// The "Char Map ASCII" and "Char Map Unicode" pages of the main window,
// offscreen: the cells draw the browsed file's own glyphs, the code page
// list follows the font, and the status bar speaks of the current cell.
#include "ui/TfrmMain.h"

#include "chars/CharacterTables.h"
#include "support/FakePlatform.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "ui/CharGrid.h"
#include "ui/CharMapPage.h"
#include "ui/FontListView.h"
#include "ui/FontViewPanel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

class CharMapPagesTest : public ApplicationSuite {
protected:
    ScopedXdgEnvironment environment;
};

void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

class QuietMain : public TfrmMain {
public:
    static std::unique_ptr<QuietMain> Start()
    {
        auto platform = std::make_unique<FakePlatform>();
        platform->AddFace("Alpha", {"Alpha", "Alpha Regular", FaceInfo::TrueType, ""});
        Options options;
        options.platform = std::move(platform);
        options.tipsAtStart = false;
        auto window = std::make_unique<QuietMain>(std::move(options));
        window->resize(1000, 700);
        window->show();
        Settle();
        return window;
    }

    explicit QuietMain(Options options) : TfrmMain(std::move(options)) {}
    void ShowWarning(const QString& text) override { warnings.push_back(text.toStdString()); }

    CharMapPage& Map(RightPage page)
    {
        return *(page == RightPage::CodePageMap ? fontView()->codePageMap() : fontView()->unicodeMap());
    }
    void ShowPage(RightPage page)
    {
        fontView()->pages()->setCurrentIndex(static_cast<int>(page));
        Settle();
    }
    std::vector<std::string> Panels()
    {
        std::vector<std::string> panels;
        for (int i = 0; i < 4; ++i)
            panels.push_back(statusPanel(CharMapPage::FirstStatusPanel + i)->text().toStdString());
        return panels;
    }
    void SelectBrowsed(const std::string& path)
    {
        FontListView* browse = list(LeftTab::Browse);
        for (int row = 0; row < browse->listModel().rowCount(); ++row)
            if (browse->listModel().entryAt(row)->FontPath == path) {
                browse->SelectOnly(row);
                Settle();
                return;
            }
        ADD_FAILURE() << path << " is not listed";
    }

    std::vector<std::string> warnings;
};

int BlockRow(std::string_view name)
{
    const auto blocks = UnicodeBlocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].name == name)
            return static_cast<int>(i);
    ADD_FAILURE() << name << " is not a block";
    return 0;
}

// The pixels of the cell that shows the code, below the number in its top
// left corner.
QImage CellImage(CharMapPage& page, std::int64_t firstCode, std::int64_t code)
{
    CharGrid* grid = page.grid();
    const int columns = grid->columns();
    const int index = static_cast<int>(code - firstCode);
    const QModelIndex at = grid->model()->index(index / columns, index % columns);
    grid->scrollTo(at);
    const QRect cell = grid->visualRect(at);
    const QImage all = grid->viewport()->grab().toImage();
    return all.copy(cell.adjusted(1, cell.height() / 3, -1, -1));
}

bool Blank(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

TEST_F(CharMapPagesTest, BothMapsDrawTheBrowsedFilesOwnGlyphsAndItsMissingGlyph)
{
    TempDir folder;
    const std::string digits = folder.file("digits.ttf");
    const std::string letters = folder.file("letters.ttf");
    ASSERT_TRUE(WriteFile(digits, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-DigitsOnly.ttf")));
    ASSERT_TRUE(WriteFile(letters, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf")));
    // The same family with every letter is installed: it must not stand in.
    ASSERT_GE(QFontDatabase::addApplicationFont(QString::fromStdString(letters)), 0);

    auto window = QuietMain::Start();
    window->BrowseTo(folder.path());
    ASSERT_TRUE(WaitForBrowse(*window));
    window->SelectBrowsed(digits);

    const int basicLatin = BlockRow("Basic Latin");
    for (RightPage which : {RightPage::CodePageMap, RightPage::UnicodeMap}) {
        SCOPED_TRACE(static_cast<int>(which));
        window->ShowPage(which);
        CharMapPage& page = window->Map(which);
        std::int64_t first = 0;
        if (which == RightPage::UnicodeMap) {
            ASSERT_TRUE(page.ChooseRow(basicLatin));
            Settle();
            first = UnicodeBlocks()[static_cast<std::size_t>(basicLatin)].first;
            EXPECT_EQ(page.grid()->rows(), UnicodeGridRows(basicLatin, page.grid()->columns()));
        }
        // The fixtures' glyphs are boxes: capitals, digits and the missing
        // glyph tall, small letters short. "a" is not in the digits file, so
        // its cell shows the file's missing glyph, as tall as "1", never the
        // installed font's short "a"; the space stays blank.
        const QImage small = CellImage(page, first, 'a');
        EXPECT_FALSE(Blank(small));
        EXPECT_EQ(small, CellImage(page, first, '1'));
        EXPECT_TRUE(Blank(CellImage(page, first, ' ')));
        // The detail image shows the current cell's glyph.
        const int columns = page.grid()->columns();
        page.grid()->SetCurrent(static_cast<int>('a' - first) / columns, static_cast<int>('a' - first) % columns);
        Settle();
        EXPECT_FALSE(Blank(page.detailPanel()->pixmap().toImage()));

        // The letters file has a short "a" of its own.
        window->SelectBrowsed(letters);
        EXPECT_NE(CellImage(page, first, 'a'), CellImage(page, first, '1'));
        window->SelectBrowsed(digits);
    }
    window->close();
    EXPECT_TRUE(window->warnings.empty());
}

Bytes FontWithCodePages(const std::string& family, std::uint32_t codePageRange1)
{
    Os2Fields os2;
    os2.ulCodePageRange = {codePageRange1, 0};
    os2.ulUnicodeRange = {1U << 1, 0, 0, 0}; // Latin-1 Supplement
    SfntBuilder font;
    font.add("name", BuildName({WindowsName(1, family), WindowsName(4, family), WindowsName(6, family)}))
        .add("OS/2", BuildOs2(os2))
        .add("maxp", BuildMaxp(3))
        .add("cmap", BuildCmap({{3, 1, CmapFormat4({{0x41, 0x42, 1 - 0x41}})}}));
    return font.build();
}

TEST_F(CharMapPagesTest, TheCodePageListFollowsTheFontAndTheStatusBarTheCurrentCell)
{
    TempDir folder;
    const std::string central = folder.file("central.ttf");
    const std::string western = folder.file("western.ttf");
    ASSERT_TRUE(WriteBytes(central, FontWithCodePages("Central", 0x3))); // 1252 and 1250
    ASSERT_TRUE(WriteBytes(western, FontWithCodePages("Western", 0x1))); // 1252
    auto window = QuietMain::Start();
    window->BrowseTo(folder.path());
    ASSERT_TRUE(WaitForBrowse(*window));
    window->SelectBrowsed(central);

    // The status bar speaks of the current cell as soon as the page shows.
    window->ShowPage(RightPage::CodePageMap);
    CharMapPage& page = window->Map(RightPage::CodePageMap);
    EXPECT_EQ(window->Panels()[0], " Key : Ctrl+Shift+U 0000");
    EXPECT_EQ(window->Panels()[1], " Dec : 0");
    EXPECT_EQ(window->Panels()[2], " Hex : $00");
    // A resize lays out the hidden Unicode grid too; the status stays this map's.
    window->resize(1200, 700);
    Settle();
    EXPECT_EQ(window->Panels()[2], " Hex : $00");
    QComboBox* list = page.list();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "Default Codepage");
    EXPECT_EQ(list->itemText(1), "1252 (ANSI (Western))");
    EXPECT_EQ(list->itemText(2), "1250 (Central Europe)");

    // 1250: code 165 is U+0104 there, and its name is the one shown.
    list->setCurrentIndex(2);
    const int columns = page.grid()->columns();
    page.grid()->SetCurrent(165 / columns, 165 % columns);
    Settle();
    EXPECT_EQ(window->Panels()[1], " Dec : 165");
    EXPECT_EQ(window->Panels()[3], " Latin Capital Letter A With Ogonek");

    // A font without 1250 falls back to "Default Codepage"; one with it
    // keeps the choice.
    window->SelectBrowsed(western);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(page.chosenRow(), 0);
    list->setCurrentIndex(1);
    window->SelectBrowsed(central);
    EXPECT_EQ(list->currentText(), "1252 (ANSI (Western))");

    // Enter in the grid appends the character of the code to the studio text.
    MainState& state = window->state();
    const std::string before = state.Settings.UnicodeString;
    page.grid()->setFocus();
    page.grid()->SetCurrent(65 / columns, 65 % columns);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(page.grid(), &enter);
    EXPECT_EQ(state.Settings.UnicodeString, before + "A");

    // Opening the list makes it afresh for the font selected at that moment.
    const std::uint32_t codePages = state.Catalogue.CurrentFont.Codepages;
    state.Catalogue.CurrentFont.Codepages = 0;
    list->showPopup();
    EXPECT_EQ(list->count(), 1);
    list->hidePopup();
    state.Catalogue.CurrentFont.Codepages = codePages;

    // The Unicode page: status at once, the blocks the font claims in bold.
    window->ShowPage(RightPage::UnicodeMap);
    CharMapPage& unicode = window->Map(RightPage::UnicodeMap);
    EXPECT_EQ(window->Panels()[2], " U+0020");
    const int latin1 = BlockRow("Latin-1 Supplement");
    EXPECT_TRUE(unicode.list()->itemData(latin1, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(unicode.list()->itemData(BlockRow("Basic Latin"), Qt::FontRole).value<QFont>().bold());
    ASSERT_TRUE(unicode.ChooseRow(latin1));
    Settle();
    EXPECT_EQ(window->Panels()[2], " U+0080");
    window->close();
    EXPECT_TRUE(window->warnings.empty());
}

} // namespace
} // namespace glyvant::test

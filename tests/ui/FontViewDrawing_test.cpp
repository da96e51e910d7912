// What the "Font View" panes draw: the selected font's own file and nothing
// else, and why when its file cannot be drawn.
#include "ui/TfrmMain.h"

#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "ui/FontListView.h"
#include "ui/FontViewPanel.h"
#include "ui/PreviewPane.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace glyvant::test {
namespace {

class FontViewDrawingTest : public ApplicationSuite {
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
    explicit QuietMain(Options options) : TfrmMain(std::move(options)) {}
    void ShowWarning(const QString&) override {}
    bool ShowTipOfTheDay(bool showAtStart) override { return showAtStart; }
};

std::unique_ptr<QuietMain> StartWindow()
{
    auto platform = std::make_unique<FakePlatform>();
    platform->AddFace("Alpha", {"Alpha", "Alpha Regular", FaceInfo::TrueType, ""});
    TfrmMain::Options options;
    options.platform = std::move(platform);
    auto window = std::make_unique<QuietMain>(std::move(options));
    window->show();
    Settle();
    return window;
}

void SelectBrowsed(QuietMain& window, const std::string& path)
{
    FontListView* browse = window.List(LeftTab::Browse);
    for (int row = 0; row < browse->Model().rowCount(); ++row)
        if (browse->Model().EntryAt(row)->FontPath == path) {
            browse->SelectOnly(row);
            Settle();
            return;
        }
    ADD_FAILURE() << path << " is not listed";
}

struct Drawn {
    QList<quint32> glyphs;
    bool allFrom = true; // every glyph from the font with this cmap
};

// The glyphs the pane's first line is drawn with: laid out in the font its
// text is laid out in.
Drawn FirstLine(PreviewPane& pane, const QByteArray& cmap)
{
    Drawn drawn;
    QTextLayout layout(pane.Editor()->document()->firstBlock().text(), pane.Editor()->document()->defaultFont());
    layout.beginLayout();
    layout.createLine().setLineWidth(10000);
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        drawn.glyphs += run.glyphIndexes();
        drawn.allFrom = drawn.allFrom && run.rawFont().fontTable("cmap") == cmap;
    }
    return drawn;
}

TEST_F(FontViewDrawingTest, PanesDrawOnlyTheFilesGlyphsAndSayWhyAFileCannotBeDrawn)
{
    TempDir folder;
    const std::string digits = folder.file("digits.ttf");
    const std::string letters = folder.file("letters.ttf");
    const std::string broken = folder.file("broken.ttf");
    ASSERT_TRUE(WriteFile(digits, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-DigitsOnly.ttf")));
    ASSERT_TRUE(WriteFile(letters, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf")));
    ASSERT_TRUE(WriteFile(broken, std::string(4000, '\x7f')));
    // A font of the same family, with every letter, is installed.
    const int installed = QFontDatabase::addApplicationFont(QString::fromStdString(letters));
    ASSERT_GE(installed, 0);
    const QRawFont digitsFont(QString::fromStdString(digits), 20);
    const QRawFont lettersFont(QString::fromStdString(letters), 20);

    auto window = StartWindow();
    window->BrowseTo(folder.path());
    ASSERT_TRUE(WaitForBrowse(*window));
    Settle();
    FontViewPanel& view = *window->FontView();
    PreviewPane& pane = *view.Pane(1);
    view.SetPaneLines({"A1"});

    // The digits-only font: "A" is its own missing glyph, not another font's.
    SelectBrowsed(*window, digits);
    const Drawn fromDigits = FirstLine(pane, digitsFont.fontTable("cmap"));
    EXPECT_TRUE(fromDigits.allFrom);
    EXPECT_EQ(fromDigits.glyphs, (QList<quint32>{0, digitsFont.glyphIndexesForString("1").value(0)}));

    // A file that cannot be drawn: the pane says why, and the text stays.
    SelectBrowsed(*window, broken);
    EXPECT_FALSE(pane.Editor()->isVisible());
    EXPECT_TRUE(pane.MessageLabel()->isVisible());
    const std::string message = pane.MessageLabel()->text().toStdString();
    EXPECT_EQ(message.rfind("Invalid font\n\nThe file holds no font that can be drawn:\n", 0), 0u) << message;
    EXPECT_NE(message.find(broken), std::string::npos) << message;
    EXPECT_EQ(view.PaneLines(), (std::vector<std::string>{"A1"}));

    SelectBrowsed(*window, letters);
    EXPECT_TRUE(pane.Editor()->isVisible());
    EXPECT_FALSE(pane.MessageLabel()->isVisible());
    const Drawn fromLetters = FirstLine(pane, lettersFont.fontTable("cmap"));
    EXPECT_TRUE(fromLetters.allFrom);
    EXPECT_EQ(fromLetters.glyphs, lettersFont.glyphIndexesForString("A1"));

    window->close();
    QFontDatabase::removeApplicationFont(installed);
}

} // namespace
} // namespace glyvant::test

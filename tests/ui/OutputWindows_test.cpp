// The print window, its preview and the font book window, driven through
// their controls off screen.
#include "platform/SettingsStore.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "ui/TfrmFontBook.h"
#include "ui/TfrmPrint.h"
#include "ui/TfrmPrintPreview.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant::test {
namespace {

class PrintWindow : public TfrmPrint {
public:
    using TfrmPrint::TfrmPrint;
    std::vector<QString> messages;
    std::shared_ptr<const PrintDocument> previewed;
    // Returned by AskPdfFile as if the user had chosen it.
    QString pdf;

protected:
    void ShowMessage(const QString& text, bool) override { messages.push_back(text); }
    QString AskPdfFile() override { return pdf; }
    // Keeps the document instead of opening a preview window.
    void ShowPreview(std::shared_ptr<const PrintDocument> document) override { previewed = std::move(document); }
};

class BookWindow : public TfrmFontBook {
public:
    using TfrmFontBook::TfrmFontBook;
    std::vector<QString> messages;
    std::vector<QString> questions;
    // The reply given to every overwrite question.
    bool answer = false;
    QString file;

protected:
    void ShowMessage(const QString& text, bool) override { messages.push_back(text); }
    bool AskOverwrite(const QString& text) override
    {
        questions.push_back(text);
        return answer;
    }
    QString AskFile(const QString&) override { return file; }
};

class OutputWindowsTest : public testing::Test {
protected:
    void SetUp() override { App(); }

    // Finds a child by object name, records a failure naming it when it is missing, and still
    // returns the null pointer.
    template <typename T>
    static T* Child(QWidget& window, const char* name)
    {
        T* child = window.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    ScopedXdgEnvironment m_environment;
    LanguageTable m_language;
    ProgramSettings m_settings;
};

TEST_F(OutputWindowsTest, PrintCountsOnlyWhatPrintsAndRefusesBadRanges)
{
    PrintWindow window(m_language, m_settings);
    // 40 named entries plus one with no name; the count below reads 40 fonts, so the nameless one
    // is not counted.
    std::vector<PrintEntry> entries(40, PrintEntry{"Sans", FixtureDir() + "/GlyvantTestSans-Regular.ttf"});
    entries.push_back({"", FixtureDir() + "/GlyvantTestSans-Bold.ttf"});
    TfrmPrint::ListSource list;
    list.entries = [entries](bool) { return entries; };
    window.SetList(list);
    Child<QRadioButton>(window, "chklisting")->setChecked(true);
    Child<QRadioButton>(window, "chkAll")->setChecked(true);
    Child<QComboBox>(window, "cbxOrientation")->setCurrentIndex(0);
    // With orientation 0 and the default size, 40 fonts fill 4 pages, 10 a page.
    EXPECT_EQ(window.countText(), "40 fonts / 4 pages to print.");
    Child<QComboBox>(window, "cbxSize")->setCurrentIndex(2); // 48 pt
    Child<QComboBox>(window, "cbxPrinttext3")->setEditText("");
    Child<QComboBox>(window, "cbxOrientation")->setCurrentIndex(1);
    // At 48 pt with the third line empty and orientation 1, 3 fonts fit a page, so 40 fonts need
    // 14 pages (13 full plus 1).
    EXPECT_EQ(window.pageCount(), 14); // 3 a page
    Child<QComboBox>(window, "cbxprinttext1")->setEditText(" ");
    Child<QComboBox>(window, "cbxPrinttext2")->setEditText("");
    // The first line is only a blank and the second is empty, so there is nothing to print and
    // only a message comes back.
    window.Button1Click();
    EXPECT_EQ(window.messages, std::vector<QString>{"No Text to Print"});

    Child<QRadioButton>(window, "chkCharmap")->setChecked(true);
    Child<QLineEdit>(window, "edtunicodefrom")->setText("32");
    Child<QLineEdit>(window, "edtunicodeto")->setText("65535");
    EXPECT_TRUE(Child<QRadioButton>(window, "btnUnicode")->isChecked() == false);
    Child<QRadioButton>(window, "btnUnicode")->setChecked(true);
    // In character map mode the range 32 to 65535 takes 293 pages for each font, 11720 for 40.
    EXPECT_EQ(window.pageCount(), 40 * 293);
    Child<QLineEdit>(window, "edtunicodeto")->setText("65536");
    // 65536 is out of range, so the count drops to 0 and printing is refused with a message.
    EXPECT_EQ(window.pageCount(), 0);
    window.messages.clear();
    window.Button1Click();
    EXPECT_EQ(window.messages, std::vector<QString>{"Please enter correct range numbers."});
}

TEST_F(OutputWindowsTest, PreviewAndPrintToPdfRunOnTheJobRunner)
{
    SettingsStore store(m_environment.root() + "/settings.conf");
    PrintWindow window(m_language, m_settings, &store);
    const std::vector<PrintEntry> entries(3, PrintEntry{"Sans", FixtureDir() + "/GlyvantTestSans-Regular.ttf"});
    TfrmPrint::ListSource list;
    list.entries = [entries](bool) { return entries; };
    window.SetList(list);
    Child<QRadioButton>(window, "chkAll")->setChecked(true);
    window.Button1Click();
    // Printing builds its document on the job runner; busy is true until the preview document has
    // been handed over.
    ASSERT_TRUE(ServeUntil([&] { return !window.busy(); }));
    ASSERT_NE(window.previewed, nullptr);
    // A run keeps the print lines, trimmed, in the settings.
    Child<QRadioButton>(window, "chklisting")->setChecked(true);
    Child<QComboBox>(window, "cbxprinttext1")->setEditText("  Hello ");
    window.Button1Click();
    ASSERT_TRUE(ServeUntil([&] { return !window.busy(); }));
    // The print line is stored trimmed, "  Hello " becoming "Hello".
    EXPECT_EQ(store.ReadWideText(SettingsStore::kParams, "PrintText_1", ""), "Hello");
    EXPECT_EQ(window.previewed->pages.size(), 1u);
    Child<QRadioButton>(window, "chkCharmap")->setChecked(true);
    window.Button1Click();
    ASSERT_TRUE(ServeUntil([&] { return !window.busy(); }));
    // In character map mode each of the 3 fonts gets one page.
    EXPECT_EQ(window.previewed->pages.size(), 3u); // a map page per font

    TfrmPrintPreview preview(m_language, window.previewed, window.printer());
    EXPECT_EQ(preview.pageText(), "Page 1 of 3");
    EXPECT_FALSE(Child<QToolButton>(preview, "btnPrior")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>(preview, "btnLast")->isEnabled());
    Child<QToolButton>(preview, "btnLast")->click();
    EXPECT_EQ(preview.pageText(), "Page 3 of 3");
    EXPECT_FALSE(Child<QToolButton>(preview, "btnNext")->isEnabled());
    EXPECT_EQ(preview.zoom(), PreviewZoom::PageWidth);
    // From PageWidth, one ZoomIn gives 100 percent and a second gives 150, which the combo shows
    // as "%150".
    preview.ZoomIn();
    EXPECT_EQ(preview.zoom(), PreviewZoom::Percent100);
    preview.ZoomIn();
    EXPECT_EQ(Child<QComboBox>(preview, "cbxZoom")->currentText(), "%150");

    window.pdf = QString::fromStdString(m_environment.root() + "/maps.pdf");
    window.Button4Click();
    ASSERT_TRUE(ServeUntil([&] { return !window.busy(); }));
    EXPECT_TRUE(window.messages.empty());
    // The written file starts with "%PDF", and no message was shown.
    EXPECT_EQ(ReadFileBytes(window.pdf.toStdString()).rfind("%PDF", 0), 0u);
}

TEST_F(OutputWindowsTest, FontBookFieldsAndAQuestionThatCoversEveryFile)
{
    std::vector<BookCell> entries(25, BookCell{"Sans", FixtureDir() + "/GlyvantTestSans-Regular.ttf"});
    BookWindow window(m_language, m_settings, entries, [](const std::string&) { return true; });
    // 25 entries take 2 pages at the default layout.
    EXPECT_EQ(Child<QLabel>(window, "lblPages")->text(), "2 Pages");
    QComboBox* columns = Child<QComboBox>(window, "cbxColumns");
    // Clearing the column count puts back "2" instead of leaving it empty.
    columns->setCurrentText("");
    EXPECT_EQ(columns->currentText(), "2");
    QComboBox* lines = Child<QComboBox>(window, "cbxLinesPerPage");
    lines->setCurrentText("5");
    // With 5 lines a page the same 25 entries need 3 pages.
    EXPECT_EQ(Child<QLabel>(window, "lblPages")->text(), "3 Pages");
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // A letter typed into the lines field is refused and the text stays "5".
    QCoreApplication::sendEvent(lines->lineEdit(), &letter);
    EXPECT_EQ(lines->currentText(), "5");
    Child<QComboBox>(window, "cbxPrinttext2")->setCurrentText("second line");
    EXPECT_GT(Child<QComboBox>(window, "cbxMaxHeight")->currentText().toInt(), 50);

    const std::string folder = m_environment.root() + "/book";
    ASSERT_TRUE(WriteFile(folder + "/B3.html", "mine"));
    window.file = QString::fromStdString(folder + "/B.html");
    // Choosing B.html makes the book ask about the existing B3.html; answering no leaves that file
    // as it was and writes no B.html.
    window.btnCreateClick();
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_TRUE(window.questions[0].contains("B3.html"));
    EXPECT_EQ(ReadFileBytes(folder + "/B3.html"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder + "/B.html"));

    window.answer = true;
    // A yes answer covers every file: B3.html is overwritten and the images are written under
    // Images.
    window.btnCreateClick();
    ASSERT_TRUE(ServeUntil([&] { return !window.busy(); }));
    EXPECT_TRUE(window.messages.empty()) << window.messages.front().toStdString();
    EXPECT_NE(ReadFileBytes(folder + "/B3.html"), "mine");
    EXPECT_TRUE(std::filesystem::exists(folder + "/Images/fontbook25.gif"));
}

} // namespace
} // namespace glyvant::test

/*
 * Runs WriteFontBook end to end on fixture fonts and checks the files it writes and the pictures
 * DrawBookPicture makes. It also checks what stays on disk after a clash, a failure or a stop.
 * Each test builds a request with Request, passes the language table, a progress sink and a cancel
 * source, and then compares the outcome with the Listing of the folder.
 */
#include "output/BookPictures.h"
#include "output/FontBookWriter.h"
#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"
#include "view/GuiApplication.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {
namespace {

namespace fs = std::filesystem;
using test::FixtureDir;

// Gives paths relative to folder, recursively; a missing folder gives an empty set, so tests can
// assert that nothing was made.
std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    if (!fs::exists(folder))
        return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

class FontBookWriterTest : public testing::Test {
protected:
    void SetUp() override { test::EnsureGuiApplication(); }

    // Cycles through the three fixture fonts, so any number of entries has a readable file.
    FontBookRequest Request(int fonts, const std::string& folder)
    {
        FontBookRequest request;
        const char* files[] = {"GlyvantTestSans-Regular.ttf", "GlyvantTestSans-Bold.ttf", "GlyvantTestSerif-Italic.otf"};
        for (int i = 0; i < fonts; ++i)
            request.entries.push_back({"Font " + std::to_string(i + 1), FixtureDir() + "/" + files[i % 3]});
        request.folder = folder;
        request.firstPage = "B.html";
        request.settings.linesPerPage = 2; // 4 fonts a page
        return request;
    }

    test::ScopedXdgEnvironment m_environment;
    LanguageTable m_texts;
};

TEST_F(FontBookWriterTest, WritesPagesStyleSheetAndTransparentPicturesInListOrder)
{
    const std::string folder = m_environment.root() + "/book";
    FontBookRequest request = Request(5, folder);
    // The missing file is reported in leftOut, while the entry with an empty name is neither
    // counted nor reported; the seven entries therefore give five fonts.
    request.entries.insert(request.entries.begin() + 1, BookCell{"Gone", m_environment.root() + "/gone.ttf"});
    request.entries.insert(request.entries.begin() + 2, BookCell{"", FixtureDir() + "/GlyvantTestSans-Regular.ttf"});
    const FontBookOutcome outcome = WriteFontBook(request, m_texts, QuietProgress(), NeverCancelled());
    ASSERT_TRUE(outcome.status) << outcome.status.message();
    EXPECT_EQ(outcome.fonts, 5);
    // Five fonts at four a page make two pages, and the fifth font lands on B2.html.
    EXPECT_EQ(outcome.pages, 2);
    EXPECT_EQ(outcome.leftOut, std::vector<std::string>{m_environment.root() + "/gone.ttf"});
    // Pictures are numbered by fonts written, with no gap for the skipped entries.
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"B.html", "B2.html", "glyvantstyle.css", "Images",
                                                      "Images/fontbook1.gif", "Images/fontbook2.gif", "Images/fontbook3.gif",
                                                      "Images/fontbook4.gif", "Images/fontbook5.gif"}));
    EXPECT_NE(test::ReadFileBytes(folder + "/B.html").find("5 fonts<br>"), std::string::npos);
    EXPECT_NE(test::ReadFileBytes(folder + "/B2.html").find("Font 5<br>"), std::string::npos);

    for (int n = 1; n <= 5; ++n) {
        const std::string gif = test::ReadFileBytes(folder + "/Images/fontbook" + std::to_string(n) + ".gif");
        EXPECT_EQ(gif.substr(0, 6), "GIF89a");
        const QImage picture = QImage::fromData(QByteArray::fromStdString(gif), "GIF");
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.height(), 50);
        EXPECT_LE(picture.width(), 400);
        // Transparent corners show that no background is painted.
        EXPECT_EQ(qAlpha(picture.pixel(0, picture.height() - 1)), 0) << n;
        EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, 0)), 0) << n;
    }
}

TEST_F(FontBookWriterTest, PicturesComeFromTheFontsOwnFileAndNarrowToTheText)
{
    BookPictureStyle style;
    style.text1 = "<fontname>";
    style.fontSize = 20;
    style.maxWidth = 1000;
    style.height = 40;
    // The two fonts are drawn with the same text and style, but the digits-only file lacks the
    // letters, so differing pictures show the glyphs come from the given file.
    const QImage sans = DrawBookPicture(FixtureDir() + "/GlyvantTestSans-Regular.ttf", "abc", style, {255, 255, 255});
    const QImage digits = DrawBookPicture(FixtureDir() + "/GlyvantTestSans-DigitsOnly.ttf", "abc", style, {255, 255, 255});
    ASSERT_FALSE(sans.isNull());
    ASSERT_FALSE(digits.isNull());
    // The width narrows to the text instead of filling maxWidth.
    EXPECT_LT(sans.width(), 1000);
    // Same names, but only one file has the letters.
    auto dark = [](const QImage& picture) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += qGray(picture.pixel(x, y)) < 128;
        return count;
    };
    EXPECT_GT(dark(sans), 100);
    EXPECT_NE(sans, digits);
    EXPECT_TRUE(DrawBookPicture(m_environment.root() + "/none.ttf", "X", style, {0, 0, 0}).isNull());
}

TEST_F(FontBookWriterTest, AnyFileOfTheBookThereAlreadyStopsTheRunUnlessOverwrite)
{
    const std::string folder = m_environment.root() + "/book";
    fs::create_directories(folder + "/Images");
    // A single clashing picture must stop the whole run before anything is written.
    ASSERT_TRUE(test::WriteFile(folder + "/Images/fontbook3.gif", "old"));
    const std::set<std::string> before = Listing(folder);
    FontBookRequest request = Request(3, folder);
    FontBookOutcome outcome = WriteFontBook(request, m_texts, QuietProgress(), NeverCancelled());
    EXPECT_FALSE(outcome.status);
    EXPECT_NE(outcome.status.message().find("fontbook3.gif exists already"), std::string::npos);
    EXPECT_EQ(Listing(folder), before);
    EXPECT_EQ(ExistingBookFiles(folder, "B.html", request.settings, 3),
              std::vector<std::string>{folder + "/Images/fontbook3.gif"});

    request.overwrite = true;
    outcome = WriteFontBook(request, m_texts, QuietProgress(), NeverCancelled());
    ASSERT_TRUE(outcome.status) << outcome.status.message();
    EXPECT_EQ(test::ReadFileBytes(folder + "/Images/fontbook3.gif").substr(0, 6), "GIF89a");
    // Three fonts make one page: the page, the style sheet, Images and three pictures.
    EXPECT_EQ(Listing(folder).size(), 6u); // no backup or hidden folder left
}

TEST_F(FontBookWriterTest, AFailureOrAStopLeavesTheFolderAsItWas)
{
    // Stopped half-way.
    const std::string folder = m_environment.root() + "/book";
    fs::create_directories(folder);
    ASSERT_TRUE(test::WriteFile(folder + "/keep.txt", "mine"));
    Cancel cancel;
    ProgressFunctions<> progress;
    int reports = 0;
    // Stops partway through nine fonts; everything written must be taken back, and keep.txt must
    // stay.
    progress.advanced = [&](std::size_t, std::size_t) {
        if (++reports == 12)
            cancel.Stop();
    };
    const FontBookOutcome stopped = WriteFontBook(Request(9, folder), m_texts, progress, cancel);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(Listing(folder), std::set<std::string>{"keep.txt"});

    // A folder that cannot be written into, a file in its place, a folder
    // that cannot be made.
    const std::string locked = m_environment.root() + "/locked";
    fs::create_directories(locked);
    // The checks run only when access confirms the folder is unwritable, since a user such as root
    // can write anyway.
    chmod(locked.c_str(), 0555);
    if (access(locked.c_str(), W_OK) != 0) {
        EXPECT_FALSE(WriteFontBook(Request(2, locked), m_texts, QuietProgress(), NeverCancelled()).status);
        EXPECT_TRUE(Listing(locked).empty());
        EXPECT_FALSE(WriteFontBook(Request(2, locked + "/sub"), m_texts, QuietProgress(), NeverCancelled()).status);
    }
    // Restores write permission so the folder can be removed afterwards.
    chmod(locked.c_str(), 0755);
    const std::string file = m_environment.root() + "/file";
    ASSERT_TRUE(test::WriteFile(file, "x"));
    // A plain file in place of the folder makes the run fail and leaves the file as it was.
    EXPECT_FALSE(WriteFontBook(Request(2, file), m_texts, QuietProgress(), NeverCancelled()).status);
    EXPECT_EQ(test::ReadFileBytes(file), "x");

    // Nothing that can be written: no folder made for it.
    FontBookRequest none = Request(0, m_environment.root() + "/new");
    // The only entry is missing, so the run has nothing to write and must not create the folder.
    none.entries.push_back({"Gone", m_environment.root() + "/gone.ttf"});
    const FontBookOutcome empty = WriteFontBook(none, m_texts, QuietProgress(), NeverCancelled());
    EXPECT_EQ(empty.status.message(), "No items to export.");
    EXPECT_FALSE(fs::exists(m_environment.root() + "/new"));
}

TEST_F(FontBookWriterTest, MessagesOfTheWindow)
{
    FontBookRequest request = Request(1, m_environment.root() + "/book");
    request.settings.text1.clear();
    EXPECT_EQ(WriteFontBook(request, m_texts, QuietProgress(), NeverCancelled()).status.message(), "No valid text entered.");
    FontBookRequest empty = Request(0, m_environment.root() + "/book");
    EXPECT_EQ(WriteFontBook(empty, m_texts, QuietProgress(), NeverCancelled()).status.message(), "No items to export.");
    // Month and day are padded to two digits.
    EXPECT_EQ(SuggestedBookName(2026, 3, 5), "Font Book 20260305.html");
}

} // namespace
} // namespace glyvant

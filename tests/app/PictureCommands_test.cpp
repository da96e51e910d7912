// `glyvant blur` and `glyvant render` as a user runs them: the picture
// written, and for every bad input one line naming it, a failure exit and
// no picture.
#include "GlyvantRun.h"

#include "studio/GBlur.h"
#include "../studio/StudioPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant::test {
namespace {

class PictureCommandsTest : public testing::Test {
protected:
    ScopedXdgEnvironment environment;
    TempDir folder;

    std::string File(const std::string& name) const { return folder.file(name); }
    std::string Quoted(const std::string& name) const { return ShellQuote(File(name)); }
    static std::string Font() { return ShellQuote(FixtureDir() + "/GlyvantTestSans-Regular.ttf"); }

    // Runs one command and expects a nonzero exit, exactly one stderr line containing the fragment
    // and nothing on stdout. The named output file must not exist afterwards.
    void ExpectFailure(const std::string& arguments, const std::string& fragment, const std::string& output)
    {
        const CommandRun run = Glyvant(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(fragment), std::string::npos) << arguments << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(std::filesystem::exists(File(output))) << arguments;
    }
};

TEST_F(PictureCommandsTest, BlurWritesTheBlurredPicture)
{
    // The expected result is computed in-process with GBlur at radius 3 on the same picture that
    // is written to in.png.
    const QImage picture = MixedPicture(53, 31, 5);
    ASSERT_TRUE(picture.save(QString::fromStdString(File("in.png"))));
    QImage expected = picture;
    ASSERT_TRUE(GBlur(expected, 3));
    // Three writable formats, one with an upper-case extension. Each is read back and converted to
    // RGB888, so the stored pixel layout does not matter, and the pixels must equal the expected
    // ones.
    for (const char* name : {"out.png", "out.ppm", "out.BMP"}) {
        const CommandRun run = Glyvant("blur " + Quoted("in.png") + " " + Quoted(name) + " --radius 3 --repeat 2");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(QImage(QString::fromStdString(File(name))).convertToFormat(QImage::Format_RGB888), expected) << name;
    }
    // A radius of 1e300 is still a valid number above 0. JPEG output is chosen from the .jpg name.
    const CommandRun json = Glyvant("blur " + Quoted("in.png") + " " + Quoted("out.jpg") + " --radius=1e300 --json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The report splits the radius across two finds. The first ends at "radius":1 and the second
    // starts at e+300, so together they match "radius":1e+300. Repeat defaults to 1.
    EXPECT_NE(json.out.find("\"format\":\"jpeg\",\"width\":53,\"height\":31,\"radius\":1"), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("e+300,\"repeat\":1,\"blurMilliseconds\":"), std::string::npos) << json.out;
    // Checks the JPEG start-of-image marker at the front of the file.
    EXPECT_EQ(ReadFileBytes(File("out.jpg")).substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(PictureCommandsTest, BlurRefusesBadInputWithOneLine)
{
    ASSERT_TRUE(MixedPicture(5, 5, 1).save(QString::fromStdString(File("in.png"))));
    ASSERT_TRUE(WriteFile(File("text.png"), "not a picture"));
    const std::string in = Quoted("in.png");
    const std::string out = Quoted("out.png");
    const struct {
        std::string arguments;
        std::string fragment;
    } rows[] = {
        {in + " " + out + " --radius 0", "the radius must be a number above 0, not \"0\""},
        {in + " " + out + " --radius -2", "not \"-2\""},
        {in + " " + out + " --radius abc", "not \"abc\""},
        {in + " " + out + " --radius nan", "not \"nan\""},
        {in + " " + out + " --radius inf", "not \"inf\""},
        {in + " " + out + " --radius 3x", "not \"3x\""},
        {in + " " + out, "no radius given"},
        {in + " " + out + " --radius 2 --repeat 0", "--repeat needs a whole number"},
        {Quoted("missing.png") + " " + out + " --radius 2", "The picture file does not exist: " + File("missing.png")},
        {Quoted("text.png") + " " + out + " --radius 2", "The file is not a picture that can be read: " + File("text.png")},
        {in + " " + Quoted("out.tif") + " --radius 2", "is not a .png, .ppm, .bmp, .jpg or .gif file name"},
    };
    for (const auto& row : rows)
        ExpectFailure("blur " + row.arguments, row.fragment, "out.png");
    // Checked on its own because the output path differs: a missing output folder is refused and
    // nothing is created there.
    ExpectFailure("blur " + in + " " + Quoted("no/out.png") + " --radius 2", "does not exist", "no/out.png");
}

TEST_F(PictureCommandsTest, RenderDrawsTheSetupFilesLookWithoutADisplay)
{
    // Red text on green at 40 points, shadows off: no anti-aliasing, so two colours only.
    ASSERT_TRUE(WriteFile(File("look.gcf"), "FF0000\r\n00FF00\r\nC0C0C0\r\n808080\r\nFF0000\r\nFFFF00\r\n-1\r\n1\r\n"
                                            "000000000000000000\r\n3\r\n3\r\n75\r\n2\r\n40\r\n2\r\n"));
    // Clearing DISPLAY and WAYLAND_DISPLAY while asking for the xcb platform leaves no display to
    // connect to, so render must draw without one.
    const CommandRun run = Glyvant("render --font " + Font() + " -o " + Quoted("out.png") + " --text Ab1 --setup "
                                       + Quoted("look.gcf") + " --area 100x60 --json",
                                   {}, 0, "DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=xcb ");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage picture = QImage(QString::fromStdString(File("out.png"))).convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(picture.isNull());
    // The width and height in the JSON must match the picture actually written.
    EXPECT_NE(run.out.find("\"width\":" + std::to_string(picture.width()) + ",\"height\":"
                           + std::to_string(picture.height())),
              std::string::npos)
        << run.out;
    // The text (53 pixels at 40 points) does not fit 60 - 2 * 10: the height
    // is the area's and the margins.
    EXPECT_EQ(picture.height(), 60 + 20);
    int red = 0;
    // Every pixel must be exactly the text or the background colour. More than 100 red pixels
    // shows the text was really drawn.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            ASSERT_TRUE(pixel == qRgb(255, 0, 0) || pixel == qRgb(0, 255, 0)) << x << "," << y;
            red += pixel == qRgb(255, 0, 0);
        }
    EXPECT_GT(red, 100);
}

TEST_F(PictureCommandsTest, RenderOnABackgroundAndToJpegAndTransparentGif)
{
    QImage background(333, 111, QImage::Format_RGB888);
    background.fill(QColor(1, 2, 3));
    ASSERT_TRUE(background.save(QString::fromStdString(File("back.bmp"))));
    // The text offset 200,100 lies inside the 333 by 111 background. The output takes the
    // background's size, as the check below shows.
    CommandRun run = Glyvant("render --font " + Font() + " -o " + Quoted("out.JPEG") + " --background "
                             + Quoted("back.bmp") + " --text-offset 200,100");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage jpeg(QString::fromStdString(File("out.JPEG")), "JPEG");
    EXPECT_EQ(jpeg.size(), QSize(333, 111));

    // --transparent only goes with a GIF. The header must be GIF89a.
    run = Glyvant("render --font " + Font() + " -o " + Quoted("out.gif") + " --transparent");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(File("out.gif")).substr(0, 6), "GIF89a");
    const QImage gif = QImage(QString::fromStdString(File("out.gif"))).convertToFormat(QImage::Format_ARGB32);
    // The bottom-left corner and the top middle hold no text, so the transparent background must
    // leave alpha 0 there.
    EXPECT_EQ(qAlpha(gif.pixel(0, gif.height() - 1)), 0);
    EXPECT_EQ(qAlpha(gif.pixel(gif.width() / 2, 0)), 0);
}

TEST_F(PictureCommandsTest, RenderRefusesBadInputWithOneLine)
{
    ASSERT_TRUE(WriteFile(File("text.ttf"), "not a font"));
    ASSERT_TRUE(WriteFile(File("text.bmp"), "not a picture"));
    ASSERT_TRUE(WriteFile(File("bad.gcf"), "000000\nFFFFFF\nC0C0CG\n"));
    const std::string font = " --font " + Font();
    const std::string out = " -o " + Quoted("out.png");
    const struct {
        std::string arguments;
        std::string fragment;
    } rows[] = {
        {out, "no font file given"},
        {font, "no picture file given"},
        {" --font " + Quoted("missing.ttf") + out, File("missing.ttf") + " does not exist"},
        {" --font " + Quoted("") + out, " is not a font file"},
        {" --font " + Quoted("text.ttf") + out, File("text.ttf") + " holds no font that can be drawn"},
        {font + out + " --setup " + Quoted("bad.gcf"), File("bad.gcf") + ", line 3: not a colour"},
        {font + out + " --setup " + Quoted("missing.gcf"), File("missing.gcf") + ": the setup file could not be read."},
        {font + out + " --background " + Quoted("missing.bmp"), "The picture file does not exist: " + File("missing.bmp")},
        {font + out + " --background " + Quoted("text.bmp"), "not a picture that can be read: " + File("text.bmp")},
        {font + out + " --transparent", "--transparent needs a GIF picture"},
        {font + out + " --area 0x5", "--area needs WxH"},
        {font + out + " --area big", "--area needs WxH"},
        {font + out + " --text-offset 5", "--text-offset needs H,V"},
    };
    for (const auto& row : rows)
        ExpectFailure("render" + row.arguments, row.fragment, "out.png");
    ExpectFailure("render" + font + " -o " + Quoted("no/out.png"), "does not exist", "no/out.png");
}

} // namespace
} // namespace glyvant::test

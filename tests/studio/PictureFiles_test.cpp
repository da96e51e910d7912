// Picture files: the studio's choice of JPEG or GIF by name, pictures read
// by their contents with a clear reason when they cannot be, and saving that
// never leaves a partial file or spoils the old one.
#include "studio/PictureFiles.h"

#include "StudioPictures.h"
#include "platform/Unprivileged.h"
#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <filesystem>
#include <zlib.h>
#include <sys/stat.h>

namespace glyvant::test {
namespace {

// Encoded returns the bytes that Qt's writer for `format` produces in memory; a failed write is
// reported through EXPECT_TRUE and the test carries on with whatever bytes there are.
std::string Encoded(const QImage& picture, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(picture));
    return data.toStdString();
}

// Names are sorted so the comparison does not depend on the order of the directory listing; the
// save tests use this to see that no other file is left behind.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only the extension of the last path part counts, and all of it must match: "/x.jpg/a",
// "a.jpg.gif", "a.jpe" and ".jpg2" all give GIF. PictureFormatOf knows more formats than the two
// the studio saves and gives nullopt for an unknown one.
TEST(PictureFiles, JpegForJpgAndJpegInAnyCaseElseGif)
{
    for (const char* name : {"a.jpg", "A.JPG", "b.jpeg", "c.JPEG", "d.Jpg", "/x.y/e.jPeG"})
        EXPECT_EQ(StudioSaveFormat(name), PictureFormat::Jpeg) << name;
    for (const char* name : {"a.gif", "a.png", "a", "a.jpg.gif", "/x.jpg/a", "a.jpe", ".jpg2"})
        EXPECT_EQ(StudioSaveFormat(name), PictureFormat::Gif) << name;
    EXPECT_EQ(PictureFormatOf("a.PPM"), PictureFormat::Ppm);
    EXPECT_EQ(PictureFormatOf("a.tif"), std::nullopt);
}

TEST(PictureFiles, ReadsByContentsNotByName)
{
    TempDir folder;
    const QImage picture = MixedPicture(9, 7, 3);
    // A PNG named .gif, a BMP named .jpg, a JPEG named .bmp.
    ASSERT_TRUE(WriteFile(folder.file("png.gif"), Encoded(picture, "png")));
    ASSERT_TRUE(WriteFile(folder.file("bmp.jpg"), Encoded(picture, "bmp")));
    ASSERT_TRUE(WriteFile(folder.file("jpeg.bmp"), Encoded(picture, "jpeg")));
    // PNG and BMP are lossless, so the read picture must equal the original exactly; JPEG is
    // lossy, so for it only size and pixel format are checked.
    for (const char* name : {"png.gif", "bmp.jpg"}) {
        const PictureRead read = ReadPicture(folder.file(name), {0, 0, 0});
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read.picture, picture) << name;
    }
    const PictureRead jpeg = ReadPicture(folder.file("jpeg.bmp"), {0, 0, 0});
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg.picture.size(), picture.size());
    EXPECT_EQ(jpeg.picture.format(), QImage::Format_RGB888);
}

TEST(PictureFiles, TransparentPixelsTakeTheColourBehind)
{
    TempDir folder;
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    picture.setPixel(1, 1, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(WriteFile(folder.file("a.png"), Encoded(picture, "png")));
    // Pixel (1, 1) is fully transparent and must come back as the given background colour; opaque
    // pixels keep theirs, and both compare against qRgb, which is fully opaque.
    const PictureRead read = ReadPicture(folder.file("a.png"), {200, 100, 50});
    ASSERT_TRUE(read);
    EXPECT_EQ(read.picture.pixel(1, 1), qRgb(200, 100, 50));
    EXPECT_EQ(read.picture.pixel(0, 0), qRgb(10, 20, 30));
}

TEST(PictureFiles, EachFailureHasItsReasonAndTheFileName)
{
    TempDir folder;
    ASSERT_TRUE(WriteFile(folder.file("text.bmp"), "not a picture at all"));
    // A sound PNG header that claims 20000 x 20000 pixels.
    std::string huge = Encoded(QImage(1, 1, QImage::Format_RGB888), "png");
    // A PNG begins with 8 signature bytes, a 4-byte length and the 4-byte type "IHDR", so width
    // and height are the big-endian words at offsets 16 and 20.
    for (int at : {16, 20})
        huge.replace(static_cast<std::size_t>(at), 4, std::string("\x00\x00\x4E\x20", 4));
    // The chunk CRC covers the type and the 13 data bytes, 17 bytes from offset 12, and is stored
    // right after them at 29; recomputing it keeps the file sound, so the reader gets as far as
    // the size check.
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17));
    // PNG stores the CRC most significant byte first.
    const char crcBytes[4] = {static_cast<char>(crc >> 24), static_cast<char>(crc >> 16), static_cast<char>(crc >> 8),
                              static_cast<char>(crc)};
    huge.replace(29, 4, crcBytes, 4);
    ASSERT_TRUE(WriteFile(folder.file("huge.bmp"), huge));
    // A folder with a picture's name exists but is not a regular file.
    std::filesystem::create_directory(folder.file("folder.png"));

    const LanguageTable texts;
    const struct {
        const char* name;
        PictureRead::Problem problem;
        const char* reason;
    } rows[] = {
        {"missing.png", PictureRead::Problem::Missing, "The picture file does not exist:"},
        {"folder.png", PictureRead::Problem::NotAFile, "This is not a regular file:"},
        {"text.bmp", PictureRead::Problem::NotAPicture, "The file is not a picture that can be read:"},
        {"huge.bmp", PictureRead::Problem::TooLarge, "The picture is too large"},
    };
    for (const auto& row : rows) {
        const PictureRead read = ReadPicture(folder.file(row.name), {0, 0, 0});
        EXPECT_EQ(read.problem, row.problem) << row.name;
        EXPECT_TRUE(read.picture.isNull());
        const std::string message = PictureReadMessage(texts, read, folder.file(row.name), "\n");
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the reason.
        EXPECT_EQ(message.rfind(row.reason, 0), 0u) << message;
        // The file name must follow the separator passed to PictureReadMessage.
        EXPECT_NE(message.find("\n" + folder.file(row.name)), std::string::npos) << message;
    }
}

TEST(PictureFiles, SaveReplacesTheFileWhole)
{
    TempDir folder;
    const std::string target = folder.file("picture.gif");
    ASSERT_TRUE(WriteFile(target, "old"));
    const QImage picture = MixedPicture(30, 20, 1);
    // The old three-byte file is replaced whole: it now starts with the GIF signature, and it is
    // the only entry left in the folder.
    ASSERT_TRUE(SavePicture(picture, target, StudioSaveFormat(target)));
    EXPECT_EQ(ReadFileBytes(target).substr(0, 6), "GIF89a");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"picture.gif"});
    // The upper-case .JPEG name still selects JPEG, and the file begins with the bytes every JPEG
    // stream starts with.
    ASSERT_TRUE(SavePicture(picture, folder.file("p.JPEG"), StudioSaveFormat("p.JPEG")));
    EXPECT_EQ(ReadFileBytes(folder.file("p.JPEG")).substr(0, 3), "\xFF\xD8\xFF");
}

TEST(PictureFiles, AFailedSaveLeavesTheOldFileAndNoPartOfTheNewOne)
{
    TempDir folder;
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    const std::string target = locked + "/picture.jpg";
    ASSERT_TRUE(WriteFile(target, "old contents"));
    const QImage picture = MixedPicture(30, 20, 1);
    // A process with full privileges may write into a folder whatever its mode, so the save runs
    // through RunUnprivileged with the folder made read-only, where no file can be created beside
    // the target; nullopt means it could not be run that way.
    const std::optional<Status> saved = RunUnprivileged({folder.path()}, [&] {
        chmod(locked.c_str(), 0555);
        return SavePicture(picture, target, PictureFormat::Jpeg);
    });
    // Write permission comes back before anything is checked, whether or not the save ran.
    chmod(locked.c_str(), 0755);
    if (!saved)
        GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_FALSE(*saved);
    // The failure names the target file; the old contents and the single entry show that nothing
    // of the new file was written.
    EXPECT_NE(saved->message().find(target), std::string::npos) << saved->message();
    EXPECT_EQ(ReadFileBytes(target), "old contents");
    EXPECT_EQ(FolderEntries(locked), std::vector<std::string>{"picture.jpg"});
}

} // namespace
} // namespace glyvant::test

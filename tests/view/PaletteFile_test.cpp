// Palette files: identifiers and "$00BBGGRR" written, every integer form
// read, a file read whole before any swatch changes, and a write that fails
// leaving the old file as it was.
#include "view/PaletteFile.h"

#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace glyvant::test {
namespace {

// Files written while it lives may hold at most bytes bytes.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of the signal
    // ending the test process; the old handler is kept for the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit changes and the hard limit stays, so lowering it and putting it back
        // need no privilege.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the handler, so there is no moment with a low limit and the
    // signal's default action.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};

// One table shared by every test, built on the first call.
const LanguageTable& Texts()
{
    static const LanguageTable texts;
    return texts;
}

TEST(PaletteFile, WritesIdentifiersElseDollarHex)
{
    const Palette palette{Rgb{0xFF, 0x00, 0xAE}, Rgb{0xA6, 0xCA, 0xF0}, Rgb{0, 0, 0},
                          Rgb{0xC0, 0xDC, 0xC0}, Rgb{0xFF, 0xDD, 0x00}, Rgb{0xFF, 0xFB, 0xF0}};
    // Named colours are written by identifier, the rest as $00 then blue, green and red in hex, so
    // Rgb{FF,00,AE} becomes $00AE00FF. Each line ends with CRLF, the last one included.
    EXPECT_EQ(PaletteText(palette), "$00AE00FF\r\nclSkyBlue\r\nclBlack\r\nclMoneyGreen\r\n$0000DDFF\r\nclCream\r\n");
}

TEST(PaletteFile, ReadsEveryForm)
{
    struct Case {
        const char* text;
        std::optional<Rgb> colour;
    };
    // Identifiers match in any case, and surrounding spaces are dropped. Hex and decimal hold red
    // in the low byte, so "$ff" is red and 16711680 (0xFF0000) is blue. A nonzero top byte, a
    // negative number, a bare "$", trailing letters and an empty line are refused.
    const Case cases[] = {
        {"clMedGray", Rgb{0xA0, 0xA0, 0xA4}},
        {"CLAQUA", Rgb{0, 255, 255}},
        {"$00AE00FF", Rgb{0xFF, 0x00, 0xAE}},
        {"$ff", Rgb{255, 0, 0}},
        {"16711680", Rgb{0, 0, 255}},
        {" clRed ", Rgb{255, 0, 0}},
        {"clBtnFace", std::nullopt},  // a system colour has no value here
        {"$FF000005", std::nullopt},
        {"-1", std::nullopt},
        {"$", std::nullopt},
        {"12x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPaletteColour(c.text), c.colour) << c.text;
}

TEST(PaletteFile, ReadsWhatItWrote)
{
    TempDir folder;
    // Includes a repeated colour, so equal swatches come back as two separate lines.
    const Palette palette{Rgb{1, 2, 3}, Rgb{255, 255, 255}, Rgb{0x3A, 0xE2, 0xCE},
                          Rgb{0, 0xFF, 0xA9}, Rgb{0xFF, 0xDD, 0}, Rgb{0xFF, 0xDD, 0}};
    const std::string path = folder.file("six.plt");
    ASSERT_TRUE(WritePaletteFile(path, palette, Texts()));
    const PaletteRead read = ReadPaletteFile(path, Texts());
    ASSERT_TRUE(read.status) << read.status.message();
    EXPECT_EQ(read.palette, palette);
    // LF line ends and lines after the sixth are fine too.
    const PaletteRead lf = ParsePalette("clRed\nclLime\nclBlue\n0\n$FFFFFF\nclGray\nextra\n", "p.plt", Texts());
    ASSERT_TRUE(lf.status);
    EXPECT_EQ(lf.palette[2], (Rgb{0, 0, 255}));
}

TEST(PaletteFile, AShortOrDamagedFileGivesNoPalette)
{
    const PaletteRead five = ParsePalette("clRed\r\nclLime\r\nclBlue\r\n0\r\n$FFFFFF\r\n", "p.plt", Texts());
    EXPECT_FALSE(five.status);
    EXPECT_NE(five.status.message().find("p.plt, line 6"), std::string::npos) << five.status.message();
    const PaletteRead bad = ParsePalette("clRed\nclLime\nnonsense\n0\n0\n0\n", "p.plt", Texts());
    EXPECT_FALSE(bad.status);
    EXPECT_NE(bad.status.message().find("line 3"), std::string::npos);
    TempDir folder;
    EXPECT_FALSE(ReadPaletteFile(folder.file("missing.plt"), Texts()).status);
    EXPECT_FALSE(ReadPaletteFile(folder.path(), Texts()).status); // a folder
}

TEST(PaletteFile, AFailedWriteLeavesTheOldFile)
{
    TempDir folder;
    const std::string path = folder.file("old.plt");
    ASSERT_TRUE(WriteFile(path, "old\r\n"));
    Status written = Status::Ok();
    {
        // A file size limit makes the write fail half-way, even for root.
        const FileSizeLimit limit(16);
        // The old file's five bytes are under the 16-byte limit and six palette lines are not, so
        // only the new write runs into it.
        written = WritePaletteFile(path, Palette{}, Texts());
    }
    EXPECT_FALSE(written);
    EXPECT_NE(written.message().find("old.plt"), std::string::npos) << written.message();
    // The old content is still there byte for byte.
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
}

TEST(PaletteFile, NeverWritesOverAFileItCannotRead)
{
    TempDir folder;
    const std::string path = folder.file("a-folder.plt");
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    // The path is a folder named like a palette: the write fails and the folder is still a folder
    // afterwards.
    EXPECT_FALSE(WritePaletteFile(path, Palette{}, Texts()));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

} // namespace
} // namespace glyvant::test

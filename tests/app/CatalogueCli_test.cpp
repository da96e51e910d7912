// `glyvant list` and `glyvant scan`, run as a user would run them.
#include "GlyvantRun.h"
#include "support/TestEnvironment.h"
#include "platform/Unprivileged.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace glyvant::test {
namespace {

// Overlapping matches count too, since the search resumes one character past each hit.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Returns the target path so the call can be used inline.
std::string Copy(const std::string& fixture, const std::string& target)
{
    WriteFile(target, ReadFileBytes(FixtureDir() + "/" + fixture));
    return target;
}

// One output row has seven tab-separated fields, and the folder field ends in a slash.
std::string Row(const std::string& name, const std::string& example, const std::string& style,
                const std::string& type, const std::string& file, const std::string& folder, const std::string& face)
{
    return name + "\t" + example + "\t" + style + "\t" + type + "\t" + file + "\t" + folder + "/\t" + face;
}

TEST(CatalogueCli, ListShowsTheInstalledFonts)
{
    ScopedXdgEnvironment environment;
    // The per-user fonts folder of the scoped data home.
    const std::string fonts = environment.dataHome() + "/fonts";
    Copy("GlyvantTestSans-Regular.ttf", fonts + "/sans.ttf");
    // Copied into the fonts folder, so the system offers it.
    const CommandRun text = Glyvant("list");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_FALSE(lines.empty());
    // The last line counts the font lines above it.
    EXPECT_EQ(lines.back(), std::to_string(lines.size() - 1) + " fonts");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(Count(lines[i], "\t"), 6u) << lines[i];
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        Row("Glyvant Test Sans", "ABC abc 123", "Swiss (Sans Serif)", "TrueType", "sans.ttf", fonts,
                            "Glyvant Test Sans")),
              lines.end())
        << text.out;

    const CommandRun json = Glyvant("list --json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    // The JSON count and the array length must both match the number of text rows.
    EXPECT_EQ(document["count"].toInt(), static_cast<int>(lines.size() - 1));
    EXPECT_EQ(document["fonts"].toArray().size(), static_cast<qsizetype>(lines.size() - 1));
}

TEST(CatalogueCli, ScanListsAFolderSortedAndTheCacheGivesTheSameAnswer)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    const std::string top = dir.path();
    Copy("GlyvantTestSerif-Italic.otf", dir.file("a-serif.otf"));
    Copy("GlyvantTestSans-Bold.ttf", dir.file("b-bold.ttf"));
    Copy("GlyvantTestPair.ttc", dir.file("sub/pair.ttc"));
    // broken.ttf has a font extension but no font data, so it is listed with an empty name and
    // "Invalid font". readme.txt does not match the file mask and is not listed.
    WriteFile(dir.file("broken.ttf"), "not a font");
    WriteFile(dir.file("readme.txt"), "not a mask");

    // Rows are sorted by name, so the broken file's empty name comes first. The tail counts only
    // files that match the mask.
    const std::vector<std::string> flat = {
        Row("", "Invalid font", "Unknown (Other)", "TrueType", "broken.ttf", top, ""),
        Row("Glyvant Test Sans Bold", "ABC abc 123", "Swiss (Sans Serif)", "TrueType", "b-bold.ttf", top,
            "Glyvant Test Sans"),
        Row("Glyvant Test Serif Italic", "ABC abc 123", "Roman (Serif)", "OpenType", "a-serif.otf", top,
            "Glyvant Test Serif"),
        "3 fonts in 3 files",
    };
    std::vector<std::string> deep = flat;
    // The recursive scan adds the collection in sub; "Pair" sorts after the empty name and before
    // "Sans Bold".
    deep.insert(deep.begin() + 1, Row("Glyvant Test Pair", "ABC abc 123", "Swiss (Sans Serif)", "TrueType",
                                      "pair.ttc", dir.file("sub"), "Glyvant Test Pair"));
    deep.back() = "4 fonts in 4 files";

    struct Case {
        const char* arguments;
        const std::vector<std::string>& expected;
    };
    // The second -r run reads the cache written by the first, and --no-cache must give the same
    // rows.
    for (const Case& c : std::vector<Case>{
             {"", flat},
             {" -r", deep},
             {" -r", deep}, // from the cache
             {" -r --no-cache", deep},
         }) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = Glyvant("scan " + ShellQuote(top) + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Lines(run.out), c.expected);
        EXPECT_EQ(run.err, "");
    }
    struct stat info {};
    // The scans must have created the cache file.
    EXPECT_EQ(stat((environment.dataHome() + "/Glyvant/Glyvant.ABS").c_str(), &info), 0);

    const CommandRun json = Glyvant("scan --json -r " + ShellQuote(top));
    const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(document["count"].toInt(), 4);
    EXPECT_EQ(document["files"].toInt(), 4);
    // The JSON array keeps the same order as the text rows, so the pair sits at index 1.
    EXPECT_EQ(document["fonts"].toArray()[1].toObject()["fontName"].toString(), "Glyvant Test Pair");
}

TEST(CatalogueCli, ScanReportsABrokenCacheOnceAndStillLists)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    for (int i = 0; i < 3; ++i)
        Copy("GlyvantTestSans-Regular.ttf", dir.file("sans" + std::to_string(i) + ".ttf"));
    // A folder where the cache file should be: it can never be opened.
    mkdir((environment.dataHome() + "/Glyvant").c_str(), 0755);
    mkdir((environment.dataHome() + "/Glyvant/Glyvant.ABS").c_str(), 0755);

    const CommandRun run = Glyvant("scan " + ShellQuote(dir.path()));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Lines(run.out).back(), "3 fonts in 3 files");
    // The cache problem is reported once, not once per file, while the scan still exits 0 and
    // lists all three fonts.
    EXPECT_EQ(Count(run.err, "Database Problem : Please repair database"), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "support@glyvant.org"), 1u);
}

TEST(CatalogueCli, ScanOfAFolderItCannotReadFailsWithOneLine)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    WriteFile(dir.file("file.ttf"), "x");
    // Both a missing path and a regular file fail, with nothing on stdout and one stderr line
    // naming the path.
    for (const std::string& bad : {dir.file("missing"), dir.file("file.ttf")}) {
        SCOPED_TRACE(bad);
        const CommandRun run = Glyvant("scan " + ShellQuote(bad));
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(bad), std::string::npos);
    }
    // A missing folder argument and an unknown option are usage errors, with exit code 2.
    EXPECT_EQ(Glyvant("scan").exitCode, 2);
    EXPECT_EQ(Glyvant("scan " + ShellQuote(dir.path()) + " --bogus").exitCode, 2);

    const std::string locked = dir.file("locked");
    // Mode 0 makes the folder unreadable.
    mkdir(locked.c_str(), 0);
    // Runs without privileges, because a privileged process could read the folder despite mode 0.
    const std::optional<Status> outcome = RunUnprivileged({environment.root(), dir.path()}, [&] {
        const CommandRun run = Glyvant("scan " + ShellQuote(locked));
        if (run.exitCode == 0 || Lines(run.err).size() != 1 || !run.out.empty())
            return Status::Error("exit " + std::to_string(run.exitCode) + ", stderr: " + run.err);
        return Status::Ok();
    });
    // No outcome means privileges could not be dropped, and the test is skipped.
    if (!outcome)
        GTEST_SKIP() << "cannot drop privileges";
    EXPECT_TRUE(outcome->ok()) << outcome->message();
}

} // namespace
} // namespace glyvant::test

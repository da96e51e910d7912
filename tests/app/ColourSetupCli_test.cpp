// `glyvant colour` and `glyvant setup` as a user runs them.
#include "app/GlyvantRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace glyvant::test {
namespace {

// An RGB triple of 147,112,219 is the bytes 0x93, 0x70, 0xDB, so the HTML line reads #9370DB. The
// C++ line puts 00 first and then blue, green and red, giving 0x00DB7093. The output is eleven
// tab-separated lines, ten notations and then the name.
TEST(ColourCommand, PrintsTheTenNotationsAndTheName)
{
    ScopedXdgEnvironment environment;
    const CommandRun run = Glyvant("colour '147,112,219' --from 'RGB Values'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 11u) << run.out;
    EXPECT_EQ(lines[0], "HTML Hex\t#9370DB");
    EXPECT_EQ(lines[3], "C++ Hex\t0x00DB7093");
    EXPECT_EQ(lines[10], "Name\tmediumpurple");
    // A colour with no known name still prints its Name line, with nothing after the tab. This
    // text is read with no --from given.
    const CommandRun none = Glyvant("colour '#123457'");
    ASSERT_EQ(none.exitCode, 0);
    EXPECT_EQ(Lines(none.out).back(), "Name\t");
}

TEST(ColourCommand, AnUnreadableTextFails)
{
    ScopedXdgEnvironment environment;
    // Each text fails to convert under the format its --from names. Such a failure exits 1, prints
    // nothing on standard output and one fixed line on standard error.
    for (const char* arguments : {"colour 300,0,0 --from 4", "colour '#12' --from 0", "colour 0,0,200,100 --from CMYK"}) {
        const CommandRun run = Glyvant(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "glyvant colour: Unable to convert color values.\n");
    }
    // A --from the command does not take is a usage error (exit 2), unlike a value it cannot read
    // (exit 1).
    EXPECT_EQ(Glyvant("colour '#123456' --from 10").exitCode, 2);
}

TEST(SetupCommand, PrintsTheValuesAndWritesTheProgramsForm)
{
    ScopedXdgEnvironment environment;
    TempDir folder;
    const std::string in = folder.file("in.gcf");
    // The fifteen lines are six lower-case hex colours, two signed offsets, the short switches
    // line "1x0" and five numbers. The next checks show the switches as an eighteen-digit string.
    ASSERT_TRUE(WriteFile(in, "ff0000\n00ff00\n0000ff\nabcdef\n000000\nffffff\n2\n-2\n1x0\n4\n5\n60\n3\n48\n1\n"));
    const CommandRun shown = Glyvant("setup " + ShellQuote(in));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const std::vector<std::string> lines = Lines(shown.out);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Text colour\tFF0000");
    EXPECT_EQ(lines[8], "Switches\t110000000000000000");
    EXPECT_EQ(lines[14], "Character grid size\t1");

    const std::string out = folder.file("out.gcf");
    // The written form upper-cases the hex and ends every line with CRLF. The ninth line holds the
    // expanded switches in place of "1x0".
    ASSERT_EQ(Glyvant("setup " + ShellQuote(in) + " --write " + ShellQuote(out)).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(out), "FF0000\r\n00FF00\r\n0000FF\r\nABCDEF\r\n000000\r\nFFFFFF\r\n2\r\n-2\r\n"
                                  "110000000000000000\r\n4\r\n5\r\n60\r\n3\r\n48\r\n1\r\n");
    // OUT is replaced only when asked.
    ASSERT_TRUE(WriteFile(out, "mine"));
    // An existing OUT without --overwrite makes the run exit 1 and leaves the file's bytes
    // untouched.
    const CommandRun refused = Glyvant("setup " + ShellQuote(in) + " --write " + ShellQuote(out));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(ReadFileBytes(out), "mine");
    EXPECT_EQ(Glyvant("setup " + ShellQuote(in) + " --write " + ShellQuote(out) + " --overwrite").exitCode, 0);
    EXPECT_EQ(ReadFileBytes(out).substr(0, 8), "FF0000\r\n");

    // In JSON the offset stays a signed number, while the switches stay a quoted string so their
    // leading digits are kept.
    const CommandRun json = Glyvant("setup " + ShellQuote(in) + " --json");
    ASSERT_EQ(json.exitCode, 0);
    EXPECT_NE(json.out.find("\"textColour\":\"FF0000\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"shadowOffsetY\":-2"), std::string::npos);
    EXPECT_NE(json.out.find("\"switches\":\"110000000000000000\""), std::string::npos);
}

TEST(SetupCommand, ADamagedFileNamesItsLineAndWritesNothing)
{
    ScopedXdgEnvironment environment;
    TempDir folder;
    const std::string in = folder.file("bad.gcf");
    ASSERT_TRUE(WriteFile(in, "ff0000\n00ff00\n0000ff\nabcdef\n000000\nffffff\n2\nminus two\n1\n4\n5\n60\n3\n48\n1\n"));
    const std::string out = folder.file("out.gcf");
    const CommandRun run = Glyvant("setup " + ShellQuote(in) + " --write " + ShellQuote(out));
    EXPECT_EQ(run.exitCode, 1);
    // A single error line names the file and its line, counted from 1.
    EXPECT_EQ(Lines(run.err).size(), 1u);
    EXPECT_NE(run.err.find("bad.gcf, line 8"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // A failing stat proves no output file was made, not even an empty one.
    struct stat info {};
    EXPECT_NE(::stat(out.c_str(), &info), 0);
}

} // namespace
} // namespace glyvant::test

// Text from outside (font names, file names) on the command line: plain text
// never carries a control character or a line of its own, and JSON keeps
// the exact bytes of a path that is not UTF-8.
#include "GlyvantRun.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <set>

namespace glyvant::test {
namespace {

// A name that would clear the screen, colour the text, set the terminal's
// title and start a forged line, were it printed as it is.
const std::string kHostileName = "Evil\x1b[2J\x1b[31m\xc2\x9b" "1m\x1b]0;owned\x07\nPostScriptName: forged";

void WriteHostileFont(const std::string& path)
{
    SfntBuilder font;
    font.add("OS/2", BuildOs2({}))
        .add("maxp", BuildMaxp(3))
        .add("name", BuildName({WindowsName(1, kHostileName), WindowsName(2, "Regular"), WindowsName(4, kHostileName),
                                WindowsName(6, "Evil-Regular")}));
    ASSERT_TRUE(WriteBytes(path, font.build()));
}

// Control characters (C0 but the line break, DEL, C1) found in text.
std::string ControlCharacters(const std::string& text)
{
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F || c1)
            found += std::to_string(c) + " ";
    }
    return found;
}

TEST(OutsideText, ControlCharactersInNamesNeverReachTheTerminal)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    // The file name is hostile too.
    const std::string font = dir.file("evil\x1b[2J\x1b]0;x\x07\nforged.ttf");
    WriteHostileFont(font);

    struct Case {
        std::string arguments;
        std::size_t lines; // every line the output may have
    };
    const Case cases[] = {
        {"info " + ShellQuote(font), 0},
        {"info --quick " + ShellQuote(font), 0},
        {"scan --no-cache " + ShellQuote(dir.path()), 2},
        {"rename --dry-run " + ShellQuote(dir.path()), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = Glyvant(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ControlCharacters(run.out + run.err), "");
        const std::vector<std::string> lines = Lines(run.out);
        if (c.lines > 0) {
            EXPECT_EQ(lines.size(), c.lines) << run.out;
        }
        std::size_t postScript = 0;
        for (const std::string& line : lines) {
            EXPECT_NE(line.rfind("forged", 0), 0u) << line;
            postScript += line.rfind("PostScriptName:", 0) == 0 ? 1 : 0;
        }
        if (c.arguments.starts_with("info")) {
            EXPECT_EQ(postScript, 1u) << run.out;
            // What was there is still visible, escaped.
            EXPECT_NE(run.out.find("FullName: Evil\\x1B[2J\\x1B[31m\\u009B1m\\x1B]0;owned\\x07\\x0APostScriptName: forged"),
                      std::string::npos)
                << run.out;
        }
    }
}

// Every "...Bytes" field of a document, decoded.
void CollectBytes(const QJsonValue& value, std::set<std::string>& found)
{
    if (value.isArray()) {
        for (const QJsonValue item : value.toArray())
            CollectBytes(item, found);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().endsWith("Bytes") && it.value().isString())
                found.insert(QByteArray::fromBase64(it.value().toString().toLatin1()).toStdString());
            else
                CollectBytes(it.value(), found);
        }
    }
}

TEST(OutsideText, JsonKeepsTheBytesOfFileNamesThatAreNotUtf8)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    const std::string ff = dir.file("bad\xff.ttf");
    const std::string fe = dir.file("bad\xfe.ttf");
    for (const std::string& path : {ff, fe})
        ASSERT_TRUE(WriteFile(path, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf")));

    const std::string folder = ShellQuote(dir.path());
    for (const std::string& arguments : {"info --json " + ShellQuote(ff) + " " + ShellQuote(fe),
                                         "scan --json --no-cache " + folder, "dupes --json " + folder,
                                         "rename --dry-run --json " + folder}) {
        SCOPED_TRACE(arguments);
        const CommandRun run = Glyvant(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
        EXPECT_EQ(Lines(run.out).size(), 1u) << "one compact document";
        std::set<std::string> found;
        CollectBytes(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), found);
        std::set<std::string> names;
        for (const std::string& bytes : found)
            names.insert(bytes.substr(bytes.rfind('/') + 1));
        EXPECT_EQ(names, (std::set<std::string>{"bad\xff.ttf", "bad\xfe.ttf"}));
    }
}

} // namespace
} // namespace glyvant::test

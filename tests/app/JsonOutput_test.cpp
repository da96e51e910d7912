// The --json output of every command: one compact document whose keys are
// lowerCamelCase names of data, and the same facts of a font whichever
// command tells them.
#include "GlyvantRun.h"
#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace glyvant::test {
namespace {

// Keys that are not lowerCamelCase, with where they are.
void BadKeys(const QJsonValue& value, const std::string& where, std::vector<std::string>& bad)
{
    // A lowerCamelCase key starts with a lower-case letter and holds only letters and digits, with
    // no "_" or "-".
    static const std::regex lowerCamel("[a-z][A-Za-z0-9]*");
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        // The path grows with [i] for array items and .key for object members, starting from the
        // verb, for example "scan.fonts[0].fileName".
        for (qsizetype i = 0; i < array.size(); ++i)
            BadKeys(array[i], where + "[" + std::to_string(i) + "]", bad);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string key = it.key().toStdString();
            if (!std::regex_match(key, lowerCamel))
                bad.push_back(where + "." + key);
            // Recurses even below a bad key, so every bad key is reported, not just the topmost.
            BadKeys(it.value(), where + "." + key, bad);
        }
    }
}

QJsonValue Parse(const CommandRun& run)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    // A parse failure is recorded but not fatal; the caller gets an empty object and its later
    // checks fail.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

class JsonOutput : public testing::Test {
protected:
    void SetUp() override
    {
        m_sans = m_dir.file("fonts/sans.ttf");
        m_bold = m_dir.file("fonts/bold.ttf");
        ASSERT_TRUE(WriteFile(m_sans, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf")));
        ASSERT_TRUE(WriteFile(m_bold, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Bold.ttf")));
        // A byte copy of sans, with spaces in its name, gives dupes a set to report.
        ASSERT_TRUE(WriteFile(m_dir.file("fonts/copy of sans.ttf"), ReadFileBytes(m_sans)));
    }

    ScopedXdgEnvironment m_env;
    TempDir m_dir;
    std::string m_sans;
    std::string m_bold;
};

TEST_F(JsonOutput, EveryCommandPrintsOneCompactDocumentOfLowerCamelCaseKeys)
{
    const std::string fonts = ShellQuote(m_dir.file("fonts"));
    const std::string sans = ShellQuote(m_sans);
    const std::string renamed = m_dir.file("renamed");
    // A folder of its own with an oddly named font for the real rename to act on.
    ASSERT_TRUE(WriteFile(renamed + "/odd name.ttf", ReadFileBytes(m_sans)));
    const std::string setup = m_dir.file("look.gcf");
    // A setup file of fifteen lines: six colours, two offsets and seven numbers.
    ASSERT_TRUE(WriteFile(setup, "000000\nFFFFFF\nC0C0C0\n808080\nFF0000\nFFFF00\n-1\n1\n1\n3\n3\n75\n2\n25\n2\n"));

    struct Case {
        std::string verb;
        std::string arguments;
    };
    // Order matters. install comes before uninstall of its font, render writes ab.png before blur
    // reads it, and the collection is created before use and renamed to Yours before it is
    // deleted.
    std::vector<Case> cases = {
        {"info", "info --json " + sans},
        {"info", "info --quick --json " + sans},
        {"scan", "scan --json " + fonts},
        {"dupes", "dupes --json " + fonts},
        {"rename", "rename --dry-run --json " + fonts},
        {"rename", "rename --json " + ShellQuote(renamed)},
        {"install", "install --json " + ShellQuote(m_bold)},
        {"list", "list --json"},
        {"uninstall", "uninstall --json 'Glyvant Test Sans Bold' 'No Such Font'"},
        {"load", "load --json " + sans + " " + ShellQuote(m_dir.file("missing.ttf"))},
        {"unload", "unload --json " + sans},
        {"archive", "archive --json " + ShellQuote(m_dir.file("out.zip")) + " " + sans},
        {"collection", "collection create --json Mine"},
        {"collection", "collection add --json Mine " + fonts + " " + ShellQuote(m_dir.file("missing.ttf"))},
        {"collection", "collection list --json"},
        {"collection", "collection show --json Mine"},
        {"collection", "collection remove --json Mine " + sans},
        {"collection", "collection load --json Mine"},
        {"collection", "collection unload --json Mine"},
        {"collection", "collection rename --json Mine Yours"},
        {"collection", "collection delete --json Yours"},
        {"report", "report --json " + sans + " " + ShellQuote(m_dir.file("missing.ttf"))},
        {"charsearch", "charsearch --json Euro '('"},
        {"chars", "chars --json --block 1 " + sans + " " + ShellQuote(m_dir.file("missing.ttf"))},
        {"chars", "chars --json --coverage " + sans},
        {"render", "render --json --font " + sans + " --text Ab -o " + ShellQuote(m_dir.file("ab.png"))},
        {"blur", "blur --json " + ShellQuote(m_dir.file("ab.png")) + " " + ShellQuote(m_dir.file("ab.gif")) + " --radius 2"},
        {"print", "print --json " + fonts + " --pdf " + ShellQuote(m_dir.file("list.pdf"))},
        {"fontbook", "fontbook --json " + fonts + " -o " + ShellQuote(m_dir.file("book"))},
        {"cache", "cache compact --json"},
        {"colour", "colour --json --from CMYK 0,119,255,0"},
        {"setup", "setup --json " + ShellQuote(setup)},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        CommandRun run = Glyvant(c.arguments);
        // The real rename is followed by its undo, and the undo's output is the one checked.
        if (c.arguments.starts_with("rename --json")) {
            // The undo of that rename, with the journal it names.
            const QJsonObject document = Parse(run).toObject();
            ASSERT_TRUE(document["journal"].isString()) << run.out;
            run = Glyvant("rename --undo " + ShellQuote(document["journal"].toString().toStdString()) + " --json");
        }
        // Exit 1 is allowed because several cases name a missing file, but a usage error (exit 2)
        // is not.
        EXPECT_LE(run.exitCode, 1) << run.err;
        ASSERT_EQ(Lines(run.out).size(), 1u) << "one compact line: " << run.out;
        const QJsonValue document = Parse(run);
        EXPECT_TRUE(document.isObject() || document.isArray());
        std::vector<std::string> bad;
        BadKeys(document, c.verb, bad);
        EXPECT_EQ(bad, std::vector<std::string>{});
        covered.insert(c.verb);
    }
    // A new command with --json joins the cases above.
    for (const Command& command : CommandTable()) {
        const bool json = std::any_of(command.options.begin(), command.options.end(),
                                      [](const CommandOption& option) { return std::string(option.name) == "--json"; });
        // covered is a set, so each command with --json must have at least one case here, and a
        // command without it must have none.
        EXPECT_EQ(covered.count(command.name), json ? 1u : 0u) << command.name << " has no case here";
    }
}

TEST_F(JsonOutput, ScanAndListTellTheFactsInfoReads)
{
    const CommandRun info = Glyvant("info --json " + ShellQuote(m_bold));
    ASSERT_EQ(info.exitCode, 0) << info.err;
    // info answers an array of fonts, and the only one here comes first.
    const QJsonObject read = Parse(info).toArray()[0].toObject();

    const auto expectSameFacts = [&read](const QJsonObject& font) {
        // scan and list call the font's full name fontName, where info calls it fullName.
        EXPECT_EQ(font["fontName"], read["fullName"]);
        for (const char* key : {"familyName", "type", "fsSelection", "weightClass", "widthClass", "embedding", "codePages",
                                "unicodeRanges"})
            EXPECT_EQ(font[key], read[key]) << key;
        EXPECT_TRUE(font["bold"].toBool());
        EXPECT_FALSE(font["italic"].toBool());
        EXPECT_EQ(font["genericFamily"].toString(), "swiss");
    };
    const auto find = [](const QJsonValue& document, const std::string& path) {
        for (const QJsonValue font : document.toObject()["fonts"].toArray())
            if (font.toObject()["path"].toString().toStdString() == path)
                return font.toObject();
        // An empty object means no font in the document has that path.
        return QJsonObject();
    };

    // Read from the file, then answered by the cache: the same document.
    const std::string folder = m_dir.file("fonts");
    const CommandRun first = Glyvant("scan --json " + ShellQuote(folder));
    const CommandRun cached = Glyvant("scan --json " + ShellQuote(folder));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The second scan is answered from the cache and must print byte for byte what the first read
    // from the files.
    EXPECT_EQ(cached.out, first.out);
    const QJsonObject scanned = find(Parse(first), m_bold);
    ASSERT_FALSE(scanned.isEmpty()) << first.out;
    expectSameFacts(scanned);
    EXPECT_EQ(scanned["folder"].toString().toStdString(), folder);
    EXPECT_EQ(scanned["fileName"].toString(), "bold.ttf");
    EXPECT_TRUE(scanned["metricsPath"].isNull());
    // files counts all three font files in the folder, copies included.
    EXPECT_EQ(Parse(first).toObject()["files"].toInt(), 3);

    const std::string installed = m_env.dataHome() + "/fonts/bold.ttf";
    // Writing the file straight into the data home's fonts folder, without install, is enough for
    // list to report it as installed.
    ASSERT_TRUE(WriteFile(installed, ReadFileBytes(m_bold)));
    const CommandRun list = Glyvant("list --json");
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const QJsonObject listed = find(Parse(list), installed);
    ASSERT_FALSE(listed.isEmpty()) << list.out;
    expectSameFacts(listed);
    EXPECT_TRUE(listed["installed"].toBool());
}

} // namespace
} // namespace glyvant::test

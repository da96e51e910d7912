// `glyvant dupes`, run as a user would run it.
#include "GlyvantRun.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

CommandRun Dupes(const std::string& arguments)
{
    // Every run is the dupes verb with the given arguments, already quoted.
    return Glyvant("dupes " + arguments);
}

class DupesCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two files with identical bytes sit in a/ and in b/sub/, and one with different bytes
        // sits directly in b/.
        for (const auto& [path, bytes] : std::vector<std::pair<std::string, std::string>>{
                 {"a/Font1a.ttf", "same bytes"}, {"b/sub/copy.ttf", "same bytes"}, {"b/Font2a.ttf", "other"}})
            ASSERT_TRUE(WriteFile(m_root.file(path), bytes));
    }

    std::string Folder(const std::string& name) const { return ShellQuote(m_root.file(name)); }

    TempDir m_root;
};

TEST_F(DupesCommand, ListsSetsInJson)
{
    // Without -r, b/sub is not searched, so there is no set. With --partial, Font1a and Font2a,
    // whose names both match the pattern, form a set despite different bytes. Adding --contents
    // also requires equal bytes, which leaves no set.
    const struct {
        std::string arguments;
        std::vector<std::vector<std::string>> sets; // names per set
    } cases[] = {
        {"-r --json " + Folder("a") + " " + Folder("b"), {{"Font1a.ttf", "copy.ttf"}}},
        {"--json " + Folder("a") + " " + Folder("b"), {}},
        {"-r --json --partial '\\D\\d{1,3}\\D' " + Folder("a") + " " + Folder("b"), {{"Font1a.ttf", "Font2a.ttf"}}},
        {"-r --json --partial '\\D\\d{1,3}\\D' --contents " + Folder("a") + " " + Folder("b"), {}},
    };
    for (const auto& c : cases) {
        const CommandRun run = Dupes(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        std::vector<std::vector<std::string>> sets;
        // File names are read from sets[].files[].fileName, in the order printed.
        for (const QJsonValue set : document["sets"].toArray()) {
            std::vector<std::string> names;
            for (const QJsonValue file : set.toObject()["files"].toArray())
                names.push_back(file.toObject()["fileName"].toString().toStdString());
            sets.push_back(names);
        }
        EXPECT_EQ(sets, c.sets) << c.arguments;
        EXPECT_EQ(document["setsFound"].toInt(), static_cast<int>(c.sets.size()));
    }
}

TEST_F(DupesCommand, TextEndsWithTheSummary)
{
    const CommandRun run = Dupes("-r " + Folder(""));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each row is tab-separated: name, folder and size. The 10 bytes of "same bytes" show as 0.01
    // KB.
    EXPECT_NE(run.out.find("Font1a.ttf\t" + m_root.file("a") + "\t0.01 KB\t1\t"), std::string::npos) << run.out;
    // The summary counts all three files compared and one set of two files.
    EXPECT_TRUE(run.out.ends_with("\n3 files compared : 1 sets found ( 2 files )\n")) << run.out;
}

TEST_F(DupesCommand, BadInputIsOneLineAndFails)
{
    for (const std::string& arguments :
         {Folder("missing"), "--partial '([a-' " + Folder("a"), "--frobnicate " + Folder("a"), std::string("")}) {
        const CommandRun run = Dupes(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments;
        EXPECT_TRUE(run.out.empty()) << arguments;
        // Exactly one newline on standard error means a one-line message.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_NE(Dupes(Folder("missing")).err.find("Invalid start folder : " + m_root.file("missing")),
              std::string::npos);
}

} // namespace
} // namespace glyvant::test

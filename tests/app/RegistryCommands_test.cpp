// install and uninstall on the command line against the fonts registry file:
// several instances at once, a registry that cannot be read, values that
// name files outside the fonts folder.
#include "GlyvantRun.h"
#include "platform/IniDocument.h"
#include "platform/Unprivileged.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

// The fixture font with "Sans" in every name replaced by "S" and three
// characters of tag, so that each tag gives a font of its own name.
std::string FontNamed(const std::string& folder, const std::string& tag)
{
    // Replaces every "Sans" with "S" plus the tag, both as single bytes and as UTF-16BE with a
    // zero byte before each character, so both name encodings change. With a three-character tag
    // such as A10, "SA10" has the four bytes of "Sans", so no length or offset in the font shifts.
    std::string bytes = ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf");
    const auto replaceAll = [&](const std::string& from, const std::string& to) {
        // The search resumes after the text just written, so a replacement that contains the
        // searched text is not scanned again.
        for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
    };
    replaceAll("Sans", "S" + tag);
    std::string wide, tagWide;
    for (char c : std::string("Sans"))
        wide += std::string(1, '\0') + c;
    for (char c : "S" + tag)
        tagWide += std::string(1, '\0') + c;
    replaceAll(wide, tagWide);
    const std::string path = folder + "/Test" + tag + ".ttf";
    WriteFile(path, bytes);
    return path;
}

class RegistryCommands : public testing::Test {
protected:
    void SetUp() override
    {
        m_downloads = m_env.root() + "/downloads";
        fs::create_directories(m_downloads);
        // The registry file under the config home that install and uninstall keep their values in.
        m_registry = m_env.configHome() + "/Duskmere/FontsKey.conf";
    }

    // Parses the registry again on every call and returns the unescaped value under [Fonts]. It
    // gives nullopt when the name is absent.
    std::optional<std::string> Value(const std::string& name)
    {
        const auto raw = IniDocument::Parse(ReadFileBytes(m_registry)).RawValue("Fonts", name);
        if (!raw)
            return std::nullopt;
        return IniDocument::UnescapeText(*raw);
    }

    ScopedXdgEnvironment m_env;
    std::string m_downloads;
    std::string m_registry;
};

TEST_F(RegistryCommands, InstancesStartedTogetherKeepEveryValue)
{
    // Rounds of instances started at once: the lost update shows in one of
    // them at least, though not in every one.
    constexpr int kRounds = 3;
    constexpr int kTogether = 8;
    std::vector<std::string> tags;
    for (int round = 0; round < kRounds; ++round) {
        std::string script;
        for (int i = 0; i < kTogether; ++i) {
            // Tags run A10 to A17, then B10 to B17 and C10 to C17. Each tag makes a distinct font
            // name and file name.
            const std::string tag = std::string(1, static_cast<char>('A' + round)) + std::to_string(10 + i);
            tags.push_back(tag);
            const std::string font = FontNamed(m_downloads, tag);
            // Each install runs in the background with its own output file, so the eight of a
            // round write the registry at the same time.
            script += ShellQuote(GLYVANT_BINARY) + " install " + ShellQuote(font) + " >"
                + ShellQuote(m_env.root() + "/out" + tag) + " 2>&1 & ";
        }
        // wait makes the shell return only after all eight instances of the round have finished.
        RunCommand(script + "wait");
    }
    for (const std::string& tag : tags) {
        SCOPED_TRACE(tag);
        const std::string output = ReadFileBytes(m_env.root() + "/out" + tag);
        // Every one of the 24 installs must report its registration, keep its value in the
        // registry and have its copy in the fonts folder.
        EXPECT_NE(output.find("registered as"), std::string::npos) << output;
        EXPECT_EQ(Value("Glyvant Test S" + tag + " (TrueType)"), "Test" + tag + ".ttf");
        EXPECT_TRUE(fs::is_regular_file(m_env.dataHome() + "/fonts/Test" + tag + ".ttf"));
    }
}

TEST_F(RegistryCommands, AnUnreadableRegistryFailsTheInstallAndIsKept)
{
    // An earlier install from elsewhere: its value and its link must survive.
    const std::string earlier = FontNamed(m_downloads, "Old");
    // Leave mode stores the font's own path, which is why the registry must now contain that path.
    ASSERT_EQ(Glyvant("install --mode leave " + ShellQuote(earlier)).exitCode, 0);
    const std::string before = ReadFileBytes(m_registry);
    ASSERT_NE(before.find(earlier), std::string::npos);
    const std::string font = FontNamed(m_downloads, "New");
    const std::string copy = m_env.dataHome() + "/fonts/TestNew.ttf";

    // Mode 0200 lets the owner write but not read. The install runs with dropped privileges, since
    // a privileged process could read the file anyway.
    ASSERT_EQ(chmod(m_registry.c_str(), 0200), 0);
    const std::optional<Status> outcome = RunUnprivileged({m_env.root()}, [&] {
        const CommandRun run = Glyvant("install " + ShellQuote(font));
        // The install must fail with exit 1 and one stderr line naming the registry. It must not
        // leave its copy in the fonts folder.
        if (run.exitCode != 1 || run.err.find(m_registry) == std::string::npos || Lines(run.err).size() != 1)
            return Status::Error("exit " + std::to_string(run.exitCode) + ", stderr: " + run.err);
        if (fs::exists(copy))
            return Status::Error("the copy stayed in the fonts folder");
        return Status::Ok();
    });
    // Readable again before any assertion, so a failing check cannot leave the registry locked for
    // the rest of the test.
    chmod(m_registry.c_str(), 0600);
    ASSERT_TRUE(outcome.has_value()) << "privileges could not be dropped to make the registry unreadable";
    EXPECT_TRUE(*outcome) << outcome->message();
    // The failed install did not rewrite the registry, and fontconfig still lists the earlier
    // install through a path in Glyvant Links.
    EXPECT_EQ(ReadFileBytes(m_registry), before);
    std::string listed;
    RunCommand("fc-list --format '%{file}\\n'", &listed);
    EXPECT_NE(listed.find("Glyvant Links/"), std::string::npos) << "the earlier install's link stays";
}

TEST_F(RegistryCommands, UninstallLeavesFilesThatAreNotInstalledFonts)
{
    const std::string thesis = m_env.root() + "/thesis.txt";
    const std::string paper = m_env.root() + "/paper.ttf";
    const std::string away = m_env.root() + "/away";
    fs::create_directories(away);
    const struct {
        const char* name;
        std::string data;
        std::string kept;
    } cases[] = {
        {"Outside", "../../thesis.txt", thesis},
        {"Paper", paper, paper},
    };
    for (const std::string& action : {std::string("--trash"), "--move " + ShellQuote(away)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + action);
            ASSERT_TRUE(WriteFile(c.kept, "not a font"));
            // The registry is rewritten each round, so each case starts with only its own value.
            ASSERT_TRUE(WriteFile(m_registry, "[Fonts]\n" + std::string(c.name) + " (TrueType)=" + c.data + "\n"));
            const CommandRun run = Glyvant("uninstall " + std::string(c.name) + " " + action);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err.find(c.name), std::string::npos) << run.err;
            EXPECT_EQ(ReadFileBytes(c.kept), "not a font");
            // Neither the trash nor the move target received the file, whichever action was asked
            // for.
            EXPECT_FALSE(fs::exists(m_env.dataHome() + "/Trash/files/" + fs::path(c.kept).filename().string()));
            EXPECT_FALSE(fs::exists(away + "/" + fs::path(c.kept).filename().string()));
            // The file is kept, yet the registry value itself is removed.
            EXPECT_FALSE(Value(std::string(c.name) + " (TrueType)")) << "the value itself goes";
        }
    }
}

} // namespace
} // namespace glyvant::test

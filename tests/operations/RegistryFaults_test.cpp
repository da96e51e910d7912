// The window's install and uninstall when the fonts registry cannot be
// written or names files it should not: nothing is left half done, and no
// file that is not an installed font is taken away.
#include "catalogue/FontColumns.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "operations/FontInstaller.h"
#include "operations/FontOperations.h"
#include "platform/LinuxPlatform.h"
#include "platform/XdgPaths.h"
#include "platform/Unprivileged.h"
#include "support/TestEnvironment.h"
#include "OperationsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

// The fixture font copied into the downloads folder for each test.
const std::string kFontName = "GlyvantTestSans-Regular.ttf";

class RegistryFaults : public testing::Test {
protected:
    void SetUp() override
    {
        m_platform.SetCacheRefreshProgram("");
        m_downloads = m_env.root() + "/downloads";
        fs::create_directories(m_downloads);
        m_font = m_downloads + "/" + kFontName;
        // The font starts outside the fonts folder, so an install has to copy it.
        fs::copy_file(FixtureDir() + "/" + kFontName, m_font);
        m_bench.settings.AskUninstall = false;
        // No uninstall confirmation, and installs copy into the fonts folder.
        m_bench.settings.InstallMode = static_cast<int>(InstallMode::FontsFolder);
    }

    // Reads the file into a browse record owned by catalogue.BrowseRecords and shows it selected
    // in the Browse list. Returns nullptr when the reader gives no record.
    TGvFont* Browse(const std::string& path)
    {
        FontFileReader reader(m_tables, m_bench.catalogue, nullptr);
        auto result = reader.AddFontbyPath(FontFileReader::View::Browse, path, "");
        if (!result.record)
            return nullptr;
        m_bench.catalogue.BrowseRecords.push_back(std::move(result.record));
        TGvFont* record = m_bench.catalogue.BrowseRecords.back().get();
        m_bench.host.vectorList(ListTab::Browse).Show({record});
        return record;
    }

    // Where an install puts its copy of the font.
    std::string Copy() const { return xdg::FontsFolder() + "/" + kFontName; }

    ScopedXdgEnvironment m_env;
    LinuxPlatform m_platform;
    TTrueTypeInfo m_tables;
    OperationBench m_bench;
    std::string m_downloads;
    std::string m_font;
};

TEST_F(RegistryFaults, AnInstallWhoseValueCannotBeWrittenTakesBackOnlyTheCopyItMade)
{
    ASSERT_NE(Browse(m_font), nullptr);
    // A folder where the registry file should be: no one can read or
    // replace it, root included.
    const std::string registry = xdg::FontsKeyFile();
    // A folder that has a child sits at the registry path, so the registry can be neither read nor
    // replaced as a file.
    fs::create_directories(registry + "/inside");
    // The first pass starts with no file at the copy's path. The second places a foreign file
    // there first.
    for (const bool wasThere : {false, true}) {
        SCOPED_TRACE(wasThere ? "a file was there" : "no file was there");
        m_bench.ui.asked.clear();
        if (wasThere) {
            ASSERT_TRUE(WriteFile(Copy(), "someone else's file"));
        }
        // Install returns the number of fonts installed, and none is expected.
        EXPECT_EQ(FontOperations(m_bench.Context(m_platform)).Install(ListTab::Browse), 0u);
        // Exactly one message, and it names the registry path.
        ASSERT_EQ(m_bench.ui.asked.size(), 1u);
        EXPECT_NE(m_bench.ui.asked[0].text.find(registry), std::string::npos) << m_bench.ui.asked[0].text;
        EXPECT_TRUE(m_bench.catalogue.InstalledFontList.empty());
        // Only a copy this install made is taken back. A file that was already there must survive.
        EXPECT_EQ(fs::exists(Copy()), wasThere) << "a file this install did not make stays";
        EXPECT_TRUE(fs::is_directory(registry + "/inside"));
    }
}

TEST_F(RegistryFaults, AnUnreadableRegistryIsReportedAndKept)
{
    const std::string registry = xdg::FontsKeyFile();
    const std::string before = "[Fonts]\nEarlier (TrueType)=earlier.ttf\n";
    ASSERT_TRUE(WriteFile(registry, before));
    // Mode 0200 leaves the owner only write permission. Root ignores that, so the install runs
    // under dropped privileges.
    ASSERT_EQ(chmod(registry.c_str(), 0200), 0);
    ASSERT_NE(Browse(m_font), nullptr);
    // The checks run inside the unprivileged call and return a Status. The call itself returns
    // nothing when privileges cannot be dropped.
    const std::optional<Status> outcome = RunUnprivileged({m_env.root()}, [&] {
        const std::size_t installed = FontOperations(m_bench.Context(m_platform)).Install(ListTab::Browse);
        if (installed != 0 || m_bench.ui.asked.size() != 1)
            return Status::Error("installed " + std::to_string(installed) + " without one message");
        if (m_bench.ui.asked[0].text.find(registry) == std::string::npos)
            return Status::Error("the message does not name the registry: " + m_bench.ui.asked[0].text);
        // The message must name the fonts registry and must not speak of the copy.
        if (m_bench.ui.asked[0].text.find("fonts registry") == std::string::npos
            || m_bench.ui.asked[0].text.find("copied") != std::string::npos)
            return Status::Error("the message blames the copy: " + m_bench.ui.asked[0].text);
        if (fs::exists(Copy()))
            return Status::Error("the copy stayed in the fonts folder");
        return Status::Ok();
    });
    // Permissions are restored before any assertion, so the read below and the temporary tree's
    // cleanup still work if a check fails.
    chmod(registry.c_str(), 0600);
    ASSERT_TRUE(outcome.has_value()) << "privileges could not be dropped to make the registry unreadable";
    EXPECT_TRUE(*outcome) << outcome->message();
    // The unreadable registry is left byte for byte as it was.
    EXPECT_EQ(ReadFileBytes(registry), before);
}

TEST_F(RegistryFaults, UninstallTakesAwayOnlyFontFilesInsideTheFontsFolder)
{
    // What the installed-font list holds for a value: its data as the path.
    const std::string thesis = m_env.root() + "/thesis.txt";
    const std::string paper = m_env.root() + "/paper.ttf";
    const struct {
        const char* name;
        std::string data;
        std::string kept;
    } cases[] = {
        {"Outside", "../../thesis.txt", thesis},
        {"Paper", paper, paper},
    };
    // Each case runs once for uninstall to the Trash and once for a move to the uninstall folder.
    for (const UninstallAction action : {UninstallAction::Trash, UninstallAction::Move}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (action == UninstallAction::Trash ? " to the Trash" : " moved"));
            ASSERT_TRUE(WriteFile(c.kept, "not a font"));
            // The registry value holds the case's data, which is the path the uninstall is handed.
            ASSERT_TRUE(m_platform.WriteFontsKeyValue(std::string(c.name) + " (TrueType)", c.data));
            auto record = std::make_unique<TGvFont>();
            record->FontName = c.name;
            record->FontPath = c.data;
            record->IsInstalled = true;
            // The installed list owns the record, stored under its name, and the Installed tab
            // shows it selected.
            TGvFont* installed = m_bench.catalogue.InstalledFontList.Add(c.name, std::move(record));
            m_bench.host.vectorList(ListTab::Installed).Show({installed});
            m_bench.settings.UnInstallMode = static_cast<int>(action);
            m_bench.settings.UninstallFolder = m_env.root() + "/uninstalled";
            fs::create_directories(m_bench.settings.UninstallFolder);
            m_bench.ui.asked.clear();

            FontOperations(m_bench.Context(m_platform)).Uninstall(ListTab::Installed);
            EXPECT_EQ(ReadFileBytes(c.kept), "not a font");
            // The non-font file must reach neither the Trash's files folder nor the uninstall
            // folder.
            EXPECT_FALSE(fs::exists(m_env.dataHome() + "/Trash/files/" + FileNamePart(c.kept)));
            EXPECT_FALSE(fs::exists(m_bench.settings.UninstallFolder + "/" + FileNamePart(c.kept)));
            ASSERT_EQ(m_bench.ui.asked.size(), 1u) << "the user hears why the file stays";
            // The file stays, but its registry value is still removed.
            EXPECT_FALSE(m_platform.FontsKeyValue(std::string(c.name) + " (TrueType)")) << "the value itself goes";
            // Cleared so the next case starts with an empty installed list.
            m_bench.catalogue.InstalledFontList.Clear();
        }
    }
}

} // namespace
} // namespace glyvant::test

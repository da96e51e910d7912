// Install and uninstall as other programs see them: every check asks a
// separate fc-list process, run with the same temporary XDG folders.
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "operations/FontOperations.h"
#include "platform/LinuxPlatform.h"
#include "platform/XdgPaths.h"
#include "support/TestEnvironment.h"
#include "OperationsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

// A Type 1 pair from a TeX Live package; the test that uses it is skipped when the files are not
// there.
const std::string kType1Folder = "/usr/share/texlive/texmf-dist/fonts/type1/public/rsfs";

// Resolves symlinks and dot parts so paths from fc-list and from the test compare equal; on error
// the path is returned as given.
std::string Canonical(const std::string& path)
{
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

std::set<std::string> ListedFiles()
{
    std::string output;
    // Each call starts a new fc-list process, which prints one font file per line, so every check
    // sees the fonts as another program would.
    EXPECT_EQ(RunCommand("fc-list --format '%{file}\\n'", &output), 0);
    std::set<std::string> files;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            files.insert(Canonical(line));
    return files;
}

bool Listed(const std::string& file)
{
    return ListedFiles().count(Canonical(file)) != 0;
}

class InstallEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        // No cache refresh program is run.
        m_platform.SetCacheRefreshProgram("");
        m_downloads = m_env.root() + "/downloads";
        fs::create_directories(m_downloads);
        ProgramSettings& settings = m_bench.settings;
        // Both folders sit under the temporary root, so nothing outside it is touched.
        settings.InstallFolder = m_env.root() + "/installed";
        settings.UninstallFolder = m_env.root() + "/uninstalled";
        fs::create_directories(settings.InstallFolder);
        fs::create_directories(settings.UninstallFolder);
        // With AskUninstall off, uninstall asks no question per font.
        settings.AskUninstall = false;
    }

    // A font file read as the browse view reads it, shown selected there.
    TGvFont* Browse(const std::string& path)
    {
        FontFileReader reader(m_tables, m_bench.catalogue, nullptr);
        auto result = reader.AddFontbyPath(FontFileReader::View::Browse, path, "");
        EXPECT_TRUE(result.record) << path;
        if (!result.record)
            return nullptr;
        // The catalogue keeps ownership of the record; the raw pointer returned stays valid as
        // long as the bench does.
        m_bench.catalogue.BrowseRecords.push_back(std::move(result.record));
        TGvFont* record = m_bench.catalogue.BrowseRecords.back().get();
        m_bench.host.vectorList(ListTab::Browse).Show({record});
        return record;
    }

    // Shows the installed-font list's records in the installed view.
    void ShowInstalled()
    {
        std::vector<TGvFont*> records;
        // Copies the installed-font list's records in list order, so the installed view shows
        // exactly what is installed.
        for (std::size_t i = 0; i < m_bench.catalogue.InstalledFontList.size(); ++i)
            records.push_back(m_bench.catalogue.InstalledFontList.recordAt(i));
        m_bench.host.vectorList(ListTab::Installed).Show(records);
    }

    // The files folder of the XDG trash under the temporary data home.
    std::string Trashed(const std::string& name) const { return m_env.dataHome() + "/Trash/files/" + name; }

    ScopedXdgEnvironment m_env;
    LinuxPlatform m_platform;
    TTrueTypeInfo m_tables;
    OperationBench m_bench;
    std::string m_downloads;
};

struct ModeCase {
    const char* name;
    InstallMode mode;
    UninstallAction action;
};

class InstallModes : public InstallEndToEnd, public testing::WithParamInterface<ModeCase> {};

TEST_P(InstallModes, InstallIsListedAndUninstallTakesItAway)
{
    const ModeCase& c = GetParam();
    const std::string name = "GlyvantTestSans-Regular.ttf";
    const std::string original = m_downloads + "/" + name;
    fs::copy_file(FixtureDir() + "/" + name, original);
    const std::string bytes = ReadFileBytes(original);
    m_bench.settings.InstallMode = static_cast<int>(c.mode);
    m_bench.settings.UnInstallMode = static_cast<int>(c.action);

    TGvFont* record = Browse(original);
    ASSERT_NE(record, nullptr);
    FontOperations operations(m_bench.Context(m_platform));
    ASSERT_EQ(operations.Install(ListTab::Browse), 1u);

    // Leave installs the downloaded file where it is; FontsFolder copies it into the XDG fonts
    // folder; InstallFolder copies it into the folder from the settings.
    const std::string target = c.mode == InstallMode::Leave ? original
        : c.mode == InstallMode::FontsFolder              ? xdg::FontsFolder() + "/" + name
                                                          : m_bench.settings.InstallFolder + "/" + name;
    // The registry value holds the bare file name only for the fonts folder, and the full path for
    // the other modes.
    const std::string data = c.mode == InstallMode::FontsFolder ? name : target;
    EXPECT_TRUE(Listed(target)) << target;
    EXPECT_EQ(m_platform.FontsKeyValue(record->FontName + " (TrueType)").value_or("?"), data);
    EXPECT_TRUE(record->IsInstalled && record->IsActive);
    ASSERT_NE(m_bench.catalogue.InstalledFontList.Find(record->FontName), nullptr);
    EXPECT_EQ(m_bench.catalogue.InstalledFontList.Find(record->FontName)->FontPath, target);
    EXPECT_TRUE(m_bench.catalogue.ActiveFontNames.Contains(record->FontName));
    // One install batch rebuilds the host once.
    EXPECT_EQ(m_bench.host.rebuilds, 1);

    ShowInstalled();
    // Uninstall acts on the installed view, which ShowInstalled has just filled.
    ASSERT_EQ(operations.Uninstall(ListTab::Installed), 1u);
    EXPECT_FALSE(Listed(target));
    EXPECT_FALSE(m_platform.FontsKeyValue(record->FontName + " (TrueType)").has_value());
    EXPECT_EQ(m_bench.catalogue.InstalledFontList.Find(record->FontName), nullptr);
    EXPECT_TRUE(m_bench.host.vectorList(ListTab::Installed).rows.empty());

    switch (c.action) {
    case UninstallAction::Keep:
        EXPECT_EQ(ReadFileBytes(target), bytes);
        break;
    case UninstallAction::Trash:
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(ReadFileBytes(Trashed(name)), bytes);
        // The trash keeps an info file for each trashed file, as the freedesktop trash layout has
        // it.
        EXPECT_TRUE(fs::exists(m_env.dataHome() + "/Trash/info/" + name + ".trashinfo"));
        break;
    case UninstallAction::Move:
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(ReadFileBytes(m_bench.settings.UninstallFolder + "/" + name), bytes);
        break;
    }
    // When a copy was installed, the downloaded original keeps its bytes whatever happened to the
    // copy.
    if (c.mode != InstallMode::Leave) {
        EXPECT_EQ(ReadFileBytes(original), bytes) << "the original stays where it was";
    }
}

// The lambda turns each case's name into the test name suffix, such as
// Modes/InstallModes.InstallIsListedAndUninstallTakesItAway/LeaveTrash.
INSTANTIATE_TEST_SUITE_P(
    Modes, InstallModes,
    testing::Values(ModeCase{"LeaveKeep", InstallMode::Leave, UninstallAction::Keep},
                    ModeCase{"LeaveTrash", InstallMode::Leave, UninstallAction::Trash},
                    ModeCase{"LeaveMove", InstallMode::Leave, UninstallAction::Move},
                    ModeCase{"FontsFolderKeep", InstallMode::FontsFolder, UninstallAction::Keep},
                    ModeCase{"FontsFolderTrash", InstallMode::FontsFolder, UninstallAction::Trash},
                    ModeCase{"FontsFolderMove", InstallMode::FontsFolder, UninstallAction::Move},
                    ModeCase{"InstallFolderTrash", InstallMode::InstallFolder, UninstallAction::Trash},
                    ModeCase{"InstallFolderMove", InstallMode::InstallFolder, UninstallAction::Move}),
    [](const testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

TEST_F(InstallEndToEnd, UninstallFromTheBrowseListTakesTheInstalledCopyNotTheBrowsedFile)
{
    const std::string name = "GlyvantTestSans-Regular.ttf";
    const std::string original = m_downloads + "/" + name;
    fs::copy_file(FixtureDir() + "/" + name, original);
    m_bench.settings.InstallMode = static_cast<int>(InstallMode::FontsFolder);
    m_bench.settings.UnInstallMode = static_cast<int>(UninstallAction::Trash);
    ASSERT_NE(Browse(original), nullptr);
    FontOperations operations(m_bench.Context(m_platform));
    ASSERT_EQ(operations.Install(ListTab::Browse), 1u);
    const std::string copy = xdg::FontsFolder() + "/" + name;
    ASSERT_TRUE(Listed(copy));

    // Uninstalling the browsed row acts on the installed copy in the fonts folder, which goes to
    // the trash.
    ASSERT_EQ(operations.Uninstall(ListTab::Browse), 1u);
    EXPECT_FALSE(Listed(copy));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(Trashed(name)));
    EXPECT_TRUE(fs::exists(original)) << "the browsed file is not the installed font";
    EXPECT_EQ(m_bench.host.vectorList(ListTab::Browse).rows.size(), 1u) << "the browse view keeps its entry";
}

TEST_F(InstallEndToEnd, Type1PairGoesIntoTheFontsFolderWithoutAValueAndLeavesAsAPair)
{
    const std::string pfb = kType1Folder + "/rsfs10.pfb";
    const std::string pfm = kType1Folder + "/rsfs10.pfm";
    if (!fs::exists(pfb) || !fs::exists(pfm))
        GTEST_SKIP() << "texlive-fonts-recommended is not installed";
    fs::create_directories(m_downloads + "/PFM");
    fs::copy_file(pfb, m_downloads + "/rsfs10.pfb");
    // The metrics file sits in a PFM folder under the downloads, as a Type 1 pair is read.
    fs::copy_file(pfm, m_downloads + "/PFM/rsfs10.pfm");
    // Whatever the mode, and whatever the uninstall action: a pair.
    m_bench.settings.InstallMode = static_cast<int>(InstallMode::Leave);
    m_bench.settings.UnInstallMode = static_cast<int>(UninstallAction::Keep);

    TGvFont* record = Browse(m_downloads + "/rsfs10.pfb");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->FontType, FontTypeType1);
    FontOperations operations(m_bench.Context(m_platform));
    ASSERT_EQ(operations.Install(ListTab::Browse), 1u);
    const std::string fonts = xdg::FontsFolder();
    EXPECT_TRUE(Listed(fonts + "/rsfs10.pfb"));
    // The .pfm lands beside the .pfb in the fonts folder, although its source was in the PFM
    // folder.
    EXPECT_EQ(ReadFileBytes(fonts + "/rsfs10.pfm"), ReadFileBytes(pfm));
    EXPECT_TRUE(m_platform.FontsKeyValueNames().empty()) << "Type 1 fonts get no registry value";

    ShowInstalled();
    ASSERT_EQ(operations.Uninstall(ListTab::Installed), 1u);
    EXPECT_FALSE(Listed(fonts + "/rsfs10.pfb"));
    // Although the action is Keep, both files are moved to the uninstall folder and leave the
    // fonts folder.
    const std::string& moved = m_bench.settings.UninstallFolder;
    EXPECT_EQ(ReadFileBytes(moved + "/rsfs10.pfb"), ReadFileBytes(pfb));
    EXPECT_EQ(ReadFileBytes(moved + "/rsfs10.pfm"), ReadFileBytes(pfm));
    EXPECT_FALSE(fs::exists(fonts + "/rsfs10.pfb"));
    EXPECT_FALSE(fs::exists(fonts + "/rsfs10.pfm"));
}

TEST_F(InstallEndToEnd, AFailedCopyInstallsNothing)
{
    const std::string name = "GlyvantTestSans-Regular.ttf";
    const std::string original = m_downloads + "/" + name;
    fs::copy_file(FixtureDir() + "/" + name, original);
    // The install folder is a file: the copy cannot be made.
    m_bench.settings.InstallFolder = m_env.root() + "/not-a-folder";
    // The install folder path is a plain file, so no copy can be made inside it.
    ASSERT_TRUE(WriteFile(m_bench.settings.InstallFolder, "x"));
    m_bench.settings.InstallMode = static_cast<int>(InstallMode::InstallFolder);
    TGvFont* record = Browse(original);
    ASSERT_NE(record, nullptr);
    // A byte copy of every file under the root before the install, to compare against afterwards.
    const auto before = Snapshot(m_env.root());

    FontOperations operations(m_bench.Context(m_platform));
    EXPECT_EQ(operations.Install(ListTab::Browse), 0u);
    // A single warning names the font that was not installed.
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    EXPECT_NE(m_bench.ui.asked[0].text.find(record->FontName), std::string::npos);
    EXPECT_EQ(m_bench.ui.asked[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(m_platform.FontsKeyValueNames().empty());
    EXPECT_FALSE(Listed(original));
    EXPECT_FALSE(record->IsInstalled);
    EXPECT_TRUE(m_bench.catalogue.InstalledFontList.empty());
    // Files under data/, config/ and cache/ may change and are left out; every other file under
    // the root must keep its bytes.
    for (const auto& [file, bytes] : before) {
        if (file.rfind("data/", 0) != 0 && file.rfind("config/", 0) != 0 && file.rfind("cache/", 0) != 0) {
            EXPECT_EQ(ReadFileBytes(m_env.root() + "/" + file), bytes) << file;
        }
    }
}

} // namespace
} // namespace glyvant::test

// The font table and the fonts registry as other programs see them: every
// check here asks a separate fc-list process, run with the same temporary
// XDG folders, or this process's own fontconfig after a broadcast.
#include "platform/LinuxPlatform.h"

#include "platform/PathNames.h"
#include "platform/XdgPaths.h"
#include "FcListing.h"
#include "support/TestEnvironment.h"

#include "view/QtDesktopHooks.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace glyvant {
namespace {

using test::Canonical;
using test::ReadFileBytes;
using test::TimesListed;
using test::WriteFile;

// A system font every test needs; SetUp skips the whole fixture when it is missing.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kMarlett = "/usr/share/wine/fonts/marlett.ttf";     // a family the system lacks
const std::string kBitmap = "/usr/share/wine/fonts/coure.fon";        // Windows FNT "Courier"
// A Type 1 font, which EnumFaces reports with the Device flag.
const std::string kType1 = "/usr/share/fonts/X11/Type1/NimbusMonoPS-Regular.pfb";

// Finds a face whose file is the given path, comparing both through Canonical rather than as
// typed, and copies the match into found when a pointer is given.
bool HasFaceFromFile(const std::vector<FaceInfo>& faces, const std::string& file, FaceInfo* found = nullptr)
{
    for (const FaceInfo& face : faces) {
        if (Canonical(face.file) == Canonical(file)) {
            if (found)
                *found = face;
            return true;
        }
    }
    return false;
}

// Each test gets fresh temporary XDG folders and a platform built on them.
class LinuxPlatformFonts : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kSans))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        // Tests start with no cache refresh program; only the refresh test sets one.
        m_platform.SetCacheRefreshProgram("");
    }

    // A copy of a real font outside every font folder.
    std::string CopyOutside(const std::string& font, const std::string& name)
    {
        // The copy sits under the temporary root, outside every font folder, so other programs see
        // it only once the platform loads it.
        const std::string copy = m_env.root() + "/elsewhere/" + name;
        fs::create_directories(fs::path(copy).parent_path());
        // Overwriting keeps a repeated name from throwing.
        fs::copy_file(font, copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    test::ScopedXdgEnvironment m_env;
    LinuxPlatform m_platform; // after m_env: it reads the temporary folders
};

TEST_F(LinuxPlatformFonts, LoadAndUnloadShowAndHideTheFontForOtherPrograms)
{
    // A blank in the name checks that such paths survive loading.
    const std::string font = CopyOutside(kSans, "Loaded Sans.ttf");
    // Before loading, the copy outside the font folders is not listed.
    ASSERT_EQ(TimesListed(font), 0u);

    ASSERT_TRUE(m_platform.LoadFont(font));
    EXPECT_EQ(TimesListed(font), 1u);
    // A load leaves the fontconfig snippet in place.
    EXPECT_TRUE(fs::exists(xdg::FontconfigSnippet()));

    EXPECT_TRUE(m_platform.UnloadFont(font));
    EXPECT_EQ(TimesListed(font), 0u);
    EXPECT_TRUE(fs::exists(font)) << "unloading never touches the file";
    EXPECT_FALSE(m_platform.UnloadFont(font)) << "nothing left to unload";
}

TEST_F(LinuxPlatformFonts, FilesOfTheSameNameAndVeryLongNamesGetLinksOfTheirOwn)
{
    // Two files named Same.ttf in different folders and a name of 244 characters (240 x's plus
    // .ttf): each must get a link of its own, neither colliding with the other nor running past a
    // file name limit.
    const std::string first = CopyOutside(kSans, "one/Same.ttf");
    const std::string second = CopyOutside(kSans, "two/Same.ttf");
    const std::string longName = CopyOutside(kSans, std::string(240, 'x') + ".ttf");
    for (const std::string& font : {first, second, longName})
        ASSERT_TRUE(m_platform.LoadFont(font)) << font;
    EXPECT_EQ(TimesListed(first), 1u);
    EXPECT_EQ(TimesListed(second), 1u);
    EXPECT_EQ(TimesListed(longName), 1u);

    // Unloading one of the same-named files leaves the other listed, so their links are told apart
    // by more than the file name.
    ASSERT_TRUE(m_platform.UnloadFont(first));
    EXPECT_EQ(TimesListed(first), 0u);
    EXPECT_EQ(TimesListed(second), 1u);
    EXPECT_TRUE(m_platform.UnloadFont(longName));
    EXPECT_EQ(TimesListed(longName), 0u);
}

TEST_F(LinuxPlatformFonts, LoadFailsForMissingFilesAndNonFonts)
{
    // A file with a font extension but plain text inside.
    ASSERT_TRUE(WriteFile(m_env.root() + "/notes.ttf", "not a font at all"));
    EXPECT_FALSE(m_platform.LoadFont(m_env.root() + "/missing.ttf"));
    EXPECT_FALSE(m_platform.LoadFont(m_env.root() + "/notes.ttf"));
    // The root is a folder, which cannot be loaded either.
    EXPECT_FALSE(m_platform.LoadFont(m_env.root()));
    EXPECT_FALSE(m_platform.UnloadFont(m_env.root() + "/notes.ttf"));
    std::error_code ec;
    // No failed load leaves anything in the session fonts folder; an error from is_empty, such as
    // the folder not existing, counts as empty too.
    EXPECT_TRUE(fs::is_empty(xdg::SessionFontsFolder(), ec) || ec);
}

TEST_F(LinuxPlatformFonts, EnumerationSeesLoadedFontsAfterTheBroadcast)
{
    if (!fs::exists(kMarlett) || !fs::exists(kBitmap) || !fs::exists(kType1))
        GTEST_SKIP() << "fonts-wine or fonts-urw-base35 is not installed";
    const std::string outline = CopyOutside(kMarlett, "marlett.ttf");
    const std::string bitmap = CopyOutside(kBitmap, "coure.fon");
    const std::string type1 = CopyOutside(kType1, "NimbusMonoPS-Regular.pfb");

    // A first broadcast takes a snapshot of the families before any load.
    m_platform.BroadcastFontChange();
    const std::vector<std::string> before = m_platform.FamilyList();
    // Default is listed even with no font loaded.
    EXPECT_NE(std::find(before.begin(), before.end(), "Default"), before.end());
    // Marlett is absent from the system, which is what makes its later appearance meaningful.
    EXPECT_EQ(std::find(before.begin(), before.end(), "Marlett"), before.end());

    for (const std::string& font : {outline, bitmap, type1})
        ASSERT_TRUE(m_platform.LoadFont(font)) << font;
    m_platform.BroadcastFontChange();

    const std::vector<std::string> families = m_platform.FamilyList();
    EXPECT_NE(std::find(families.begin(), families.end(), "Marlett"), families.end());
    // The family list is sorted without regard to case, by comparing FoldCase forms.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(),
                               [](const std::string& a, const std::string& b) { return FoldCase(a) < FoldCase(b); }));

    FaceInfo face;
    // EnumFaces matches family names regardless of case: MARLETT and courier both find their
    // faces.
    ASSERT_TRUE(HasFaceFromFile(m_platform.EnumFaces("MARLETT"), outline, &face));
    EXPECT_EQ(face.faceName, "Marlett");
    EXPECT_EQ(face.fullName, "Marlett");
    // Each kind of font maps to its own type flag: TrueType for the outline, Raster for the
    // Windows bitmap and Device for Type 1.
    EXPECT_EQ(face.typeFlags, FaceInfo::TrueType);
    ASSERT_TRUE(HasFaceFromFile(m_platform.EnumFaces("courier"), bitmap, &face));
    EXPECT_EQ(face.typeFlags, FaceInfo::Raster);
    ASSERT_TRUE(HasFaceFromFile(m_platform.EnumFaces("Nimbus Mono PS"), type1, &face));
    EXPECT_EQ(face.typeFlags, FaceInfo::Device);
    EXPECT_TRUE(m_platform.EnumFaces("No Such Family Anywhere").empty());

    ASSERT_TRUE(m_platform.UnloadFont(outline));
    EXPECT_FALSE(m_platform.EnumFaces("Marlett").empty()) << "one snapshot until the broadcast";
    m_platform.BroadcastFontChange();
    // After the broadcast the snapshot is rebuilt without the unloaded file.
    EXPECT_TRUE(m_platform.EnumFaces("Marlett").empty());
}

TEST_F(LinuxPlatformFonts, FaceAndFullNamesAreCutToTheirLimits)
{
    // Every family on the machine is checked, so the limits hold for names from any installed
    // font.
    m_platform.BroadcastFontChange();
    for (const std::string& family : m_platform.FamilyList()) {
        for (const FaceInfo& face : m_platform.EnumFaces(family)) {
            // Lengths count code points through toUcs4, not bytes: a face name is at most 32, a
            // full name at most 64.
            EXPECT_LE(QString::fromStdString(face.faceName).toUcs4().size(), 32) << face.faceName;
            EXPECT_LE(QString::fromStdString(face.fullName).toUcs4().size(), 64) << face.fullName;
            EXPECT_FALSE(face.fullName.empty());
        }
    }
    std::vector<FaceInfo> faces = m_platform.EnumFaces("DejaVu Sans");
    FaceInfo regular;
    ASSERT_TRUE(HasFaceFromFile(faces, kSans, &regular));
    // The regular DejaVu Sans face has the family name as its full name.
    EXPECT_EQ(regular.fullName, "DejaVu Sans");
}

TEST_F(LinuxPlatformFonts, FontsKeyValueWithAFullPathInstallsTheFont)
{
    const std::string font = CopyOutside(kSans, "Registered Sans.ttf");
    // A value that is a full path outside the fonts folder installs the font through a link.
    ASSERT_TRUE(m_platform.WriteFontsKeyValue("Registered Sans (TrueType)", font));
    EXPECT_EQ(TimesListed(font), 1u);
    // Value names are looked up regardless of case.
    EXPECT_EQ(m_platform.FontsKeyValue("REGISTERED SANS (TRUETYPE)"), font);
    // FontsKey reports the file that holds the fonts registry.
    EXPECT_EQ(m_platform.FontsKey(), xdg::FontsKeyFile());

    // A second name for the same file shares the link; deleting one keeps it.
    ASSERT_TRUE(m_platform.WriteFontsKeyValue("Alias (TrueType)", font));
    // Deleting the alias keeps the link, since the other name still refers to the file.
    ASSERT_TRUE(m_platform.DeleteFontsKeyValue("alias (truetype)"));
    EXPECT_EQ(TimesListed(font), 1u);

    ASSERT_TRUE(m_platform.DeleteFontsKeyValue("registered sans (TrueType)"));
    EXPECT_EQ(TimesListed(font), 0u);
    EXPECT_TRUE(fs::exists(font)) << "only the link goes";
    // Once deleted, the value reads back as absent and cannot be deleted twice.
    EXPECT_FALSE(m_platform.FontsKeyValue("Registered Sans (TrueType)"));
    EXPECT_FALSE(m_platform.DeleteFontsKeyValue("Registered Sans (TrueType)"));
    std::error_code ec;
    // The last deletion removes the link itself, leaving the link folder empty.
    EXPECT_TRUE(fs::is_empty(xdg::FontsLinkFolder(), ec));
}

TEST_F(LinuxPlatformFonts, FontsKeyNamesIgnoreCaseAndRelativeDataNeedsNoLink)
{
    const std::string folder = m_platform.FontsFolder();
    EXPECT_TRUE(fs::is_directory(folder)) << "created when first needed";
    fs::copy_file(kSans, folder + "/Plain.ttf");
    // A bare file name is taken relative to the fonts folder, so no link is needed.
    ASSERT_TRUE(m_platform.WriteFontsKeyValue("Plain (TrueType)", "Plain.ttf"));
    ASSERT_TRUE(m_platform.WriteFontsKeyValue("PLAIN (TRUETYPE)", "Plain.ttf"));
    // Writing the same name in another case keeps a single value, under the latest spelling.
    EXPECT_EQ(m_platform.FontsKeyValueNames(), std::vector<std::string>{"PLAIN (TRUETYPE)"});
    EXPECT_FALSE(fs::exists(xdg::FontsLinkFolder()));
    // A full path that already lies in the fonts folder needs no link either.
    ASSERT_TRUE(m_platform.WriteFontsKeyValue("Inside (TrueType)", folder + "/Plain.ttf"));
    EXPECT_FALSE(fs::exists(xdg::FontsLinkFolder()));
    // The file is listed once, not once per value naming it.
    EXPECT_EQ(TimesListed(folder + "/Plain.ttf"), 1u);
}

TEST_F(LinuxPlatformFonts, UnloadingAnInstalledFontRejectsItUntilItIsLoadedAgain)
{
    // A file put straight into the fonts folder is seen without any load.
    const std::string installed = m_platform.FontsFolder() + "/Installed Sans.ttf";
    fs::copy_file(kSans, installed);
    const std::string registered = CopyOutside(kSans, "Registered.ttf");
    ASSERT_TRUE(m_platform.WriteFontsKeyValue("Registered (TrueType)", registered));
    ASSERT_EQ(TimesListed(installed), 1u);
    ASSERT_EQ(TimesListed(registered), 1u);

    // The same cycle runs for a font installed by folder and one installed through the registry.
    for (const std::string& font : {installed, registered}) {
        SCOPED_TRACE(font);
        // Unloading an installed font hides it while leaving the file in place.
        ASSERT_TRUE(m_platform.UnloadFont(font));
        EXPECT_EQ(TimesListed(font), 0u);
        EXPECT_TRUE(fs::exists(font));
        EXPECT_FALSE(m_platform.UnloadFont(font)) << "already unloaded";

        ASSERT_TRUE(m_platform.LoadFont(font));
        EXPECT_EQ(TimesListed(font), 1u) << "back once, and not twice through a session link";
    }
    // No glob element is left in the session config after these unloads.
    EXPECT_EQ(ReadFileBytes(xdg::SessionConfigFile()).find("<glob>"), std::string::npos);
}

TEST_F(LinuxPlatformFonts, PathsWithMarkupCharactersAndNonAsciiLettersWork)
{
    // A folder name with XML markup characters, quotes and non-ASCII letters.
    const std::string odd = m_env.root() + "/R&D <fonts> \"quoted\" 'é ✓'";
    // Point the runtime and data folders into the odd path; only a platform built after this reads
    // them.
    setenv("XDG_RUNTIME_DIR", (odd + "/run").c_str(), 1);
    setenv("XDG_DATA_HOME", (odd + "/data").c_str(), 1);
    fs::create_directories(odd + "/run");
    // Mode 0700 keeps the runtime folder private to the user.
    chmod((odd + "/run").c_str(), 0700);
    LinuxPlatform platform; // reads the changed folders
    platform.SetCacheRefreshProgram("");

    const std::string loaded = odd + "/Loaded & <Sans>.ttf";
    fs::copy_file(kSans, loaded);
    ASSERT_TRUE(platform.LoadFont(loaded));
    EXPECT_EQ(TimesListed(loaded), 1u);

    const std::string snippet = ReadFileBytes(xdg::FontconfigSnippet());
    // The snippet is XML: & and < > are written as entities, while non-ASCII letters stay as they
    // are.
    EXPECT_NE(snippet.find("R&amp;D &lt;fonts&gt;"), std::string::npos) << snippet;
    EXPECT_NE(snippet.find("é ✓"), std::string::npos) << snippet;

    const std::string installed = platform.FontsFolder() + "/Installed & <Sans> é.ttf";
    fs::copy_file(kSans, installed);
    ASSERT_EQ(TimesListed(installed), 1u);
    ASSERT_TRUE(platform.UnloadFont(installed));
    EXPECT_EQ(TimesListed(installed), 0u);
    // The reject for an installed font also escapes markup characters in its path.
    EXPECT_NE(ReadFileBytes(xdg::SessionConfigFile()).find("Installed &amp; &lt;Sans&gt; é.ttf"), std::string::npos);
    ASSERT_TRUE(platform.LoadFont(installed));
    EXPECT_EQ(TimesListed(installed), 1u);

    ASSERT_TRUE(platform.UnloadFont(loaded));
    EXPECT_EQ(TimesListed(loaded), 0u);
}

TEST_F(LinuxPlatformFonts, BroadcastStartsTheCacheRefreshOnChangedFoldersWithoutWaiting)
{
    // The fake program writes its arguments, one per line, to a .part file and renames it, so the
    // record appears only once it is complete.
    const std::string record = m_env.root() + "/refresh-args";
    const std::string script = m_env.root() + "/fake-fc-cache";
    ASSERT_TRUE(WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".part'\nmv '" + record + ".part' '"
                                      + record + "'\n"));
    chmod(script.c_str(), 0755);

    // A program that does not exist.
    m_platform.SetCacheRefreshProgram("/nonexistent/fc-cache");
    const std::string loaded = CopyOutside(kSans, "a.ttf");
    ASSERT_TRUE(m_platform.LoadFont(loaded));
    m_platform.BroadcastFontChange(); // a missing program is no failure

    // A load leaves the session folder's cache up to date itself; an
    // unload changes the folder.
    m_platform.SetCacheRefreshProgram(script);
    // The registry write adds a link to the link folder, the second changed folder the refresh
    // should be given.
    ASSERT_TRUE(m_platform.UnloadFont(loaded));
    ASSERT_TRUE(m_platform.WriteFontsKeyValue("C (TrueType)", CopyOutside(kSans, "c.ttf")));
    m_platform.BroadcastFontChange();
    // The broadcast does not wait for the program, so poll for up to about five seconds (100 tries
    // of 50 ms).
    for (int i = 0; i < 100 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string args = ReadFileBytes(record);
    // Each folder must appear as a whole line of the record.
    EXPECT_NE(args.find(xdg::SessionFontsFolder() + "\n"), std::string::npos) << args;
    EXPECT_NE(args.find(xdg::FontsLinkFolder() + "\n"), std::string::npos) << args;
}

TEST_F(LinuxPlatformFonts, SystemFontFoldersLeaveOutTheUsersAndTheSessionsOwn)
{
    // A loaded font brings the session folder into fontconfig's folder list, which the system list
    // must still leave out.
    ASSERT_TRUE(m_platform.LoadFont(CopyOutside(kSans, "a.ttf")));
    m_platform.BroadcastFontChange();
    const std::vector<std::string> folders = m_platform.SystemFontFolders();
    EXPECT_NE(std::find(folders.begin(), folders.end(), "/usr/share/fonts"), folders.end());
    for (const std::string& folder : folders) {
        // No folder may lie under the temporary root, which holds the user's and the session's
        // folders.
        EXPECT_FALSE(folder.rfind(m_env.root(), 0) == 0) << folder;
        // Only existing folders are reported.
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }
}

TEST_F(LinuxPlatformFonts, WithAGuiApplicationThisProgramCanDrawALoadedFontAtOnce)
{
    if (!fs::exists(kMarlett))
        GTEST_SKIP() << "fonts-wine is not installed";
    const std::string font = CopyOutside(kMarlett, "marlett.ttf");
    // QGuiApplication needs an argc and argv that live as long as it does.
    int argc = 1;
    char name[] = "tests_platform";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    // Before anything is loaded, Qt does not know Marlett.
    ASSERT_FALSE(QFontDatabase::families().contains("Marlett"));
    const auto drawn = [] { return QFontDatabase::families().contains("Marlett"); };
    const auto sessionEmpty = [] {
        std::error_code ec;
        return fs::is_empty(xdg::SessionFontsFolder(), ec) || ec;
    };

    // With QtDesktopHooks the platform also updates this process's Qt font database on loads and
    // unloads.
    LinuxPlatform platform(QtDesktopHooks());
    platform.SetCacheRefreshProgram("");
    ASSERT_TRUE(platform.LoadFont(font));
    EXPECT_TRUE(drawn());
    ASSERT_TRUE(platform.UnloadFont(font));
    EXPECT_FALSE(drawn());

    // Loaded only to draw: this process alone has it.
    ASSERT_TRUE(platform.LoadForDrawing(font));
    EXPECT_TRUE(drawn());
    // A drawing-only load is invisible to other programs and leaves no link in the session folder.
    EXPECT_EQ(TimesListed(font), 0u);
    EXPECT_TRUE(sessionEmpty());
    EXPECT_FALSE(platform.UnloadFont(font)) << "the user never loaded it";
    EXPECT_TRUE(drawn());

    // Drawn and loaded by the user: each end lets go of its own part only.
    ASSERT_TRUE(platform.LoadFont(font));
    // Ending the drawing part leaves the user's load, which keeps the font drawable and listed.
    ASSERT_TRUE(platform.UnloadForDrawing(font));
    EXPECT_TRUE(drawn());
    EXPECT_EQ(TimesListed(font), 1u);
    ASSERT_TRUE(platform.LoadForDrawing(font));
    // Unloading for the user while the preview still draws the font hides it from other programs
    // but keeps it in Qt.
    ASSERT_TRUE(platform.UnloadFont(font));
    EXPECT_EQ(TimesListed(font), 0u);
    EXPECT_TRUE(drawn()) << "still drawn, as the preview asked";
    ASSERT_TRUE(platform.UnloadForDrawing(font));
    EXPECT_FALSE(drawn());
    EXPECT_TRUE(sessionEmpty());
}

} // namespace
} // namespace glyvant

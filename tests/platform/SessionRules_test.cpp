// The rules Glyvant gives fontconfig, as other programs see them (a
// separate fc-list run): each rule names exactly one file, an uninstalled
// file stays out after a new login, entries for vanished files go at start,
// the session folder is used only when it is safely Glyvant's own, and every
// failure says its real cause.
#include "platform/LinuxPlatform.h"

#include "FcListing.h"
#include "Unprivileged.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace glyvant {
namespace {

using test::Canonical;
using test::ListedFiles;
using test::ReadFileBytes;
using test::TimesListed;
using test::WriteFile;

// DejaVu faces copied to give each test file distinct content.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
// Different faces: files whose names differ only in case or spaces hold
// different fonts, so that fc-list never folds them into one line.
const std::vector<std::string> kFaces = {"DejaVuSans.ttf",     "DejaVuSerif.ttf",      "DejaVuSansMono.ttf",
                                         "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSansMono-Bold.ttf"};

class SessionRules : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixture is skipped when any of the six faces is missing.
        for (const std::string& face : kFaces)
            if (!fs::exists(kDejaVu + face))
                GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }

    // Copies the face at index face modulo the face count (index 7 picks face 1) to path, creating
    // its folder first.
    static std::string CopyFace(std::size_t face, const std::string& path)
    {
        fs::create_directories(fs::path(path).parent_path());
        fs::copy_file(kDejaVu + kFaces[face % kFaces.size()], path, fs::copy_options::overwrite_existing);
        return path;
    }
    // Puts the file straight into the fonts folder, where fontconfig sees it with no load.
    std::string Install(const std::string& name, std::size_t face = 0)
    {
        return CopyFace(face, xdg::FontsFolder() + "/" + name);
    }
    // Puts the file under the temporary root, away from every font folder.
    std::string Outside(const std::string& name, std::size_t face = 0)
    {
        return CopyFace(face, m_env.root() + "/elsewhere/" + name);
    }
    // A new login: the system empties the runtime folder.
    static void NewLogin() { fs::remove_all(xdg::SessionFolder()); }

    // Each call builds a platform on the current folders, with no cache refresh program, and so
    // also runs the platform's start-up work that the tests check.
    static std::unique_ptr<LinuxPlatform> Start()
    {
        auto platform = std::make_unique<LinuxPlatform>();
        platform->SetCacheRefreshProgram("");
        return platform;
    }

    // Temporary XDG folders for the test.
    test::ScopedXdgEnvironment m_env;
};

TEST_F(SessionRules, AnUnloadHidesExactlyTheFileItNames)
{
    // Names chosen so that a pattern or case-blind rule would hit a neighbour: a*.ttf and q?.ttf
    // match ab.ttf and qz.ttf as globs, A.ttf differs from a.ttf only in case, and x y.ttf from
    // xy.ttf only in a blank.
    const std::vector<std::pair<std::string, std::size_t>> names = {
        {"a*.ttf", 0}, {"ab.ttf", 1}, {"A.ttf", 2}, {"a.ttf", 3}, {"x y.ttf", 4}, {"xy.ttf", 5}, {"q?.ttf", 1}, {"qz.ttf", 2},
    };
    std::vector<std::string> files;
    for (const auto& [name, face] : names)
        files.push_back(Install(name, face));
    const auto platform = Start();
    for (const std::string& file : files)
        ASSERT_EQ(TimesListed(file), 1u) << file;

    // Each target is unloaded, checked and loaded again, so every round starts with all files
    // listed.
    for (const char* target : {"a*.ttf", "q?.ttf", "A.ttf", "x y.ttf", "ab.ttf"}) {
        SCOPED_TRACE(target);
        const std::string unloaded = xdg::FontsFolder() + "/" + target;
        const Status status = platform->UnloadFont(unloaded);
        ASSERT_TRUE(status) << status.message();
        const std::multiset<std::string> listed = ListedFiles();
        for (const std::string& file : files)
            EXPECT_EQ(listed.count(Canonical(file)), file == unloaded ? 0u : 1u) << file;
        ASSERT_TRUE(platform->LoadFont(unloaded));
    }
}

TEST_F(SessionRules, APathNoRuleCanNameExactlyIsRefusedNotApproximated)
{
    // Q*.ttf and q*.ttf differ only in case, so a rule for one would also catch the other.
    const std::string upper = Install("Q*.ttf", 0);
    const std::string lower = Install("q*.ttf", 1);
    // A raw 0xff byte here and a bell control character below give names the refusal says no rule
    // can name.
    const std::string bytes = Install("bad\xff.ttf", 2);
    const std::string control = Install("bell\a.ttf", 3);
    const auto platform = Start();
    for (const std::string& file : {upper, lower, bytes, control})
        ASSERT_EQ(TimesListed(file), 1u) << file;

    const Status colliding = platform->UnloadFont(upper);
    EXPECT_FALSE(colliding);
    // The refusal names the file that would collide.
    EXPECT_NE(colliding.message().find(lower), std::string::npos) << colliding.message();
    for (const std::string& file : {bytes, control}) {
        const Status unloaded = platform->UnloadFont(file);
        EXPECT_FALSE(unloaded);
        EXPECT_NE(unloaded.message().find("cannot name"), std::string::npos) << unloaded.message();
        // Uninstalling is refused for the same reason.
        EXPECT_FALSE(platform->UninstallFont(file));
    }
    for (const std::string& file : {upper, lower, bytes, control})
        EXPECT_EQ(TimesListed(file), 1u) << file;
    const std::string include = ReadFileBytes(xdg::SessionConfigFile());
    // Nothing of the refused byte path reaches the session config.
    EXPECT_EQ(include.find("bad"), std::string::npos) << include;
}

TEST_F(SessionRules, AnIncludeWithGlobsFromEarlierVersionsIsReadAndMadeExactAtStart)
{
    // As a glob, a*.ttf also matches ab.ttf.
    const std::string star = Install("a*.ttf", 0);
    const std::string other = Install("ab.ttf", 1);
    const std::string plain = Install("c.ttf", 2);
    // One unload sets up the session folder and snippet; the file written next replaces the
    // snippet.
    ASSERT_TRUE(Start()->UnloadFont(plain)); // the snippet, as an earlier version made it
    const std::string gone = xdg::FontsFolder() + "/gone.ttf";
    // A config of glob rejects, including one for a file that does not exist.
    ASSERT_TRUE(WriteFile(xdg::SessionConfigFile(),
                          "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                          "<fontconfig><selectfont><rejectfont><glob>" + star + "</glob><glob>" + plain
                              + "</glob><glob>" + gone + "</glob></rejectfont></selectfont></fontconfig>\n"));
    ASSERT_EQ(TimesListed(other), 0u) << "the old glob hid another file";

    // Starting a platform rewrites the include: the star file and plain stay hidden, ab.ttf comes
    // back, and the entry for the missing file is dropped.
    const auto platform = Start();
    EXPECT_EQ(TimesListed(other), 1u);
    EXPECT_EQ(TimesListed(star), 0u);
    EXPECT_EQ(TimesListed(plain), 0u);
    EXPECT_EQ(ReadFileBytes(xdg::SessionConfigFile()).find(gone), std::string::npos);

    // The rewritten reject is lifted by a load like any other.
    ASSERT_TRUE(platform->LoadFont(star));
    EXPECT_EQ(TimesListed(star), 1u);
    EXPECT_FALSE(platform->UnloadFont(plain)) << "already unloaded";
}

TEST_F(SessionRules, AJustUninstalledFileStaysOutAfterANewLoginUntilInstalledAgain)
{
    // Each case uninstalls a fonts-folder file, acts on it, then checks what a new login shows.
    struct Case {
        const char* name;
        // What becomes of the kept file; returns the path to look at.
        std::function<std::string(LinuxPlatform&, const std::string& file)> then;
        // Whether the file at the returned path must stay hidden after a new login.
        bool hidden;
    };
    const std::string away = m_env.root() + "/away";
    const std::vector<Case> cases = {
        {"Kept", [](LinuxPlatform&, const std::string& file) { return file; }, true},
        {"RenamedInTheFontsFolder",
         [](LinuxPlatform& platform, const std::string& file) {
             const std::string renamed = xdg::FontsFolder() + "/renamed.ttf";
             // Renaming within the fonts folder through the platform keeps the file uninstalled
             // under its new name.
             EXPECT_TRUE(platform.MoveFile(file, renamed, false));
             return renamed;
         },
         true},
        // The reject goes with the file: a new file of that name is seen.
        {"MovedAway",
         [&](LinuxPlatform& platform, const std::string& file) {
             fs::create_directories(away);
             EXPECT_TRUE(platform.MoveFile(file, away + "/moved.ttf", false));
             // A new file of a different face takes the old name and should be visible.
             return CopyFace(1, file);
         },
         false},
        {"Trashed",
         [](LinuxPlatform& platform, const std::string& file) {
             EXPECT_TRUE(platform.RecycleFile(file));
             // Trashing likewise drops the reject, so a new file at the old path is seen.
             return CopyFace(2, file);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Install(std::string(c.name) + ".ttf");
        auto platform = Start();
        ASSERT_EQ(TimesListed(file), 1u);
        const Status uninstalled = platform->UninstallFont(file);
        ASSERT_TRUE(uninstalled) << uninstalled.message();
        EXPECT_EQ(TimesListed(file), 0u);
        const std::string shown = c.then(*platform, file);
        if (!c.hidden) {
            EXPECT_EQ(TimesListed(shown), 1u) << "the session's reject went with the file too";
        }
        // The platform goes away before the session folder is wiped.
        platform.reset();
        NewLogin();
        EXPECT_EQ(TimesListed(shown), c.hidden ? 0u : 1u);
        if (!c.hidden)
            continue;

        // Installed (loaded by the user) again: for good.
        const Status loaded = Start()->LoadFont(shown);
        ASSERT_TRUE(loaded) << loaded.message();
        EXPECT_EQ(TimesListed(shown), 1u);
        NewLogin();
        EXPECT_EQ(TimesListed(shown), 1u);
    }
    // At the end no .ttf reject is left in the uninstalled snippet, since every case either loaded
    // its file again or let the reject go with it.
    EXPECT_EQ(ReadFileBytes(xdg::UninstalledSnippet()).find(".ttf"), std::string::npos)
        << ReadFileBytes(xdg::UninstalledSnippet());
}

TEST_F(SessionRules, EntriesForFilesThatAreGoneAreRemovedAtStart)
{
    // Two loaded outside files and one unloaded installed file, after which two of the three files
    // are deleted.
    const std::string kept = Outside("kept.ttf", 0);
    const std::string deleted = Outside("deleted.ttf", 1);
    const std::string installed = Install("installed.ttf", 2);
    {
        const auto platform = Start();
        for (const std::string& file : {kept, deleted})
            ASSERT_TRUE(platform->LoadFont(file));
        ASSERT_TRUE(platform->UnloadFont(installed));
    }
    fs::remove(deleted);
    fs::remove(installed);
    // SessionFontTable gives the link paths the loads made, so the links can be checked directly.
    const std::string keptLink = SessionFontTable().LinkPathFor(kept);
    const std::string deletedLink = SessionFontTable().LinkPathFor(deleted);
    ASSERT_TRUE(fs::is_symlink(deletedLink));

    // Starting a platform alone prunes: the dead link and the reject for the deleted installed
    // file go, while the live link stays.
    Start();
    EXPECT_FALSE(fs::is_symlink(deletedLink));
    EXPECT_TRUE(fs::is_symlink(keptLink));
    EXPECT_EQ(ReadFileBytes(xdg::SessionConfigFile()).find(installed), std::string::npos);
    // A new file of the old name is not hidden by a rule meant for another.
    CopyFace(3, installed);
    EXPECT_EQ(TimesListed(installed), 1u);
    EXPECT_EQ(TimesListed(kept), 1u);
}

TEST_F(SessionRules, ASessionFolderThatIsNotSafelyOursIsRefused)
{
    struct Case {
        const char* name;
        std::function<bool()> plant; // false: cannot be set up here
        const char* says;
    };
    const std::string session = xdg::SessionFolder();
    const std::string precious = m_env.root() + "/precious.txt";
    const std::string elsewhere = m_env.root() + "/elsewhere-session";
    const std::vector<Case> cases = {
        {"IncludeIsALink",
         [&] {
             fs::create_directories(session + "/fonts");
             chmod(session.c_str(), 0700);
             chmod((session + "/fonts").c_str(), 0700);
             return symlink(precious.c_str(), xdg::SessionConfigFile().c_str()) == 0;
         },
         "symbolic link"},
        {"FolderIsALink",
         [&] {
             // The session folder itself is a link to a private folder elsewhere.
             fs::create_directories(elsewhere);
             chmod(elsewhere.c_str(), 0700);
             return symlink(elsewhere.c_str(), session.c_str()) == 0;
         },
         "symbolic link"},
        {"FolderOpenToOthers", [&] { return mkdir(session.c_str(), 0700) == 0 && chmod(session.c_str(), 0755) == 0; },
         "mode 0755"},
        {"FolderOfAnotherUser",
         [&] { return geteuid() == 0 && mkdir(session.c_str(), 0700) == 0 && chown(session.c_str(), 65534, 65534) == 0; },
         "another user"},
    };
    const std::string installed = Install("installed.ttf");
    const std::string outside = Outside("outside.ttf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no session folder and a fresh precious file.
        fs::remove_all(session);
        fs::remove_all(elsewhere);
        ASSERT_TRUE(WriteFile(precious, "precious"));
        if (!c.plant()) {
            std::cout << "skipped " << c.name << " (needs root)\n";
            continue;
        }
        const auto platform = Start();
        // Both an unload of an installed font and a load of an outside font need the session
        // folder, so both must fail with the case's reason.
        for (const Status& status : {platform->UnloadFont(installed), platform->LoadFont(outside)}) {
            EXPECT_FALSE(status);
            EXPECT_NE(status.message().find(c.says), std::string::npos) << status.message();
        }
        // Nothing was written through the links: the precious file is unchanged, visibility is as
        // before, and the other folder stays empty.
        EXPECT_EQ(ReadFileBytes(precious), "precious");
        EXPECT_EQ(TimesListed(installed), 1u);
        EXPECT_EQ(TimesListed(outside), 0u);
        std::error_code ec;
        EXPECT_TRUE(fs::is_empty(elsewhere, ec) || ec) << "nothing written into a folder that is not ours";
    }
    fs::remove_all(session);
}

TEST_F(SessionRules, FailuresNameTheirRealCause)
{
    struct Case {
        const char* name;
        bool runtimeReadOnly;   // else the user's fontconfig folder is read-only
        bool installedFont;
        const char* says;       // nullptr: the load succeeds
    };
    const std::vector<Case> cases = {
        {"RuntimeFolderReadOnly", true, false, "Permission denied"},
        {"FontconfigFolderReadOnly", false, false, "90-glyvant-session.conf"},
        // An installed font needs no session rule, so nothing to write.
        {"InstalledFontWithFontconfigFolderReadOnly", false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate environment per case, so one case's read-only folder does not affect the
        // next.
        test::ScopedXdgEnvironment env; // a tree of its own to hand to an unprivileged user
        const std::string font = c.installedFont ? Install("installed.ttf") : CopyFace(0, env.root() + "/outside.ttf");
        const std::string readOnly = c.runtimeReadOnly ? env.runtimeDir() : env.configHome() + "/fontconfig";
        fs::create_directories(readOnly);
        // Mode 0500: readable and searchable by the owner but not writable.
        chmod(readOnly.c_str(), 0500);
        // RunUnprivileged gives nothing back when privileges cannot be dropped, and root would
        // write despite the mode bits.
        const std::optional<Status> loaded = test::RunUnprivileged({env.root()}, [&] {
            LinuxPlatform platform;
            platform.SetCacheRefreshProgram("");
            return platform.LoadFont(font);
        });
        // Write access comes back so the temporary tree can be removed.
        chmod(readOnly.c_str(), 0700);
        if (!loaded)
            GTEST_SKIP() << "cannot drop root's privileges here";
        if (c.says == nullptr) {
            EXPECT_TRUE(*loaded) << loaded->message();
            continue;
        }
        EXPECT_FALSE(*loaded);
        EXPECT_NE(loaded->message().find(c.says), std::string::npos) << loaded->message();
        // The failure must not be misreported as a bad font file.
        EXPECT_EQ(loaded->message().find("not a font"), std::string::npos) << loaded->message();
    }
}

TEST_F(SessionRules, ABatchOfLoadsJudgesEveryFileAndKeepsOnlyTheFonts)
{
    const std::string first = Outside("first.ttf", 0);
    const std::string second = Outside("second.ttf", 1);
    const std::string notes = m_env.root() + "/elsewhere/notes.ttf";
    ASSERT_TRUE(WriteFile(notes, "not a font at all"));
    const auto platform = Start();

    // Five paths (two fonts, a text file, a missing file and a folder) give one Status each, in
    // the same order.
    const std::vector<Status> results =
        platform->LoadFonts({first, notes, m_env.root() + "/missing.ttf", m_env.root(), second});
    ASSERT_EQ(results.size(), 5u);
    EXPECT_TRUE(results[0]) << results[0].message();
    EXPECT_EQ(results[1].message(), "not a font file fontconfig can use");
    EXPECT_EQ(results[2].message(), "no such file");
    EXPECT_EQ(results[3].message(), "it is a folder");
    EXPECT_TRUE(results[4]) << results[4].message();
    EXPECT_EQ(TimesListed(first), 1u);
    EXPECT_EQ(TimesListed(second), 1u);
    // Only symbolic links are counted, so other entries in the folder do not matter.
    std::size_t links = 0;
    for (const auto& entry : fs::directory_iterator(xdg::SessionFontsFolder()))
        links += entry.is_symlink() ? 1 : 0;
    EXPECT_EQ(links, 2u) << "the file that is no font leaves no link behind";
}

TEST_F(SessionRules, ALinkMadeWithinOneTickOfTheLastScanIsStillSeen)
{
    const std::string first = Outside("first.ttf", 0);
    const std::string second = Outside("second.ttf", 1);
    const auto platform = Start();
    ASSERT_TRUE(platform->LoadFont(first));
    const std::string folder = xdg::SessionFontsFolder();
    // The folder's time stamps before the second link is made.
    struct stat before {};
    ASSERT_EQ(stat(folder.c_str(), &before), 0);

    // The folder's time stamp is coarse: a link made within the same tick
    // leaves fontconfig's cache of the folder looking current.
    ASSERT_TRUE(SessionFontTable().Link(second));
    // Putting the access and modification times back makes the folder look unchanged since the
    // first load's scan.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);

    // Loading a file that is already linked must still bring fontconfig's cache up to date.
    const Status loaded = platform->LoadFont(second);
    EXPECT_TRUE(loaded) << loaded.message();
    EXPECT_EQ(TimesListed(second), 1u) << "the cache was brought up to date";
    EXPECT_EQ(TimesListed(first), 1u);
}

} // namespace
} // namespace glyvant

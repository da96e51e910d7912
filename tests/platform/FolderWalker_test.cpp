// The folder walker and the file-name masks shared by the catalogue scan and
// the duplicate search.
#include "platform/FileMasks.h"
#include "platform/FolderWalker.h"
#include "platform/Progress.h"

#include "support/TestEnvironment.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {
namespace {

namespace fs = std::filesystem;
using test::RunUnprivileged;
using test::TempDir;
using test::WriteFile;

// Masks match the whole name, so a.ttf.bak fails *.ttf. A name without a dot matches a mask ending
// in a dot, and *.* matches it too, but pfb does not match *.pfb. A single ? stands for exactly
// one character.
TEST(FileMasks, WildcardsWithoutRegardToCaseAndTheDotOfNamesWithoutOne)
{
    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"a.ttf", "*.ttf", true},      {"A.TtF", "*.ttf", true},        {"a.otf", "*.ttf", false},
        {"a.ttf.bak", "*.ttf", false}, {".ttf", "*.ttf", true},         {"readme", "*.", true},
        {"readme", "*.*", true},       {"a.ttf", "?.ttf", true},        {"ab.ttf", "?.ttf", false},
        {"abc.ttf", "a*c.t?f", true},  {"abcc.ttf", "a*c.ttf", true},   {"abcd.ttf", "a*c.ttf", false},
        {"pfb", "*.pfb", false},       {"x.pfm", "*.pfb", false},       {"e.OTC", "*.otc", true},
        // Only "*" and "?" are special, and only ASCII letters fold.
        {"[a].ttf", "[a].ttf", true},  {"a.ttf", "[a].ttf", false},     {"\xc3\xa9.ttf", "\xc3\x89.ttf", false},
        {"\xff.ttf", "*.ttf", true},   {"a\\b.ttf", "a\\b.ttf", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileMasks::Matches(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;

    // A mask list matches when any of its masks does; an empty list matches nothing.
    const FileMasks list({"*.otf", "*.ttf"});
    EXPECT_TRUE(list.Matches("b.OTF"));
    EXPECT_FALSE(list.Matches("b.pfb"));
    EXPECT_FALSE(FileMasks().Matches("a.ttf"));
}

// Every run a walk reports, one line each: the folder below root, then the
// names; "?" marks a file the masks turned down, "#n" a file examined (n:
// its size).
std::vector<std::string> Runs(FolderWalker& walker, const std::string& root, const std::string& from = {})
{
    std::vector<std::string> runs;
    // The walk starts at from when given, but lines are always named relative to root. The
    // callback returns true to keep walking.
    walker.Walk(from.empty() ? root : from, [&](const std::string& folder, std::span<const WalkedFile> files) {
        // The root folder itself shows as '.'; the +1 drops the separating slash.
        std::string line = folder.size() > root.size() ? folder.substr(root.size() + 1) : ".";
        line += ":";
        for (const WalkedFile& file : files) {
            line += " " + file.name + (file.matched ? "" : "?");
            // facts is filled only when the walk was asked to stat files.
            if (file.facts)
                line += "#" + std::to_string(file.facts->size);
        }
        runs.push_back(line);
        return true;
    });
    return runs;
}

// The catalogue's walk lists files before subfolders, keeps hidden names and leaves out unmatched
// files. The duplicate search's walk goes by name, skips hidden names, reports unmatched files
// with '?' and reads sizes. In by-name order a folder's files are reported in runs split around
// its subfolders, so '.' appears twice because readme sorts after m. The fifo and the dangling
// link match *.ttf but appear in no run.
TEST(FolderWalker, OptionsChooseTheOrderHiddenNamesDepthAndWhatIsReported)
{
    TempDir root;
    for (const char* name : {"b.ttf", "a.TTF", ".hidden.ttf", "readme", "c.otf", "m/x.ttf", "m/.h/y.ttf", "z/w.ttf",
                             ".dot/v.ttf", "m/empty/none.txt"})
        ASSERT_TRUE(WriteFile(root.file(name), name));
    ASSERT_EQ(mkfifo(root.file("pipe.ttf").c_str(), 0644), 0); // reading it would block for ever
    // A link to nothing: its name matches the mask, yet it is absent from every expected run.
    ASSERT_EQ(symlink(root.file("missing").c_str(), root.file("dangling.ttf").c_str()), 0);

    using Order = WalkOptions::Order;
    const FileMasks ttf({"*.ttf"});
    struct Case {
        const char* what;
        Order order;
        bool recurse;
        bool hidden;
        bool unmatched;
        bool stat;
        std::vector<std::string> runs;
    };
    const std::vector<Case> cases = {
        {"the catalogue's walk", Order::FilesThenFolders, true, true, false, false,
         {".: .hidden.ttf a.TTF b.ttf", ".dot: v.ttf", "m: x.ttf", "m/.h: y.ttf", "z: w.ttf"}},
        {"the duplicate search's walk", Order::ByName, true, false, true, true,
         {".: a.TTF#5 b.ttf#5 c.otf?", "m/empty: none.txt?", "m: x.ttf#7", ".: readme?", "z: w.ttf#7"}},
        {"by name with hidden names", Order::ByName, true, true, false, false,
         {".dot: v.ttf", ".: .hidden.ttf a.TTF b.ttf", "m/.h: y.ttf", "m: x.ttf", "z: w.ttf"}},
        {"one folder", Order::ByName, false, false, true, false, {".: a.TTF b.ttf c.otf? readme?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WalkOptions options;
        options.order = c.order;
        options.recurse = c.recurse;
        options.hiddenNames = c.hidden;
        options.masks = &ttf;
        options.unmatchedFiles = c.unmatched;
        options.stat = c.stat;
        FolderWalker walker(options);
        EXPECT_EQ(Runs(walker, root.path()), c.runs);
    }

    // Left at their defaults, the options report every regular file at the top level, hidden ones
    // included, and none is marked '?'.
    WalkOptions everything;
    everything.recurse = false;
    FolderWalker walker(everything);
    EXPECT_EQ(Runs(walker, root.path()), (std::vector<std::string>{".: .hidden.ttf a.TTF b.ttf c.otf readme"}));
    // A missing root gives no runs at all.
    FolderWalker missing(everything);
    EXPECT_TRUE(Runs(missing, root.file("missing")).empty());
}

// A link back to a folder already walked is not followed again, whether it points above (loop) or
// at the same folder (self). A link to a file is listed under its own name with its target's size.
// The walker remembers folders across calls, so a later root inside one already walked reports
// nothing, while a fresh walker starting at sub follows loop once up to the root.
TEST(FolderWalker, WalksEachFolderOnceThroughLinksAndAcrossRoots)
{
    TempDir root;
    ASSERT_TRUE(WriteFile(root.file("a.ttf"), "a"));
    ASSERT_TRUE(WriteFile(root.file("sub/b.ttf"), "bb"));
    ASSERT_EQ(symlink(root.path().c_str(), root.file("sub/loop").c_str()), 0);
    ASSERT_EQ(symlink(".", root.file("sub/self").c_str()), 0);
    ASSERT_EQ(symlink(root.file("sub/b.ttf").c_str(), root.file("sub/c.ttf").c_str()), 0);

    WalkOptions options;
    options.stat = true;
    FolderWalker walker(options);
    // A linked file is reported under its own name, with what it points at.
    EXPECT_EQ(Runs(walker, root.path()), (std::vector<std::string>{".: a.ttf#1", "sub: b.ttf#2 c.ttf#2"}));
    EXPECT_TRUE(Runs(walker, root.path(), root.file("sub")).empty()) << "a later root inside an earlier one";

    FolderWalker fresh(options);
    EXPECT_EQ(Runs(fresh, root.path(), root.file("sub")),
              (std::vector<std::string>{"sub: b.ttf#2 c.ttf#2", "sub/loop: a.ttf#1"}));
}

// Runs unprivileged because root can read a folder with mode 0. The walk skips the locked folder
// and goes on. Walking the unreadable folder as a root returns true, not a stop, although the
// callback would have stopped it.
TEST(FolderWalker, PassesOverFoldersItCannotRead)
{
    TempDir root;
    ASSERT_TRUE(WriteFile(root.file("a.ttf"), "a"));
    ASSERT_TRUE(WriteFile(root.file("locked/b.ttf"), "b"));
    ASSERT_TRUE(WriteFile(root.file("open/c.ttf"), "c"));
    chmod(root.file("locked").c_str(), 0);
    const std::optional<Status> outcome = RunUnprivileged({root.path()}, [&] {
        FolderWalker walker{WalkOptions{}};
        const std::vector<std::string> runs = Runs(walker, root.path());
        if (runs != std::vector<std::string>{".: a.ttf", "open: c.ttf"})
            return Status::Error("unexpected walk of " + std::to_string(runs.size()) + " runs");
        FolderWalker locked{WalkOptions{}};
        if (!locked.Walk(root.file("locked"), [](const std::string&, std::span<const WalkedFile>) { return false; }))
            return Status::Error("an unreadable root is not a stopped walk");
        return Status::Ok();
    });
    // Mode restored so the temporary folder can be removed.
    chmod(root.file("locked").c_str(), 0755);
    if (!outcome)
        GTEST_SKIP() << "cannot drop privileges";
    EXPECT_TRUE(outcome->ok()) << outcome->message();
}

// Either a false return from the callback or a Stop on the cancel flag ends the walk after the
// first run, and Walk returns false. With byFlag the callback returns true, so only the flag can
// stop it. By-name order puts a.ttf in a run of its own before folder m.
TEST(FolderWalker, EndsWhenTheCallerOrTheCancelFlagSaysSo)
{
    TempDir root;
    for (const char* name : {"a.ttf", "m/b.ttf", "z.ttf"})
        ASSERT_TRUE(WriteFile(root.file(name), name));
    for (const bool byFlag : {false, true}) {
        SCOPED_TRACE(byFlag ? "cancel flag" : "caller");
        Cancel cancel;
        WalkOptions options;
        options.order = WalkOptions::Order::ByName;
        options.cancel = &cancel;
        FolderWalker walker(options);
        std::vector<std::string> seen;
        const bool ran = walker.Walk(root.path(), [&](const std::string&, std::span<const WalkedFile> files) {
            for (const WalkedFile& file : files)
                seen.push_back(file.name);
            cancel.Stop();
            return byFlag;
        });
        EXPECT_FALSE(ran);
        // The flag is asked before the next folder is read.
        EXPECT_EQ(seen, std::vector<std::string>{"a.ttf"});
        // The flag is never reset, so a later walk with the same walker stops at once.
        EXPECT_FALSE(walker.Walk(root.file("m"), [](const std::string&, std::span<const WalkedFile>) { return true; }));
    }
}

// Stop sets requested. Abandon sets abandoned, and a later Stop leaves it set. Reset clears both.
// NeverCancelled gives a flag that reports no request.
TEST(Cancel, AStopNeverUndoesAnAbandonAndResetClearsBoth)
{
    Cancel cancel;
    EXPECT_FALSE(cancel.requested());
    cancel.Stop();
    EXPECT_TRUE(cancel.requested());
    EXPECT_FALSE(cancel.abandoned());
    cancel.Abandon();
    cancel.Stop();
    EXPECT_TRUE(cancel.abandoned());
    cancel.Reset();
    EXPECT_FALSE(cancel.requested());
    EXPECT_FALSE(NeverCancelled().requested());
}

} // namespace
} // namespace glyvant

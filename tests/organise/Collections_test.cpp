// Collection files and the list of collections: reading, writing and every
// change, also with a second instance and with files that cannot be read.
#include "organise/CollectionFile.h"
#include "organise/CollectionList.h"
#include "organise/CollectionName.h"
#include "platform/PathNames.h"
#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace glyvant::test {
namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

// Pairs each path with the name at the same index, up to count(), so members are compared as whole
// pairs; both vectors must hold at least count() entries.
Members MembersOf(const TFontCollection& collection)
{
    Members members;
    for (std::size_t i = 0; i < collection.count(); ++i)
        members.emplace_back(collection.FontPaths[i], collection.FontNames[i]);
    return members;
}

TEST(CollectionFile, ReadsEveryLineAfterTheHeader)
{
    struct Case {
        const char* what;
        std::string text;
        Members members;
    };
    // The rules these cases fix: the first line is skipped unread; a line splits at its first bar,
    // and at a comma only when it has no bar; a line with neither is a path with an empty name; an
    // empty line between members is an empty member, but the break that ends the last line adds
    // none; CR LF and a lone LF both end a line; bytes are kept as they are.
    const std::vector<Case> cases = {
        {"bar separator", "Glyvant Collection\r\n/a.ttf|A\r\n/b.ttf|B\r\n", {{"/a.ttf", "A"}, {"/b.ttf", "B"}}},
        {"comma separator", "x\r\n/a.ttf,A\r\n", {{"/a.ttf", "A"}}},
        {"first bar wins over commas", "x\r\n/a,b.ttf|A|B, C\r\n", {{"/a,b.ttf", "A|B, C"}}},
        {"no separator: a path without a name", "x\r\n/a.ttf\r\n", {{"/a.ttf", ""}}},
        {"blank lines are members", "x\r\n/a.ttf|A\r\n\r\n/b.ttf|B\r\n", {{"/a.ttf", "A"}, {"", ""}, {"/b.ttf", "B"}}},
        {"last line without a line break", "x\r\n/a.ttf|A", {{"/a.ttf", "A"}}},
        {"lone line feeds", "x\n/a.ttf|A\n/b.ttf|B\n", {{"/a.ttf", "A"}, {"/b.ttf", "B"}}},
        {"header only", "Glyvant Collection\r\n", {}},
        {"header without a line break", "Glyvant Collection", {}},
        {"empty file", "", {}},
        {"the header is never checked", "anything\r\n/a.ttf|A\r\n", {{"/a.ttf", "A"}}},
        {"UTF-8 kept as it is", "x\r\n/f/\xc3\xa9t\xc3\xa9 & \"q\".ttf|\xc3\x89t\xc3\xa9\r\n",
         {{"/f/\xc3\xa9t\xc3\xa9 & \"q\".ttf", "\xc3\x89t\xc3\xa9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFontCollection collection;
        // Members are read into the collection passed in.
        ParseCollectionText(c.text, collection);
        EXPECT_EQ(MembersOf(collection), c.members);
    }
}

TEST(CollectionFile, WritesTheHeaderAndOneCrLfLinePerMember)
{
    TFontCollection collection;
    collection.FontPaths = {"/a b/c.ttf", "/d.otf"};
    // A name from a font file may hold a line break; it must not start a member.
    collection.FontNames = {"Sans, \"Bold\" & Co", "Two\r\nLines"};
    const std::string text = CollectionText(collection);
    // Each break character in a name becomes one space, so "Two\r\nLines" is written as "Two
    // Lines" with two spaces; commas, quotes and ampersands are written unchanged.
    EXPECT_EQ(text, "Glyvant Collection\r\n/a b/c.ttf|Sans, \"Bold\" & Co\r\n/d.otf|Two  Lines\r\n");
    TFontCollection back;
    ParseCollectionText(text, back);
    // Only the paths are compared, since the written name has lost its line break.
    EXPECT_EQ(back.FontPaths, collection.FontPaths);
}

TEST(CollectionName, ChecksAsTheNameDialogDoes)
{
    TempDir folder;
    LanguageTable texts;
    CollectionList list(folder.path(), texts);
    // An existing collection is needed so that a case-variant of its name can be checked as
    // Exists.
    ASSERT_TRUE(list.Create("Sans Faces").ok());
    struct Case {
        const char* typed;
        const char* trimmed;
        CollectionNameCheck check;
    };
    // Trimming removes leading and trailing spaces and tabs, and emptiness is judged after it.
    // These cases refuse colons, slashes, backslashes, question marks, bars, double quotes,
    // control characters (the C1 next-line character among them) and invalid UTF-8; they allow
    // apostrophes, ampersands and accented letters; they match an existing name regardless of
    // case; 30 characters pass and 31 are too long.
    const std::vector<Case> cases = {
        {"", "", CollectionNameCheck::Empty},
        {"   \t ", "", CollectionNameCheck::Empty},
        {"  My Fonts ", "My Fonts", CollectionNameCheck::Ok},
        {"a:b", "a:b", CollectionNameCheck::InvalidCharacters},
        {"a/b", "a/b", CollectionNameCheck::InvalidCharacters},
        {"a\\b", "a\\b", CollectionNameCheck::InvalidCharacters},
        {"why?", "why?", CollectionNameCheck::InvalidCharacters},
        {"x|y", "x|y", CollectionNameCheck::InvalidCharacters},
        {"say \"hi\"", "say \"hi\"", CollectionNameCheck::InvalidCharacters},
        {"a\nb", "a\nb", CollectionNameCheck::InvalidCharacters},
        {"bell\x07", "bell\x07", CollectionNameCheck::InvalidCharacters},
        {"c1 \xc2\x85 next line", "c1 \xc2\x85 next line", CollectionNameCheck::InvalidCharacters},
        {"not utf-8 \xff", "not utf-8 \xff", CollectionNameCheck::InvalidCharacters},
        {"SANS FACES", "SANS FACES", CollectionNameCheck::Exists},
        {"Quotes ' & ampersands", "Quotes ' & ampersands", CollectionNameCheck::Ok},
        {"\xc3\x89t\xc3\xa9 fonts", "\xc3\x89t\xc3\xa9 fonts", CollectionNameCheck::Ok},
        {"123456789012345678901234567890", "123456789012345678901234567890", CollectionNameCheck::Ok},
        {"1234567890123456789012345678901", "1234567890123456789012345678901", CollectionNameCheck::TooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string trimmed = TrimCollectionName(c.typed);
        EXPECT_EQ(trimmed, c.trimmed);
        // The check is given the trimmed text and the list, which it searches for an existing
        // name.
        EXPECT_EQ(CheckCollectionName(trimmed, &list), c.check);
    }
}

class CollectionListTest : public testing::Test {
protected:
    // A collection named NAME is the file NAME.gfl directly inside the folder.
    std::string File(const std::string& name) const { return folder.path() + "/" + name + ".gfl"; }

    TempDir folder;
    LanguageTable texts;
};

TEST_F(CollectionListTest, ReadsEveryFileAndReportsTheOnesNotReadWhole)
{
    ASSERT_TRUE(WriteFile(File("Good"), "Glyvant Collection\r\n/a.ttf|A\r\n/b.ttf|B\r\n"));
    // Passing the length makes the string run past the embedded NUL, which sits in the third line;
    // a plain C string would end there.
    ASSERT_TRUE(WriteFile(File("Damaged"), std::string("Glyvant Collection\r\n/a.ttf|A\r\n/b\0.ttf|B\r\n", 40)));
    // A directory and a pipe with the .gfl ending cannot be read as files; a .txt file and a
    // .gfl.lock file do not end in .gfl and are ignored.
    ASSERT_EQ(mkdir(File("Folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(File("Pipe").c_str(), 0600), 0);
    ASSERT_TRUE(WriteFile(folder.file("notes.txt"), "not a collection"));
    ASSERT_TRUE(WriteFile(folder.file("Good.gfl.lock"), ""));

    CollectionList list(folder.path(), texts);
    std::vector<std::string> problems = list.ReadAll();
    // Problems are sorted first, so the test does not rely on the order in which ReadAll found the
    // files.
    std::sort(problems.begin(), problems.end());
    EXPECT_EQ(problems, (std::vector<std::string>{"Error Reading File: Damaged.gfl", "Error Reading File: Folder.gfl",
                                                  "Error Reading File: Pipe.gfl"}));
    // Four entries: both files plus the directory and the pipe, which are listed although they
    // could not be read.
    ASSERT_EQ(list.size(), 4u);
    // Find compares names regardless of case.
    ASSERT_NE(list.Find("good"), nullptr);
    EXPECT_EQ(list.Find("GOOD")->count(), 2u);
    // What was read before the fault stays.
    EXPECT_EQ(MembersOf(*list.Find("Damaged")), (Members{{"/a.ttf", "A"}}));
    EXPECT_FALSE(list.Find("Damaged")->ReadProblem.empty());

    // Changes to a file that was not read whole repeat the message and
    // never write over it.
    const std::string before = ReadFileBytes(File("Damaged"));
    const CollectionList::AddOutcome added = list.Add("Damaged", {{"/c.ttf", "C"}});
    EXPECT_EQ(added.status.message(), "Error Reading File: Damaged.gfl");
    EXPECT_EQ(list.Remove("Damaged", {"/a.ttf"}).status.message(), "Error Reading File: Damaged.gfl");
    EXPECT_EQ(ReadFileBytes(File("Damaged")), before);
    EXPECT_EQ(list.Find("Damaged")->count(), 1u);
}

TEST_F(CollectionListTest, CreatesRenamesAndDeletesFilesWithoutReplacingOthers)
{
    CollectionList list(folder.path(), texts);
    ASSERT_TRUE(list.Create("Mine").ok());
    EXPECT_EQ(ReadFileBytes(File("Mine")), "Glyvant Collection\r\n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0).count(), 0u);

    // A file on disk that the list does not hold.
    ASSERT_TRUE(WriteFile(File("Stray"), "Glyvant Collection\r\n/s.ttf|S\r\n"));
    // Create checks the disk as well as the list, so a file the list never read still blocks the
    // name.
    EXPECT_EQ(list.Create("Stray").message(), "File Already Exists");
    // Names compare without regard to case, on disk too.
    EXPECT_EQ(list.Create("STRAY").message(), "File Already Exists");
    EXPECT_EQ(list.Rename("Mine", "sTRAY").message(), "File Already Exists");
    // The refused rename leaves no file under the new name on disk.
    EXPECT_FALSE(PathExists(File("sTRAY")));
    EXPECT_EQ(list.size(), 1u);

    // Rename never replaces a file; the old name stays.
    EXPECT_EQ(list.Rename("Mine", "Stray").message(), "File Already Exists");
    EXPECT_EQ(list.at(0).Name, "Mine");
    EXPECT_EQ(ReadFileBytes(File("Stray")), "Glyvant Collection\r\n/s.ttf|S\r\n");
    // The old name is found regardless of case, and quotes and ampersands are kept in the new
    // file's name.
    ASSERT_TRUE(list.Rename("mine", "Yours & \"Ours\"").ok());
    EXPECT_EQ(list.at(0).Name, "Yours & \"Ours\"");
    EXPECT_FALSE(PathExists(File("Mine")));
    EXPECT_TRUE(IsRegularFile(File("Yours & \"Ours\"")));

    // A rename whose file went away in the meantime fails and keeps the name.
    ASSERT_EQ(unlink(File("Yours & \"Ours\"").c_str()), 0);
    const Status gone = list.Rename("Yours & \"Ours\"", "Other");
    EXPECT_FALSE(gone.ok());
    EXPECT_EQ(list.at(0).Name, "Yours & \"Ours\"");

    // Delete succeeds although the file was already unlinked above, and it removes the entry from
    // the list.
    ASSERT_TRUE(list.Delete("YOURS & \"OURS\"").ok());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.Delete("Nothing").message(), "Collection Nothing does not exist.");
}

TEST_F(CollectionListTest, AddsNewPathsOnlyAndRemovesKeepingTheOrder)
{
    CollectionList list(folder.path(), texts);
    ASSERT_TRUE(list.Create("Set").ok());
    // Index by index: 0 and 1 are added; 2 (empty path), 3 (a bar) and 4 (a line feed) are
    // refused; 5 repeats 0 and counts as present; 6 differs from 0 only in case and is added, so
    // member paths compare with case while collection names do not.
    const CollectionList::AddOutcome first =
        list.Add("Set", {{"/f/a.ttf", "A"}, {"/f/b.ttf", "B"}, {"", "No Path"}, {"/f/x|y.ttf", "Bar"},
                         {"/f/line\nbreak.ttf", "Break"}, {"/f/a.ttf", "A again"}, {"/F/A.ttf", "Other case"}});
    ASSERT_TRUE(first.status.ok());
    EXPECT_EQ(first.added, (std::vector<std::size_t>{0, 1, 6}));
    EXPECT_EQ(first.present, (std::vector<std::size_t>{5}));
    ASSERT_EQ(first.refused.size(), 3u);
    EXPECT_EQ(first.refused[0].second, "Cannot put this Font in a Collection because the path is unknown.");
    // The message for a refused path names that path.
    EXPECT_NE(first.refused[1].second.find("/f/x|y.ttf"), std::string::npos);
    // Added members are written in the order given, each as path|name.
    EXPECT_EQ(ReadFileBytes(File("Set")), "Glyvant Collection\r\n/f/a.ttf|A\r\n/f/b.ttf|B\r\n/F/A.ttf|Other case\r\n");

    // A font already there changes nothing, but the file is written again.
    ASSERT_TRUE(WriteFile(File("Set"), "Glyvant Collection\n/f/a.ttf,A\n/f/b.ttf|B\n/F/A.ttf|Other case\n"));
    const CollectionList::AddOutcome again = list.Add("set", {{"/f/b.ttf", "B"}});
    EXPECT_TRUE(again.added.empty());
    EXPECT_EQ(ReadFileBytes(File("Set")), "Glyvant Collection\r\n/f/a.ttf|A\r\n/f/b.ttf|B\r\n/F/A.ttf|Other case\r\n");

    // A path that is not a member is skipped: removed counts only the one found, and the remaining
    // members keep their order.
    const CollectionList::RemoveOutcome removed = list.Remove("Set", {"/f/b.ttf", "/not/there.ttf"});
    EXPECT_EQ(removed.removed, 1u);
    EXPECT_EQ(MembersOf(*list.Find("Set")), (Members{{"/f/a.ttf", "A"}, {"/F/A.ttf", "Other case"}}));
    EXPECT_EQ(ReadFileBytes(File("Set")), "Glyvant Collection\r\n/f/a.ttf|A\r\n/F/A.ttf|Other case\r\n");

    EXPECT_EQ(list.Add("Gone", {{"/a.ttf", "A"}}).status.message(), "Collection Gone does not exist.");
}

TEST_F(CollectionListTest, AChangeAppliesItselfToWhatAnotherInstanceWrote)
{
    CollectionList first(folder.path(), texts);
    CollectionList second(folder.path(), texts);
    ASSERT_TRUE(first.Create("Shared").ok());
    // The second list reads the file while it is still empty.
    second.ReadAll();
    ASSERT_TRUE(first.Add("Shared", {{"/one.ttf", "One"}}).status.ok());
    // The second instance still shows the empty collection, yet its add
    // keeps what the first wrote.
    EXPECT_EQ(second.Find("Shared")->count(), 0u);
    // The add works on the file as it is now, so the member the first list wrote is kept and the
    // new one is appended after it.
    ASSERT_TRUE(second.Add("Shared", {{"/two.ttf", "Two"}}).status.ok());
    EXPECT_EQ(MembersOf(*second.Find("Shared")), (Members{{"/one.ttf", "One"}, {"/two.ttf", "Two"}}));
    // The first list's remove likewise starts from the file on disk, so the second list's addition
    // survives it.
    ASSERT_TRUE(first.Remove("Shared", {"/one.ttf"}).status.ok());
    EXPECT_EQ(ReadFileBytes(File("Shared")), "Glyvant Collection\r\n/two.ttf|Two\r\n");
}

TEST_F(CollectionListTest, AFailedSaveLeavesTheFileAndTheListAsTheyWere)
{
    CollectionList list(folder.path(), texts);
    ASSERT_TRUE(list.Create("Full").ok());
    ASSERT_TRUE(list.Add("Full", {{"/a.ttf", "A"}}).status.ok());
    const std::string before = ReadFileBytes(File("Full"));

    // A disk that takes no more: files may not grow past a few bytes.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const CollectionList::AddOutcome added = list.Add("Full", {{"/b.ttf", "B"}});
    const CollectionList::RemoveOutcome removed = list.Remove("Full", {"/a.ttf"});
    // Limit and handler are put back right after the two calls, before any check runs.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(added.status.ok());
    // rfind with position 0 returns 0 only when the message starts with the given text.
    EXPECT_EQ(added.status.message().rfind("Input/output error: the collection was not saved. ", 0), 0u)
        << added.status.message();
    EXPECT_TRUE(added.added.empty());
    EXPECT_FALSE(removed.status.ok());
    EXPECT_EQ(removed.removed, 0u);
    // After the failed saves neither the file's bytes nor the members held in memory have changed.
    EXPECT_EQ(ReadFileBytes(File("Full")), before);
    EXPECT_EQ(MembersOf(*list.Find("Full")), (Members{{"/a.ttf", "A"}}));
}

TEST_F(CollectionListTest, ACommandReadsOnlyTheFileOfTheCollectionItNames)
{
    ASSERT_TRUE(WriteFile(File("Wanted"), "Glyvant Collection\r\n/w.ttf|W\r\n"));
    ASSERT_TRUE(WriteFile(File("Damaged"), std::string("x\0", 2)));
    CollectionList list(folder.path(), texts);
    // ReadOne finds the file regardless of case and lists it under the name it has on disk; it
    // reads no other file, so the damaged one is not yet in the list.
    ASSERT_TRUE(list.ReadOne("wanted").ok());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0).Name, "Wanted");
    EXPECT_EQ(list.ReadOne("Absent").message(), "Collection Absent does not exist.");
    EXPECT_EQ(list.ReadOne("Damaged").message().rfind("Error Reading File: Damaged.gfl", 0), 0u);
}

TEST_F(CollectionListTest, MessagesFollowTheInterfaceLanguage)
{
    // The language is chosen before the list is made; the same messages as above then come in
    // French.
    texts.SetLanguage(1);
    CollectionList list(folder.path(), texts);
    ASSERT_TRUE(list.Create("Une").ok());
    EXPECT_EQ(list.Create("Une").message(), "Le fichier existe déjà");
    EXPECT_EQ(list.Add("Deux", {}).status.message(), "La collection Deux n'existe pas.");
}

} // namespace
} // namespace glyvant::test

/*
 * Checks the settings store against real files in temporary folders: the default path, round trips
 * of every value kind, case-blind names, defaults for missing or malformed values, a corrupt file,
 * list rewrites, two stores on one file, and batched or refused writes. Several tests read back
 * through a second store or the raw file bytes, so they check what reached disk rather than what
 * one store holds in memory.
 */
#include "platform/SettingsStore.h"

#include "platform/XdgPaths.h"
#include "support/TestEnvironment.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {
namespace {

using namespace std::string_literals;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFile;

// Section name used by most tests; the expected file text below shows it is written as the header
// [Params].
constexpr const char* kParams = SettingsStore::kParams;

// ScopedXdgEnvironment points the XDG variables at scratch folders, so the default store resolves
// its path from configHome() and the write never touches the user's real settings.
TEST(SettingsStore, DefaultPathIsTheUsersSettingsFile)
{
    test::ScopedXdgEnvironment environment;
    SettingsStore store;
    EXPECT_EQ(store.path(), environment.configHome() + "/Duskmere/Glyvant.conf");
    ASSERT_TRUE(store.WriteInteger(kParams, "FontSize", 25));
    EXPECT_NE(ReadFileBytes(xdg::SettingsFile()).find("FontSize=25"), std::string::npos);
}

TEST(SettingsStore, EveryKindRoundTripsThroughAFreshStore)
{
    TempDir dir;
    const std::string file = dir.file("Glyvant.conf");
    // Leading and trailing blanks, backslash, '=', brackets, ';', '#', newline, tab, carriage
    // return and multi-byte UTF-8 are each things a line-based key=value file could split, trim or
    // misread.
    const std::string awkwardText = "  lead & trail\\ = [x]; #\n\tline two\r é€😀  ";
    const std::vector<std::uint8_t> layout = {0x00, 0xFF, 0x10, 0x0A, 0x5B};
    {
        SettingsStore store(file);
        ASSERT_TRUE(store.WriteBool(kParams, "ShowTips", false));
        ASSERT_TRUE(store.WriteBool(kParams, "AskUninstall", true));
        // Written as a subtraction because the literal 2147483648 does not fit in int; with the
        // next call it covers both ends of the 32-bit range.
        ASSERT_TRUE(store.WriteInteger(kParams, "LeftPanelSize", -2147483647 - 1));
        ASSERT_TRUE(store.WriteInteger(kParams, "FontSize", 2147483647));
        ASSERT_TRUE(store.WriteColour(kParams, "BGColor", Rgb{0x0A, 0xBC, 0xFF}));
        ASSERT_TRUE(store.WriteText(kParams, "UnicodeFont", awkwardText));
        ASSERT_TRUE(store.WriteWideText(kParams, "PreviewTextU", "Ünïcødé ✓"));
        // The bad-value table shows a stored value starting with hex: reads as the fallback text,
        // so WriteText must store this value in another form for it to come back here.
        ASSERT_TRUE(store.WriteText(kParams, "Looks binary", "hex:0102"));
        ASSERT_TRUE(store.WriteText(kParams, "Empty", ""));
        ASSERT_TRUE(store.WriteLayout(kParams, "GridLayout", layout));
        // The section and key hold '=', blanks, brackets and a dot, and the read below spells both
        // in another case, so case-blind lookup must hold even for such names.
        ASSERT_TRUE(store.WriteText("Params.Odd = [name]", "a=b", "value"));
    }
    SettingsStore store(file);
    EXPECT_FALSE(store.ReadBool(kParams, "ShowTips", true));
    EXPECT_TRUE(store.ReadBool(kParams, "AskUninstall", false));
    EXPECT_EQ(store.ReadInteger(kParams, "LeftPanelSize", 0), -2147483647 - 1);
    EXPECT_EQ(store.ReadInteger(kParams, "FontSize", 0), 2147483647);
    EXPECT_EQ(store.ReadColour(kParams, "BGColor", Rgb{}), (Rgb{0x0A, 0xBC, 0xFF}));
    EXPECT_EQ(store.ReadText(kParams, "UnicodeFont", ""), awkwardText);
    EXPECT_EQ(store.ReadWideText(kParams, "PreviewTextU", ""), "Ünïcødé ✓");
    EXPECT_EQ(store.ReadText(kParams, "Looks binary", ""), "hex:0102");
    EXPECT_EQ(store.ReadText(kParams, "Empty", "default"), "");
    EXPECT_EQ(store.ReadLayout(kParams, "GridLayout"), layout);
    EXPECT_EQ(store.ReadText("params.odd = [NAME]", "A=B", ""), "value");

    // The stored forms are the documented ones.
    const std::string text = ReadFileBytes(file);
    // Expected forms: booleans as 0 and 1, colours as six uppercase hex digits in the order of
    // Rgb's fields, layouts as hex: followed by two uppercase digits per byte.
    EXPECT_NE(text.find("[Params]\n"), std::string::npos);
    EXPECT_NE(text.find("ShowTips=0\n"), std::string::npos);
    EXPECT_NE(text.find("AskUninstall=1\n"), std::string::npos);
    EXPECT_NE(text.find("BGColor=0ABCFF\n"), std::string::npos);
    EXPECT_NE(text.find("GridLayout=hex:00FF100A5B\n"), std::string::npos);
}

// Writing under a differently cased section and key replaces the old value and keeps the new
// spelling; a delete reports true once and false when nothing matches.
TEST(SettingsStore, NamesAndKeysIgnoreCaseAndAWriteReplacesTheOtherSpelling)
{
    TempDir dir;
    SettingsStore store(dir.file("s.conf"));
    ASSERT_TRUE(store.WriteText(kParams, "UnicodeString", "first"));
    EXPECT_EQ(store.ReadText("PARAMS", "Unicodestring", ""), "first");
    ASSERT_TRUE(store.WriteText("params", "UNICODESTRING", "second"));
    EXPECT_EQ(store.ValueNames(kParams), std::vector<std::string>{"UNICODESTRING"});
    EXPECT_EQ(store.ReadText(kParams, "UnicodeString", ""), "second");
    EXPECT_TRUE(store.DeleteValue(kParams, "unicodeString"));
    EXPECT_FALSE(store.HasValue(kParams, "UnicodeString"));
    EXPECT_FALSE(store.DeleteValue(kParams, "UnicodeString"));
}

struct BadValueCase {
    const char* stored;
    bool boolean;
    std::int32_t integer;
    Rgb colour;
    const char* text;
    std::vector<std::uint8_t> layout;
};

TEST(SettingsStore, MissingBadAndWronglyTypedValuesReadAsDefaults)
{
    // Fallbacks differ from any parsed result so a match shows a rejection; the bool fallback is
    // true, so only the stored 0 proves the bool was parsed.
    const Rgb fallbackColour{1, 2, 3};
    const std::vector<std::uint8_t> fallbackLayout = {9};
    // What each reader makes of one stored text.
    const std::vector<BadValueCase> cases = {
        {"7", true, 7, fallbackColour, "7", fallbackLayout},
        {"-1", true, -1, fallbackColour, "-1", fallbackLayout},
        {"0", false, 0, fallbackColour, "0", fallbackLayout},
        {"2147483648", true, 42, fallbackColour, "2147483648", fallbackLayout},
        {"12abc", true, 42, fallbackColour, "12abc", fallbackLayout},
        {"abcdef", true, 42, Rgb{0xAB, 0xCD, 0xEF}, "abcdef", fallbackLayout},
        {"FFFFF", true, 42, fallbackColour, "FFFFF", fallbackLayout},
        {"FFFFFFF", true, 42, fallbackColour, "FFFFFFF", fallbackLayout},
        {"GG0000", true, 42, fallbackColour, "GG0000", fallbackLayout},
        {"#FF0000", true, 42, fallbackColour, "#FF0000", fallbackLayout},
        {"hex:0A0", true, 42, fallbackColour, "fallback", fallbackLayout},
        {"hex:zz", true, 42, fallbackColour, "fallback", fallbackLayout},
        {"hex:", true, 42, fallbackColour, "fallback", {}},
        {"hex:c0fe", true, 42, fallbackColour, "fallback", {0xC0, 0xFE}},
    };
    TempDir dir;
    // Worked readings: 2147483648 is one past the 32-bit maximum, so the integer falls back to 42;
    // abcdef is the only colour accepted, so lowercase works while five or seven digits, a non-hex
    // digit or a leading # fail; anything starting hex: reads as fallback text, and as a layout
    // needs whole bytes, so hex:0A0 fails, hex: gives an empty layout and lowercase hex:c0fe
    // decodes.
    for (const BadValueCase& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(WriteFile(dir.file("s.conf"), std::string("[Params]\nV=") + c.stored + "\n"));
        SettingsStore store(dir.file("s.conf"));
        EXPECT_EQ(store.ReadBool(kParams, "V", true), c.boolean);
        EXPECT_EQ(store.ReadInteger(kParams, "V", 42), c.integer);
        EXPECT_EQ(store.ReadColour(kParams, "V", fallbackColour), c.colour);
        EXPECT_EQ(store.ReadText(kParams, "V", "fallback"), c.text);
        EXPECT_EQ(store.ReadLayout(kParams, "V", fallbackLayout), c.layout);
    }
    SettingsStore empty(dir.file("missing.conf"));
    EXPECT_FALSE(empty.ReadBool(kParams, "V", false));
    EXPECT_EQ(empty.ReadInteger(kParams, "V", 5), 5);
    EXPECT_EQ(empty.ReadColour(kParams, "V", fallbackColour), fallbackColour);
    EXPECT_EQ(empty.ReadWideText(kParams, "V", "ABC abc 123"), "ABC abc 123");
    EXPECT_TRUE(empty.ReadList("Params.Favorites").empty());
}

TEST(SettingsStore, CorruptFileKeepsItsReadableValues)
{
    TempDir dir;
    // The s suffix builds a std::string from the whole literal; a plain char pointer would end at
    // the first \x00 and drop everything after it.
    std::string garbage = "\x00\xFF\xFE garbage without equals\n[Params\n=novalue\n\x01\x02"s;
    // Valid lines follow an unclosed header, a line without '=', an empty name and binary bytes;
    // BGColor has blanks around name and value that must be trimmed, and the list has count
    // 99999999 but only item2, read as an empty first item then b.
    garbage += "\n[Params]\nFontSize=30\n  BGColor = 00FF00  \nbroken line\n[]\nX=1\n[Params.Favorites]\ncount=99999999\nitem2=b\n";
    ASSERT_TRUE(WriteFile(dir.file("s.conf"), garbage));
    SettingsStore store(dir.file("s.conf"));
    EXPECT_EQ(store.ReadInteger(kParams, "FontSize", 25), 30);
    EXPECT_EQ(store.ReadColour(kParams, "BGColor", Rgb{}), (Rgb{0, 255, 0}));
    EXPECT_EQ(store.ReadInteger(kParams, "LeftPanelSize", 350), 350);
    // A wild count reads only as far as items exist, never billions.
    EXPECT_EQ(store.ReadList("Params.Favorites"), (std::vector<std::string>{"", "b"}));
    // Writing repairs nothing it does not own, but leaves a readable file.
    ASSERT_TRUE(store.WriteInteger(kParams, "FontSize", 31));
    SettingsStore again(dir.file("s.conf"));
    EXPECT_EQ(again.ReadInteger(kParams, "FontSize", 0), 31);
    EXPECT_EQ(again.ReadColour(kParams, "BGColor", Rgb{}), (Rgb{0, 255, 0}));
}

TEST(SettingsStore, ListRewriteDeletesItemsBeyondTheNewCount)
{
    TempDir dir;
    SettingsStore store(dir.file("s.conf"));
    const std::string key = SettingsStore::kUnicodeStrings;
    ASSERT_TRUE(store.WriteList(key, {"one", "two", "three", "four", "five"}));
    EXPECT_EQ(store.ReadInteger(key, "count", 0), 5);
    EXPECT_EQ(store.ReadList(key).size(), 5u);

    ASSERT_TRUE(store.WriteList(key, {"uno", "dos"}));
    EXPECT_EQ(store.ReadList(key), (std::vector<std::string>{"uno", "dos"}));
    EXPECT_EQ(store.ValueNames(key), (std::vector<std::string>{"item1", "item2", "count"}));

    // Other values of the key stay; items past the old count are not ours.
    ASSERT_TRUE(store.WriteText(key, "item9", "stray"));
    ASSERT_TRUE(store.WriteText(key, "note", "kept"));
    // Emptying the list removes only item1 and item2, the old count, and sets count to 0; item9,
    // past that count, and the unrelated note stay.
    ASSERT_TRUE(store.WriteList(key, {}));
    EXPECT_EQ(store.ReadInteger(key, "count", -1), 0);
    EXPECT_FALSE(store.HasValue(key, "item1"));
    EXPECT_TRUE(store.HasValue(key, "item9"));
    EXPECT_TRUE(store.HasValue(key, "note"));
}

TEST(SettingsStore, ValuesWrittenByAnotherStoreMeanwhileSurvive)
{
    TempDir dir;
    SettingsStore first(dir.file("s.conf"));
    SettingsStore second(dir.file("s.conf"));
    // Interleaved writes: if a store wrote back a stale copy, first's write of C would erase B, so
    // the reader's three checks require each write to merge what is already on disk.
    ASSERT_TRUE(first.WriteInteger(kParams, "A", 1));
    ASSERT_TRUE(second.WriteInteger(kParams, "B", 2));
    ASSERT_TRUE(first.WriteInteger(kParams, "C", 3));
    SettingsStore reader(dir.file("s.conf"));
    EXPECT_EQ(reader.ReadInteger(kParams, "A", 0), 1);
    EXPECT_EQ(reader.ReadInteger(kParams, "B", 0), 2);
    EXPECT_EQ(reader.ReadInteger(kParams, "C", 0), 3);
}

TEST(SettingsStore, BatchWritesOnceAndAFailedWriteLeavesTheOldFileWhole)
{
    TempDir dir;
    const std::string folder = dir.file("conf");
    const std::string file = folder + "/s.conf";
    SettingsStore store(file);
    ASSERT_TRUE(store.WriteText(kParams, "Keep", "old"));
    const std::string before = ReadFileBytes(file);

    // Inside the batch writes succeed and read back from the same store while the file keeps its
    // earlier bytes; EndBatch then writes them and reports the result.
    store.BeginBatch();
    ASSERT_TRUE(store.WriteInteger(kParams, "A", 1));
    ASSERT_TRUE(store.WriteInteger(kParams, "B", 2));
    EXPECT_EQ(store.ReadInteger(kParams, "A", 0), 1);
    EXPECT_EQ(ReadFileBytes(file), before);
    ASSERT_TRUE(store.EndBatch());
    EXPECT_EQ(SettingsStore(file).ReadInteger(kParams, "B", 0), 2);

    const std::string written = ReadFileBytes(file);
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    // Root ignores folder modes, so the write runs as an unprivileged user that is handed the
    // temporary tree; nullopt means privileges could not be dropped.
    const std::optional<Status> status = test::RunUnprivileged({dir.path()}, [&] {
        SettingsStore writer(file);
        return writer.WriteText(kParams, "Keep", "new");
    });
    // Write permission returns before any skip or failed assertion can end the test, so the
    // temporary folder can still be removed.
    chmod(folder.c_str(), 0700);
    if (!status)
        GTEST_SKIP() << "cannot drop privileges to see a permission refusal";
    ASSERT_FALSE(*status);
    EXPECT_NE(status->message().find(file), std::string::npos) << status->message();
    EXPECT_EQ(ReadFileBytes(file), written);
    EXPECT_EQ(SettingsStore(file).ReadText(kParams, "Keep", ""), "old");
    // The lock file is expected to remain beside the settings file; any other name, such as a
    // temporary file from the refused write, fails the comparison.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"s.conf", "s.conf.lock"})) << "no temporary file left";
}

} // namespace
} // namespace glyvant

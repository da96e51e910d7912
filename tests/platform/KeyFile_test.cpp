// The key files the program rewrites (settings, fonts registry): what other
// writers put there survives, and a file that could not be read is never
// written over.
#include "platform/FontsRegistry.h"
#include "platform/SettingsStore.h"

#include "platform/XdgPaths.h"
#include "support/TestEnvironment.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace glyvant {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFile;

// The section that holds most values written in these tests.
constexpr const char* kParams = SettingsStore::kParams;

// Four stores share one file, each writing 25 distinct names from its own thread. All 100 names
// must be there at the end, so a write may not replace the file from a stale copy.
TEST(KeyFile, WritersInSeveralThreadsKeepEveryValue)
{
    TempDir dir;
    const std::string file = dir.file("s.conf");
    constexpr int kWriters = 4;
    constexpr int kValues = 25;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&, writer] {
            // One store each, as separate instances of the program have.
            SettingsStore store(file);
            for (int i = 0; i < kValues; ++i)
                store.WriteInteger(kParams, "W" + std::to_string(writer) + "V" + std::to_string(i), i);
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    // A fresh store reads the file as it is after every writer has joined.
    SettingsStore reader(file);
    EXPECT_EQ(reader.ValueNames(kParams).size(), static_cast<std::size_t>(kWriters * kValues));
}

// Between BeginBatch and EndBatch another store changes a value and rewrites the list. At EndBatch
// the batch's own keys win, and the other writer's Language value survives.
TEST(KeyFile, ABatchKeepsWhatAnotherWriterWroteMeanwhile)
{
    TempDir dir;
    const std::string file = dir.file("s.conf");
    SettingsStore batch(file);
    SettingsStore other(file);
    ASSERT_TRUE(other.WriteList(SettingsStore::kFavorites, {"a", "b", "c"}));

    batch.BeginBatch();
    ASSERT_TRUE(batch.WriteInteger(kParams, "FontSize", 30));
    ASSERT_TRUE(batch.WriteList(SettingsStore::kFavorites, {"x"}));
    ASSERT_TRUE(other.WriteInteger(kParams, "Language", 2));
    ASSERT_TRUE(other.WriteList(SettingsStore::kFavorites, {"a", "b", "c", "d"}));
    ASSERT_TRUE(batch.EndBatch());

    SettingsStore reader(file);
    EXPECT_EQ(reader.ReadInteger(kParams, "FontSize", 0), 30);
    EXPECT_EQ(reader.ReadInteger(kParams, "Language", 0), 2);
    // The batch's list replaces the list it meets at the end, items and all.
    EXPECT_EQ(reader.ReadList(SettingsStore::kFavorites), std::vector<std::string>{"x"});
    // Only item1 and count remain, so the longer list's extra items were removed along with it.
    EXPECT_EQ(reader.ValueNames(SettingsStore::kFavorites), (std::vector<std::string>{"item1", "count"}));
}

// A change through the program's own classes; each starts afresh.
struct Writer {
    const char* name;
    // Takes the file path and returns the status of the write.
    std::function<Status(const std::string& file)> write;
};

// Each writer is tried on a file only root could read, on a folder standing where the file should
// be, and on a missing file. The first two must fail, with the path in the message and the
// contents untouched. A missing file counts as empty, so every writer except the registry delete
// succeeds there.
TEST(KeyFile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    test::ScopedXdgEnvironment environment;
    const std::vector<Writer> writers = {
        {"SettingsWrite", [](const std::string& file) { return SettingsStore(file).WriteInteger(kParams, "New", 1); }},
        {"SettingsBatch",
         [](const std::string& file) {
             SettingsStore store(file);
             store.BeginBatch();
             store.WriteInteger(kParams, "New", 1);
             return store.EndBatch();
         }},
        {"SettingsDelete", [](const std::string& file) { return SettingsStore(file).WriteList(kParams, {}); }},
        {"RegistryWrite",
         [](const std::string& file) { return FontsRegistry(file).Write("New (TrueType)", "new.ttf"); }},
        {"RegistryDelete", [](const std::string& file) { return FontsRegistry(file).Delete("Old (TrueType)"); }},
    };
    // Every writer starts from the same bytes, and the unreadable case compares them afterwards.
    const std::string before = "[Params]\nOld=1\n[Fonts]\nOld (TrueType)=old.ttf\n";
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        TempDir dir;
        const std::string file = dir.file("Duskmere/key.conf");
        ASSERT_TRUE(WriteFile(file, before));

        // Readable by nobody but root: the usual case.
        ASSERT_EQ(chmod(file.c_str(), 0200), 0);
        // Privileges are dropped so that mode 0200 actually blocks reading.
        const std::optional<Status> refused = test::RunUnprivileged({dir.path()}, [&] {
            const Status status = writer.write(file);
            // Reads fail soft meanwhile.
            if (SettingsStore(file).ReadInteger(kParams, "Old", 5) != 5)
                return Status::Error("an unreadable file gave a value");
            return status;
        });
        chmod(file.c_str(), 0600);
        // Unlike the other tests, this one fails instead of skipping when privileges cannot be
        // dropped.
        ASSERT_TRUE(refused.has_value()) << "privileges could not be dropped to make the file unreadable";
        EXPECT_FALSE(*refused);
        EXPECT_NE(refused->message().find(file), std::string::npos) << refused->message();
        EXPECT_EQ(ReadFileBytes(file), before);

        // A folder where the file should be cannot be read by anyone.
        const std::string folder = dir.file("Duskmere/folder.conf");
        // The inner folder makes the folder non-empty, so a write that removed and recreated it
        // would show.
        fs::create_directories(folder + "/inside");
        const Status status = writer.write(folder);
        EXPECT_FALSE(status);
        EXPECT_NE(status.message().find(folder), std::string::npos) << status.message();
        EXPECT_TRUE(fs::is_directory(folder + "/inside"));

        // A missing file is only empty.
        EXPECT_TRUE(writer.write(dir.file("Duskmere/missing.conf")) || std::string(writer.name) == "RegistryDelete");
    }
}

// FileOf turns registry data into a file path. An absolute path is taken as given, and a relative
// one must lead by plain names to a file under the fonts folder. Parent steps, a dot step, an
// empty step, a trailing slash, an empty value and a link leading out of the folder all give an
// empty string.
TEST(FontsRegistry, ABareNameNamesAFileInTheFontsFolderOnly)
{
    TempDir dir;
    const std::string fonts = dir.file("fonts");
    fs::create_directories(fonts + "/sub");
    fs::create_directories(dir.file("elsewhere"));
    fs::create_directory_symlink(dir.file("elsewhere"), fonts + "/out");
    const struct {
        std::string data;
        std::string file;
    } cases[] = {
        {"a.ttf", fonts + "/a.ttf"},
        {"sub/a.ttf", fonts + "/sub/a.ttf"},
        {"/home/u/My Fonts/a.ttf", "/home/u/My Fonts/a.ttf"},
        {"../../thesis.txt", ""},
        {"sub/../../thesis.txt", ""},
        {"..", ""},
        {"./a.ttf", ""},
        {"sub//a.ttf", ""},
        {"sub/", ""},
        {"out/thesis.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontsRegistry::FileOf(c.data, fonts), c.file) << c.data;
}

} // namespace
} // namespace glyvant

/*
 * Tests FileOperations' copy, move, delete, recycle and desktop requests against real files in
 * temporary folders. The parameterized TransferTest builds a source and a target for each
 * TransferCase, optionally across file systems through /dev/shm, with an existing target, a folder
 * in the target's place or a read-only folder. It then checks either a complete transfer, or that
 * both folders and files are exactly as before with an error naming the source. Cases that need a
 * permission refusal run the transfer through RunUnprivileged and are skipped when privileges
 * cannot be dropped. Standalone tests cover a large copy, forced deletion, the XDG trash and
 * desktop requests with nothing to answer them.
 */
#include "platform/FileOperations.h"

#include "support/TestEnvironment.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace glyvant {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFile;

// The source and the old target hold different contents, so the result shows which file ended up
// under the target name.
constexpr const char* kNew = "NEW contents of the source";
constexpr const char* kOld = "OLD target";

// A temporary folder on /dev/shm, when that is another file system than /tmp.
class OtherFileSystemDir {
public:
    // mkdtemp fills in the XXXXXX in place. On failure the path stays empty, which the test treats
    // as having no second file system.
    OtherFileSystemDir()
    {
        std::string pattern = "/dev/shm/glyvant-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    // Owner permissions are added back before removal because a test may leave a read-only folder
    // inside; errors are ignored through the error code.
    ~OtherFileSystemDir()
    {
        if (m_path.empty())
            return;
        std::error_code ec;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    // Not copyable, so only one object ever removes the folder.
    OtherFileSystemDir(const OtherFileSystemDir&) = delete;
    OtherFileSystemDir& operator=(const OtherFileSystemDir&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// True only when both paths exist and lie on the same device; a failed stat counts as different.
bool SameDevice(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}

// Names in a folder without their paths. A missing or unreadable folder gives an empty set instead
// of throwing, because the error code is passed.
std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

enum class Where { SameFileSystem, OtherFileSystem };

// One row of the transfer table. The defaulted flags are set by position, so table rows must give
// them in this order.
struct TransferCase {
    const char* name;
    bool copy; // CopyFile, else MoveFile
    bool overwrite;
    Where where;
    bool expectOk;
    const char* messagePart; // in the error message, besides the paths
    bool sourceMissing = false;
    bool targetExists = false;
    bool targetIsFolder = false;
    bool targetFolderReadOnly = false;
    bool sourceFolderReadOnly = false;
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const TransferCase& c)
{
    return out << c.name;
}

class TransferTest : public testing::TestWithParam<TransferCase> {};

// On success the target holds the source bytes with the source's 0640 mode, the source remains
// only after a copy, and the target folder gains exactly the one new name. On failure the message
// names the source and the expected error text, and both folders list the same names as before.
TEST_P(TransferTest, LeavesSourceAndTargetWholeOrDoneCompletely)
{
    const TransferCase& c = GetParam();
    TempDir local;
    std::unique_ptr<OtherFileSystemDir> other;
    std::string targetRoot = local.path();
    if (c.where == Where::OtherFileSystem) {
        other = std::make_unique<OtherFileSystemDir>();
        // An empty path means mkdtemp failed; the same device means /dev/shm is not another file
        // system here, so the move would not cross one.
        if (other->path().empty() || SameDevice(other->path(), local.path()))
            GTEST_SKIP() << "/dev/shm is not a second file system here";
        targetRoot = other->path();
    }

    const std::string sourceFolder = local.file("from");
    const std::string targetFolder = targetRoot + "/to";
    fs::create_directories(sourceFolder);
    fs::create_directories(targetFolder);
    // The names contain a space and a non-ASCII letter, so they must reach the system calls and
    // the error messages intact.
    const std::string source = sourceFolder + "/Font Ä.ttf";
    const std::string target = targetFolder + "/Font Ä copy.ttf";
    if (!c.sourceMissing) {
        ASSERT_TRUE(WriteFile(source, kNew));
        // A mode other than the usual default, so the target's mode shows whether it was carried
        // over.
        chmod(source.c_str(), 0640);
    }
    if (c.targetExists) {
        ASSERT_TRUE(WriteFile(target, kOld));
    }
    if (c.targetIsFolder)
        fs::create_directory(target);
    // A reader of the old target keeps seeing the old file: the new one
    // arrives under the name, it is never written into the old one.
    const int oldReader = c.targetExists ? open(target.c_str(), O_RDONLY) : -1;
    // Listings are taken before any folder is locked, for comparison after a refused transfer.
    const std::set<std::string> sourceBefore = Listing(sourceFolder);
    const std::set<std::string> targetBefore = Listing(targetFolder);
    // With mode 0500 the owner can list the folder but cannot create or remove entries in it.
    if (c.targetFolderReadOnly)
        chmod(targetFolder.c_str(), 0500);
    if (c.sourceFolderReadOnly)
        chmod(sourceFolder.c_str(), 0500);

    // Each call uses a fresh FileOperations and chooses copy or move from the case.
    const auto transfer = [&] {
        FileOperations operations;
        return c.copy ? operations.CopyFile(source, target, c.overwrite)
                      : operations.MoveFile(source, target, c.overwrite);
    };
    const bool refusal = c.targetFolderReadOnly || c.sourceFolderReadOnly;
    // Root ignores folder permissions, so refusal cases run unprivileged, with both temporary
    // roots passed along. An empty optional means privileges could not be dropped.
    const std::optional<Status> result =
        refusal ? test::RunUnprivileged({local.path(), other ? other->path() : ""}, transfer) : transfer();
    // Folders are made writable again before any assertion can end the test, so the temporary
    // folders can be removed.
    chmod(targetFolder.c_str(), 0700);
    chmod(sourceFolder.c_str(), 0700);
    if (!result)
        GTEST_SKIP() << "cannot drop privileges to see a permission refusal";
    const Status& status = *result;

    if (c.expectOk) {
        ASSERT_TRUE(status) << status.message();
        EXPECT_EQ(ReadFileBytes(target), kNew);
        EXPECT_EQ(fs::exists(source), c.copy);
        struct stat info {};
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        // Only the permission bits are compared; 0640 shows the source's mode was kept rather than
        // a default for new files.
        EXPECT_EQ(info.st_mode & 0777, 0640u);
        if (oldReader >= 0) {
            char buffer[64] = {};
            // The descriptor opened earlier still reads the old contents, so the new file replaced
            // the name instead of being written into the old file.
            EXPECT_EQ(pread(oldReader, buffer, sizeof buffer - 1, 0), static_cast<ssize_t>(std::string(kOld).size()));
            EXPECT_STREQ(buffer, kOld);
        }
        std::set<std::string> expected = targetBefore;
        expected.insert("Font Ä copy.ttf");
        EXPECT_EQ(Listing(targetFolder), expected);
    } else {
        ASSERT_FALSE(status);
        EXPECT_NE(status.message().find(source), std::string::npos) << status.message();
        EXPECT_NE(status.message().find(c.messagePart), std::string::npos) << status.message();
        if (!c.sourceMissing) {
            EXPECT_EQ(ReadFileBytes(source), kNew);
        }
        if (c.targetExists) {
            EXPECT_EQ(ReadFileBytes(target), kOld);
        }
        if (c.targetIsFolder) {
            EXPECT_TRUE(fs::is_directory(target));
        }
        // A refused transfer leaves no temporary or partial file in either folder.
        EXPECT_EQ(Listing(sourceFolder), sourceBefore);
        EXPECT_EQ(Listing(targetFolder), targetBefore);
    }
    // After a successful move the source folder is empty, so nothing was left behind, the source
    // included.
    if (!c.copy && c.expectOk) {
        EXPECT_TRUE(Listing(sourceFolder).empty());
    }
    if (oldReader >= 0)
        close(oldReader);
}

// The positional fields after messagePart are sourceMissing, targetExists, targetIsFolder,
// targetFolderReadOnly and sourceFolderReadOnly. For example, MoveAcrossOutOfReadOnlyFolder sets
// targetExists and sourceFolderReadOnly with overwrite on, so the existing target must keep its
// old contents when the move is refused.
const TransferCase kTransferCases[] = {
    {"MoveNoReplaceOntoExistingKeepsBoth", false, false, Where::SameFileSystem, false, "File exists", false, true},
    {"MoveOverwriteReplaces", false, true, Where::SameFileSystem, true, "", false, true},
    {"MoveToFreeName", false, false, Where::SameFileSystem, true, ""},
    {"MoveSourceMissing", false, false, Where::SameFileSystem, false, "No such file", true},
    {"MoveOntoFolder", false, true, Where::SameFileSystem, false, "is a folder", false, false, true},
    {"MoveOutOfReadOnlyFolder", false, false, Where::SameFileSystem, false, "Permission denied", false, false, false,
     false, true},
    {"MoveAcrossFileSystems", false, false, Where::OtherFileSystem, true, ""},
    {"MoveAcrossNoReplaceOntoExisting", false, false, Where::OtherFileSystem, false, "File exists", false, true},
    {"MoveAcrossOverwrite", false, true, Where::OtherFileSystem, true, "", false, true},
    {"MoveAcrossIntoReadOnlyFolder", false, false, Where::OtherFileSystem, false, "Permission denied", false, false,
     false, true},
    {"MoveAcrossOutOfReadOnlyFolder", false, true, Where::OtherFileSystem, false, "Permission denied", false, true,
     false, false, true},
    {"CopyNoReplaceOntoExisting", true, false, Where::SameFileSystem, false, "File exists", false, true},
    {"CopyOverwriteReplaces", true, true, Where::SameFileSystem, true, "", false, true},
    {"CopyToFreeName", true, false, Where::SameFileSystem, true, ""},
    {"CopyIntoReadOnlyFolder", true, true, Where::SameFileSystem, false, "Permission denied", false, false, false,
     true},
    {"CopySourceMissing", true, true, Where::SameFileSystem, false, "No such file", true},
    {"CopyOntoFolder", true, true, Where::SameFileSystem, false, "is a folder", false, false, true},
    {"CopyAcrossFileSystemsOverwrite", true, true, Where::OtherFileSystem, true, "", false, true},
};

// Each case's name becomes its test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(FileOperations, TransferTest, testing::ValuesIn(kTransferCases),
                         [](const testing::TestParamInfo<TransferCase>& param) { return param.param.name; });

// The file is 3 MiB plus 17 bytes, a size that is no multiple of any power-of-two block. Its bytes
// come from multiplying the index, so a shifted or repeated block would show in the comparison.
TEST(FileOperations, CopyOfALargeFileIsExact)
{
    TempDir dir;
    std::string bytes;
    for (unsigned i = 0; i < 3u * 1024 * 1024 + 17; ++i)
        bytes += static_cast<char>((i * 7919u) >> 3);
    ASSERT_TRUE(WriteFile(dir.file("big.ttf"), bytes));
    FileOperations operations;
    ASSERT_TRUE(operations.CopyFile(dir.file("big.ttf"), dir.file("copy.ttf"), false));
    EXPECT_EQ(ReadFileBytes(dir.file("copy.ttf")), bytes);
}

// Deleting a read-only file succeeds. Deleting it again fails with a message naming the path and
// the missing-file error, and a folder is refused and left in place.
TEST(FileOperations, ForceDeleteRemovesReadOnlyFilesAndReportsMissingOnes)
{
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.file("locked.ttf"), "x"));
    chmod(dir.file("locked.ttf").c_str(), 0400);
    FileOperations operations;
    EXPECT_TRUE(operations.ForceDeleteFile(dir.file("locked.ttf")));
    EXPECT_FALSE(fs::exists(dir.file("locked.ttf")));

    const Status missing = operations.ForceDeleteFile(dir.file("locked.ttf"));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.message().find(dir.file("locked.ttf")), std::string::npos);
    EXPECT_NE(missing.message().find("No such file"), std::string::npos) << missing.message();

    fs::create_directory(dir.file("folder"));
    EXPECT_FALSE(operations.ForceDeleteFile(dir.file("folder")));
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
}

TEST(FileOperations, RecycleMovesTheFileToTheUsersTrash)
{
    test::ScopedXdgEnvironment environment;
    const std::string file = environment.home() + "/Old Font.ttf";
    ASSERT_TRUE(WriteFile(file, "font"));
    FileOperations operations;
    const Status recycled = operations.RecycleFile(file);
    ASSERT_TRUE(recycled) << recycled.message();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFileBytes(environment.dataHome() + "/Trash/files/Old Font.ttf"), "font");
    EXPECT_TRUE(fs::exists(environment.dataHome() + "/Trash/info/Old Font.ttf.trashinfo"));

    const Status missing = operations.RecycleFile(file);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.message().find(file), std::string::npos);
}

// Each request fails for a missing folder, an empty URL or a missing file.
TEST(FileOperations, DesktopRequestsForMissingThingsFailWithoutStartingAnything)
{
    TempDir dir;
    FileOperations operations;
    EXPECT_FALSE(operations.OpenFolder(dir.file("no such folder")));
    EXPECT_FALSE(operations.OpenUrl(""));
    EXPECT_FALSE(operations.ShowProperties(dir.file("no such file")));
    // No application object and no session bus here: nobody can answer.
    ASSERT_TRUE(WriteFile(dir.file("a.ttf"), "x"));
    EXPECT_FALSE(operations.ShowProperties(dir.file("a.ttf")));
}

} // namespace
} // namespace glyvant

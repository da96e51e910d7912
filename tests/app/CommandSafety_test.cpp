// Every command against bad input it must refuse without hanging, and
// against an output it cannot write.
#include "GlyvantRun.h"
#include "platform/Unprivileged.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The test's own environment, passed to the spawned program by posix_spawn.
extern char** environ;

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

// The fixture makes a real font, a byte copy of it, a FIFO and a folder. The FIFO and the folder
// are both named *.ttf, so only their kind, not their extension, can make a command refuse them.
class CommandSafety : public testing::Test {
protected:
    void SetUp() override
    {
        m_font = m_dir.file("fonts/sans.ttf");
        ASSERT_TRUE(WriteFile(m_font, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf")));
        ASSERT_TRUE(WriteFile(m_dir.file("fonts/copy.ttf"), ReadFileBytes(m_font)));
        m_fifo = m_dir.file("pipe.ttf");
        // Opening this FIFO for reading blocks until a writer comes, which is why each run below
        // has a time limit.
        ASSERT_EQ(mkfifo(m_fifo.c_str(), 0600), 0);
        m_folder = m_dir.file("folder.ttf");
        fs::create_directories(m_folder);
    }

    std::size_t Entries(const std::string& folder) const
    {
        // Counts only the entries directly in folder, without recursing.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    ScopedXdgEnvironment m_env;
    TempDir m_dir;
    std::string m_font;
    std::string m_fifo;
    std::string m_folder;
};

TEST_F(CommandSafety, WhatIsNotARegularFileIsRefusedByItsKindAndNeverWaitedFor)
{
    const std::string zip = ShellQuote(m_dir.file("out.zip"));
    // Each path that is not a regular file comes paired with the words its error must contain.
    for (const auto& [path, kind] : {std::pair{m_fifo, std::string("is not a regular file")},
                                     std::pair{m_folder, std::string("is a folder")}}) {
        const std::string file = ShellQuote(path);
        for (const std::string& arguments :
             {"info " + file, "info --json " + file, "install " + file, "load " + file, "unload " + file,
              "archive " + zip + " " + file, "archive --overwrite " + file + " " + ShellQuote(m_font),
              "rename --dry-run " + file}) {
            if (kind == "is a folder" && arguments.starts_with("rename"))
                continue; // a folder is what rename takes
            SCOPED_TRACE(arguments);
            // A command that waits for a writer ends here as a failure.
            const CommandRun run = Glyvant(arguments, {}, 60);
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(run.err.find(kind), std::string::npos) << run.err;
            // The path exists, so an error that calls it missing is wrong.
            EXPECT_EQ(run.err.find("no such file"), std::string::npos) << run.err;
        }
    }
    // None of the archive runs may leave out.zip behind after refusing its input.
    EXPECT_FALSE(fs::exists(m_dir.file("out.zip")));
}

TEST_F(CommandSafety, AFailedWriteToStandardOutputIsAnError)
{
    const std::string font = ShellQuote(m_font);
    const std::string folder = ShellQuote(m_dir.file("fonts"));
    for (const std::string& arguments :
         {std::string("--help"), std::string("--version"), "info " + font, "info --json " + font, "scan " + folder,
          "scan --json " + folder, std::string("list"), std::string("list --json"), "dupes " + folder,
          "dupes --json " + folder, "rename --dry-run " + folder, "rename --dry-run --json " + folder,
          "archive " + ShellQuote(m_dir.file("out.zip")) + " " + font}) {
        SCOPED_TRACE(arguments);
        // Writes to /dev/full fail, so a command that ignores a failed write would wrongly exit 0.
        const CommandRun run = Glyvant(arguments + " >/dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << run.err;
    }
}

TEST_F(CommandSafety, DupesOfAFolderItCannotReadFailsWithOneLine)
{
    const std::string locked = m_dir.file("locked");
    fs::create_directories(locked);
    ASSERT_TRUE(WriteFile(locked + "/a.ttf", "x"));
    // Mode 0 denies listing the folder, but only to a process without privileges that ignore file
    // modes, hence the unprivileged run.
    chmod(locked.c_str(), 0);
    // The lambda returns an error with the run's exit code and output at the first run that breaks
    // the rules. An empty optional means privileges could not be dropped.
    const std::optional<Status> outcome = RunUnprivileged({m_env.root(), m_dir.path()}, [&] {
        for (const char* json : {"", " --json"}) {
            const CommandRun run = Glyvant(std::string("dupes") + json + " " + ShellQuote(locked));
            if (run.exitCode != 1 || Lines(run.err).size() != 1 || !run.out.empty()
                || run.err.find(locked) == std::string::npos)
                return Status::Error("exit " + std::to_string(run.exitCode) + ", stdout: " + run.out + ", stderr: " + run.err);
        }
        return Status::Ok();
    });
    // Permissions are restored before the skip or the assertions, so the temporary folder can
    // still be removed.
    chmod(locked.c_str(), 0700);
    if (!outcome)
        GTEST_SKIP() << "cannot drop privileges";
    EXPECT_TRUE(outcome->ok()) << outcome->message();
}

TEST_F(CommandSafety, DupesSaysHowManyHardLinksItSkipped)
{
    const std::string folder = m_dir.file("linked");
    ASSERT_TRUE(WriteFile(folder + "/a.ttf", "the same file"));
    // Two hard links make three names for one file.
    ASSERT_EQ(link((folder + "/a.ttf").c_str(), (folder + "/b.ttf").c_str()), 0);
    ASSERT_EQ(link((folder + "/a.ttf").c_str(), (folder + "/c.ttf").c_str()), 0);

    const CommandRun text = Glyvant("dupes " + ShellQuote(folder));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // All three names are counted as compared, and the two that are links to the first are skipped
    // rather than reported as a set of duplicates.
    EXPECT_EQ(text.out, "3 files compared : 0 sets found ( 0 files ) ; 2 hard links skipped (same file)\n");

    const CommandRun json = Glyvant("dupes --json " + ShellQuote(folder));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(document["hardLinksSkipped"].toInt(), 2);
    EXPECT_EQ(document["setsFound"].toInt(), 0);
}

TEST_F(CommandSafety, OnlyAnExistingTargetSuggestsOverwrite)
{
    // The fonts folder is a file: the copy fails, and no --overwrite helps.
    ASSERT_TRUE(WriteFile(m_env.dataHome() + "/fonts", "not a folder"));
    const CommandRun run = Glyvant("install " + ShellQuote(m_font));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot install"), std::string::npos) << run.err;
    // The copy failed for a reason other than an existing target, so no --overwrite hint may
    // appear.
    EXPECT_EQ(run.err.find("--overwrite"), std::string::npos) << run.err;
}

TEST_F(CommandSafety, AnArchiveNeedsAFileNameAndLeavesNothingElsewhere)
{
    const std::string work = m_dir.file("work");
    fs::create_directories(work);
    // Each name is empty or ends in a folder, so it gives no file name. Each is a usage error
    // (exit 2), run inside work.
    for (const std::string& name : {std::string("''"), std::string("'./'"), ShellQuote(work) + "/"}) {
        SCOPED_TRACE(name);
        const CommandRun run = Glyvant("archive " + name + " " + ShellQuote(m_font), work);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        // A refused archive leaves nothing in the folder it ran in.
        EXPECT_EQ(Entries(work), 0u);
    }
    // No entry with ".glyvant-" in its name may appear at the filesystem root either.
    for (const auto& entry : fs::directory_iterator("/"))
        EXPECT_EQ(entry.path().filename().string().find(".glyvant-"), std::string::npos) << entry.path();
}

// Whether process pid holds a file below folder open.
bool HoldsFileIn(pid_t pid, const std::string& folder)
{
    // Reads the /proc/PID/fd links through error codes, so a process that has exited, or an
    // unreadable entry, ends the loop with false instead of throwing.
    std::error_code ec;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string target = fs::read_symlink(it->path(), ec).string();
        // The trailing "/" keeps a sibling such as "outx" from matching folder "out".
        if (!ec && target.rfind(folder + "/", 0) == 0)
            return true;
    }
    return false;
}

TEST_F(CommandSafety, AnInterruptedArchiveLeavesNothingBehind)
{
    // Enough data that the archive is still being written when the signal
    // comes: random bytes deflate slowly.
    const std::string big = m_dir.file("big.ttf");
    {
        std::ofstream out(big, std::ios::binary);
        // The fixed seed gives the same bytes on every run: 128 blocks of 65536 eight-byte values,
        // that is 524288 bytes a block and 64 MiB in all.
        std::mt19937_64 random(7);
        std::vector<std::uint64_t> block(1 << 16);
        for (int i = 0; i < 128; ++i) {
            for (std::uint64_t& value : block)
                value = random();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
    }
    const std::string folder = m_dir.file("out");
    fs::create_directories(folder);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string archive = folder + "/fonts.zip";
        const std::string binary = GLYVANT_BINARY;
        std::vector<char*> argv = {const_cast<char*>(binary.c_str()), const_cast<char*>("archive"),
                                   const_cast<char*>(archive.c_str()), const_cast<char*>(big.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Output goes to /dev/null, so the child never blocks on a full pipe.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // The program is spawned directly, not through a shell, so pid is its own and the signal
        // reaches it.
        ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Once the archive's file is open the archive is being written; the
        // deadline only keeps a broken build from hanging here.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!HoldsFileIn(pid, folder) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The program must catch the signal and exit with 128 plus its number: 130 for SIGINT (2)
        // and 143 for SIGTERM (15). Death by the signal itself fails WIFEXITED.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << status;
        // The same folder serves both signals and must be empty after each of them.
        EXPECT_EQ(Entries(folder), 0u) << "no archive and no temporary file";
    }
}

} // namespace
} // namespace glyvant::test

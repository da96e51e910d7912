/*
 * Runs the archive command: the first operand is the archive to write and the rest are files to
 * add. The target is checked first, then signals are watched. A StatusRun in archive mode takes
 * the files, with each Type 1 font's metrics file alongside, and writes them in Run, reporting
 * each entry to a callback. Results print as lines or, with --json, as one object.
 */
#include "app/ArchiveCommand.h"

#include "app/CommandLine.h"
#include "app/InterruptWatch.h"
#include "app/JsonWriter.h"
#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "fontinfo/Type1Metrics.h"
#include "operations/FontInstaller.h"
#include "operations/StatusRun.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"
#include "state/LanguageTable.h"

#include <iostream>
#include <sys/stat.h>

namespace glyvant {

namespace {

// Why the archive cannot be written at path, or "".
std::string ArchiveProblem(const std::string& path, bool overwrite)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || IsFolder(path))
            return "is a folder";
        if (!overwrite)
            return "exists (use --overwrite to replace it)";
        // With --overwrite, regular files and links are accepted as they stand; anything else gets
        // RegularFileProblem's text.
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
            return RegularFileProblem(path);
        return {};
    }
    // When lstat fails, the path can still be made if its parent is a folder: out/fonts.zip with
    // no out gives "does not exist".
    if (const std::string folder = ParentFolder(path); !IsFolder(folder))
        return "cannot be made: " + PlainText(folder) + " " + (PathExists(folder) ? "is not a folder" : "does not exist");
    return {};
}

} // namespace

int RunArchiveCommand(const CommandArguments& arguments)
{
    const std::vector<std::string>& paths = arguments.operands();
    const bool overwrite = arguments.Has("--overwrite");
    // Relies on operands holding at least the archive name; an empty name or one ending in '/' is
    // refused as a usage error.
    if (paths.front().empty() || paths.front().back() == '/')
        return arguments.UsageError("the archive needs a file name, not \"" + paths.front() + "\"");
    const std::string archive = NormalPath(paths.front());
    if (const std::string problem = ArchiveProblem(archive, overwrite); !problem.empty()) {
        std::cerr << "glyvant archive: " << PlainText(archive) << " " << problem << "\n";
        return 1;
    }

    // Ctrl+C or a kill ends the archive at once, and the half-written file
    // goes with it. Watched before anything else starts a thread.
    Cancel cancel;
    InterruptWatch interrupts([&](int) { cancel.Abandon(); });

    LinuxPlatform platform;
    LanguageTable texts;
    StatusRun run(platform, texts, StatusMode::Archive, archive);
    // Tells the run whether a file already sits at the path, which ArchiveProblem let through only
    // with --overwrite.
    run.SetReplaceArchive(PathExists(archive));
    for (auto it = paths.begin() + 1; it != paths.end(); ++it) {
        const std::string file = NormalPath(*it);
        run.AddFile(file, {}, 0);
        // A Type 1 font travels with its metrics file.
        if (FontInstaller::IsType1File(file) && IsRegularFile(FindMetricsFile(file)))
            run.AddFile(FindMetricsFile(file), {}, 0);
    }

    // A signal that came while files were added stops before Run; the exit status is 128 plus the
    // signal number.
    if (const int signal = interrupts.signal(); signal != 0)
        return 128 + signal;
    ItemProgressFunctions<StatusRun::EntryDone> progress;
    progress.delivered = [&](const StatusRun::EntryDone& done) {
        // Once a signal has come, per-file lines are silenced and the summary below says what
        // happened.
        if (interrupts.signal() != 0)
            return;
        const StatusEntry& entry = done.entry;
        if (entry.outcome == StatusEntry::Outcome::Ok) {
            if (!arguments.json())
                std::cout << "added " << PlainText(entry.path) << "\n";
        } else
            std::cerr << "glyvant archive: cannot add " << PlainText(entry.path) << ": " << PlainText(entry.error)
                      << "\n";
    };
    run.Run(progress, cancel);
    // An interrupt is reported as such only when the run also ended with an archive error; a
    // signal after a clean write falls through to the normal report.
    if (const int signal = interrupts.signal(); signal != 0 && !run.archiveError().empty()) {
        std::cerr << "glyvant archive: interrupted; " << PlainText(archive) << " was not written\n";
        return 128 + signal;
    }
    if (!run.archiveError().empty()) {
        std::cerr << "glyvant archive: " << PlainText(run.archiveError()) << "\n";
        return 1;
    }
    // Written means at least one entry succeeded: 3 entries with 3 failures write nothing, and 3
    // with 1 failure write 2 files.
    const bool written = run.failures() < run.entries().size();
    if (!written)
        std::cerr << "glyvant archive: nothing to archive; " << PlainText(archive) << " was not written\n";
    else if (!arguments.json())
        std::cout << PlainText(archive) << ": " << run.entries().size() - run.failures() << " files\n";
    if (arguments.json()) {
        JsonWriter json;
        json.BeginObject().Path("archive", archive).Field("written", written).Key("files").BeginArray();
        for (const StatusEntry& entry : run.entries()) {
            const bool added = entry.outcome == StatusEntry::Outcome::Ok;
            json.BeginObject().Path("path", entry.path).Field("added", added).Key("error");
            if (added)
                json.Null();
            else
                json.String(entry.error);
            json.EndObject();
        }
        json.EndArray()
            .Field("done", run.entries().size() - run.failures())
            .Field("failed", run.failures())
            .EndObject();
        std::cout << json.text() << "\n";
    }
    // Any failed file makes the exit status 1, even when the archive was written.
    return run.failures() > 0 ? 1 : 0;
}

} // namespace glyvant

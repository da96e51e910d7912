#include "app/ArchiveCommand.h"

#include "app/OperationCommandSupport.h"
#include "fontinfo/Type1Metrics.h"
#include "operations/FontInstaller.h"
#include "operations/StatusRun.h"
#include "platform/LanguageTable.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"

#include <iostream>
#include <sys/stat.h>

namespace glyvant {

namespace {

constexpr const char* kUsage = "usage: glyvant archive OUT.zip FILE... [--overwrite]";

} // namespace

int RunArchiveCommand(const std::vector<std::string>& arguments)
{
    std::vector<std::string> paths;
    bool overwrite = false;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--overwrite") {
            overwrite = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            std::cerr << "glyvant archive: unknown option " << argument << " (" << kUsage << ")\n";
            return 2;
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.size() < 2) {
        std::cerr << "glyvant archive: " << (paths.empty() ? "no archive" : "no font file") << " given (" << kUsage
                  << ")\n";
        return 2;
    }
    const std::string archive = NormalPath(paths.front());
    struct stat info {};
    const bool exists = lstat(archive.c_str(), &info) == 0;
    if (exists && !overwrite) {
        std::cerr << "glyvant archive: " << archive << " exists (use --overwrite to replace it)\n";
        return 1;
    }

    LinuxPlatform platform;
    LanguageTable texts;
    StatusRun run(platform, texts, StatusMode::Archive, archive);
    run.SetReplaceArchive(exists);
    for (auto it = paths.begin() + 1; it != paths.end(); ++it) {
        const std::string file = NormalPath(*it);
        run.AddFile(file, {}, 0);
        // A Type 1 font travels with its metrics file.
        if (FontInstaller::IsType1File(file) && IsRegularFile(FindMetricsFile(file)))
            run.AddFile(FindMetricsFile(file), {}, 0);
    }
    StatusRun::Hooks hooks;
    hooks.entryDone = [&](std::size_t index) {
        const StatusEntry& entry = run.entries()[index];
        if (entry.outcome == StatusEntry::Outcome::Ok)
            std::cout << "added " << entry.path << "\n";
        else
            std::cerr << "glyvant archive: cannot add " << entry.path << ": " << entry.error << "\n";
    };
    run.Run(hooks);
    if (!run.archiveError().empty()) {
        std::cerr << "glyvant archive: " << run.archiveError() << "\n";
        return 1;
    }
    if (run.failures() == run.entries().size())
        std::cerr << "glyvant archive: nothing to archive; " << archive << " was not written\n";
    else
        std::cout << archive << ": " << run.entries().size() - run.failures() << " files\n";
    return run.failures() > 0 ? 1 : 0;
}

} // namespace glyvant

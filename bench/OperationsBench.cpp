// Copies or zips a folder of fonts through the status run, the code the
// status window of "Copy Fonts" and "Archive Fonts" runs, so that
// run_operations.sh can time it against cp and zip on the same files.
//   bench_operations copy SOURCE_DIR TARGET_DIR   (the tree, folder by folder)
//   bench_operations archive OUT.zip LIST_FILE    (one path per line)
#include "operations/StatusRun.h"
#include "platform/LinuxPlatform.h"
#include "state/LanguageTable.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Report(const char* what, std::size_t files, std::size_t failures)
{
    std::cout << what << ": " << files << " files, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
}

int Copy(const std::string& source, const std::string& target)
{
    // One run per folder, as cp -r lays the tree out again.
    std::map<std::string, std::vector<std::string>> folders;
    for (const auto& entry : fs::recursive_directory_iterator(source))
        if (entry.is_regular_file())
            folders[entry.path().parent_path().lexically_relative(source).string()].push_back(entry.path().string());
    glyvant::LinuxPlatform platform;
    platform.SetCacheRefreshProgram("");
    glyvant::LanguageTable texts;
    std::size_t files = 0;
    std::size_t failures = 0;
    for (const auto& [folder, paths] : folders) {
        const fs::path into = fs::path(target) / folder;
        fs::create_directories(into);
        glyvant::StatusRun run(platform, texts, glyvant::StatusMode::Copy, into.lexically_normal().string());
        for (const std::string& path : paths)
            run.AddFile(path, {}, 0);
        run.Run();
        files += run.entries().size();
        failures += run.failures();
    }
    return Report("copied", files, failures);
}

int Archive(const std::string& archive, const std::string& list)
{
    glyvant::LinuxPlatform platform;
    glyvant::LanguageTable texts;
    glyvant::StatusRun run(platform, texts, glyvant::StatusMode::Archive, fs::absolute(archive).string());
    std::ifstream lines(list);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            run.AddFile(fs::absolute(line).string(), {}, 0);
    run.Run();
    if (!run.archiveError().empty())
        std::cerr << run.archiveError() << "\n";
    return Report("archived", run.entries().size(), run.failures());
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 3 && arguments[0] == "copy")
        return Copy(arguments[1], arguments[2]);
    if (arguments.size() == 3 && arguments[0] == "archive")
        return Archive(arguments[1], arguments[2]);
    std::cerr << "usage: bench_operations copy SOURCE_DIR TARGET_DIR | archive OUT.zip LIST_FILE\n";
    return 2;
}

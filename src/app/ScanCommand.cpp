#include "app/ScanCommand.h"

#include "app/FontRows.h"
#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "catalogue/BrowseScan.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/LinuxPlatform.h"

#include <iostream>
#include <memory>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr const char* kUsage = "usage: glyvant scan DIR [-r] [--json] [--no-cache]";
// Files between two progress lines on a terminal.
constexpr std::size_t kProgressEvery = 500;

struct ScanUsage {
    std::string folder;
    bool recurse = false;
    bool json = false;
    bool useCache = true;
    std::string error;
};

ScanUsage ParseArguments(const std::vector<std::string>& arguments)
{
    ScanUsage usage;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (!optionsEnded && (argument == "-r" || argument == "--recursive"))
            usage.recurse = true;
        else if (!optionsEnded && argument == "--json")
            usage.json = true;
        else if (!optionsEnded && argument == "--no-cache")
            usage.useCache = false;
        else if (!optionsEnded && argument.size() > 1 && argument[0] == '-')
            usage.error = "unknown option " + argument;
        else if (usage.folder.empty())
            usage.folder = argument;
        else
            usage.error = "more than one folder given";
    }
    if (usage.error.empty() && usage.folder.empty())
        usage.error = "no folder given";
    return usage;
}

} // namespace

int RunScanCommand(const std::vector<std::string>& arguments)
{
    const ScanUsage usage = ParseArguments(arguments);
    if (!usage.error.empty()) {
        std::cerr << "glyvant scan: " << PlainText(usage.error) << " (" << kUsage << ")\n";
        return 2;
    }
    if (const std::string problem = FolderProblem(usage.folder); !problem.empty()) {
        std::cerr << "glyvant scan: cannot read " << PlainText(usage.folder) << ": " << problem << "\n";
        return 1;
    }

    std::unique_ptr<FontCache> cache;
    if (usage.useCache) {
        cache = std::make_unique<FontCache>(FontCache::DefaultFile());
        // A cache that cannot be opened shows up as a database problem at
        // the first lookup.
        cache->Open([](const std::string& text) { std::cerr << PlainLines(text) << "\n"; });
    }

    LinuxPlatform platform;
    TTrueTypeInfo tables;
    CatalogueState state;
    FontFileReader reader(tables, state, cache.get());
    reader.SetMessageHandler([](const std::string& text) { std::cerr << PlainLines(text) << "\n"; });
    BrowseScan scan(platform, reader, state, cache.get());

    const bool showProgress = isatty(STDERR_FILENO) != 0;
    bool progressShown = false;
    std::size_t lastShown = 0;
    ProgressFunctions<> progress;
    progress.noted = [](int, const std::string& text) { std::cerr << PlainLines(text) << "\n"; };
    progress.advanced = [&](std::size_t done, std::size_t) {
        if (showProgress && done >= lastShown + kProgressEvery) {
            lastShown = done;
            std::cerr << "\rglyvant scan: " << lastShown << " files read" << std::flush;
            progressShown = true;
        }
    };
    const BrowseScan::Outcome outcome = scan.Run(usage.folder, usage.recurse, progress);
    if (progressShown)
        std::cerr << "\r\033[K" << std::flush;

    std::vector<TGvFont*> rows;
    rows.reserve(state.BrowseRecords.size());
    for (const auto& record : state.BrowseRecords)
        rows.push_back(record.get());
    PrintRows(rows, usage.json, static_cast<long>(outcome.files));
    return 0;
}

} // namespace glyvant

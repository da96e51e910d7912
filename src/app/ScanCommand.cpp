/*
 * Lists a folder's fonts as the browse view does. It parses the filters and checks the folder,
 * then opens the font information cache unless --no-cache is given. It then runs the browse scan
 * and prints the records the scan leaves in the catalogue state, together with the number of files
 * read. The filter is installed in the state before the reader and the scan are made. Progress is
 * shown on stderr only when stderr is a terminal; the progress line is rewritten in place and
 * erased at the end.
 */
#include "app/ScanCommand.h"

#include "app/CommandLine.h"
#include "app/FontRows.h"
#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "catalogue/BrowseScan.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "organise/FilterArguments.h"
#include "platform/LinuxPlatform.h"

#include <iostream>
#include <memory>
#include <unistd.h>

namespace glyvant {

namespace {

// Files between two progress lines on a terminal.
constexpr std::size_t kProgressEvery = 500;

} // namespace

int RunScanCommand(const CommandArguments& arguments)
{
    FilterState filter;
    // A bad filter is a usage error, raised before anything is read.
    if (Status parsed = ParseFilterArguments(arguments.Values("--filter"), filter); !parsed)
        return arguments.UsageError(parsed.message());
    const std::string& folder = arguments.operands().front();
    if (const std::string problem = FolderProblem(folder); !problem.empty()) {
        std::cerr << "glyvant scan: cannot read " << PlainText(folder) << ": " << problem << "\n";
        return 1;
    }

    // Stays null with --no-cache, and the reader and the scan then receive a null pointer.
    std::unique_ptr<FontCache> cache;
    if (!arguments.Has("--no-cache")) {
        cache = std::make_unique<FontCache>(FontCache::DefaultFile());
        // A cache that cannot be opened shows up as a database problem at
        // the first lookup.
        cache->Open([](const std::string& text) { std::cerr << PlainLines(text) << "\n"; });
    }

    LinuxPlatform platform;
    TTrueTypeInfo tables;
    CatalogueState state;
    InstallFilter(filter, state);
    FontFileReader reader(tables, state, cache.get());
    reader.SetMessageHandler([](const std::string& text) { std::cerr << PlainLines(text) << "\n"; });
    BrowseScan scan(platform, reader, state, cache.get());

    // Progress is off when stderr is redirected, so redirected output gets no carriage-return
    // lines.
    const bool showProgress = isatty(STDERR_FILENO) != 0;
    bool progressShown = false;
    std::size_t lastShown = 0;
    ProgressFunctions<> progress;
    progress.noted = [](int, const std::string& text) { std::cerr << PlainLines(text) << "\n"; };
    progress.advanced = [&](std::size_t done, std::size_t) {
        // lastShown moves to done, so starting from 0 the first line appears at 500 files or
        // later, and each later line at least 500 files after the one before.
        if (showProgress && done >= lastShown + kProgressEvery) {
            lastShown = done;
            std::cerr << "\rglyvant scan: " << lastShown << " files read" << std::flush;
            progressShown = true;
        }
    };
    const BrowseScan::Outcome outcome = scan.Run(folder, arguments.Has("--recursive"), progress);
    if (progressShown)
        std::cerr << "\r\033[K" << std::flush;

    std::vector<TGvFont*> rows;
    rows.reserve(state.BrowseRecords.size());
    for (const auto& record : state.BrowseRecords)
        rows.push_back(record.get());
    // The rows go out with the number of files read. Once the scan has run, the exit code is 0.
    PrintRows(rows, arguments.json(), false, static_cast<long>(outcome.files));
    return 0;
}

} // namespace glyvant

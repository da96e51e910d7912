/*
 * Runs one upkeep job on the font information cache and then describes the cache. The job is the
 * first operand, or "info" when there is none. The cache is opened first, with its messages sent
 * to stderr, and the job runs whether or not that open worked. The file, state, record count and
 * size are printed as JSON or as aligned text. This description is printed even when the job
 * fails, and the error line follows it on stderr.
 */
#include "app/CacheCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "catalogue/CacheMaintenance.h"
#include "catalogue/FileSizeText.h"
#include "catalogue/FontCache.h"

#include <iostream>

namespace glyvant {

namespace {

void PrintInfo(const DatabaseInfo& info, const std::string& job, bool json)
{
    if (json) {
        JsonWriter out;
        out.BeginObject().Field("job", job).Path("file", info.file).Field("connected", info.connected);
        out.Key("records");
        // A negative record count or size is written as JSON null rather than as a number.
        if (info.records >= 0)
            out.Number(info.records);
        else
            out.Null();
        out.Key("sizeBytes");
        if (info.sizeBytes >= 0)
            out.Number(info.sizeBytes);
        else
            out.Null();
        out.EndObject();
        std::cout << out.text() << "\n";
        return;
    }
    const DatabaseInfoText text = DatabaseInfoTexts(info);
    std::cout << "File :    " << PlainText(text.file) << "\n"
              << "Status :  " << text.status << "\n"
              << "Records : " << text.records << "\n"
              << "Size :    " << text.size << "\n";
}

} // namespace

int RunCacheCommand(const CommandArguments& arguments)
{
    const std::string name = arguments.operands().empty() ? "info" : arguments.operands().front();
    const std::optional<CacheJob> job = CacheJobNamed(name);
    if (!job)
        return arguments.UsageError("unknown job '" + name + "'");

    FontCache cache(FontCache::DefaultFile());
    const Status opened = cache.Open([](const std::string& text) { std::cerr << PlainLines(text) << "\n"; });
    // Repair and compact open the file themselves; a cache that cannot be
    // opened is what repair is for.
    Status done = RunCacheJob(cache, *job);
    // Info and empty rely on the open above, so a job that reports success on a cache that could
    // not be opened still fails, carrying the open's message. Repair and compact keep their own
    // result.
    if (done && !opened && (*job == CacheJob::Info || *job == CacheJob::Empty))
        done = opened;
    // Printed before the error check, so a failed job still shows the file and its state next to
    // the message.
    PrintInfo(cache.info(), name, arguments.json());
    if (!done) {
        std::cerr << "glyvant cache: " << PlainText(done.message()) << "\n";
        return 1;
    }
    return 0;
}

} // namespace glyvant

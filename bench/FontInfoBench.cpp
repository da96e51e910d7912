// Reading the names of every font in a folder: Glyvant's quick read against
// the least a reader can do (FloorParser) and against FreeType.
#include "FloorParser.h"
#include "FreeTypeNames.h"
#include "ReadCorpus.h"

#include "fontinfo/TTrueTypeInfo.h"

#include <benchmark/benchmark.h>

namespace {

using glyvant::bench::ReadCorpus;

void BM_QuickRead(benchmark::State& state)
{
    // One TTrueTypeInfo serves every file and every pass, so whatever it keeps between reads is
    // part of what is timed.
    glyvant::TTrueTypeInfo info;
    ReadCorpus(state, [&](const std::string& path) {
        const bool ok = info.ReadFontFile(path, true);
        // Touching FullName keeps the compiler from treating the read as dead.
        benchmark::DoNotOptimize(info.values().FullName.data());
        return ok;
    });
}

void BM_FloorParser(benchmark::State& state)
{
    glyvant::bench::FloorParser floor;
    ReadCorpus(state, [&](const std::string& path) {
        const bool ok = floor.Read(path);
        // tableBytes stands in as the floor's output, since it decodes nothing.
        benchmark::DoNotOptimize(floor.tableBytes());
        return ok;
    });
}

void BM_FreeTypeNames(benchmark::State& state)
{
    glyvant::bench::FreeTypeNames freeType;
    // A failed FreeType init skips this benchmark only; the other two still run.
    if (!freeType.isReady()) {
        state.SkipWithError("FT_Init_FreeType failed");
        return;
    }
    ReadCorpus(state, [&](const std::string& path) {
        const bool ok = freeType.Read(path);
        benchmark::DoNotOptimize(freeType.fullName().data());
        return ok;
    });
}

} // namespace

// UseRealTime reports wall-clock time, which includes waiting on file reads, in milliseconds per
// pass over the whole corpus.
BENCHMARK(BM_QuickRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorParser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeTypeNames)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

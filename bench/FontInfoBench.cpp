// Reading the names of every font in a folder: Glyvant's quick read against
// the least a reader can do (FloorParser) and against FreeType.
#include "CorpusFiles.h"
#include "FloorParser.h"
#include "FreeTypeNames.h"

#include "fontinfo/TTrueTypeInfo.h"

#include <benchmark/benchmark.h>

namespace {

using glyvant::bench::CorpusFiles;

// Each iteration reads every file of the corpus once; the rate is in files.
template <typename ReadOne>
void ReadCorpus(benchmark::State& state, ReadOne&& readOne)
{
    const auto& files = CorpusFiles();
    if (files.empty()) {
        state.SkipWithError("empty corpus: set GLYVANT_BENCH_CORPUS");
        return;
    }
    std::size_t failures = 0;
    for (auto _ : state) {
        for (const std::string& path : files) {
            if (!readOne(path))
                ++failures;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["failed"] = static_cast<double>(failures) / static_cast<double>(state.iterations());
}

void BM_QuickRead(benchmark::State& state)
{
    glyvant::TTrueTypeInfo info;
    ReadCorpus(state, [&](const std::string& path) {
        const bool ok = info.ReadFontFile(path, true);
        benchmark::DoNotOptimize(info.values().FullName.data());
        return ok;
    });
}

void BM_FloorParser(benchmark::State& state)
{
    glyvant::bench::FloorParser floor;
    ReadCorpus(state, [&](const std::string& path) {
        const bool ok = floor.Read(path);
        benchmark::DoNotOptimize(floor.tableBytes());
        return ok;
    });
}

void BM_FreeTypeNames(benchmark::State& state)
{
    glyvant::bench::FreeTypeNames freeType;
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

BENCHMARK(BM_QuickRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorParser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeTypeNames)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

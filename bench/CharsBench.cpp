// The BMP coverage of every font in a folder: Glyvant's cmap reader against
// FreeType walking the charmap with FT_Get_First_Char / FT_Get_Next_Char.
#include "FreeTypeCoverage.h"
#include "ReadCorpus.h"

#include "fontinfo/CmapTable.h"

#include <benchmark/benchmark.h>

namespace {

using glyvant::bench::ReadCorpus;

void BM_CmapCoverage(benchmark::State& state)
{
    // ranges and buffer are declared once, outside the per-file lambda, so their storage is
    // carried from file to file and from pass to pass.
    glyvant::CmapRanges ranges;
    std::vector<std::uint8_t> buffer;
    ReadCorpus(state, [&](const std::string& path) {
        glyvant::FileFontSource source(path);
        // When the file fails to open, && skips ReadCmapCoverage and the file counts as a failure.
        const bool ok = source.isOpen() && glyvant::ReadCmapCoverage(source, ranges, buffer);
        // Touching the ranges keeps the compiler from dropping the read as unused.
        benchmark::DoNotOptimize(ranges.data());
        return ok;
    });
}

void BM_FreeTypeCoverage(benchmark::State& state)
{
    glyvant::bench::FreeTypeCoverage freeType;
    // Without a library no face can open, so the benchmark is skipped rather than timing failures.
    if (!freeType.isReady()) {
        state.SkipWithError("FT_Init_FreeType failed");
        return;
    }
    ReadCorpus(state, [&](const std::string& path) {
        const bool ok = freeType.Read(path);
        benchmark::DoNotOptimize(freeType.ranges().data());
        return ok;
    });
}

} // namespace

BENCHMARK(BM_CmapCoverage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeTypeCoverage)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

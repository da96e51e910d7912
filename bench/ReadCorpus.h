/*
 * Shared timing loop of the font benchmarks: each iteration passes every cached corpus path to
 * readOne and counts its false returns. It then reports files read as items, plus file and failure
 * counters.
 */
#pragma once

#include "CorpusFiles.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace glyvant::bench {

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
    // Divided by iterations, so failed is per pass: 6 failures over 2 passes shows 3.
    state.counters["failed"] = static_cast<double>(failures) / static_cast<double>(state.iterations());
}

} // namespace glyvant::bench

// libFuzzer entry: any bytes, read as a Type 1 metrics (.pfm) file.
#include "fuzz/FontInfoChecks.h"

#include "fontinfo/Type1Metrics.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const glyvant::Type1Metrics metrics = glyvant::ParseMetricsData(std::span<const std::uint8_t>(data, size));
    const std::string problem = glyvant::fuzz::CheckMetrics(metrics);
    if (!problem.empty()) {
        std::fprintf(stderr, "insane metrics: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}

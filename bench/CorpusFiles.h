#pragma once

#include <string>
#include <vector>

namespace glyvant::bench {

// Every .ttf/.otf file below the folder named by GLYVANT_BENCH_CORPUS, sorted,
// gathered once so that listing the folder is never part of a measurement.
// Empty (with a message on stderr) when the variable is unset or the folder
// holds no fonts.
const std::vector<std::string>& CorpusFiles();

} // namespace glyvant::bench

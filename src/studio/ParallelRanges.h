#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace glyvant {

// Runs work(begin, end) over count items split into contiguous ranges, one
// per thread of the machine (at most maxThreads), the caller's thread taking
// the first range. Counts below two ranges of minimumPerThread stay on the
// caller's thread; so does a range whose thread cannot be started.
template <typename Work>
void ParallelRanges(std::size_t count, std::size_t minimumPerThread, Work&& work, unsigned maxThreads = 8)
{
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t byCount = minimumPerThread == 0 ? count : count / minimumPerThread;
    const std::size_t threads = std::max<std::size_t>(1, std::min({hardware, std::size_t{maxThreads}, byCount}));
    if (threads == 1) {
        work(std::size_t{0}, count);
        return;
    }
    const auto rangeStart = [&](std::size_t index) { return count * index / threads; };
    std::vector<std::thread> helpers;
    std::vector<std::size_t> local{0};
    helpers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back([&work, begin = rangeStart(t), end = rangeStart(t + 1)] { work(begin, end); });
        } catch (const std::system_error&) {
            local.push_back(t);
        }
    }
    for (std::size_t t : local)
        work(rangeStart(t), rangeStart(t + 1));
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace glyvant

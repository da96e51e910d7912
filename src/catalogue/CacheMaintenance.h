#pragma once

#include "catalogue/FontCache.h"
#include "platform/Status.h"

#include <optional>
#include <string_view>

namespace glyvant {

// The upkeep of the font information cache that the options window's
// database page and `glyvant cache` offer.
enum class CacheJob { Info, Repair, Compact, Empty };

// "info", "repair", "compact", "empty"; nothing for any other word.
std::optional<CacheJob> CacheJobNamed(std::string_view name);

// Runs job on cache. Repair and Compact close the cache, work on the file
// and open it again (also a cache that could not be opened before); Empty
// deletes the rows of an open cache; Info does nothing. The cache may be
// left closed after a failure: its Info tells.
Status RunCacheJob(FontCache& cache, CacheJob job);

} // namespace glyvant

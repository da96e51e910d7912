/*
 * Maps the command words to cache jobs and runs each job as the matching FontCache call; Info
 * returns Ok without touching the cache.
 */
#include "catalogue/CacheMaintenance.h"

namespace glyvant {

std::optional<CacheJob> CacheJobNamed(std::string_view name)
{
    if (name == "info")
        return CacheJob::Info;
    if (name == "repair")
        return CacheJob::Repair;
    if (name == "compact")
        return CacheJob::Compact;
    if (name == "empty")
        return CacheJob::Empty;
    return std::nullopt;
}

Status RunCacheJob(FontCache& cache, CacheJob job)
{
    switch (job) {
    case CacheJob::Repair:
        return cache.Repair();
    case CacheJob::Compact:
        return cache.Compact();
    case CacheJob::Empty:
        return cache.Empty();
    case CacheJob::Info:
        break;
    }
    return Status::Ok();
}

} // namespace glyvant

#pragma once

#include "catalogue/FontCacheRow.h"
#include "platform/Status.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace glyvant {

// Stores the rows of a batch on a thread of its own, so that reading the
// next font files never waits for SQLite. Rows are stored in the order they
// were pushed; after the first failure the rest are dropped, since the batch
// has failed anyway.
class FontCacheWriter {
public:
    using Store = std::function<Status(const CacheRow& row)>;

    explicit FontCacheWriter(Store store);
    // Stores what is still queued first.
    ~FontCacheWriter();
    FontCacheWriter(const FontCacheWriter&) = delete;
    FontCacheWriter& operator=(const FontCacheWriter&) = delete;

    void Push(CacheRow row);
    // Waits until every row pushed so far is stored; returns the first
    // failure so far.
    Status Drain();

private:
    void Run();

    Store m_store;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<CacheRow> m_queue;
    bool m_storing = false;
    bool m_sleeping = false;
    bool m_flush = false;
    bool m_stop = false;
    Status m_failure = Status::Ok();
    std::thread m_thread;
};

} // namespace glyvant

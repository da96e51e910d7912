/*
 * Moves cache rows from the pushing thread to one worker thread, which hands them to the store
 * callback in push order. Push, Drain and the destructor share the queue and flags under one
 * mutex. The worker sleeps until 64 rows wait, a Drain asks for a flush, or the destructor asks it
 * to stop. It swaps out the whole queue and stores it with the mutex released, so pushes go on
 * meanwhile. Drain waits on a second condition until the queue is empty and no batch is in
 * progress.
 */
#include "catalogue/FontCacheWriter.h"

#include <utility>

namespace glyvant {

namespace {

constexpr std::size_t kRowsPerWake = 64;

} // namespace

FontCacheWriter::FontCacheWriter(Store store) : m_store(std::move(store))
{
    // Started last, once every member it uses exists.
    m_thread = std::thread([this] { Run(); });
}

FontCacheWriter::~FontCacheWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void FontCacheWriter::Push(CacheRow row)
{
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(row));
        // Woken for a run of rows rather than each one: every wake-up costs
        // both threads a system call.
        wake = m_sleeping && m_queue.size() >= kRowsPerWake;
    }
    if (wake)
        m_wake.notify_one();
}

Status FontCacheWriter::Drain()
{
    std::unique_lock lock(m_mutex);
    m_flush = true;
    m_wake.notify_one();
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_storing; });
    m_flush = false;
    return m_failure;
}

void FontCacheWriter::Run()
{
    std::vector<CacheRow> taken;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_sleeping = true;
        m_wake.wait(lock, [this] {
            return m_stop || (!m_queue.empty() && (m_flush || m_queue.size() >= kRowsPerWake));
        });
        m_sleeping = false;
        if (m_queue.empty())
            return; // stopping, with nothing left to store
        // The swap hands over every queued row at once and leaves m_queue empty, while taken keeps
        // its capacity for the next round.
        taken.swap(m_queue);
        m_storing = true;
        lock.unlock();
        for (const CacheRow& row : taken) {
            // Once a failure is recorded, the rest of this batch and every later batch is taken
            // and dropped without being stored.
            if (!m_failure.ok())
                break;
            Status stored = m_store(row);
            if (!stored) {
                std::lock_guard failureLock(m_mutex);
                m_failure = std::move(stored);
            }
        }
        taken.clear();
        lock.lock();
        m_storing = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

} // namespace glyvant

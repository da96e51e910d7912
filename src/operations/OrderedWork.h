#pragma once

#include "platform/Status.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace glyvant {

// Does the work for the entries of a list (copying, compressing) on a few
// threads while the caller takes the outcomes strictly in list order.
// Helpers run at most a few entries ahead of the caller, so that a stop
// takes effect soon and little is held in memory, however long the list:
// outcomes are kept in Slots() places, reused in turn. An entry nobody has
// started yet is done by the caller itself when it asks for it. Whatever
// the work leaves for entry i is the caller's once Take(i) returns.
class OrderedWork {
public:
    using Work = std::function<Status(std::size_t index)>;

    // helpers: threads besides the caller's own; 0 does everything on the
    // caller's thread.
    OrderedWork(std::size_t count, std::size_t helpers, Work work);
    // Halts and waits for the helpers.
    ~OrderedWork();
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // The outcome of entry index; entries are taken in order, each once.
    Status Take(std::size_t index);
    // Starts no further entry; returns one past the last entry started.
    // Those up to there can still be taken.
    std::size_t Halt();

    // Helpers worth starting for count entries on this machine.
    static std::size_t HelpersFor(std::size_t count);

    // How many entries can be started and not yet taken, plus the one the
    // caller holds. Work that leaves data for entry i may keep it in place
    // i % slotCount() of a store of that size: entry i + slotCount() cannot start
    // before Take(i + 1) was called.
    std::size_t slotCount() const { return m_ahead + 1; }
    // slotCount() of an object with that many helpers, known before it starts.
    static std::size_t SlotsFor(std::size_t helpers);

private:
    void Help();
    bool MayStart() const;
    bool HelperShouldWake() const;
    // Starts entry m_next; called and returns with lock held.
    void Run(std::unique_lock<std::mutex>& lock);
    std::optional<Status>& resultOf(std::size_t index) { return m_results[index % m_results.size()]; }

    Work m_work;
    std::size_t m_count;
    std::size_t m_ahead;
    std::mutex m_mutex;
    // Separate wake-ups, each sent only to a thread that waits: every one
    // costs a system call and a switch.
    std::condition_variable m_helperWake;
    std::condition_variable m_callerWake;
    std::size_t m_idleHelpers = 0;
    std::size_t m_callerWaitsFor = static_cast<std::size_t>(-1);
    std::vector<std::optional<Status>> m_results; // slotCount() places
    std::size_t m_next = 0;  // the first entry not started
    std::size_t m_taken = 0; // the first entry not taken
    bool m_halted = false;
    std::vector<std::thread> m_helpers;
};

} // namespace glyvant

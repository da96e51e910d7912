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

// Copies the entries of a list on a few threads while the caller takes the
// results strictly in list order. Helpers run at most a few entries ahead
// of the caller, so that a stop takes effect soon; an entry nobody has
// started yet is copied by the caller itself when it asks for it.
class CopyAhead {
public:
    using Copy = std::function<Status(std::size_t index)>;

    // helpers: threads besides the caller's own; 0 copies everything on
    // the caller's thread.
    CopyAhead(std::size_t count, std::size_t helpers, Copy copy);
    // Halts and waits for the helpers.
    ~CopyAhead();
    CopyAhead(const CopyAhead&) = delete;
    CopyAhead& operator=(const CopyAhead&) = delete;

    // The outcome of entry index; entries are taken in order, each once.
    Status Take(std::size_t index);
    // Starts no further entry; returns one past the last entry started.
    // Those up to there are still taken, since their copies exist.
    std::size_t Halt();

    // Helpers worth starting for count entries on this machine.
    static std::size_t HelpersFor(std::size_t count);

private:
    void Help();
    bool MayStart() const;
    bool HelperShouldWake() const;
    // Starts entry m_next; called and returns with lock held.
    void Run(std::unique_lock<std::mutex>& lock);

    Copy m_copy;
    std::size_t m_count;
    std::size_t m_ahead;
    std::mutex m_mutex;
    // Separate wake-ups, each sent only to a thread that waits: every one
    // costs a system call and a switch.
    std::condition_variable m_helperWake;
    std::condition_variable m_callerWake;
    std::size_t m_idleHelpers = 0;
    std::size_t m_callerWaitsFor = static_cast<std::size_t>(-1);
    std::vector<std::optional<Status>> m_results;
    std::size_t m_next = 0;  // the first entry not started
    std::size_t m_taken = 0; // the first entry not taken
    bool m_halted = false;
    std::vector<std::thread> m_helpers;
};

} // namespace glyvant

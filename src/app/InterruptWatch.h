#pragma once

#include <atomic>
#include <functional>
#include <signal.h>
#include <thread>

namespace glyvant {

// Turns SIGINT, SIGTERM and SIGHUP into a call on a thread of its own for
// the life of the object, so that an interrupted command can end its work
// and clean up after itself instead of dying with it half done. Made before
// any other thread of the command (threads inherit the blocked signals). A
// second signal ends the process at once, as the first would have.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void(int signal)> interrupted);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The signal that came, or 0.
    int signal() const { return m_signal; }

private:
    void Watch();

    std::function<void(int)> m_interrupted;
    sigset_t m_watched{};
    sigset_t m_previous{};
    std::atomic<int> m_signal = 0;
    std::thread m_thread;
};

} // namespace glyvant

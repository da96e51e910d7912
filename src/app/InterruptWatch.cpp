#include "app/InterruptWatch.h"

#include <pthread.h>
#include <unistd.h>

namespace glyvant {

namespace {

// Sent by the destructor to end the watching thread.
constexpr int kDone = SIGUSR2;

} // namespace

InterruptWatch::InterruptWatch(std::function<void(int signal)> interrupted) : m_interrupted(std::move(interrupted))
{
    sigemptyset(&m_watched);
    for (const int watched : {SIGINT, SIGTERM, SIGHUP, kDone})
        sigaddset(&m_watched, watched);
    pthread_sigmask(SIG_BLOCK, &m_watched, &m_previous);
    m_thread = std::thread([this] { Watch(); });
}

InterruptWatch::~InterruptWatch()
{
    pthread_kill(m_thread.native_handle(), kDone);
    m_thread.join();
    // A signal still pending from the blocked time is delivered now, as it
    // would have been without the watch.
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

void InterruptWatch::Watch()
{
    for (;;) {
        int received = 0;
        if (sigwait(&m_watched, &received) != 0 || received == kDone)
            return;
        if (m_signal != 0) {
            // Asked twice: no more waiting.
            _exit(128 + received);
        }
        m_signal = received;
        if (m_interrupted)
            m_interrupted(received);
    }
}

} // namespace glyvant

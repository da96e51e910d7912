#pragma once

#include "platform/Progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace glyvant {

// The Progress of a job that runs on the user interface thread: after the
// window's own handling of each Advance, queued events run, so that the
// window stays drawn and its Stop button can be clicked (which raises the
// job's cancel flag). With everyMs, the queue is served at most that often;
// the first Advance always serves it.
template <typename Base = ProgressFunctions<>>
class PumpingProgress : public Base {
public:
    explicit PumpingProgress(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, qint64 everyMs = 0)
        : m_flags(flags), m_everyMs(everyMs)
    {
    }

    void Advance(std::size_t done, std::size_t total) override
    {
        Base::Advance(done, total);
        if (m_everyMs > 0 && m_lastServe.isValid() && m_lastServe.elapsed() < m_everyMs)
            return;
        QCoreApplication::processEvents(m_flags);
        m_lastServe.start();
    }

private:
    QEventLoop::ProcessEventsFlags m_flags;
    qint64 m_everyMs;
    QElapsedTimer m_lastServe;
};

} // namespace glyvant

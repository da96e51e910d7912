#include "ui/JobRunner.h"

namespace glyvant {

namespace {

// Reports are applied at most this often, so that a job that hands over
// thousands of items makes a few dozen runs a second, not thousands of
// wake-ups; still quicker than the eye.
constexpr qint64 kServeGapMs = 15;
// What one run of reports may take before the window's own events come
// first again.
constexpr qint64 kApplyBudgetMs = 8;

} // namespace

JobRunner::JobRunner(QObject* parent) : QObject(parent)
{
    m_serveTimer.setSingleShot(true);
    connect(&m_serveTimer, &QTimer::timeout, this, &JobRunner::Serve);
}

JobRunner::~JobRunner()
{
    m_waiting.reset();
    m_cancel.Stop();
    JoinWorker();
    m_current.reset();
}

void JobRunner::Enqueue(std::unique_ptr<Task> task)
{
    // A job that never began is dropped as it is.
    m_waiting = std::move(task);
    if (m_current != nullptr) {
        m_cancel.Stop();
        return;
    }
    BeginWaiting();
}

void JobRunner::BeginWaiting()
{
    if (m_waiting == nullptr)
        return;
    m_current = std::move(m_waiting);
    // The thread of the job before was joined: nobody looks at the flag.
    m_cancel.Reset();
    m_current->Begin();
    // Begin may have stopped it (a window closing) or replaced it.
    Task* task = m_current.get();
    m_worker = std::thread([this, task] { task->Work(m_cancel); });
}

void JobRunner::Stop()
{
    if (m_current != nullptr)
        m_cancel.Stop();
}

void JobRunner::Finish()
{
    m_waiting.reset();
    if (m_current == nullptr)
        return;
    m_cancel.Stop();
    JoinWorker();
    m_serveTimer.stop();
    // Inside a report being applied (a message box of the job), the outer
    // run goes on with the rest once it returns.
    if (m_applying)
        return;
    ApplyReports(-1);
}

void JobRunner::JoinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void JobRunner::Wake()
{
    if (m_wakePosted.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &JobRunner::Serve, Qt::QueuedConnection);
}

void JobRunner::Serve()
{
    if (m_applying) {
        // A report opened a message box whose event loop serves us: the
        // rest waits until that report is applied, to keep the order.
        m_serveAgain = true;
        return;
    }
    if (m_serveTimer.isActive())
        return;
    if (m_sinceServe.isValid() && m_sinceServe.elapsed() < kServeGapMs) {
        m_serveTimer.start(static_cast<int>(kServeGapMs - m_sinceServe.elapsed()));
        return;
    }
    ApplyReports(kApplyBudgetMs);
}

void JobRunner::ApplyReports(qint64 budgetMs)
{
    // Cleared before the reports are taken: one queued after this point
    // posts a new wake-up.
    m_wakePosted = false;
    if (m_current == nullptr)
        return; // the late wake-up of a job that has ended
    m_sinceServe.start();
    m_applying = true;
    m_serveAgain = false;
    const Left left = m_current->Apply(m_sinceServe, budgetMs);
    m_applying = false;
    // A run asked for while a report was applied was held back; it comes
    // now, after the window's own events.
    if (left == Left::Reports || (left == Left::Work && m_serveAgain)) {
        m_wakePosted = true;
        QMetaObject::invokeMethod(this, &JobRunner::Serve, Qt::QueuedConnection);
        return;
    }
    if (left == Left::Work)
        return; // the job's next report wakes us
    JoinWorker();
    std::unique_ptr<Task> ended = std::move(m_current);
    const bool stopped = m_cancel.Requested();
    ended->End(stopped);
    ended.reset();
    if (m_waiting != nullptr)
        BeginWaiting();
    else if (m_current == nullptr)
        emit idle();
}

} // namespace glyvant

#pragma once

#include "platform/Progress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace glyvant {

// Runs a window's long jobs (a folder scan, a search) on a thread of their
// own, one at a time, so that the window keeps drawing and taking input.
//
// A job works with a Progress and a Cancel. What it reports (the items it
// hands over, its steps, its texts) comes back to the user interface thread
// in the job's order, a run at a time between the window's own events, and
// the job's end is applied there after its last report. Stop raises the
// job's Cancel; the job looks at it at its own stopping points.
//
// Starting a job while one runs stops the running one; the new one begins
// once the old one has ended and its end was applied, never inside it. A job
// that still waits to begin when yet another is started is dropped unbegun.
class JobRunner : public QObject {
    Q_OBJECT

public:
    // The parts of one job. Everything but work runs on the user interface
    // thread; any part may be left empty.
    template <typename Item>
    struct Job {
        // Just before the work starts: the window shows that the job runs.
        std::function<void()> begin;
        // On the job's thread. It must not touch a widget or anything the
        // user interface thread changes meanwhile.
        std::function<void(ItemProgress<Item>& progress, const Cancel& cancel)> work;
        // A run of items the job handed over one after the other.
        std::function<void(std::vector<Item>& items)> delivered;
        std::function<void(std::size_t done, std::size_t total)> advanced;
        std::function<void(int line, const std::string& text)> noted;
        // After every report; stopped tells whether the job was asked to stop.
        std::function<void(bool stopped)> end;
    };

    explicit JobRunner(QObject* parent = nullptr);
    // Stops the job and waits for its thread; nothing of it is applied any
    // more (the window that would show it is going). Call Finish first to
    // have its end applied.
    ~JobRunner() override;
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    template <typename Item>
    void Start(Job<Item> job)
    {
        Enqueue(std::make_unique<TypedTask<Item>>(std::move(job), [this] { Wake(); }));
    }

    // Asks the running job to stop at its next stopping point.
    void Stop();
    // For a window that closes: drops a job that waits, stops the running
    // one, waits for its thread and applies what it reported and its end
    // before returning.
    void Finish();

    // Whether a job runs or waits to begin (its end not yet applied).
    bool Busy() const { return m_current != nullptr || m_waiting != nullptr; }
    // Whether another job waits to begin after the running one.
    bool Replaced() const { return m_waiting != nullptr; }
    // Whether the running job was asked to stop; from any thread.
    bool StopRequested() const { return m_cancel.Requested(); }

signals:
    // The last job ended and none waits.
    void idle();

private:
    // What is left of a job after its reports were applied.
    enum class Left { Reports, Work, Nothing };

    // One job without its item type: what the runner drives.
    class Task {
    public:
        virtual ~Task() = default;
        virtual void Begin() = 0;
        virtual void Work(const Cancel& cancel) = 0; // on the job's thread
        // Applies reports until none is left or the clock passed deadlineMs
        // (never with a negative one).
        virtual Left Apply(const QElapsedTimer& clock, qint64 deadlineMs) = 0;
        virtual void End(bool stopped) = 0;
    };

    template <typename Item>
    class TypedTask;

    void Enqueue(std::unique_ptr<Task> task);
    void BeginWaiting();
    void Wake(); // any thread
    void Serve();
    void ApplyReports(qint64 budgetMs);
    void JoinWorker();

    std::unique_ptr<Task> m_current;
    std::unique_ptr<Task> m_waiting;
    Cancel m_cancel;
    std::thread m_worker;
    std::atomic<bool> m_wakePosted = false;
    bool m_applying = false;
    bool m_serveAgain = false;
    QElapsedTimer m_sinceServe;
    QTimer m_serveTimer;
};

// The reports of one job, queued by its thread and taken by the user
// interface thread.
template <typename Item>
class JobRunner::TypedTask final : public JobRunner::Task, public ItemProgress<Item> {
public:
    TypedTask(Job<Item> job, std::function<void()> wake) : m_job(std::move(job)), m_wake(std::move(wake)) {}

    void Begin() override
    {
        if (m_job.begin)
            m_job.begin();
    }

    void Work(const Cancel& cancel) override
    {
        if (m_job.work)
            m_job.work(*this, cancel);
        {
            std::lock_guard lock(m_mutex);
            m_worked = true;
        }
        m_wake();
    }

    void Deliver(Item item) override { Push(Report(std::in_place_index<kItem>, std::move(item))); }

    void Advance(std::size_t done, std::size_t total) override
    {
        {
            std::lock_guard lock(m_mutex);
            // Only the latest of steps in a row would show.
            if (!m_reports.empty() && m_reports.back().index() == kStep) {
                m_reports.back() = Report(std::in_place_index<kStep>, Step{done, total});
                return;
            }
            m_reports.emplace_back(std::in_place_index<kStep>, Step{done, total});
        }
        m_wake();
    }

    void Note(int line, const std::string& text) override
    {
        Push(Report(std::in_place_index<kText>, Text{line, text}));
    }

    Left Apply(const QElapsedTimer& clock, qint64 deadlineMs) override
    {
        std::vector<Item> items;
        for (;;) {
            Report report;
            {
                std::lock_guard lock(m_mutex);
                if (m_reports.empty())
                    return m_worked ? Left::Nothing : Left::Work;
                if (m_reports.front().index() == kItem) {
                    // Items in a row go over together, a bounded run at a time.
                    while (!m_reports.empty() && m_reports.front().index() == kItem && items.size() < kItemsPerRun) {
                        items.push_back(std::move(std::get<kItem>(m_reports.front())));
                        m_reports.pop_front();
                    }
                } else {
                    report = std::move(m_reports.front());
                    m_reports.pop_front();
                }
            }
            if (!items.empty()) {
                if (m_job.delivered)
                    m_job.delivered(items);
                items.clear();
            } else if (const Step* step = std::get_if<kStep>(&report)) {
                if (m_job.advanced)
                    m_job.advanced(step->done, step->total);
            } else if (const Text* text = std::get_if<kText>(&report)) {
                if (m_job.noted)
                    m_job.noted(text->line, text->text);
            }
            if (deadlineMs >= 0 && clock.elapsed() >= deadlineMs) {
                std::lock_guard lock(m_mutex);
                if (!m_reports.empty())
                    return Left::Reports;
                return m_worked ? Left::Nothing : Left::Work;
            }
        }
    }

    void End(bool stopped) override
    {
        if (m_job.end)
            m_job.end(stopped);
    }

private:
    static constexpr std::size_t kItemsPerRun = 256;

    struct Step {
        std::size_t done;
        std::size_t total;
    };
    struct Text {
        int line;
        std::string text;
    };
    using Report = std::variant<std::monostate, Item, Step, Text>;
    static constexpr std::size_t kItem = 1;
    static constexpr std::size_t kStep = 2;
    static constexpr std::size_t kText = 3;

    void Push(Report report)
    {
        {
            std::lock_guard lock(m_mutex);
            m_reports.push_back(std::move(report));
        }
        m_wake();
    }

    Job<Item> m_job;
    std::function<void()> m_wake;
    std::mutex m_mutex;
    std::deque<Report> m_reports;
    bool m_worked = false;
};

} // namespace glyvant

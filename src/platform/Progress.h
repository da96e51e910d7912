#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace glyvant {

// Asks a long job to end. Raised from any thread (a Stop button, a signal
// watch); the job looks at it at its stopping points, between files, and
// ends there. A raised flag stays raised until the owner resets it for the
// next run.
class Cancel {
public:
    Cancel() = default;
    Cancel(const Cancel&) = delete;
    Cancel& operator=(const Cancel&) = delete;

    // Ends the job at its next stopping point; what it finished stays.
    void Stop() noexcept { Raise(Level::Stop); }
    // Ends the job at once and drops what it has not finished: an archive
    // being written is not written at all (an interrupted command).
    void Abandon() noexcept { Raise(Level::Abandon); }
    // Only between runs, never while a job looks at the flag.
    void Reset() noexcept { m_level.store(Level::None); }

    bool requested() const noexcept { return m_level.load() != Level::None; }
    bool abandoned() const noexcept { return m_level.load() == Level::Abandon; }

private:
    enum class Level : int { None, Stop, Abandon };

    // Never lowers the level: a Stop after an Abandon stays an Abandon.
    void Raise(Level level) noexcept
    {
        Level current = m_level.load();
        while (current < level && !m_level.compare_exchange_weak(current, level)) {
        }
    }

    std::atomic<Level> m_level = Level::None;
};

// Where a long job reports how far it is. The job calls it on the thread it
// runs on and never touches a window itself: whoever shows the reports (a
// window, the terminal) does that in its own Progress. Every report is
// ignored unless overridden, so a plain Progress is a quiet one.
class Progress {
public:
    Progress() = default;
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    virtual ~Progress() = default;

    // done of total units (files, rows); total is 0 while it is not known.
    virtual void Advance(std::size_t done, std::size_t total)
    {
        (void)done;
        (void)total;
    }
    // A text to show. line tells a job's texts apart where it keeps several
    // (the panels of a status bar); 0 otherwise. The text is lent for the
    // call only: a receiver on another thread copies it.
    virtual void Note(int line, const std::string& text)
    {
        (void)line;
        (void)text;
    }
};

// A Progress that also takes the results a job hands over while it runs,
// one at a time and in the job's order (an entry copied, a file read). An
// item is a value: the receiver may keep it after the job went on.
template <typename Item>
class ItemProgress : public Progress {
public:
    virtual void Deliver(Item item) { (void)item; }
};

// A Progress made of functions, for a caller that wants one or two of the
// reports. A function left empty ignores its report.
template <typename Base = Progress>
class ProgressFunctions : public Base {
public:
    std::function<void(std::size_t done, std::size_t total)> advanced;
    std::function<void(int line, const std::string& text)> noted;

    void Advance(std::size_t done, std::size_t total) override
    {
        if (advanced)
            advanced(done, total);
    }
    void Note(int line, const std::string& text) override
    {
        if (noted)
            noted(line, text);
    }
};

template <typename Item>
class ItemProgressFunctions : public ProgressFunctions<ItemProgress<Item>> {
public:
    std::function<void(Item item)> delivered;

    void Deliver(Item item) override
    {
        if (delivered)
            delivered(std::move(item));
    }
};

// Stand-ins for a caller that neither watches nor stops a job. Neither holds
// anything that changes.
Progress& QuietProgress();
const Cancel& NeverCancelled();

template <typename Item>
ItemProgress<Item>& QuietItemProgress()
{
    static ItemProgress<Item> quiet;
    return quiet;
}

} // namespace glyvant

#include "operations/OrderedWork.h"

#include <algorithm>
#include <utility>

namespace glyvant {

namespace {

// How far past the entry the caller takes next the work may run, per
// thread. Wide enough that threads rarely wait for each other, since every
// wake-up costs a system call and a switch.
constexpr std::size_t kAheadPerThread = 8;
constexpr std::size_t kMostHelpers = 3;
constexpr std::size_t kNobody = static_cast<std::size_t>(-1);

} // namespace

OrderedWork::OrderedWork(std::size_t count, std::size_t helpers, Work work)
    : m_work(std::move(work)), m_count(count), m_ahead((helpers + 1) * kAheadPerThread), m_results(m_ahead + 1)
{
    for (std::size_t i = 0; i < helpers; ++i)
        m_helpers.emplace_back([this] { Help(); });
}

OrderedWork::~OrderedWork()
{
    Halt();
    for (std::thread& helper : m_helpers)
        helper.join();
}

std::size_t OrderedWork::HelpersFor(std::size_t count)
{
    const std::size_t cores = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
    return std::min({cores - 1, kMostHelpers, count > 1 ? count - 1 : 0});
}

std::size_t OrderedWork::SlotsFor(std::size_t helpers)
{
    return (helpers + 1) * kAheadPerThread + 1;
}

bool OrderedWork::MayStart() const
{
    return !m_halted && m_next < m_count && m_next < m_taken + m_ahead;
}

bool OrderedWork::HelperShouldWake() const
{
    // Once the window is half free, not at every entry.
    return m_halted || m_next >= m_count || (MayStart() && m_next < m_taken + m_ahead / 2);
}

void OrderedWork::Run(std::unique_lock<std::mutex>& lock)
{
    const std::size_t index = m_next++;
    lock.unlock();
    Status outcome = m_work(index);
    lock.lock();
    resultOf(index) = std::move(outcome);
    if (m_callerWaitsFor == index)
        m_callerWake.notify_one();
}

void OrderedWork::Help()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idleHelpers;
        m_helperWake.wait(lock, [this] { return HelperShouldWake(); });
        --m_idleHelpers;
        if (!MayStart())
            return;
        while (MayStart())
            Run(lock);
    }
}

Status OrderedWork::Take(std::size_t index)
{
    std::unique_lock lock(m_mutex);
    m_taken = index + 1;
    if (m_idleHelpers > 0 && HelperShouldWake())
        m_helperWake.notify_all();
    // Rather than wait for an entry in progress, the caller does the next
    // entry nobody has started.
    while (!resultOf(index).has_value() && index < m_next) {
        if (MayStart()) {
            Run(lock);
            continue;
        }
        m_callerWaitsFor = index;
        m_callerWake.wait(lock, [&] { return resultOf(index).has_value(); });
        m_callerWaitsFor = kNobody;
    }
    if (!resultOf(index).has_value() && !m_halted) {
        // Not started yet: the caller does it itself.
        m_next = index + 1;
        lock.unlock();
        return m_work(index);
    }
    if (!resultOf(index).has_value())
        return Status::Error("stopped before this entry");
    Status outcome = std::move(*resultOf(index));
    resultOf(index).reset();
    return outcome;
}

std::size_t OrderedWork::Halt()
{
    std::lock_guard lock(m_mutex);
    m_halted = true;
    m_helperWake.notify_all();
    return m_next;
}

} // namespace glyvant

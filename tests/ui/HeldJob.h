#pragma once

#include "UiTestApplication.h"

#include "catalogue/CatalogueState.h"
#include "ui/JobRunner.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace glyvant::test {

// Holds a job (a folder scan, a collection's fill) at the first record it
// reads until it is asked to stop: the filter test it installs runs on the
// job's thread for every record read.
class HeldJob {
public:
    HeldJob(CatalogueState& catalogue, const JobRunner& jobs) : m_jobs(jobs)
    {
        catalogue.FilterActive = true;
        catalogue.Filter = [this](const TGvFont&, const TrueTypeValues&) {
            if (m_reads++ == 0) {
                m_held = true;
                while (!m_jobs.stopRequested())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        };
    }

    bool AwaitHeld() { return ServeUntil([this] { return m_held.load(); }); }
    int Reads() const { return m_reads; }

private:
    const JobRunner& m_jobs;
    std::atomic<int> m_reads = 0;
    std::atomic<bool> m_held = false;
};

} // namespace glyvant::test

#pragma once

#include "platform/Progress.h"

#include <array>
#include <cstddef>
#include <string>

namespace glyvant {

// The status panels of one duplicate search, and where its scan and its
// comparison report: a panel's new text goes to the Progress as a note on
// the panel's line, and every file as a step, after which the search asks
// the cancel flag whether to go on.
class DupProgress {
public:
    static constexpr int PanelElapsed = 0;
    static constexpr int PanelChecked = 2;
    static constexpr int PanelFound = 3;
    static constexpr int PanelMessage = 4;
    static constexpr int PanelCount = 5;

    // For the length of one search.
    void Attach(Progress& progress, const Cancel& cancel)
    {
        m_progress = &progress;
        m_cancel = &cancel;
    }

    const Cancel& cancel() const { return *m_cancel; }
    bool running() const { return !m_cancel->requested(); }

    // One more file, done of total (0 while the scan runs); tells whether
    // the search goes on.
    bool Step(std::size_t done, std::size_t total)
    {
        if (!running())
            return false;
        m_progress->Advance(done, total);
        return running();
    }

    void SetPanel(int panel, std::string text)
    {
        m_panels.at(static_cast<std::size_t>(panel)) = std::move(text);
        m_progress->Note(panel, m_panels[static_cast<std::size_t>(panel)]);
    }
    const std::string& panel(int panel) const { return m_panels.at(static_cast<std::size_t>(panel)); }

private:
    Progress* m_progress = &QuietProgress();
    const Cancel* m_cancel = &NeverCancelled();
    std::array<std::string, PanelCount> m_panels;
};

} // namespace glyvant

#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>

namespace glyvant {

// The running flag and the status panels of one duplicate search, shared by
// its scan and its comparison.
class DupProgress {
public:
    static constexpr int PanelElapsed = 0;
    static constexpr int PanelChecked = 2;
    static constexpr int PanelFound = 3;
    static constexpr int PanelMessage = 4;
    static constexpr int PanelCount = 5;

    // Called once per file of the scan and of the comparison: the window
    // serves its events here. Returning false stops the search.
    using Serve = std::function<bool()>;
    using PanelChanged = std::function<void(int panel, const std::string& text)>;

    void SetServe(Serve serve) { m_serve = std::move(serve); }
    void SetPanelChanged(PanelChanged changed) { m_panelChanged = std::move(changed); }

    void Start() { m_running = true; }
    // Ends the search at the next file; safe from any thread.
    void Stop() { m_running = false; }
    bool Running() const { return m_running; }

    // Serves once; tells whether the search goes on.
    bool Step()
    {
        if (m_serve && !m_serve())
            m_running = false;
        return m_running;
    }

    void SetPanel(int panel, std::string text)
    {
        m_panels.at(static_cast<std::size_t>(panel)) = std::move(text);
        if (m_panelChanged)
            m_panelChanged(panel, m_panels[static_cast<std::size_t>(panel)]);
    }
    const std::string& Panel(int panel) const { return m_panels.at(static_cast<std::size_t>(panel)); }

private:
    std::atomic<bool> m_running = false;
    Serve m_serve;
    PanelChanged m_panelChanged;
    std::array<std::string, PanelCount> m_panels;
};

} // namespace glyvant

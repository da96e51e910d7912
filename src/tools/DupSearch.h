#pragma once

#include "tools/DupCriteria.h"
#include "tools/DupProgress.h"
#include "tools/DupRow.h"
#include "tools/TDupfile.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace glyvant {

// One duplicate font search: scans the start folders for TrueType files,
// sorts them and builds the numbered sets. The result rows stay until the
// next search; the file list lives only while a search runs.
class DupSearch {
public:
    enum class Outcome { Finished, Aborted, InvalidFolder, NoCriteria, BadPattern };

    static constexpr const char* kInvalidStartFolder = "Invalid Start Folder.";
    static constexpr const char* kNoCriteria = "No criteria selected.";

    DupSearch();

    // The status panels, as the last search left them.
    const DupProgress& progress() const { return m_progress; }

    // Runs the whole search. folders come from SetStartFolders or
    // StartFolderList and are checked again here. message holds the text for
    // the user when the search could not start. progress hears of every file
    // of the scan and of the comparison, and of every panel's new text; a
    // raised cancel ends the search at the next file.
    Outcome Run(const std::vector<std::string>& folders, const DupCriteria& criteria,
                Progress& progress = QuietProgress(), const Cancel& cancel = NeverCancelled());
    const std::string& message() const { return m_message; }

    // Whether a search is running; safe from any thread.
    bool running() const { return m_running; }

    const std::vector<DupRow>& rows() const { return m_rows; }
    int setsFound() const { return m_sets; }
    std::uint64_t filesChecked() const { return m_checked; }
    std::uint64_t filesFound() const { return m_found; }
    // The files the comparison went over.
    std::uint64_t filesCompared() const { return m_compared; }
    // Files passed over as another name (hard link) of a file compared.
    std::uint64_t linksSkipped() const { return m_linksSkipped; }

private:
    Outcome Search(const std::vector<std::string>& folders, const DupCriteria& criteria);
    static void Sort(std::vector<TDupfile>& files, const DupCriteria& criteria);

    DupProgress m_progress;
    std::atomic<bool> m_running = false;
    std::string m_message;
    std::vector<DupRow> m_rows;
    int m_sets = 0;
    std::uint64_t m_checked = 0;
    std::uint64_t m_found = 0;
    std::uint64_t m_compared = 0;
    std::uint64_t m_linksSkipped = 0;
};

} // namespace glyvant

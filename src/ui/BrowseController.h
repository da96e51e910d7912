#pragma once

#include "catalogue/BrowseFinder.h"
#include "state/MainState.h"
#include "ui/JobRunner.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace glyvant {

class FontListView;
class FontSelectionPanel;

// What the browse controller asks of the main window.
class BrowseWindow {
public:
    virtual LeftTab activeTab() const = 0;
    virtual void SetButtons(LeftTab tab) = 0;
    virtual void Updatestatbar(bool busy) = 0;
    virtual void ShowWarning(const QString& text) = 0;

protected:
    ~BrowseWindow() = default;
};

// The "Browse / Find Fonts" tab's folder scan. The scan reads the files on
// a thread of its own; the rows appear in the browse list as they are
// found, the status bar counts along, "Cancel Find" or another folder stops
// the scan between two files, and at its end the list is sorted by name
// with its first row selected. A new folder's scan begins once the old one
// has ended.
class BrowseController {
public:
    BrowseController(MainState& state, FontSelectionPanel& panel, FontListView& list, BrowseWindow& window);
    BrowseController(const BrowseController&) = delete;
    BrowseController& operator=(const BrowseController&) = delete;

    // Scans the folder selected in the tree.
    void ScanSelectedFolder();
    // Shows the browse tab with folder selected and scanned.
    void BrowseTo(const std::string& folder);
    // "Cancel Find".
    void CancelFind();
    // The window closes: the scan stops and its end is applied before this
    // returns; no scan starts afterwards.
    void Finish();

    // Runs work on the scan's thread once no scan runs (a running one stops
    // first), with the scan's own cache connection closed, then ended on
    // this thread: the upkeep of the font cache file.
    void RunCacheJob(std::function<void()> work, std::function<void()> ended);

    // Whether a file at path belongs in the browse list as last filled: in
    // its folder, or below it when subfolders were included.
    bool BrowseListCovers(const std::string& path) const;

    const JobRunner& jobs() const { return m_jobs; }
    // The folder the browse list was last filled from, and whether its
    // sub-folders were included.
    const std::string& browsedFolder() const { return m_browsedFolder; }
    bool browsedSubfolders() const { return m_browsedSubfolders; }

private:
    void RunScans(const std::string& folder);
    void ScanOnce(const std::string& folder, bool subfolders);
    void AppendFoundRows(std::vector<BrowseScan::Found>& found);
    void ScanEnded(const BrowseFinder::Outcome& outcome);

    MainState& m_state;
    FontSelectionPanel& m_panel;
    FontListView& m_list;
    BrowseWindow& m_window;
    BrowseFinder m_finder;
    std::string m_browsedFolder; // the folder the browse list was filled from
    bool m_browsedSubfolders = false;
    bool m_finished = false;
    // Last: its thread uses the finder, and ends before the finder goes.
    JobRunner m_jobs;
};

} // namespace glyvant

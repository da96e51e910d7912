#pragma once

#include "catalogue/TGvFont.h"
#include "operations/OperationKinds.h"
#include "platform/Progress.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace glyvant {

class LanguageTable;
class PlatformServices;

// One line of the status window: a file to copy, move or archive.
struct StatusEntry {
    enum class Outcome { Waiting, Ok, Failed };

    std::string path;
    std::string name;     // FontName of the font
    std::string fileName; // file name part of path
    std::string folder;   // folder part of path, with a trailing "/"
    int type = 0;         // FontType, for the icon
    Outcome outcome = Outcome::Waiting;
    std::string status;   // "" while waiting, then "OK" or "Failed" in the interface language
    std::string error;    // why it failed, when known
};

enum class StatusMode : int { Copy = 0, Move = 1, Archive = 3 };

// The work behind the status window: a list of files and one run over them
// that copies or moves each into a folder, or packs them into a zip file.
// The window shows the entries and calls Run once it is visible; the run's
// progress lets it show each outcome and keep its controls alive (so "Stop"
// can be clicked), and the overwrite question is asked through a function.
// Tests and the command line use it headless.
class StatusRun {
public:
    enum class State {
        Idle,
        Running,
        Ended,       // all entries done, or "Stop"
        Interrupted, // Cancel in the overwrite question
    };

    // An entry whose outcome was set, as it is then.
    struct EntryDone {
        std::size_t index = 0;
        StatusEntry entry;
    };
    // Moving onto an existing file: Yes, No, Cancel or All.
    using AskOverwrite = std::function<Answer(const std::string& target)>;

    // target: the folder (copy, move) or the archive file (archive).
    StatusRun(PlatformServices& platform, const LanguageTable& texts, StatusMode mode, std::string target);

    StatusMode mode() const { return m_mode; }
    const std::string& target() const { return m_target; }

    // The font's file, and for a Type 1 font a second entry for its metrics
    // file.
    void AddFont(const TGvFont& record);
    void AddFile(const std::string& path, const std::string& name, int type);
    // Archive only: an existing archive may be replaced once the new one is
    // complete.
    void SetReplaceArchive(bool replace) { m_replaceArchive = replace; }
    // Asked on the thread of the run. Without it the answer is No.
    void SetAskOverwrite(AskOverwrite ask) { m_askOverwrite = std::move(ask); }

    // Runs over every entry in list order; returns when the run ends. Each
    // entry whose outcome is set goes to progress once the counters are up
    // to date, followed by the count done of all entries; when an archive
    // fails as a whole, its written entries come again, failed. A Stop of
    // cancel ends the run before the next file; the files already being
    // copied or moved finish first and are reported. An Abandon (an
    // interrupted command) also drops an archive being written whole,
    // leaving nothing behind.
    void Run(ItemProgress<EntryDone>& progress = QuietItemProgress<EntryDone>(),
             const Cancel& cancel = NeverCancelled());

    State state() const { return m_state; }
    bool stopped() const { return m_stopped; }
    const std::vector<StatusEntry>& entries() const { return m_entries; }
    std::size_t position() const { return m_position; }
    std::size_t failures() const { return m_failures; }
    // A failure of the archive as a whole, when there was one.
    const std::string& archiveError() const { return m_archiveError; }

    // "3/10 Fonts processed.", plus "  (1 errors)" after failures.
    std::string countText() const;
    // "" while idle or running, else "Operation completed" or
    // "Operation interrupted".
    std::string statusText() const;
    // The caption of an entry's error message: "Error copying file: " or
    // "Error moving file: ", followed by the path.
    std::string errorText(const StatusEntry& entry) const;

private:
    void Begin();
    void End(const Cancel& cancel);
    void Finish(std::size_t index, bool ok, const std::string& error, ItemProgress<EntryDone>& progress);
    // Moves one entry; returns false when the run was cancelled at it.
    bool Transfer(std::size_t index, ItemProgress<EntryDone>& progress);
    void RunArchive(ItemProgress<EntryDone>& progress, const Cancel& cancel);
    void RunCopy(ItemProgress<EntryDone>& progress, const Cancel& cancel);
    bool TargetsAreDistinct() const;
    std::string TargetFor(const StatusEntry& entry) const;

    PlatformServices& m_platform;
    const LanguageTable& m_texts;
    StatusMode m_mode;
    std::string m_target;
    bool m_replaceArchive = false;
    AskOverwrite m_askOverwrite;
    std::vector<StatusEntry> m_entries;
    State m_state = State::Idle;
    bool m_stopped = false;
    bool m_overwriteAll = false;
    std::size_t m_position = 0;
    std::size_t m_failures = 0;
    std::string m_archiveError;
};

} // namespace glyvant

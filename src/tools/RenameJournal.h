#pragma once

#include "platform/PlatformServices.h"
#include "platform/Status.h"
#include "platform/UniqueFd.h"

#include <string>
#include <vector>

namespace glyvant {

// One rename as the journal keeps it.
struct RenameJournalEntry {
    std::string oldPath;
    std::string newPath;
    bool reload = false; // the file was in the font table: unload and load around the way back
    bool operator==(const RenameJournalEntry&) const = default;
};

// A file that lists the renames of one run, so that the command line can
// put the files back later. It is JSON Lines: a header line, then one line
// per rename, written (by RenameJournalWriter) before that rename happens.
// A line may therefore name a rename that never happened, and the last line
// may be torn by a kill; both are read as what they are. Journals of the
// older form, one JSON document, are still read. Paths that are not valid
// UTF-8 are kept as base64.
class RenameJournal {
public:
    struct Failure {
        RenameJournalEntry entry;
        std::string reason;
    };
    struct RevertOutcome {
        std::vector<RenameJournalEntry> reverted;
        std::vector<Failure> failed;
        // Noted but never done: the old file is there and the new one is not.
        std::vector<RenameJournalEntry> notDone;
    };

    explicit RenameJournal(std::string path) : m_path(std::move(path)) {}

    // Glyvant's own folder for journals.
    static std::string DefaultFolder();
    // A journal path in folder named after the current time, that no file
    // has yet.
    static std::string NewPath(const std::string& folder);

    const std::string& path() const { return m_path; }
    const std::vector<RenameJournalEntry>& entries() const { return m_entries; }
    void SetEntries(std::vector<RenameJournalEntry> entries) { m_entries = std::move(entries); }

    // Replaces the file at once with the entries (never half-written).
    Status Save() const;
    // Reads the file, which must be a regular file that no running Glyvant
    // is writing or undoing; it stays locked against them while this
    // journal lives.
    Status Load();

    // Renames every file back, newest rename first, never replacing a file.
    // A file that was in the font table leaves it under its current name and
    // comes back under the old one, with one broadcast at the end. The
    // entries that could not be reverted stay in entries(); the others
    // (reverted or never done) go.
    RevertOutcome Revert(PlatformServices& platform);

    // The header line and one entry's line, each without its line break.
    static std::string HeaderLine();
    static std::string EntryLine(const RenameJournalEntry& entry);
    // The whole text of a journal with these entries.
    static std::string ToText(const std::vector<RenameJournalEntry>& entries);
    // Either form. False, with a reason, for a text that is not a journal.
    static bool FromText(const std::string& text, std::vector<RenameJournalEntry>& entries, std::string& reason);
    // The older form only: one JSON document.
    static bool FromJson(const std::string& json, std::vector<RenameJournalEntry>& entries, std::string& reason);

private:
    std::string m_path;
    std::vector<RenameJournalEntry> m_entries;
    UniqueFd m_lock;
};

} // namespace glyvant

#pragma once

#include "platform/PlatformServices.h"
#include "platform/Status.h"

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
// put the files back later. It is a small JSON document, written all at once
// (never half-written); paths that are not valid UTF-8 are kept as base64.
class RenameJournal {
public:
    struct Failure {
        RenameJournalEntry entry;
        std::string reason;
    };
    struct RevertOutcome {
        std::vector<RenameJournalEntry> reverted;
        std::vector<Failure> failed;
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

    Status Save() const;
    Status Load();

    // Renames every file back, newest rename first, never replacing a file.
    // A file that was in the font table leaves it under its current name and
    // comes back under the old one, with one broadcast at the end. The
    // entries that could not be reverted stay in entries(); the others go.
    RevertOutcome Revert(PlatformServices& platform);

    static std::string ToJson(const std::vector<RenameJournalEntry>& entries);
    // False, with a reason, for a document that is not a journal.
    static bool FromJson(const std::string& json, std::vector<RenameJournalEntry>& entries, std::string& reason);

private:
    std::string m_path;
    std::vector<RenameJournalEntry> m_entries;
};

} // namespace glyvant

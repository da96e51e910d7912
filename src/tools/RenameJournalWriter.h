#pragma once

#include "platform/Status.h"
#include "platform/UniqueFd.h"
#include "tools/RenameJournal.h"

#include <string>

namespace glyvant {

// Writes a rename journal while the run goes, so that the journal always
// covers what was done: the file is on disk, with its folder entry, before
// the first rename, and each rename's line is on disk before that rename
// happens. The file stays locked against an undo until Finish.
class RenameJournalWriter {
public:
    RenameJournalWriter() = default;
    ~RenameJournalWriter();
    RenameJournalWriter(const RenameJournalWriter&) = delete;
    RenameJournalWriter& operator=(const RenameJournalWriter&) = delete;

    // Makes a new journal in folder (made when missing), named after the
    // time. Nothing is left behind when it fails.
    Status Create(const std::string& folder);
    const std::string& path() const { return m_path; }

    // Adds a rename that is about to happen. After one failure every later
    // call fails too, so that no line follows a gap or a torn line.
    Status Append(const RenameJournalEntry& entry);

    // Closes the journal; with keep false (nothing was renamed) removes it.
    void Finish(bool keep);

private:
    Status WriteLine(const std::string& line);

    std::string m_path;
    std::string m_folder;
    UniqueFd m_file;
    std::string m_broken; // why the journal cannot take more lines
};

} // namespace glyvant

#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <string>

namespace glyvant {

enum class DatabaseCondition {
    Whole,       // the integrity check passed
    Damaged,     // not a database, or the check found faults: rebuild it
    Unavailable, // locked, unreadable or missing: nothing can be said, leave it alone
};

struct DatabaseCheck {
    DatabaseCondition condition = DatabaseCondition::Unavailable;
    Status status = Status::Ok(); // why it is not whole
    std::int64_t rows = -1;       // rows in "Fonts" of a whole file; -1 when it has no such table
};

// Runs SQLite's integrity check on a database file.
DatabaseCheck CheckDatabaseFile(const std::string& path);

// Removes a database file and the journal files SQLite keeps beside it.
void RemoveDatabaseFiles(const std::string& path);

// Moves a freshly written database over path, but only when it is whole and
// holds expectedRows rows, and only after it is on disk. The old journal
// files go first, since SQLite would otherwise replay them into the new file.
// On failure the new file is removed and path is left as it was.
Status ReplaceDatabaseFile(const std::string& fresh, const std::string& path, std::int64_t expectedRows);

} // namespace glyvant

#pragma once

#include "platform/Status.h"

#include <functional>
#include <string>

struct sqlite3;

namespace glyvant {

// Called once, before an older cache file is converted, with the text to show
// the user.
using UpgradeNotice = std::function<void(const std::string& text)>;

// Stored in PRAGMA user_version. Files of version 0 have no file size and
// time columns, or an idxPath that ignores case; files of version 1 lack the
// weight, width, embedding and the last coverage words.
inline constexpr int kFontCacheSchemaVersion = 2;

inline constexpr const char* kFontCacheUpgradeText =
    "The Glyvant database needs to be updated for this version of Glyvant.\n"
    "This process could take a while depending on the number of fonts.\n"
    "\n"
    "Press OK to Continue.";

// The table's columns in their stored order, comma-separated.
std::string FontColumnList();
// How many there are.
int CacheColumnCount();

// Creates the table, its indexes and the version mark where missing. Runs
// inside the caller's transaction.
Status CreateFontSchema(sqlite3* db);

// Brings an existing file to the current schema, or creates the schema in a
// new one. Older files are converted in place, keeping their rows; notice is
// called before that work starts.
Status EnsureFontSchema(sqlite3* db, const UpgradeNotice& notice);

// A select list giving FontColumnList()'s columns from whatever columns the
// existing "Fonts" table has, with NULL or a neutral value for missing ones.
Status SourceSelectList(sqlite3* db, std::string& selectList);

} // namespace glyvant

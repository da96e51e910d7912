#pragma once

#include <string>

namespace glyvant::filecopy {

// Low-level steps of the safe copy and move. Each returns 0 or an errno
// value; `what` receives a short description of the step that failed.

// Copies source into a new hidden temporary file in target's folder,
// keeping permission bits and times, and syncs it to disk when asked. On
// failure no temporary file is left.
int CopyToTemporary(const std::string& source, const std::string& target, std::string& temporary,
                    std::string& what, bool syncToDisk);

// Copies source to target, which must not exist yet, through an unnamed
// file in target's folder that takes target's name only once it is whole,
// keeping permission bits and times. Not synced: the source stays. Fails
// with EEXIST when target exists. unsupported says the file system (or a
// system without /proc) has no unnamed files; CopyToTemporary then does it.
int CopyToNewFile(const std::string& source, const std::string& target, std::string& what, bool& unsupported);

// Gives the unnamed file fd (opened with O_TMPFILE) the name path, failing
// with EEXIST when path exists.
int LinkUnnamed(int fd, const std::string& path);

// Renames from -> to, failing with EEXIST when `to` exists. Uses
// renameat2(RENAME_NOREPLACE), or link + unlink where that is unsupported.
int RenameNoReplace(const std::string& from, const std::string& to);

// Makes a hard link to path under a fresh name in the same folder, so an
// overwritten file can be put back. Returns an empty name when impossible.
std::string LinkBackup(const std::string& path);

// Syncs a folder, so that renames in it survive a crash.
void SyncFolder(const std::string& folder);

} // namespace glyvant::filecopy

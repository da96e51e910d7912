#pragma once

#include <Qt>

#include <cstdint>
#include <string>

namespace glyvant {

// The columns of the result list, in their order on screen.
enum DupColumn {
    DupColumnFilename,
    DupColumnFolder,
    DupColumnSize,
    DupColumnSetNumber,
    DupColumnType,
    DupColumnModified,
    DupColumnAccessed,
    DupColumnCreated,
    DupColumnCount
};

const char* DupColumnHeader(int column);
int DupColumnWidth(int column);
Qt::Alignment DupColumnAlignment(int column);

// The folder of a path without its trailing "/", except the root "/".
std::string FolderOf(const std::string& path);
// The file type's description, found from the name's extension alone (the
// file is not opened), at most 80 characters.
std::string FileTypeName(const std::string& path);

// Texts of the status panels.
std::string ElapsedText(std::int64_t milliseconds); // " h:mm:ss"
std::string CheckedText(std::uint64_t count);       // " N files checked"
std::string FoundText(std::uint64_t count);         // " N files found"
std::string ComparedText(std::uint64_t count);      // " N files compared"
// " C files compared : S sets found ( R files )", followed, when files were
// passed over as other names (hard links) of a file compared with them, by
// " ; N hard links skipped (same file)": one file under two names is never
// its own duplicate.
std::string SummaryText(std::uint64_t compared, int sets, std::uint64_t rows, std::uint64_t linksSkipped = 0);

} // namespace glyvant

#pragma once

#include "platform/PlatformServices.h"
#include "tools/DupRow.h"

#include <string>
#include <vector>

namespace glyvant {

// The marking tools of the result list. Rows are in their order on screen.

void MarkAll(std::vector<DupRow>& rows);
void UnMarkAll(std::vector<DupRow>& rows);
void InvertMarks(std::vector<DupRow>& rows);
// Marks every row but the topmost of its set, which is unmarked: a set never
// loses all of its files this way.
void MarkDuplicates(std::vector<DupRow>& rows);
// Marks the rows whose folder is folder; other marks stay.
void MarkSameFolder(std::vector<DupRow>& rows, const std::string& folder);
// Marks the rows in folder or any folder below it; other marks stay.
void MarkSameFolderAndSubfolders(std::vector<DupRow>& rows, const std::string& folder);

std::vector<std::string> MarkedPaths(const std::vector<DupRow>& rows);

struct DeleteReport {
    int deleted = 0;
    std::vector<std::string> failures; // one message per file that stayed
};

// Sends every marked file to the Trash and removes the rows of the files
// that went; the rows of files that could not go stay, still marked.
DeleteReport DeleteMarked(std::vector<DupRow>& rows, PlatformServices& platform);

} // namespace glyvant

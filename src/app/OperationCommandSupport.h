#pragma once

#include "catalogue/TGvFont.h"
#include "platform/PathNames.h" // IsRegularFile, IsFolder, which the commands check with

#include <memory>
#include <string>
#include <vector>

namespace glyvant {

// What the commands share.

// The record the browse view would show for a font file (Type 1 files need
// their metrics file); nothing for a file that is not a readable font.
std::unique_ptr<TGvFont> ReadFontRecord(const std::string& path);

// Why a folder given on the command line cannot be listed, or "" when it can.
std::string FolderProblem(const std::string& folder);

// " (use --overwrite to replace it)" when a copy, move or archive failed
// because its target exists and no overwrite was asked for; "" for every
// other failure (no space, no permission, ...), which --overwrite would not
// mend.
std::string OverwriteHint(const std::string& failure, bool overwrite);

} // namespace glyvant

#pragma once

#include <string>
#include <vector>

namespace glyvant {

// `glyvant rename FILE|DIR... [--remove-spaces] [--underscore] [--uppercase]
// [--dry-run] [--json]`: renames font files after their font names, as the
// Font Renamer window does, and writes a journal of what it renamed;
// `glyvant rename --undo JOURNAL [--json]` puts those files back. Folders
// are taken without their sub-folders. Returns the process exit code:
// non-zero when any file failed.
int RunRenameCommand(const std::vector<std::string>& arguments);

} // namespace glyvant

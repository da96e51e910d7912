#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant rename` (options in CommandTable): renames font files after their
// font names, as the Font Renamer window does, and writes a journal of what
// it renamed; with --undo JOURNAL it puts those files back. Folders
// are taken without their sub-folders. Returns the process exit code:
// non-zero when any file failed.
int RunRenameCommand(const CommandArguments& arguments);

} // namespace glyvant

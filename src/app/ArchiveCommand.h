#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant archive` (options in CommandTable): packs the font files
// (with the metrics file of each .pfb) into a zip file, as the window's
// "Archive Fonts" does. An existing OUT.zip is a failure unless
// --overwrite, and is replaced only once the new archive is complete.
// Prints each file's result; exits 1 when any file failed.
int RunArchiveCommand(const CommandArguments& arguments);

} // namespace glyvant

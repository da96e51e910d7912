#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant uninstall` (options in CommandTable): uninstalls each font given by its full name or its fonts registry value
// name: the value goes, the font leaves the font table, and its file stays
// (--keep, the default), goes to the Trash or moves into DIR. A Type 1 font
// always moves with its metrics file (into the uninstall folder of the
// settings without --move). Only fonts the user installed are found: those
// with a registry value and those in the fonts folder. Moving onto an
// existing file fails unless --overwrite. Exits 1 when any font failed.
int RunUninstallCommand(const CommandArguments& arguments);

} // namespace glyvant

#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant report` (options in CommandTable): the information report of
// each font file, as the "Font Info" page shows it. Returns the exit code.
int RunReportCommand(const CommandArguments& arguments);

} // namespace glyvant

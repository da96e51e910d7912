#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant cache [info|repair|compact|empty]`: the font information cache's
// upkeep, then its file, state, row count and size. Returns the exit code:
// 1 when the job failed.
int RunCacheCommand(const CommandArguments& arguments);

} // namespace glyvant

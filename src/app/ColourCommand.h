#pragma once

namespace glyvant {

class CommandArguments;

// `glyvant colour TEXT [--from N]`: reads a colour text as the picker's
// "Set" does and prints it in all ten notations and its list name. Returns
// the exit code: 1 when the text cannot be read.
int RunColourCommand(const CommandArguments& arguments);

} // namespace glyvant

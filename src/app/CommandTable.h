#pragma once

#include "app/CommandLine.h"

#include <vector>

namespace glyvant {

// Every verb of `glyvant VERB ...`, in the order --help and the README list
// them. A new verb is one entry here and one handler file.
const std::vector<Command>& CommandTable();

} // namespace glyvant

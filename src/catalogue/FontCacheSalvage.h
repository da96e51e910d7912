#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <string>

namespace glyvant {

// Writes a new cache database at target holding every row of source that can
// still be read, stepping over damaged pages. A source that cannot be read
// at all gives an empty database. Fails only when target cannot be written;
// copied tells how many rows it holds.
Status SalvageFontRows(const std::string& source, const std::string& target, std::int64_t& copied);

} // namespace glyvant

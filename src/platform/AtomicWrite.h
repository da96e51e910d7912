#pragma once

#include "platform/Status.h"

#include <string>

namespace glyvant {

// Replaces the file's contents all at once: readers see the old file or the
// new one, never a half-written one. Creates missing parent folders.
Status WriteFileAtomically(const std::string& path, const std::string& bytes);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace glyvant

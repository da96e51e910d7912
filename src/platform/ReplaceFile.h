#pragma once

#include "platform/Status.h"

#include <string>

namespace glyvant {

// Replaces a file the user named (a setup file, a palette) with new
// contents: under the file's lock, never over a file that is there but
// cannot be read (a folder, no permission), written whole to a temporary
// file and renamed over it, so a failure leaves the old file as it was.
Status ReplaceFile(const std::string& path, const std::string& bytes);

} // namespace glyvant

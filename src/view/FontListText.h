#pragma once

#include "catalogue/TGvFont.h"

#include <string>
#include <vector>

namespace glyvant {

// The texts "Copy Font List to Clipboard" puts on the clipboard, from every
// entry of the list shown, in list order. Null entries are skipped.

// Each FontName followed by CR LF.
std::string FontNamesText(const std::vector<const TGvFont*>& records);

// Each FontName padded with spaces to 36 characters (a longer name is kept
// whole), directly followed by its FontPath and CR LF.
std::string FontNamesAndPathsText(const std::vector<const TGvFont*>& records);

} // namespace glyvant

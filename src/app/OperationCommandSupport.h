#pragma once

#include "catalogue/TGvFont.h"
#include "platform/PathNames.h" // IsRegularFile, IsFolder, which the commands check with

#include <memory>
#include <string>
#include <vector>

namespace glyvant {

// What the install, uninstall, load, unload and archive commands share.

// The record the browse view would show for a font file (Type 1 files need
// their metrics file); nothing for a file that is not a readable font.
std::unique_ptr<TGvFont> ReadFontRecord(const std::string& path);

// Splits "--name=value" into its parts; value stays as it is without "=".
bool TakeOption(const std::string& argument, const std::string& name, std::string& value);

} // namespace glyvant

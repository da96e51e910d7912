#pragma once

#include "studio/PictureFiles.h"

#include <optional>
#include <string>

namespace glyvant {

// Why a picture cannot be written at path, or "": its folder must exist and
// the name must not be a folder.
std::string PictureOutputProblem(const std::string& path);

// "jpeg", "gif", "png", "ppm", "bmp": the JSON output's name of a format.
const char* PictureFormatName(PictureFormat format);

// A number above 0 ("3", "2.5", "1e6"), or nothing.
std::optional<double> PositiveNumber(const std::string& text);
// A whole number, or nothing.
std::optional<long> WholeNumber(const std::string& text);

} // namespace glyvant

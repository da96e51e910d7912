#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace glyvant {

// What Glyvant takes from a PostScript Type 1 metrics (.pfm) file.
struct Type1Metrics {
    bool Found = false; // the metrics file could be opened
    bool IsItalic = false;
    bool IsBold = false;
    std::string FaceName;
    std::string PostScriptName;
};

// The metrics file for a .pfb path: the path without its last 4 characters
// plus ".pfm"; when that does not exist, the same file name in the sub-folder
// "PFM" of that folder. The file name and the "PFM" folder match without
// regard to case ("FONT.PFB" goes with "FONT.PFM"), as on the system these
// fonts come from. When nothing matches, the result names the file in "PFM"
// as spelled here, and does not exist.
std::string FindMetricsFile(const std::string& path);

// Reads the metrics file that FindMetricsFile gives for pfbPath.
Type1Metrics ReadMetricsFile(const std::string& pfbPath);
// The same rules applied to the bytes of a metrics file.
Type1Metrics ParseMetricsData(std::span<const std::uint8_t> data);

} // namespace glyvant

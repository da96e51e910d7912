#pragma once

#include "support/TestEnvironment.h"

#include <string>
#include <sys/stat.h>

namespace glyvant::test {

// Type 1 fonts with their metrics files, from the TeX Live packages.
inline const std::string kType1Folder = "/usr/share/texlive/texmf-dist/fonts/type1/public/rsfs";

inline bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Copies a fixture font to target, creating folders; returns target.
inline std::string CopyFixture(const std::string& fixture, const std::string& target)
{
    WriteFile(target, ReadFileBytes(FixtureDir() + "/" + fixture));
    return target;
}

// Copies the Type 1 font `font` (rsfs5, rsfs7, rsfs10) to folder/stem.pfb, and
// its metrics file beside it, into folder/PFM, or nowhere. Returns the .pfb
// path, or "" when the system lacks the font.
enum class Metrics { Beside, InPfmFolder, None };
inline std::string CopyType1(const std::string& font, const std::string& folder, const std::string& stem,
                             Metrics metrics)
{
    const std::string source = kType1Folder + "/" + font;
    if (!Exists(source + ".pfb") || !Exists(source + ".pfm"))
        return {};
    const std::string pfb = folder + "/" + stem + ".pfb";
    WriteFile(pfb, ReadFileBytes(source + ".pfb"));
    if (metrics == Metrics::Beside)
        WriteFile(folder + "/" + stem + ".pfm", ReadFileBytes(source + ".pfm"));
    else if (metrics == Metrics::InPfmFolder)
        WriteFile(folder + "/PFM/" + stem + ".pfm", ReadFileBytes(source + ".pfm"));
    return pfb;
}

} // namespace glyvant::test

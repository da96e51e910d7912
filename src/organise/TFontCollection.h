#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace glyvant {

// One collection: a name and its members, each a font file's full path (the
// member's key: no path occurs twice) with the font's name beside it. Text
// is UTF-8.
struct TFontCollection {
    std::string Name;                   // the file name without ".gfl"
    std::vector<std::string> FontNames; // parallel to FontPaths
    std::vector<std::string> FontPaths;
    // Why the file could not be read whole when it was last read; empty
    // when it was. Such a file is never written over.
    std::string ReadProblem;

    std::size_t count() const { return FontPaths.size(); }
};

} // namespace glyvant

#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glyvant::bench {

// The peer measurement of BMP coverage: FreeType opens each face, then
// FT_Get_First_Char and FT_Get_Next_Char walk its charmap up to U+FFFF,
// gathered into [first, last] ranges. One library for the run.
class FreeTypeCoverage {
public:
    FreeTypeCoverage();
    ~FreeTypeCoverage();
    FreeTypeCoverage(const FreeTypeCoverage&) = delete;
    FreeTypeCoverage& operator=(const FreeTypeCoverage&) = delete;

    bool isReady() const { return m_library != nullptr; }
    // True when the face opened.
    bool Read(const std::string& path);

    const std::vector<std::array<std::uint32_t, 2>>& ranges() const { return m_ranges; }

private:
    FT_Library m_library = nullptr;
    std::vector<std::array<std::uint32_t, 2>> m_ranges;
};

} // namespace glyvant::bench

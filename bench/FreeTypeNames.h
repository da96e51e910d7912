#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace glyvant::bench {

// The peer measurement: FreeType opens each face and hands out the family,
// full and PostScript names (name IDs 1, 4 and 6). One library for the run.
class FreeTypeNames {
public:
    FreeTypeNames();
    ~FreeTypeNames();
    FreeTypeNames(const FreeTypeNames&) = delete;
    FreeTypeNames& operator=(const FreeTypeNames&) = delete;

    bool isReady() const { return m_library != nullptr; }
    // True when the face opened; the names are copied out like a caller would.
    bool Read(const std::string& path);

    const std::string& familyName() const { return m_family; }
    const std::string& fullName() const { return m_full; }
    const std::string& postScriptName() const { return m_postScript; }

private:
    FT_Library m_library = nullptr;
    std::string m_family;
    std::string m_full;
    std::string m_postScript;
};

} // namespace glyvant::bench

/*
 * Holds one FreeType library for the run. Read opens a face per file, walks its charmap in code
 * order, merges consecutive codes into [first, last] ranges, and closes the face before returning.
 */
#include "FreeTypeCoverage.h"

namespace glyvant::bench {

FreeTypeCoverage::FreeTypeCoverage()
{
    if (FT_Init_FreeType(&m_library) != 0)
        m_library = nullptr;
}

FreeTypeCoverage::~FreeTypeCoverage()
{
    if (m_library)
        FT_Done_FreeType(m_library);
}

bool FreeTypeCoverage::Read(const std::string& path)
{
    m_ranges.clear();
    FT_Face face = nullptr;
    if (FT_New_Face(m_library, path.c_str(), 0, &face) != 0)
        return false;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code <= 0xFFFF;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        const auto c = static_cast<std::uint32_t>(code);
        // Codes 0x41, 0x42 and 0x44 give [0x41, 0x42] and [0x44, 0x44].
        if (!m_ranges.empty() && m_ranges.back()[1] + 1 == c)
            m_ranges.back()[1] = c;
        else
            m_ranges.push_back({c, c});
    }
    FT_Done_Face(face);
    return true;
}

} // namespace glyvant::bench

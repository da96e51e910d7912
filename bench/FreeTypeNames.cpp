/*
 * Holds one FreeType library for the run. Read opens a face per file, goes through every sfnt name
 * record, copies the bytes of IDs 1, 4 and 6 into strings, and then closes the face.
 */
#include "FreeTypeNames.h"

#include FT_SFNT_NAMES_H

namespace glyvant::bench {

FreeTypeNames::FreeTypeNames()
{
    if (FT_Init_FreeType(&m_library) != 0)
        m_library = nullptr;
}

FreeTypeNames::~FreeTypeNames()
{
    if (m_library)
        FT_Done_FreeType(m_library);
}

bool FreeTypeNames::Read(const std::string& path)
{
    m_family.clear();
    m_full.clear();
    m_postScript.clear();

    FT_Face face = nullptr;
    if (FT_New_Face(m_library, path.c_str(), 0, &face) != 0)
        return false;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0)
            continue;
        std::string* target = name.name_id == 1 ? &m_family
            : name.name_id == 4                 ? &m_full
            : name.name_id == 6                 ? &m_postScript
                                                : nullptr;
        if (target)
            target->assign(reinterpret_cast<const char*>(name.string), name.string_len);
    }
    FT_Done_Face(face);
    return true;
}

} // namespace glyvant::bench

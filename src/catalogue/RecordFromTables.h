#pragma once

#include "catalogue/FontNameList.h"
#include "catalogue/TGvFont.h"
#include "fontinfo/TTrueTypeInfo.h"

#include <cstdint>

namespace glyvant {

// Fills what a table read gives every record alike: coverage bits, face and
// full name, style bits, the other OS/2 facts and the system-face mark. The font type, the path and
// the pitch and family are the caller's, since the readers differ there.
void FillFromTables(const TrueTypeValues& values, const FontNameList& systemFaceNames, TGvFont& record);

// Family and pitch from a pitch-and-family byte (high and low nibble).
void SetPitchAndFamily(std::uint8_t pitchAndFamily, TGvFont& record);

} // namespace glyvant

#pragma once

#include "catalogue/TGvFont.h"

#include <cstdint>

namespace glyvant {

class JsonWriter;

// The --json form of what the commands know about a font, with the same keys
// wherever a command shows it. Each Append... writes key and value into the
// open object.

// "codePages": the names of the set bits of ulCodePageRange1 and 2.
void AppendCodePages(JsonWriter& json, std::uint32_t range1, std::uint32_t range2);
// "unicodeRanges": the numbers of the set bits of ulUnicodeRange1..4.
void AppendUnicodeRanges(JsonWriter& json, const std::uint32_t (&ranges)[4]);
// "embedding": {"fsType", "usage", "noSubsetting", "bitmapOnly"}.
void AppendEmbedding(JsonWriter& json, std::uint16_t fsType);

// "trueType", "openType", "type1", "raster", "vector" or "unknown".
const char* FontTypeKey(std::int16_t fontType);

// ulCodePageRange1 from a record's Codepages, which keep the loaders' order.
std::uint32_t CodePageRange1(std::uint32_t recordCodepages);

// One font record as an object: names, file, type, style and the OS/2 facts.
// withState adds "installed" and "systemFont", which only the installed list
// knows; withMissing adds "missing", the mark of a collection member whose
// file is gone.
void AppendFontObject(const TGvFont& record, bool withState, JsonWriter& json, bool withMissing = false);

} // namespace glyvant

#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace glyvant {

// A copy of a font file's data in which the font answers to another family
// name, so that it can be registered beside an installed font of the same
// family and still be asked for by name alone. TrueType and OpenType fonts
// (face 0 of a collection) get a new name table whose family, full and
// PostScript names are family; Type 1 fonts (binary ".pfb" or text ".pfa")
// get a new /FamilyName. Glyphs and everything else stay as they are.
//
// family is plain ASCII without parentheses or backslashes. The result is
// empty when the data is none of these formats or has no name to replace.
std::vector<std::uint8_t> WithFamilyName(std::span<const std::uint8_t> data, std::string_view family);

} // namespace glyvant

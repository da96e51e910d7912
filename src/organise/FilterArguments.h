#pragma once

#include "organise/FilterState.h"
#include "platform/Status.h"

#include <string>
#include <vector>

namespace glyvant {

// The filter the command line's "--filter KEY=VALUE" options set, one key
// per tab of the filter dialog:
//   type=truetype,opentype,type1,raster,vector
//   family=roman,swiss,modern,script,decorative,other
//   style=italic,underscore,negative,outlined,strikeout,bold,regular,none
//   codepage=1252,...,1361,oem,symbol,none  codepage-match=any|all
//   unicode=0-83 (a bit, or a range "48-50"),none  unicode-match=any|all
//   embedding=restricted,preview,editable,installable
//   copyright= trademark= designer= manufacturer= license= name= (the rest
//   is the text)  texts-match=any|all
//   name-differs   invalid=hide
// A tab's list names exactly the boxes checked on it ("none": its "No ...
// Defined" box); the same key again adds to its list; tabs no key names stay
// cleared. Starts from a cleared filter and ends with Update. An unknown key
// or value fails, naming it.
Status ParseFilterArguments(const std::vector<std::string>& arguments, FilterState& filter);

} // namespace glyvant

#pragma once

#include "fontinfo/FontReport.h"

namespace glyvant {

class LanguageTable;

// The code page and Unicode block tables as the information report lists
// them; code page row 0 in the interface language.
ReportTables ReportCharacterTables(const LanguageTable& language);

} // namespace glyvant

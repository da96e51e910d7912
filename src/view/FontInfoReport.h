#pragma once

#include "catalogue/TGvFont.h"
#include "fontinfo/FontReport.h"

#include <QLocale>

#include <vector>

namespace glyvant {

class LanguageTable;
class TTrueTypeInfo;

// The information report of a font record: for a TrueType or OpenType
// font the full report from a full-mode read of its file with reader, for
// a Type 1, raster or vector font the short one; nothing for a record of
// no known type. collections: every collection in list order (none yet
// while there are no collections).
std::vector<ReportLine> FontInfoReport(const TGvFont& record, TTrueTypeInfo& reader,
                                       const std::vector<ReportCollection>& collections,
                                       const LanguageTable& language, const QLocale& locale,
                                       const ReportDiagnostics* diagnostics = nullptr);

// The record's share of the report.
ReportFont ReportFontOf(const TGvFont& record);

} // namespace glyvant

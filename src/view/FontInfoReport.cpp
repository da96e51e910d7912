/*
 * Builds the information report of one font record. For a TrueType or OpenType record it reads the
 * font file with the given reader and makes the full report from the reader's values and the
 * language's character tables. A record whose type is ordered after OpenType gets the short report
 * from the record alone, and any other type gets an empty report. ReportFontOf copies the
 * descriptive fields that both kinds of report share.
 */
#include "view/FontInfoReport.h"

#include "chars/ReportCharacterTables.h"
#include "fontinfo/TTrueTypeInfo.h"

namespace glyvant {

ReportFont ReportFontOf(const TGvFont& record)
{
    ReportFont font;
    font.FontName = record.FontName;
    font.FontFace = record.FontFace;
    font.FontPath = record.FontPath;
    font.FontType = record.FontType;
    font.FontFamily = record.FontFamily;
    font.Style = record.Style;
    font.IsInstalled = record.IsInstalled;
    font.IsActive = record.IsActive;
    return font;
}

std::vector<ReportLine> FontInfoReport(const TGvFont& record, TTrueTypeInfo& reader,
                                       const std::vector<ReportCollection>& collections,
                                       const LanguageTable& language, const QLocale& locale,
                                       const ReportDiagnostics* diagnostics)
{
    if (record.FontType == FontTypeTrueType || record.FontType == FontTypeOpenType) {
        // The result is not examined: a failed read shows its cleared values.
        reader.ReadFontFile(record.FontPath, false);
        // values() is taken only after ReadFontFile, so it holds what was read from this record's
        // file.
        return FullFontReport(ReportFontOf(record), reader.values(), ReportCharacterTables(language), collections,
                              locale, diagnostics);
    }
    // This case never reads the file; only the record's own fields reach the report.
    if (record.FontType > FontTypeOpenType)
        return ShortFontReport(ReportFontOf(record), collections, locale);
    return {};
}

} // namespace glyvant

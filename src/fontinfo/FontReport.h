#pragma once

#include "fontinfo/TTrueTypeInfo.h"

#include <QLocale>

#include <cstdint>
#include <string>
#include <vector>

namespace glyvant {

// One line of the information report: a heading (shown bold and
// underlined) or body text. label is the report's own text, value what it
// shows of the font (a name, a path, a string of the font's name table):
// text() joins them. A terminal writes the value escaped, the label as it is.
struct ReportLine {
    std::string label;
    std::string value;
    bool heading = false;

    std::string text() const { return label + value; }
    bool operator==(const ReportLine&) const = default;
};

// What the report takes from the font record.
struct ReportFont {
    std::string FontName;
    std::string FontFace;
    std::string FontPath;
    std::int16_t FontType = 0; // 1 TrueType, 2 OpenType, 3 Type 1, 4 raster, 5 vector
    std::int32_t FontFamily = 0;
    std::uint16_t Style = 0; // fsSelection
    bool IsInstalled = false;
    bool IsActive = false;
};

// A collection: its name and its fonts' names, in list order.
struct ReportCollection {
    std::string name;
    std::vector<std::string> fontNames;
};

// The code page and Unicode block tables, as the report lists them.
struct ReportCodePage {
    std::string name;
    std::int32_t position = 0; // 0: every font has it
};
struct ReportUnicodeBlock {
    std::int32_t bit = 0;
    std::string name;
};
struct ReportTables {
    std::vector<ReportCodePage> codePages;
    std::vector<ReportUnicodeBlock> unicodeBlocks;
};

// The diagnostic section: the system's name and the fonts the toolkit lists.
struct ReportDiagnostics {
    std::string systemText;
    std::vector<std::string> screenFonts;
};

// The full report of a TrueType/OpenType font from a full-mode read of its
// file (values, whatever the read's status). The size line follows locale.
std::vector<ReportLine> FullFontReport(const ReportFont& font, const TrueTypeValues& values, const ReportTables& tables,
                                       const std::vector<ReportCollection>& collections, const QLocale& locale,
                                       const ReportDiagnostics* diagnostics = nullptr);

// The short report of a Type 1, raster or vector font, from the record and
// the file system alone.
std::vector<ReportLine> ShortFontReport(const ReportFont& font, const std::vector<ReportCollection>& collections,
                                        const QLocale& locale);

// The texts the report is made of.
std::string IbmClassText(std::uint16_t familyClass);
std::string IbmSubclassText(std::uint16_t familyClass);
// digit 0 (family kind) to 9 (x-height).
std::string PanoseLabel(std::size_t digit);
std::string PanoseText(std::size_t digit, std::uint16_t value);
std::string FontFamilyText(std::int32_t family);
std::string FontStyleText(std::uint16_t style);
// A file size as the report writes it, without " kb": bytes / 102.4 rounded
// half to even, then divided by 10 (1536 gives "1.5", 12345 "12.1").
std::string ReportSizeText(std::uint64_t bytes, const QLocale& locale);

} // namespace glyvant

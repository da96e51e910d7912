#pragma once

// What must hold for any input, however damaged: shared by the fuzz targets
// and by the test that replays their corpus. Each check returns "" when the
// result is sane, else a short description of the first problem.

#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/Type1Metrics.h"

#include <QByteArrayView>

#include <string>

namespace glyvant::fuzz {

inline bool IsValidUtf8(const std::string& text)
{
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
}

inline bool IsBitString(const std::string& bits, std::size_t length)
{
    return bits.size() == length && bits.find_first_not_of("01") == std::string::npos;
}

inline std::string CheckFontValues(const TrueTypeValues& v)
{
    if (v.Status != TTrueTypeInfo::StatusOk && v.Status != TTrueTypeInfo::StatusNoNameTable)
        return "status " + std::to_string(v.Status);
    for (const std::string* text :
         {&v.Copyright, &v.FamilyName, &v.SubFamilyName, &v.UniqueName, &v.FullName, &v.Version,
          &v.PostScriptName, &v.Trademark, &v.Manufacturer, &v.Designer, &v.Description, &v.VendorURL,
          &v.DesignerURL, &v.License, &v.LicenseURL, &v.WeightName, &v.WidthName, &v.VendorID}) {
        if (!IsValidUtf8(*text))
            return "invalid UTF-8 in a name";
    }
    for (const std::string& tag : v.Tables) {
        if (!IsValidUtf8(tag))
            return "invalid UTF-8 in a table tag";
    }
    for (const std::string& page : v.CodePages) {
        if (!IsValidUtf8(page))
            return "invalid UTF-8 in a code page name";
    }
    if (!v.CodePageString.empty() && !IsBitString(v.CodePageString, 64))
        return "CodePageString '" + v.CodePageString + "'";
    if (!v.UnicodePages.empty() && v.UnicodePages.size() != 128)
        return "UnicodePages of " + std::to_string(v.UnicodePages.size()) + " characters";
    return {};
}

// The quick read must find exactly what the full read finds for the values
// it covers, so a cached quick read never disagrees with the report.
inline std::string CheckQuickMatchesFull(const TrueTypeValues& quick, const TrueTypeValues& full)
{
    if (quick.Status != full.Status)
        return "status differs between quick and full read";
    if (quick.Tables != full.Tables)
        return "table list differs between quick and full read";
    if (quick.FamilyName != full.FamilyName || quick.FullName != full.FullName
        || quick.PostScriptName != full.PostScriptName)
        return "names differ between quick and full read";
    if (quick.UnicodePages != full.UnicodePages || quick.CodePageString != full.CodePageString
        || quick.Selection != full.Selection)
        return "OS/2 bits differ between quick and full read";
    return {};
}

inline std::string CheckMetrics(const Type1Metrics& metrics)
{
    if (!IsValidUtf8(metrics.FaceName) || !IsValidUtf8(metrics.PostScriptName))
        return "invalid UTF-8 in a metrics name";
    return {};
}

} // namespace glyvant::fuzz

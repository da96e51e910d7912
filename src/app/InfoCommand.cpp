/*
 * Implements `glyvant info`: each operand is checked as a regular file, then read either as Type 1
 * metrics (chosen by a .pfb or .pfm extension) or through one TTrueTypeInfo reader shared by all
 * files. Text output is built from Describe's Property lists, filtered by their quick flag. JSON
 * output skips those lists and is written directly by AppendTrueTypeJson or AppendType1Json. A
 * failing file is reported on stderr and skipped; everything else is printed once at the end, and
 * the exit code is 1 if any file failed.
 */
#include "app/InfoCommand.h"

#include "app/CommandLine.h"
#include "app/FontJson.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "fontinfo/BitStrings.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/Type1Metrics.h"
#include "platform/PathNames.h"

#include <QJsonArray>

#include <filesystem>
#include <iostream>

namespace glyvant {

namespace {

namespace fs = std::filesystem;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Each string becomes a JSON string, in the list's order.
QJsonArray ToJson(const std::vector<std::string>& list)
{
    QJsonArray array;
    for (const std::string& item : list)
        array.append(Q(item));
    return array;
}

// The separator goes in only once text is non-empty, so leading empty items vanish: {"", "a", "b"}
// with ", " gives "a, b".
std::string Join(const std::vector<std::string>& list, const char* separator)
{
    std::string text;
    for (const std::string& item : list) {
        if (!text.empty())
            text += separator;
        text += item;
    }
    return text;
}

// One property, in the reader's declaration order; a property read only in
// full mode is left out of a quick report.
struct Property {
    // The label printed before ": " in the text report.
    const char* name;
    // True when a --quick read fills this value; false entries are printed only in a full report.
    bool quick;
    // Printed through TextOf; ignored when path is set.
    QJsonValue value;
    // A file path, kept as its bytes (value is then unused).
    std::string path = {};
};

// The vector's order is the order of the text report. Panose is turned into a JSON array of
// numbers here, so TextOf prints it as a comma-separated list.
std::vector<Property> Describe(const TrueTypeValues& v)
{
    QJsonArray panose;
    for (std::uint16_t p : v.Panose)
        panose.append(p);
    return {
        {"Status", true, v.Status},
        {"Tables", true, ToJson(v.Tables)},
        {"Copyright", false, Q(v.Copyright)},
        {"FamilyName", true, Q(v.FamilyName)},
        {"SubFamilyName", false, Q(v.SubFamilyName)},
        {"UniqueName", false, Q(v.UniqueName)},
        {"FullName", true, Q(v.FullName)},
        {"Version", false, Q(v.Version)},
        {"PostScriptName", true, Q(v.PostScriptName)},
        {"Trademark", false, Q(v.Trademark)},
        {"Manufacturer", false, Q(v.Manufacturer)},
        {"Designer", false, Q(v.Designer)},
        {"Description", false, Q(v.Description)},
        {"VendorURL", false, Q(v.VendorURL)},
        {"DesignerURL", false, Q(v.DesignerURL)},
        {"License", false, Q(v.License)},
        {"LicenseURL", false, Q(v.LicenseURL)},
        {"AvgCharWidth", false, v.AvgCharWidth},
        {"WeightClass", true, v.WeightClass},
        {"WeightName", false, Q(v.WeightName)},
        {"WidthClass", true, v.WidthClass},
        {"WidthName", false, Q(v.WidthName)},
        {"EmbeddingFlags", true, v.EmbeddingFlags},
        {"SubscriptXSize", false, v.SubscriptXSize},
        {"SubscriptYSize", false, v.SubscriptYSize},
        {"SubscriptXOffSet", false, v.SubscriptXOffSet},
        {"SubscriptYOffSet", false, v.SubscriptYOffSet},
        {"SuperscriptXSize", false, v.SuperscriptXSize},
        {"SuperscriptYSize", false, v.SuperscriptYSize},
        {"SuperscriptXOffSet", false, v.SuperscriptXOffSet},
        {"SuperscriptYOffSet", false, v.SuperscriptYOffSet},
        {"StrikeOutSize", false, v.StrikeOutSize},
        {"StrikeOutPosition", false, v.StrikeOutPosition},
        {"FamilyClass", false, v.FamilyClass},
        {"VendorID", false, Q(v.VendorID)},
        {"Selection", true, v.Selection},
        {"FirstCharIndex", false, v.FirstCharIndex},
        {"LastCharIndex", false, v.LastCharIndex},
        {"TypoAScender", false, v.TypoAScender},
        {"TypoDescender", false, v.TypoDescender},
        {"TypoLineGap", false, v.TypoLineGap},
        {"WinAscent", false, v.WinAscent},
        {"WinDescent", false, v.WinDescent},
        {"UnicodePages", true, Q(v.UnicodePages)},
        {"CodePageString", true, Q(v.CodePageString)},
        {"CodePages", true, ToJson(v.CodePages)},
        {"Height", false, v.Height},
        {"Capheight", false, v.Capheight},
        {"DefaultChar", false, v.DefaultChar},
        {"BreakChar", false, v.BreakChar},
        {"MaxContent", false, v.MaxContent},
        {"IsOpenType", true, v.IsOpenType},
        {"HasPostScriptOutlines", true, v.HasPostScriptOutlines},
        {"Panose", false, panose},
        {"NumGlyphs", false, v.NumGlyphs},
    };
}

// MetricsFile carries its path in path with a null value, so its bytes reach the report unchanged
// instead of through a QString. All five entries are marked quick, so --quick shows a Type 1 font
// in full.
std::vector<Property> Describe(const std::string& metricsPath, const Type1Metrics& m)
{
    return {
        {"MetricsFile", true, QJsonValue(), metricsPath},
        {"IsItalic", true, m.IsItalic},
        {"IsBold", true, m.IsBold},
        {"FaceName", true, Q(m.FaceName)},
        {"PostScriptName", true, Q(m.PostScriptName)},
    };
}

// Arrays are flattened recursively and joined with ", ". Numbers are printed via toInteger, so no
// fractional part appears. Any type not handled above, such as null, falls through to toString and
// prints as empty text.
std::string TextOf(const QJsonValue& value)
{
    if (value.isArray()) {
        std::vector<std::string> items;
        for (const QJsonValue& item : value.toArray())
            items.push_back(TextOf(item));
        return Join(items, ", ");
    }
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    if (value.isDouble())
        return std::to_string(value.toInteger());
    return value.toString().toStdString();
}

// Only the extension decides, compared in lower case, so "FONT.PFB" counts while a Type 1 file
// with another extension goes to the TrueType reader.
bool IsType1Path(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pfb" || ext == ".pfm";
}

// The --json report of a TrueType/OpenType file; quick leaves out what the
// quick read does not fill. Values the font stores as signed are signed here.
void AppendTrueTypeJson(const TrueTypeValues& v, bool quick, JsonWriter& json)
{
    // Reinterprets a stored 16-bit field as signed: 0xFFF6 becomes -10.
    const auto s16 = [](std::uint16_t value) { return static_cast<int>(static_cast<std::int16_t>(value)); };
    // Both flags are reported, but either one makes the type OpenType.
    json.Field("type", FontTypeKey(v.IsOpenType || v.HasPostScriptOutlines ? FontTypeOpenType : FontTypeTrueType))
        .Field("status", static_cast<int>(v.Status))
        .Key("tables")
        .BeginArray();
    for (const std::string& table : v.Tables)
        json.String(table);
    json.EndArray();
    json.Field("familyName", v.FamilyName).Field("fullName", v.FullName).Field("postScriptName", v.PostScriptName);
    if (!quick) {
        json.Field("copyright", v.Copyright)
            .Field("subfamilyName", v.SubFamilyName)
            .Field("uniqueName", v.UniqueName)
            .Field("version", v.Version)
            .Field("trademark", v.Trademark)
            .Field("manufacturer", v.Manufacturer)
            .Field("designer", v.Designer)
            .Field("description", v.Description)
            .Field("vendorUrl", v.VendorURL)
            .Field("designerUrl", v.DesignerURL)
            .Field("license", v.License)
            .Field("licenseUrl", v.LicenseURL);
    }
    json.Field("weightClass", static_cast<unsigned>(v.WeightClass)).Field("widthClass", static_cast<unsigned>(v.WidthClass));
    AppendEmbedding(json, v.EmbeddingFlags);
    json.Field("fsSelection", static_cast<unsigned>(v.Selection));
    // UnicodePages is a string of '0'/'1' characters, most significant first. Character 0 sets bit
    // 127 (ranges[3], bit 31), and character 127 sets bit 0 (ranges[0], bit 0). Characters past
    // 128 are ignored, and a shorter string leaves the remaining bits clear.
    std::uint32_t ranges[4] = {};
    for (std::size_t i = 0; i < v.UnicodePages.size() && i < 128; ++i)
        if (v.UnicodePages[i] == '1')
            ranges[(127 - i) / 32] |= 1U << ((127 - i) % 32);
    AppendUnicodeRanges(json, ranges);
    std::uint64_t codePageBits = 0;
    for (std::size_t i = 0; i < v.CodePageString.size() && i < 64; ++i)
        if (v.CodePageString[i] == '1')
            codePageBits |= std::uint64_t(1) << (63 - i);
    AppendCodePages(json, static_cast<std::uint32_t>(codePageBits), static_cast<std::uint32_t>(codePageBits >> 32));
    // The set bit numbers in ascending order; bits 0 and 29 set give [0, 29].
    json.Key("codePageBits").BeginArray();
    for (int bit = 0; bit < 64; ++bit)
        if (((codePageBits >> bit) & 1U) != 0)
            json.Number(static_cast<std::int64_t>(bit));
    json.EndArray();
    json.Field("openType", v.IsOpenType).Field("postScriptOutlines", v.HasPostScriptOutlines);
    // Under --quick the remaining keys are absent from the object, not null.
    if (quick)
        return;
    json.Field("weightName", v.WeightName)
        .Field("widthName", v.WidthName)
        .Field("avgCharWidth", s16(v.AvgCharWidth))
        .Field("subscriptXSize", s16(v.SubscriptXSize))
        .Field("subscriptYSize", s16(v.SubscriptYSize))
        .Field("subscriptXOffset", s16(v.SubscriptXOffSet))
        .Field("subscriptYOffset", s16(v.SubscriptYOffSet))
        .Field("superscriptXSize", s16(v.SuperscriptXSize))
        .Field("superscriptYSize", s16(v.SuperscriptYSize))
        .Field("superscriptXOffset", s16(v.SuperscriptXOffSet))
        .Field("superscriptYOffset", s16(v.SuperscriptYOffSet))
        .Field("strikeoutSize", s16(v.StrikeOutSize))
        .Field("strikeoutPosition", s16(v.StrikeOutPosition))
        .Field("familyClass", s16(v.FamilyClass))
        .Field("vendorId", v.VendorID)
        .Field("firstCharIndex", static_cast<unsigned>(v.FirstCharIndex))
        .Field("lastCharIndex", static_cast<unsigned>(v.LastCharIndex))
        .Field("typoAscender", s16(v.TypoAScender))
        .Field("typoDescender", s16(v.TypoDescender))
        .Field("typoLineGap", s16(v.TypoLineGap))
        .Field("winAscent", static_cast<unsigned>(v.WinAscent))
        .Field("winDescent", static_cast<unsigned>(v.WinDescent))
        .Field("xHeight", s16(v.Height))
        .Field("capHeight", s16(v.Capheight))
        .Field("defaultChar", static_cast<unsigned>(v.DefaultChar))
        .Field("breakChar", static_cast<unsigned>(v.BreakChar))
        .Field("maxContext", static_cast<unsigned>(v.MaxContent))
        .Key("panose")
        .BeginArray();
    for (const std::uint16_t value : v.Panose)
        json.Number(static_cast<std::int64_t>(value));
    json.EndArray().Field("numGlyphs", static_cast<unsigned>(v.NumGlyphs));
}

// The metrics path goes through Path, so a path that is not valid UTF-8 also gets a
// metricsPathBytes copy.
void AppendType1Json(const std::string& metricsPath, const Type1Metrics& m, JsonWriter& json)
{
    json.Field("type", FontTypeKey(FontTypeType1))
        .Path("metricsPath", metricsPath)
        .Field("familyName", m.FaceName)
        .Field("postScriptName", m.PostScriptName)
        .Field("bold", m.IsBold)
        .Field("italic", m.IsItalic);
}

} // namespace

int RunInfoCommand(const CommandArguments& arguments)
{
    const bool quick = arguments.Has("--quick");
    const bool asJson = arguments.json();
    // values() always reflects the most recent ReadFontFile, which is why each file's JSON is
    // written within its own iteration.
    TTrueTypeInfo reader;
    JsonWriter json;
    // The array is opened even without --json, but it is only printed with --json; with no
    // readable file it prints as [].
    json.BeginArray();
    std::string text;
    bool failed = false;
    for (const std::string& file : arguments.operands()) {
        std::vector<Property> properties;
        // An empty string means the file passed the check; any text becomes this file's error.
        std::string problem = OpenRegularFileProblem(file);
        std::string metricsPath;
        Type1Metrics metrics;
        const bool type1 = IsType1Path(file);
        if (problem.empty() && type1) {
            metricsPath = FindMetricsFile(file);
            // The read is given the font's own path; metricsPath only feeds the report and the
            // "looked for" message.
            metrics = ReadMetricsFile(file);
            if (metrics.Found)
                properties = Describe(metricsPath, metrics);
            else
                problem = "no metrics file found (looked for " + metricsPath + ")";
        } else if (problem.empty()) {
            // On a failed read the reader's Status code is turned into the message.
            if (reader.ReadFontFile(file, quick))
                properties = Describe(reader.values());
            else
                problem = StatusText(reader.values().Status);
        }

        // The failure is recorded for the exit code, and later operands are still processed.
        if (!problem.empty()) {
            std::cerr << "glyvant: " << PlainText(file) << ": " << PlainText(problem) << "\n";
            failed = true;
            continue;
        }
        if (asJson) {
            json.BeginObject().Path("path", file);
            if (type1)
                AppendType1Json(metricsPath, metrics, json);
            else
                AppendTrueTypeJson(reader.values(), quick, json);
            json.EndObject();
        } else {
            // A blank line separates the blocks of consecutive files.
            if (!text.empty())
                text += "\n";
            text += "File: " + PlainText(file) + "\n";
            for (const Property& property : properties) {
                // In a full report every property is printed; under --quick only those marked
                // quick.
                if (property.quick || !quick) {
                    text += property.name;
                    text += ": ";
                    AppendPlainText(text, property.path.empty() ? TextOf(property.value) : property.path);
                    text += "\n";
                }
            }
        }
    }
    json.EndArray();
    // Text output already ends each line with "\n", so it gets nothing extra; if every file failed
    // it is empty and nothing is printed.
    std::cout << (asJson ? json.text() + "\n" : text);
    return failed ? 1 : 0;
}

} // namespace glyvant

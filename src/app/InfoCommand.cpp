#include "app/InfoCommand.h"

#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "fontinfo/BitStrings.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/Type1Metrics.h"
#include "platform/PathNames.h"

#include <QJsonArray>

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace glyvant {

namespace {

namespace fs = std::filesystem;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QJsonArray ToJson(const std::vector<std::string>& list)
{
    QJsonArray array;
    for (const std::string& item : list)
        array.append(Q(item));
    return array;
}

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
    const char* name;
    bool quick;
    QJsonValue value;
    // A file path, kept as its bytes (value is then unused).
    std::string path = {};
};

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
        {"WeightClass", false, v.WeightClass},
        {"WeightName", false, Q(v.WeightName)},
        {"WidthClass", false, v.WidthClass},
        {"WidthName", false, Q(v.WidthName)},
        {"EmbeddingFlags", false, v.EmbeddingFlags},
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

// Why a path cannot be read as a font file, or "" when it can. Nothing that
// is not a regular file is opened, so a named pipe never makes it wait.
std::string OpenProblem(const std::string& path)
{
    std::string problem;
    int error = 0;
    const int fd = OpenRegularFile(path, problem, error);
    if (fd >= 0)
        ::close(fd);
    return problem;
}

bool IsType1Path(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pfb" || ext == ".pfm";
}

struct Usage {
    std::vector<std::string> files;
    bool quick = false;
    bool json = false;
    std::string error;
};

Usage ParseArguments(const std::vector<std::string>& arguments)
{
    Usage usage;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (!optionsEnded && argument == "--quick")
            usage.quick = true;
        else if (!optionsEnded && argument == "--json")
            usage.json = true;
        else if (!optionsEnded && argument.size() > 1 && argument[0] == '-')
            usage.error = "unknown option " + argument;
        else
            usage.files.push_back(argument);
    }
    if (usage.error.empty() && usage.files.empty())
        usage.error = "no font file given";
    return usage;
}

} // namespace

int RunInfoCommand(const std::vector<std::string>& arguments)
{
    const Usage usage = ParseArguments(arguments);
    if (!usage.error.empty()) {
        std::cerr << "glyvant info: " << PlainText(usage.error) << " (usage: glyvant info FILE... [--quick] [--json])\n";
        return 2;
    }

    TTrueTypeInfo reader;
    JsonWriter json;
    json.BeginArray();
    std::string text;
    bool failed = false;
    for (const std::string& file : usage.files) {
        std::vector<Property> properties;
        std::string problem = OpenProblem(file);
        if (problem.empty() && IsType1Path(file)) {
            const std::string metricsPath = FindMetricsFile(file);
            const Type1Metrics metrics = ReadMetricsFile(file);
            if (metrics.Found)
                properties = Describe(metricsPath, metrics);
            else
                problem = "no metrics file found (looked for " + metricsPath + ")";
        } else if (problem.empty()) {
            if (reader.ReadFontFile(file, usage.quick))
                properties = Describe(reader.values());
            else
                problem = StatusText(reader.values().Status);
        }

        if (!problem.empty()) {
            std::cerr << "glyvant: " << PlainText(file) << ": " << PlainText(problem) << "\n";
            failed = true;
            continue;
        }
        if (usage.json) {
            json.BeginObject().Path("path", file);
            for (const Property& property : properties) {
                if (!property.quick && usage.quick)
                    continue;
                if (!property.path.empty())
                    json.Path(property.name, property.path);
                else
                    json.Field(property.name, property.value);
            }
            json.EndObject();
        } else {
            if (!text.empty())
                text += "\n";
            text += "File: " + PlainText(file) + "\n";
            for (const Property& property : properties) {
                if (property.quick || !usage.quick) {
                    text += property.name;
                    text += ": ";
                    AppendPlainText(text, property.path.empty() ? TextOf(property.value) : property.path);
                    text += "\n";
                }
            }
        }
    }
    json.EndArray();
    std::cout << (usage.json ? json.text() + "\n" : text);
    return failed ? 1 : 0;
}

} // namespace glyvant

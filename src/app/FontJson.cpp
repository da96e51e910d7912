/*
 * Writes the JSON form of a font record and of its OS/2 facts. AppendFontObject writes the names,
 * file path pieces, type and style. It then adds the embedding object, but only for TrueType and
 * OpenType fonts. After that come the code-page names and the Unicode range bit numbers. The
 * code-page bits of a record are stored in the loaders' order, so CodePageRange1 first converts
 * them back to the ulCodePageRange1 layout. Numeric facts that are zero are written as null.
 */
#include "app/FontJson.h"

#include "app/JsonWriter.h"
#include "fontinfo/BitStrings.h"

#include <string_view>

namespace glyvant {

namespace {

// The low four bits of fsType hold the usage; the bits above them are flags read separately.
constexpr std::uint16_t kUsageBits = 0x000F;
constexpr std::uint16_t kRestricted = 0x0002;
constexpr std::uint16_t kPreviewAndPrint = 0x0004;
constexpr std::uint16_t kEditable = 0x0008;
constexpr std::uint16_t kNoSubsetting = 0x0100;
constexpr std::uint16_t kBitmapOnly = 0x0200;

// The usage the embedding bits allow; of several, the least restrictive
// counts.
const char* EmbeddingUsage(std::uint16_t fsType)
{
    // With no usage bit set, the font is installable.
    if ((fsType & kUsageBits) == 0)
        return "installable";
    // The checks run from the least restrictive usage down, so when several bits are set, the
    // least restrictive one wins. For example, 0x0006 gives "previewAndPrint" and 0x000A gives
    // "editable".
    if ((fsType & kEditable) != 0)
        return "editable";
    if ((fsType & kPreviewAndPrint) != 0)
        return "previewAndPrint";
    if ((fsType & kRestricted) != 0)
        return "restricted";
    return "installable"; // only the reserved bit 0
}

// Values 1 to 5 have names; 0 and any other value give "unknown".
const char* GenericFamilyKey(std::int32_t fontFamily)
{
    switch (fontFamily) {
    case 1:
        return "roman";
    case 2:
        return "swiss";
    case 3:
        return "modern";
    case 4:
        return "script";
    case 5:
        return "decorative";
    default:
        return "unknown";
    }
}

// The folder of a path as given, without its trailing "/" (but "/" itself).
std::string_view FolderOf(std::string_view path)
{
    // Examples: "a/b/c.ttf" gives "a/b", "/c.ttf" gives "/", and "c.ttf" gives an empty view.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return path.substr(0, slash == 0 ? 1 : slash);
}

void NumberOrNull(JsonWriter& json, std::string_view key, std::uint16_t value)
{
    json.Key(key);
    // Zero is written as null, so an unset weight or width class is not shown as 0.
    if (value == 0)
        json.Null();
    else
        json.Number(static_cast<std::int64_t>(value));
}

bool HasOs2(std::int16_t fontType)
{
    // Only these two types have the OS/2 embedding flags; every other type gets "embedding": null.
    return fontType == FontTypeTrueType || fontType == FontTypeOpenType;
}

} // namespace

void AppendCodePages(JsonWriter& json, std::uint32_t range1, std::uint32_t range2)
{
    json.Key("codePages").BeginArray();
    // range2 forms the high word, so bit 1 of range2 becomes bit 33 of the combined value and is
    // named through CodePageBitName(33).
    const std::uint64_t bits = (std::uint64_t(range2) << 32) | range1;
    for (int bit = 0; bit < 64; ++bit)
        if (((bits >> bit) & 1U) != 0)
            json.String(CodePageBitName(bit));
    json.EndArray();
}

void AppendUnicodeRanges(JsonWriter& json, const std::uint32_t (&ranges)[4])
{
    json.Key("unicodeRanges").BeginArray();
    // The words are read in order, and each bit number counts across all four: bit 3 of the second
    // word is written as 35.
    for (int word = 0; word < 4; ++word)
        for (int bit = 0; bit < 32; ++bit)
            if (((ranges[word] >> bit) & 1U) != 0)
                json.Number(static_cast<std::int64_t>(word * 32 + bit));
    json.EndArray();
}

void AppendEmbedding(JsonWriter& json, std::uint16_t fsType)
{
    json.Key("embedding")
        .BeginObject()
        .Field("fsType", static_cast<unsigned>(fsType))
        .Field("usage", EmbeddingUsage(fsType))
        .Field("noSubsetting", (fsType & kNoSubsetting) != 0)
        .Field("bitmapOnly", (fsType & kBitmapOnly) != 0)
        .EndObject();
}

const char* FontTypeKey(std::int16_t fontType)
{
    switch (fontType) {
    case FontTypeTrueType:
        return "trueType";
    case FontTypeOpenType:
        return "openType";
    case FontTypeType1:
        return "type1";
    case FontTypeRaster:
        return "raster";
    case FontTypeVector:
        return "vector";
    default:
        return "unknown";
    }
}

// Record bit 0 stays at bit 0, and record bit b, for b from 1 to 31, moves to bit 32 − b. For
// example, record bit 1 (0x2) becomes 0x80000000, and record bit 31 becomes bit 1.
std::uint32_t CodePageRange1(std::uint32_t recordCodepages)
{
    // The loaders put bit 32 - b of the range at bit b, and bit 0 at 0.
    std::uint32_t range = recordCodepages & 1U;
    for (int bit = 1; bit < 32; ++bit)
        if (((recordCodepages >> bit) & 1U) != 0)
            range |= 1U << (32 - bit);
    return range;
}

void AppendFontObject(const TGvFont& record, bool withState, JsonWriter& json, bool withMissing)
{
    json.BeginObject().Field("fontName", record.FontName).Field("familyName", record.FontFace);
    // A record with no file path still has all three keys, set to null, so every object has the
    // same keys.
    if (record.FontPath.empty()) {
        json.Key("path").Null().Key("folder").Null().Key("fileName").Null();
    } else {
        json.Path("path", record.FontPath)
            .Path("folder", FolderOf(record.FontPath))
            .Path("fileName", std::string_view(record.FontPath).substr(record.FontPath.rfind('/') + 1));
    }
    if (record.MetricsPath.empty())
        json.Key("metricsPath").Null();
    else
        json.Path("metricsPath", record.MetricsPath);
    json.Field("type", FontTypeKey(record.FontType))
        .Field("genericFamily", GenericFamilyKey(record.FontFamily))
        .Field("bold", record.IsBold)
        .Field("italic", record.IsItalic)
        .Field("fsSelection", static_cast<unsigned>(record.Style));
    NumberOrNull(json, "weightClass", record.Facts.WeightClass);
    NumberOrNull(json, "widthClass", record.Facts.WidthClass);
    if (HasOs2(record.FontType))
        AppendEmbedding(json, record.Facts.EmbeddingFlags);
    else
        json.Key("embedding").Null();
    AppendCodePages(json, CodePageRange1(record.Codepages), record.Facts.Codepages2);
    // The fourth Unicode range comes from Facts, while the first three come from the record
    // itself.
    const std::uint32_t ranges[4] = {record.Unicodes1, record.Unicodes2, record.Unicodes3, record.Facts.Unicodes4};
    AppendUnicodeRanges(json, ranges);
    if (withState)
        json.Field("installed", record.IsInstalled).Field("systemFont", record.IsSystem);
    if (withMissing)
        json.Field("missing", record.IsMissing);
    json.EndObject();
}

} // namespace glyvant

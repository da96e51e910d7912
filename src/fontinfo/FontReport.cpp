/*
 * Builds the font information report as a list of ReportLine values, headings and body lines.
 * FullFontReport walks the values of a full read of a TrueType/OpenType file through a fixed order
 * of sections. It turns OS/2 bits, Panose digits and name-table strings into text through the
 * helpers declared in the header. ShortFontReport uses only the font record and the file system.
 * Both gather their lines in a Lines object, and the helpers here each append one section to it.
 */
#include "fontinfo/FontReport.h"

#include "fontinfo/Type1Metrics.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace glyvant {
namespace {

// The fsType embedding bits of the OS/2 table. EmbeddingLines tests the first three in this order,
// so a font setting both the editable and restricted bits reports editable.
constexpr std::uint16_t EditableEmbedding = 0x0008;
constexpr std::uint16_t PreviewAndPrintEmbedding = 0x0004;
constexpr std::uint16_t RestrictedEmbedding = 0x0002;
constexpr std::uint16_t NoSubsetting = 0x0100;
constexpr std::uint16_t BitmapOnly = 0x0200;
// Bit counts of the OS/2 Unicode range (four 32-bit words) and code page range (two words).
constexpr std::size_t UnicodeBitCount = 128;
constexpr std::size_t CodePageBitCount = 64;

// Gathers report lines in order. Blank pushes a default ReportLine, with empty label and value and
// no heading flag. Take moves the vector out, so it is called once, when the report is done.
class Lines {
public:
    void Heading(std::string text) { m_lines.push_back({std::move(text), {}, true}); }
    void Body(std::string label, std::string value = {}) { m_lines.push_back({std::move(label), std::move(value), false}); }
    void Blank() { m_lines.push_back({}); }
    std::vector<ReportLine> Take() { return std::move(m_lines); }

private:
    std::vector<ReportLine> m_lines;
};

// Compares through QString with Qt's case folding, so "ARIAL" matches "Arial".
bool SameName(const std::string& first, const std::string& second)
{
    return QString::fromStdString(first).compare(QString::fromStdString(second), Qt::CaseInsensitive) == 0;
}

// Lists each collection whose fonts include fontName, in collection order. The introducing line is
// written only before the first match, and a single "does not belong" line is written when nothing
// matches. A collection naming the font twice is still listed once, since any_of stops at the
// first match.
void CollectionLines(const std::string& fontName, const std::vector<ReportCollection>& collections, Lines& lines)
{
    bool any = false;
    for (const ReportCollection& collection : collections) {
        const bool member = std::any_of(collection.fontNames.begin(), collection.fontNames.end(),
                                        [&](const std::string& name) { return SameName(name, fontName); });
        if (!member)
            continue;
        if (!any)
            lines.Body("This font belongs to the following Font Collections :");
        any = true;
        lines.Body("- ", collection.name);
    }
    if (!any)
        lines.Body("This font does not belong to any collection.");
}

// The size of a file, 0 when it cannot be read.
std::uint64_t SizeOf(const std::string& path)
{
    // The error_code overload turns a missing or unreadable file into 0 instead of an exception.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

bool IsFile(const std::string& path)
{
    std::error_code error;
    // An empty path or any file system error gives false.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Takes the size text from ReportSizeText, so 1536 bytes gives "1.5 kb".
std::string SizeLine(const std::string& path, const QLocale& locale)
{
    return ReportSizeText(SizeOf(path), locale) + " kb";
}

// position is 1-based into a string of '0' and '1' characters. Position 0, or one past the end,
// counts as unset, so a short or empty string sets nothing: BitSet("01", 2) is true and
// BitSet("01", 3) false.
bool BitSet(const std::string& bits, std::size_t position)
{
    return position >= 1 && position <= bits.size() && bits[position - 1] == '1';
}

void EmbeddingLines(const TrueTypeValues& values, Lines& lines)
{
    // A file never read, or one without an OS/2 table, says nothing about
    // its rights: "Installable" would claim the widest ones.
    const bool known = values.Status == TTrueTypeInfo::StatusOk
        && std::find(values.Tables.begin(), values.Tables.end(), "OS/2") != values.Tables.end();
    if (!known) {
        lines.Body("Embedding rights unknown");
        return;
    }
    // With none of the three permission bits set, for example flags 0x0000, the font is reported
    // as installable. Flags 0x0300 give that line plus both lines below.
    const std::uint16_t flags = values.EmbeddingFlags;
    if (flags & EditableEmbedding)
        lines.Body("Editable Embedding");
    else if (flags & PreviewAndPrintEmbedding)
        lines.Body("Preview & Print Embedding");
    else if (flags & RestrictedEmbedding)
        lines.Body("Restricted Embedding");
    else
        lines.Body("Installable Embedding");
    if (flags & NoSubsetting)
        lines.Body("No Subsetting prior to Embedding");
    if (flags & BitmapOnly)
        lines.Body("Bitmap Embedding only");
}

// PostScript outlines are tested first. An OpenType font without them is called TrueType outlines,
// and anything not OpenType is plain TrueType.
std::string TypeLine(const TrueTypeValues& values)
{
    if (values.IsOpenType && values.HasPostScriptOutlines)
        return "This is an OpenType (Postscript Outlines) Font.";
    if (values.IsOpenType)
        return "This is an Opentype (Truetype Outlines) Font.";
    return "This is a TrueType Font.";
}

// A text block shown only when the font has the text.
void TextBlock(const char* heading, const std::vector<const std::string*>& texts, Lines& lines)
{
    // Skips the whole block, heading and blank line included, when every text is empty. Otherwise
    // it writes only the non-empty texts, each as a value with no label.
    if (std::none_of(texts.begin(), texts.end(), [](const std::string* text) { return !text->empty(); }))
        return;
    lines.Heading(heading);
    for (const std::string* text : texts)
        if (!text->empty())
            lines.Body({}, *text);
    lines.Blank();
}

} // namespace

// When the read failed, the status line comes first, and every section still follows with whatever
// values holds.
std::vector<ReportLine> FullFontReport(const ReportFont& font, const TrueTypeValues& values, const ReportTables& tables,
                                       const std::vector<ReportCollection>& collections, const QLocale& locale,
                                       const ReportDiagnostics* diagnostics)
{
    Lines lines;
    if (values.Status != TTrueTypeInfo::StatusOk)
        lines.Body("The font file could not be read: ", StatusText(values.Status));

    lines.Heading("Font Names\t\t");
    lines.Body("Full Font Name :          \t", values.FullName);
    lines.Body("Font Family Name :   \t", values.FamilyName);
    lines.Body("Font SubFamily Name :\t", values.SubFamilyName);
    lines.Body("Font Unique Name :   \t", values.UniqueName);
    lines.Body("PostScript Font Name : \t", values.PostScriptName);
    lines.Blank();

    lines.Heading("Collections\t\t");
    // Membership is matched by the name table's full name, while ShortFontReport matches by the
    // record's FontName.
    CollectionLines(values.FullName, collections, lines);
    lines.Blank();

    lines.Heading("IBM Font Class");
    lines.Body("Class :\t\t" + IbmClassText(values.FamilyClass));
    lines.Body("Subclass :\t" + IbmSubclassText(values.FamilyClass));
    lines.Blank();

    lines.Heading("Panose Classification");
    // One line per entry of values.Panose, however many it holds.
    for (std::size_t digit = 0; digit < values.Panose.size(); ++digit)
        lines.Body(PanoseLabel(digit) + PanoseText(digit, values.Panose[digit]));
    lines.Blank();
    lines.Body("Font Family : \t" + FontFamilyText(font.FontFamily));
    lines.Body("Font Style : \t" + FontStyleText(font.Style));
    lines.Blank();

    lines.Heading("Status\t\t");
    lines.Body(font.IsInstalled ? "This font is installed." : "This font is not installed.");
    lines.Body(font.IsActive ? "This font is loaded." : "This font is not loaded.");
    lines.Blank();

    lines.Heading("Font File(s)\t\t");
    lines.Body("Path :\t", font.FontPath);
    lines.Body("Size :\t" + SizeLine(font.FontPath, locale));
    lines.Blank();

    lines.Heading("Font Characteristics\t");
    lines.Body("Glyphs : \t\t" + std::to_string(values.NumGlyphs));
    lines.Body("Width Class :\t" + values.WidthName);
    lines.Body("Weight Class :\t" + values.WeightName);
    lines.Blank();

    lines.Heading("Type\t\t\t");
    lines.Body(TypeLine(values));
    lines.Blank();

    lines.Heading("Embedding\t\t");
    EmbeddingLines(values, lines);
    lines.Blank();

    lines.Heading("Supported Code Pages\t");
    for (const ReportCodePage& codePage : tables.codePages) {
        // Position 0 is always listed. Positive positions index CodePageString from 1, and
        // negative ones are never listed.
        if (codePage.position == 0
            || (codePage.position > 0 && BitSet(values.CodePageString, static_cast<std::size_t>(codePage.position))))
            lines.Body(codePage.name);
    }
    lines.Blank();

    lines.Heading("Supported Unicode Pages");
    for (const ReportUnicodeBlock& block : tables.unicodeBlocks) {
        // Bits outside 0..127 are skipped, so the position computed below stays within 1..128.
        if (block.bit < 0 || static_cast<std::size_t>(block.bit) >= UnicodeBitCount)
            continue;
        // The string is read from its end, most significant bit first: bit 0 is position 128, the
        // last character, and bit 127 is position 1. With a string shorter than 128, the low bits
        // read as unset.
        if (BitSet(values.UnicodePages, UnicodeBitCount - static_cast<std::size_t>(block.bit)))
            lines.Body("- " + block.name + " ( bit " + std::to_string(block.bit) + " )");
    }
    lines.Blank();

    lines.Heading("Supported tables\t");
    // Joins the table tags with ", " in the order of values.Tables.
    std::string tags;
    for (const std::string& tag : values.Tables)
        tags += (tags.empty() ? "" : ", ") + tag;
    lines.Body({}, tags);
    lines.Blank();

    lines.Heading("Version\t\t\t");
    lines.Body({}, values.Version);
    lines.Blank();
    TextBlock("Copyright\t\t", {&values.Copyright}, lines);
    TextBlock("Trademark\t\t", {&values.Trademark}, lines);
    TextBlock("Description\t\t", {&values.Description}, lines);
    TextBlock("Designer\t\t", {&values.Designer, &values.DesignerURL}, lines);
    TextBlock("Manufacturer\t\t", {&values.Manufacturer, &values.VendorURL}, lines);
    // The licence address only goes with a licence text.
    if (!values.License.empty())
        TextBlock("License\t\t\t", {&values.License, &values.LicenseURL}, lines);

    // The diagnostic section comes only when diagnostics is given. It writes the font count, then
    // each font numbered from 1.
    if (diagnostics != nullptr) {
        lines.Heading("System Info\t\t\t");
        lines.Body({}, diagnostics->systemText);
        lines.Blank();
        lines.Heading("Screen Fonts\t\t\t");
        lines.Body(std::to_string(diagnostics->screenFonts.size()));
        for (std::size_t i = 0; i < diagnostics->screenFonts.size(); ++i)
            lines.Body(std::to_string(i + 1) + " ", diagnostics->screenFonts[i]);
    }
    return lines.Take();
}

// Type 3 fonts get the family, the file, the metrics file and the collections. Type 4 gets only
// its type line, and any other type only the name and the closing lines.
std::vector<ReportLine> ShortFontReport(const ReportFont& font, const std::vector<ReportCollection>& collections,
                                        const QLocale& locale)
{
    Lines lines;
    lines.Heading("Font Properties\t\t");
    lines.Body("Full Font Name :   \t", font.FontName);
    if (font.FontType == 3) {
        lines.Body("Font Family Name :\t", font.FontFace);
        lines.Body("Font Type :   \tPostscript Font (Type 1)");
        lines.Blank();
        lines.Heading("Font File(s)\t\t");
        lines.Body("Path :\t", font.FontPath);
        lines.Body("Size :\t" + SizeLine(font.FontPath, locale));
        lines.Blank();
        const std::string metrics = FindMetricsFile(font.FontPath);
        // The metrics section appears only when a regular file exists at the path found, so an
        // empty result skips it.
        if (IsFile(metrics)) {
            lines.Body("Path :\t", metrics);
            // decodeName turns the 8-bit path into a QString. An invalid modification time leaves
            // the date empty.
            const QDateTime written = QFileInfo(QFile::decodeName(QByteArray::fromStdString(metrics))).lastModified();
            lines.Body("Date :\t" + (written.isValid() ? locale.toString(written, QLocale::ShortFormat).toStdString()
                                                       : std::string()));
            lines.Body("Size :\t" + SizeLine(metrics, locale));
            lines.Blank();
        }
        lines.Heading("Collections\t\t");
        CollectionLines(font.FontName, collections, lines);
        lines.Blank();
    } else if (font.FontType == 4) {
        lines.Body("Font Type :   \tRaster Font");
    }
    // The closing blank line and the last line are written for every font type.
    lines.Blank();
    lines.Body("No more info available");
    return lines.Take();
}

} // namespace glyvant

/*
 * Holds the font filter's criteria and tests one catalogue record against them. After any change,
 * Update must run to derive NeedsFileInfo, Differs and Active; applies then reads these to tell
 * whether testing is needed at all. Check runs the single tests left to right and stops at the
 * first that fails, taking texts and the embedding word from the table reader's last read.
 * InstallFilter gives the catalogue a copy, so later edits count only once it is called again.
 */
#include "organise/FilterState.h"

#include <QString>

#include <algorithm>

namespace glyvant {

namespace {

// Pure ASCII is compared byte by byte with A-Z folded to a-z. Any other byte sends both strings
// through QString, whose case folding reaches beyond ASCII.
bool ContainsIgnoringCase(const std::string& haystack, const std::string& needle)
{
    // Plain ASCII needs no Unicode folding, and most texts are.
    const bool ascii = std::all_of(haystack.begin(), haystack.end(), [](unsigned char c) { return c < 0x80; })
        && std::all_of(needle.begin(), needle.end(), [](unsigned char c) { return c < 0x80; });
    if (ascii) {
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                           [&](char a, char b) { return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b)); })
            != haystack.end();
    }
    return QString::fromStdString(haystack).contains(QString::fromStdString(needle), Qt::CaseInsensitive);
}

// The file-name part of a path without its extension.
std::string BaseNameWithoutExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last dot goes: "/fonts/Arial.Bold.ttf" gives "Arial.Bold", and ".hidden" gives an
    // empty name.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

void FilterState::Clear()
{
    // With these values the codepage, Unicode, type and embedding tests pass every record; the
    // texts and ShowInvalid are left alone.
    Codepages = kAllFilterCodepages;
    CodepagesAny = true;
    NoCodepage = true;
    Unicodes1 = Unicodes2 = Unicodes3 = 0xFFFFFFFFu;
    UnicodesAny = true;
    NoUnicode = true;
    Families = kAllFilterFamilies;
    Styles = kAllFilterStyles;
    NoStyle = true;
    Types.fill(true);
    Embeddings.fill(true);
    TextsAll = false;
    NameDiff = false;
    NeedsFileInfo = false;
    Differs = false;
    Active = false;
}

void FilterState::Update()
{
    const bool allEmbeddings = std::all_of(Embeddings.begin(), Embeddings.end(), [](bool on) { return on; });
    // FontName is left out because it is matched against the record itself, while the other five
    // texts and the embedding boxes need the file's own tables.
    NeedsFileInfo = !Copyright.empty() || !Trademark.empty() || !Designer.empty() || !Manufacturer.empty()
        || !License.empty() || !allEmbeddings;
    const bool unicodesCleared = Unicodes1 == 0xFFFFFFFFu && Unicodes2 == 0xFFFFFFFFu && Unicodes3 == 0xFFFFFFFFu;
    const bool unicodesAllBoxes =
        Unicodes1 == kAllUnicodeBoxes1 && Unicodes2 == kAllUnicodeBoxes2 && Unicodes3 == kAllUnicodeBoxes3;
    // TextsAll counts in neither flag, since it changes nothing while no text is set; ShowInvalid
    // is folded in by applies.
    Differs = Codepages != kAllFilterCodepages || !CodepagesAny || !UnicodesAny || !NoCodepage || !NoUnicode
        || !NoStyle || Families != kAllFilterFamilies || Styles != kAllFilterStyles
        || !(unicodesCleared || unicodesAllBoxes) || std::any_of(Types.begin(), Types.end(), [](bool on) { return !on; })
        || !FontName.empty() || NameDiff;
    Active = NeedsFileInfo || Differs;
}

bool FilterState::ValidPasses(const TGvFont& record) const
{
    return ShowInvalid || !record.FontFace.empty();
}

bool FilterState::EmbeddingPasses(std::uint16_t fsType) const
{
    if (std::all_of(Embeddings.begin(), Embeddings.end(), [](bool on) { return on; }))
        return true;
    // These are fsType bits 1 to 3 (values 2, 4, 8), and the highest set bit decides. So 6 counts
    // as preview-and-print, 12 as editable, and only a word with none of the three counts as
    // installable.
    const bool bit1 = (fsType & 2) != 0;
    const bool bit2 = (fsType & 4) != 0;
    const bool bit3 = (fsType & 8) != 0;
    return (Embeddings[Restricted] && bit1 && !bit2 && !bit3) || (Embeddings[PreviewAndPrint] && bit2 && !bit3)
        || (Embeddings[Editable] && bit3) || (Embeddings[Installable] && !bit1 && !bit2 && !bit3);
}

bool FilterState::TextsPass(const TGvFont& record, const TrueTypeValues& values) const
{
    const std::pair<const std::string*, const std::string*> pairs[] = {
        {&Copyright, &values.Copyright}, {&Trademark, &values.Trademark},
        {&Designer, &values.Designer},   {&Manufacturer, &values.Manufacturer},
        {&License, &values.License},     {&FontName, &record.FontName},
    };
    bool anyText = false;
    bool anyFound = false;
    for (const auto& [text, found] : pairs) {
        if (text->empty())
            continue;
        anyText = true;
        const bool hit = ContainsIgnoringCase(*found, *text);
        // In AND mode the first miss decides. In OR mode one hit is enough, and with no text set
        // every record passes.
        if (TextsAll && !hit)
            return false;
        anyFound = anyFound || hit;
    }
    return !anyText || anyFound;
}

bool FilterState::CodepagesPass(std::uint32_t codepages) const
{
    if (NoCodepage && codepages == 0)
        return true;
    // Example: with Codepages 0b101, a record with 0b100 passes in OR mode but fails in AND mode,
    // which needs both chosen bits.
    if (CodepagesAny)
        return (codepages & Codepages) != 0 || Codepages == kAllFilterCodepages;
    return (codepages & Codepages) == Codepages;
}

bool FilterState::UnicodesPass(const TGvFont& record) const
{
    // With NoUnicode off, a record with all 96 range bits clear fails in OR mode, as no mask can
    // meet it.
    if (NoUnicode && record.Unicodes1 == 0 && record.Unicodes2 == 0 && record.Unicodes3 == 0)
        return true;
    if (UnicodesAny)
        return (record.Unicodes1 & Unicodes1) != 0 || (record.Unicodes2 & Unicodes2) != 0
            || (record.Unicodes3 & Unicodes3) != 0;
    return (record.Unicodes1 & Unicodes1) == Unicodes1 && (record.Unicodes2 & Unicodes2) == Unicodes2
        && (record.Unicodes3 & Unicodes3) == Unicodes3;
}

bool FilterState::TypePasses(std::int16_t fontType) const
{
    // A face the system reports under no family has no type; it only falls
    // out once the type boxes choose.
    if (std::all_of(Types.begin(), Types.end(), [](bool on) { return on; }))
        return true;
    switch (fontType) {
    case FontTypeTrueType:
        return Types[TrueType];
    case FontTypeOpenType:
        return Types[OpenType];
    case FontTypeType1:
        return Types[Type1];
    case FontTypeRaster:
        return Types[Raster];
    default:
        // 5 and above count as vector; an unknown type has no box.
        return fontType >= FontTypeVector && Types[Vector];
    }
}

bool FilterState::NameDiffPasses(const TGvFont& record) const
{
    if (!NameDiff)
        return true;
    // The characters ':', '?' and '/' are dropped, and the comparison keeps case. "Foo: Bar" in
    // "/fonts/Foo Bar.ttf" gives "Foo Bar" on both sides, so the record is hidden.
    std::string name;
    for (const char c : record.FontName)
        if (c != ':' && c != '?' && c != '/')
            name += c;
    return name != BaseNameWithoutExtension(record.FontPath);
}

bool FilterState::FamilyPasses(std::int32_t family) const
{
    // The family number picks a bit modulo 32; a negative number wraps as unsigned, so -1 reads
    // bit 31.
    return (Families >> (static_cast<std::uint32_t>(family) % 32) & 1u) != 0;
}

bool FilterState::StylePasses(std::uint16_t style) const
{
    return (style & Styles) != 0 || (NoStyle && style == 0);
}

bool FilterState::Check(const TGvFont& record, const TrueTypeValues& lastRead) const
{
    if (!ValidPasses(record))
        return false;
    // Only a TrueType or OpenType file that is there has texts and an
    // embedding word of its own; anything else would be tested against the
    // file read before it.
    static const TrueTypeValues none;
    // FontTypeUnknown also counts as owning tables. Other records get a default TrueTypeValues
    // held in a static, so no earlier file's texts reach their test.
    const bool ownTables =
        (record.FontType == FontTypeTrueType || record.FontType == FontTypeOpenType || record.FontType == FontTypeUnknown)
        && !record.IsMissing;
    const TrueTypeValues& values = ownTables ? lastRead : none;
    return EmbeddingPasses(values.EmbeddingFlags) && TextsPass(record, values) && CodepagesPass(record.Codepages)
        && UnicodesPass(record) && TypePasses(record.FontType) && NameDiffPasses(record)
        && FamilyPasses(record.FontFamily) && StylePasses(record.Style);
}

void InstallFilter(const FilterState& filter, CatalogueState& catalogue)
{
    catalogue.FilterActive = filter.applies();
    catalogue.FilterNeedsFileInfo = filter.NeedsFileInfo;
    // A copy: the window's scans call it on their own threads while the
    // user may set the next filter.
    catalogue.Filter = [filter](const TGvFont& record, const TrueTypeValues& lastRead) {
        return filter.Check(record, lastRead);
    };
}

} // namespace glyvant

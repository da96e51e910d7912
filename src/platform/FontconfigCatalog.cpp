/*
 * Answers the font table's questions from fontconfig. Current makes one FcFontList call and builds
 * a Snapshot from it: faces are grouped under each family's case-folded name, and the display
 * names are sorted. FamilyList and EnumFaces copy from that snapshot until Refresh reinitialises
 * fontconfig and drops it, along with the cached configured folders. The static helpers never
 * touch the snapshot: Examine queries one file, ScanFolder reads or rebuilds fontconfig's cache of
 * one folder, and FilesMatching loads a private configuration to test a file pattern font by font.
 */
#include "platform/FontconfigCatalog.h"

#include "platform/PathNames.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace glyvant {

namespace {

// Byte limits handed to TruncateUtf8: family names use kMaxFaceName and full names use
// kMaxFullName, before either goes into a FaceInfo.
constexpr std::size_t kMaxFaceName = 32;
constexpr std::size_t kMaxFullName = 64;
// Added to the family list only when no listed font already has a family that folds to the same
// key.
constexpr const char* kDefaultFamily = "Default";

// Returns an empty string when the object has no string at that index or the value is null, so
// callers test empty() rather than a separate flag. The value points into the pattern and is
// copied into the returned string.
std::string StringAt(FcPattern* pattern, const char* object, int index)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || value == nullptr)
        return {};
    return reinterpret_cast<const char*>(value);
}

// Values of a localised object (family, fullname, style) with their languages.
std::vector<std::pair<std::string, std::string>> Localised(FcPattern* pattern, const char* object,
                                                           const char* langObject)
{
    // Indices are walked from 0 until FcPatternGetString stops matching. Each value is paired with
    // the language at the same index, or with an empty language when the pattern holds fewer
    // languages than values.
    std::vector<std::pair<std::string, std::string>> values;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        values.emplace_back(reinterpret_cast<const char*>(value), StringAt(pattern, langObject, i));
    return values;
}

bool IsEnglish(const std::string& lang)
{
    // "en" and any tag starting "en-" count, so "en-us" is English but "eng" is not. rfind at
    // position 0 works as a prefix test.
    return lang == "en" || lang.rfind("en-", 0) == 0;
}

std::string PreferEnglish(const std::vector<std::pair<std::string, std::string>>& values)
{
    // Returns the first English value, otherwise the first value of any language, and an empty
    // string when there are no values.
    for (const auto& [value, lang] : values)
        if (IsEnglish(lang))
            return value;
    return values.empty() ? std::string() : values.front().first;
}

int IntegerOf(FcPattern* pattern, const char* object, int fallback)
{
    int value = 0;
    // Only index 0 is read. A missing object gives fallback, not 0.
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

} // namespace

// faces is keyed by FoldCase(family). families holds the display spellings, ordered by those
// folded keys.
struct FontconfigCatalog::Snapshot {
    std::vector<std::string> families;                               // display names, sorted
    std::unordered_map<std::string, std::vector<FaceInfo>> faces;    // folded family -> faces
};

FontconfigCatalog::FontconfigCatalog() = default;
FontconfigCatalog::~FontconfigCatalog() = default;

int FontconfigCatalog::TypeFlagsForFormat(const std::string& format, bool outline)
{
    // Formats not named here fall back on the outline flag: an unknown outline format gets 0 and
    // an unknown bitmap format gets Raster. "Type 1" gives Device whatever the flag says.
    if (format == "TrueType" || format == "CFF" || format == "Type 42")
        return FaceInfo::TrueType;
    if (format == "Type 1" || format == "CID Type 1" || format == "PFR")
        return FaceInfo::Device;
    if (format == "PCF" || format == "BDF" || format == "Windows FNT")
        return FaceInfo::Raster;
    return outline ? 0 : FaceInfo::Raster;
}

FontconfigCatalog::FileKind FontconfigCatalog::Examine(const std::string& path)
{
    int count = 0;
    // Only face 0 is queried. count receives the face count but is not read afterwards.
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (pattern == nullptr)
        return FileKind::NotAFont;
    // FC_OUTLINE defaults to true, so a font whose pattern lacks the object counts as Outline. The
    // pattern is destroyed before the kind is returned.
    FcBool outline = FcTrue;
    FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline);
    FcPatternDestroy(pattern);
    return outline != FcFalse ? FileKind::Outline : FileKind::Bitmap;
}

std::map<std::string, FontconfigCatalog::FileKind> FontconfigCatalog::ScanFolder(const std::string& folder, bool force)
{
    std::map<std::string, FileKind> kinds;
    // force makes fontconfig scan the folder again instead of trusting a cache whose time stamp
    // still matches. A folder it cannot read yields an empty map.
    FcCache* cache =
        FcDirCacheRead(reinterpret_cast<const FcChar8*>(folder.c_str()), force ? FcTrue : FcFalse, nullptr);
    if (cache == nullptr)
        return kinds;
    // A copy of the cache's font set; it is destroyed separately from unloading the cache.
    FcFontSet* fonts = FcCacheCopySet(cache);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        const std::string file = StringAt(fonts->fonts[i], FC_FILE, 0);
        if (file.empty())
            continue;
        // A collection's faces agree on this; the first face decides.
        const int index = IntegerOf(fonts->fonts[i], FC_INDEX, 0);
        FcBool outline = FcTrue;
        FcPatternGetBool(fonts->fonts[i], FC_OUTLINE, 0, &outline);
        const FileKind kind = outline != FcFalse ? FileKind::Outline : FileKind::Bitmap;
        // Face 0 always overwrites, while other faces only fill a file not yet seen. A collection
        // listed with face 2 before face 0 therefore still ends with face 0's kind.
        if (index == 0 || kinds.find(file) == kinds.end())
            kinds[file] = kind;
    }
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcDirCacheUnload(cache);
    return kinds;
}

std::vector<std::string> FontconfigCatalog::FilesMatching(const std::string& path)
{
    std::vector<std::string> files;
    // Asked rarely, and must see files added since this process read its
    // fonts: a configuration of its own, read now.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return files;
    // The pattern holds only FC_FILE, so FcFontSetList below tests nothing but the file name.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    // One font at a time: a list of several folds files whose names differ
    // only in case into one, and those are what is looked for.
    for (FcSetName set : {FcSetSystem, FcSetApplication}) {
        FcFontSet* fonts = FcConfigGetFonts(config, set);
        for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
            FcPattern* font = fonts->fonts[i];
            // A one-font set on the stack that wraps the font's pointer. It is never destroyed,
            // because the font stays owned by config's set.
            FcFontSet single{1, 1, &font};
            FcFontSet* sets[] = {&single};
            FcFontSet* matched = FcFontSetList(config, sets, 1, pattern, objects);
            const bool matches = matched != nullptr && matched->nfont > 0;
            // FcFontSetList returns a new set, which is destroyed whether or not it matched.
            if (matched != nullptr)
                FcFontSetDestroy(matched);
            const std::string file = StringAt(font, FC_FILE, 0);
            // The same file can appear in both sets or as several faces; it is added once, in the
            // order first met.
            if (matches && !file.empty() && std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(file);
        }
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // The private configuration is destroyed last, after none of its fonts are read any more.
    FcConfigDestroy(config);
    return files;
}

void FontconfigCatalog::Refresh()
{
    // Both caches are dropped so that the next question rebuilds them from the reloaded
    // configuration.
    FcInitReinitialize();
    m_snapshot.reset();
    m_configuredFolders.reset();
}

const FontconfigCatalog::Snapshot& FontconfigCatalog::Current()
{
    if (m_snapshot)
        return *m_snapshot;
    // The snapshot is built once and reused on every later call until Refresh resets m_snapshot.
    m_snapshot = std::make_unique<Snapshot>();
    Snapshot& snapshot = *m_snapshot;

    // An empty pattern matches every font. The object set limits each listed pattern to the fields
    // read below.
    FcPattern* everything = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FULLNAME, FC_FULLNAMELANG, FC_STYLE,
                                            FC_STYLELANG, FC_FONTFORMAT, FC_FILE, FC_SPACING, FC_OUTLINE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, everything, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(everything);

    // emplace keeps the first spelling seen for a folded key, so "DejaVu Sans" and "dejavu sans"
    // show up once, spelled the way the earlier font had it.
    std::unordered_map<std::string, std::string> displayName; // folded -> first spelling seen
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        const auto familyValues = Localised(font, FC_FAMILY, FC_FAMILYLANG);
        if (familyValues.empty())
            continue;
        // A font answers to each of its English family names (the legacy and
        // the typographic one); a font without English names to its first.
        std::vector<std::string> families;
        for (const auto& [family, lang] : familyValues)
            if (IsEnglish(lang) && std::find(families.begin(), families.end(), family) == families.end())
                families.push_back(family);
        // No English family name: only the first name, whatever its language, indexes the font.
        if (families.empty())
            families.push_back(familyValues.front().first);

        const std::string fullName = PreferEnglish(Localised(font, FC_FULLNAME, FC_FULLNAMELANG));
        const std::string style = PreferEnglish(Localised(font, FC_STYLE, FC_STYLELANG));
        FcBool outline = FcTrue;
        FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
        const int flags = TypeFlagsForFormat(StringAt(font, FC_FONTFORMAT, 0), outline != FcFalse);
        const std::string file = StringAt(font, FC_FILE, 0);

        for (const std::string& family : families) {
            const std::string key = FoldCase(family);
            displayName.emplace(key, family);
            // Without a full name, one is made from the family and style: family "Foo" with style
            // "Bold" gives "Foo Bold", and with no style just "Foo".
            const std::string full = !fullName.empty() ? fullName : (style.empty() ? family : family + " " + style);
            snapshot.faces[key].push_back(
                FaceInfo{TruncateUtf8(family, kMaxFaceName), TruncateUtf8(full, kMaxFullName), flags, file});
        }
    }
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);

    if (displayName.find(FoldCase(kDefaultFamily)) == displayName.end())
        displayName.emplace(FoldCase(kDefaultFamily), kDefaultFamily);
    std::vector<std::pair<std::string, std::string>> sorted(displayName.begin(), displayName.end());
    // The pairs are sorted by their unique folded key, so the list ignores case while keeping each
    // display spelling.
    std::sort(sorted.begin(), sorted.end());
    for (auto& entry : sorted)
        snapshot.families.push_back(std::move(entry.second));
    return snapshot;
}

std::vector<std::string> FontconfigCatalog::FamilyList()
{
    return Current().families;
}

std::vector<FaceInfo> FontconfigCatalog::EnumFaces(const std::string& family)
{
    const Snapshot& snapshot = Current();
    const auto it = snapshot.faces.find(FoldCase(family));
    // An unknown family gives an empty list; a known one gives a copy of its faces.
    return it == snapshot.faces.end() ? std::vector<FaceInfo>() : it->second;
}

const std::vector<std::string>& FontconfigCatalog::ConfiguredFontFolders()
{
    if (m_configuredFolders)
        return *m_configuredFolders;
    // The empty list is stored before fontconfig is asked, so a failed FcConfigGetFontDirs leaves
    // an empty result cached until Refresh.
    m_configuredFolders.emplace();
    // fontconfig lists every folder it scans, sub-folders included; the
    // configured ones are those not inside another.
    std::vector<std::string> all;
    FcStrList* list = FcConfigGetFontDirs(nullptr);
    if (list == nullptr)
        return *m_configuredFolders;
    while (FcChar8* folder = FcStrListNext(list))
        all.push_back(NormalPath(reinterpret_cast<const char*>(folder)));
    FcStrListDone(list);

    std::vector<std::string> configured;
    for (const std::string& folder : all) {
        // A folder is dropped when it lies inside any other listed folder. Duplicates of a kept
        // folder are added only once.
        const bool nested = std::any_of(all.begin(), all.end(),
                                        [&](const std::string& other) { return IsInsideFolder(folder, other); });
        if (!nested && std::find(configured.begin(), configured.end(), folder) == configured.end())
            configured.push_back(folder);
    }
    *m_configuredFolders = std::move(configured);
    return *m_configuredFolders;
}

} // namespace glyvant

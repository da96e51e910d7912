#include "catalogue/InstalledFontsBuilder.h"

#include "catalogue/FolderScanner.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontColumns.h"
#include "catalogue/RecordFromTables.h"
#include "fontinfo/PitchAndFamily.h"
#include "fontinfo/Type1Metrics.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace glyvant {

namespace {

constexpr const char* kRegistrySuffix = " (TrueType)";

// Below this many files a folder's rows are looked up one by one: a folder
// query also passes over the rows of its sub-folders.
constexpr std::size_t kFolderQueryFiles = 8;

// The pitch nibble of a TrueType or OpenType file that was read: a
// TrueType vector font, of variable pitch unless monospaced. Only
// monospaced files are of the modern family, so a cache row, which keeps
// the family, tells the pitch too.
constexpr std::int32_t kFamilyModern = 3;
constexpr std::int32_t kTrueTypeVectorPitch = 0x06;
constexpr std::int32_t kVariablePitch = 0x01;

std::int32_t PitchOfReadOutline(std::int32_t family)
{
    return kTrueTypeVectorPitch | (family == kFamilyModern ? 0 : kVariablePitch);
}

// The outline files of the installed list: TrueType and OpenType, single
// fonts and collections.
const std::vector<std::string>& OutlineMasks()
{
    static const std::vector<std::string> masks = {"*.ttf", "*.otf", "*.ttc", "*.otc"};
    return masks;
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
}

bool IsDefaultName(const std::string& name)
{
    return QByteArray::fromStdString(name).toUpper() == "DEFAULT";
}

// The file name without its last 4 characters (".pfb").
std::string WithoutExtension(const std::string& fileName)
{
    return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

} // namespace

std::string RasterFontFile(const std::string& name)
{
    static const std::array<std::pair<const char*, const char*>, 7> table = {{
        {"MS Sans Serif", "SSERIFE.FON"},
        {"MS Serif", "SERIFE.FON"},
        {"Courier", "COURE.FON"},
        {"Small Fonts", "SMALLE.FON"},
        {"Fixedsys", "VGAFIX.FON"},
        {"System", "VGASYS.FON"},
        {"Terminal", "VGAOEM.FON"},
    }};
    for (const auto& [enumerated, file] : table)
        if (name == enumerated)
            return file;
    return {};
}

std::int16_t FontTypeForFaceFlags(int typeFlags)
{
    switch (typeFlags) {
    case FaceInfo::Raster:
        return FontTypeRaster;
    case FaceInfo::Device:
        return FontTypeType1;
    case FaceInfo::TrueType:
        return FontTypeTrueType;
    default:
        return FontTypeVector;
    }
}

InstalledFontsBuilder::InstalledFontsBuilder(PlatformServices& platform, TTrueTypeInfo& reader, CatalogueState& state,
                                             FontCache* cache)
    : m_platform(platform), m_reader(reader), m_state(state), m_cache(cache)
{
}

void InstalledFontsBuilder::Start(Progress& progress)
{
    BuildActiveFontNames();
    GetFontDirs();
    ReadRegistryFontNames();
    Refresh(progress);
}

void InstalledFontsBuilder::Refresh(Progress& progress)
{
    m_state.InstalledFontList.Clear();
    GetFontFiles(progress);
    getotherFonts();
    CheckMissingPaths();
}

void InstalledFontsBuilder::BuildActiveFontNames()
{
    for (const std::string& family : m_platform.FamilyList()) {
        for (const FaceInfo& face : m_platform.EnumFaces(family)) {
            const bool byFullName = face.typeFlags == FaceInfo::Device || face.typeFlags == FaceInfo::TrueType;
            const std::string& name = byFullName ? face.fullName : face.faceName;
            if (!name.empty() && m_state.ActiveFontNames.AddUnique(name))
                m_enumerated.emplace(FoldName(name), EnumeratedFace{face.faceName, face.file, face.typeFlags});
        }
    }
}

void InstalledFontsBuilder::GetFontDirs()
{
    m_state.FontsFolder = m_platform.FontsFolder();
    m_state.FontsKey = m_platform.FontsKey();
}

void InstalledFontsBuilder::ReadRegistryFontNames()
{
    m_state.RegistryFontNames.Clear();
    if (m_state.FontsKey.empty())
        return;
    for (std::string& name : m_platform.FontsKeyValueNames())
        m_state.RegistryFontNames.Add(std::move(name));
}

std::size_t InstalledFontsBuilder::GetFontCount() const
{
    std::size_t count = 0;
    if (!m_state.FontsFolder.empty())
        FolderScanner({"*.ttf"}).Scan(m_state.FontsFolder, true, [&](const std::string&, const std::string&) {
            ++count;
            return true;
        });
    return count;
}

void InstalledFontsBuilder::ScanFolder(const std::string& folder, const std::vector<std::string>& masks, bool type1,
                                       std::size_t& done, std::size_t maximum, Progress& progress)
{
    if (!type1 && cacheUsable()) {
        ScanCachedFolder(folder, done, maximum, progress);
        return;
    }
    FolderScanner(masks).Scan(folder, true, [&](const std::string& found, const std::string& name) {
        ++done;
        progress.Advance(done, maximum);
        if (!type1)
            addFont(found, name);
        else if (IsRegularFile(FindMetricsFile(JoinPath(found, name))))
            addFont2(found, name);
        return true;
    });
}

void InstalledFontsBuilder::ScanCachedFolder(const std::string& folder, std::size_t& done, std::size_t maximum,
                                             Progress& progress)
{
    FontCache::FolderRows folderRows;
    // The stamps come with the folder listing, before each file is read: a
    // file that changes while it is read gets a row that no longer matches.
    FolderScanner(OutlineMasks()).ScanFolders(folder, true, true, nullptr, [&](const FolderScanner::Listing& listing) {
        // A folder of many files asks the cache once for all of them.
        const bool askFolder = listing.files.size() >= kFolderQueryFiles && cacheUsable();
        folderRows.clear();
        if (askFolder && !m_cache->LookupFolder(listing.folder, folderRows))
            CacheFailed();
        for (const WalkedFile& file : listing.files) {
            ++done;
            progress.Advance(done, maximum);
            const std::string path = JoinPath(listing.folder, file.name);
            std::optional<FileStamp> stamp;
            if (file.facts)
                stamp = StampOf(*file.facts);
            if (stamp && cacheUsable()) {
                if (askFolder) {
                    const auto row = folderRows.find(file.name);
                    if (row != folderRows.end() && row->second.FileSize == stamp->size &&
                        row->second.FileModified == stamp->modifiedNs) {
                        AddFromRow(path, std::move(row->second));
                        continue;
                    }
                } else {
                    Status error = Status::Ok();
                    if (std::optional<CacheRow> row = m_cache->Lookup(path, stamp->size, stamp->modifiedNs, &error)) {
                        AddFromRow(path, std::move(*row));
                        continue;
                    }
                    if (!error)
                        CacheFailed();
                }
            }
            ReadOutlineFile(path, cacheUsable() ? stamp : std::nullopt);
        }
        return true;
    });
}

void InstalledFontsBuilder::GetFontFiles(Progress& progress)
{
    const std::size_t maximum = GetFontCount();
    std::size_t done = 0;
    m_lastSelection.reset();
    for (const std::string& folder : m_platform.SystemFontFolders())
        ScanFolder(folder, OutlineMasks(), false, done, maximum, progress);
    // Without a fonts folder nothing more is found.
    if (!m_state.FontsFolder.empty()) {
        ScanFolder(m_state.FontsFolder, OutlineMasks(), false, done, maximum, progress);
        ScanFolder(m_state.FontsFolder, {"*.pfb"}, true, done, maximum, progress);
    }
    m_lastSelection.reset();
    if (m_batchOpen) {
        m_batchOpen = false;
        if (!m_cache->CommitBatch())
            CacheFailed();
    }
}

bool InstalledFontsBuilder::cacheUsable() const
{
    return m_cache != nullptr && !m_cacheFailed && !m_state.DatabaseProblem && m_cache->isConnected();
}

void InstalledFontsBuilder::StoreRow(CacheRow row)
{
    // One transaction for the build, begun only when a file was read.
    if (!m_batchOpen) {
        if (!m_cache->BeginBatch()) {
            CacheFailed();
            return;
        }
        m_batchOpen = true;
    }
    if (!m_cache->Insert(std::move(row)))
        CacheFailed();
}

void InstalledFontsBuilder::addFont(const std::string& folder, const std::string& name)
{
    ReadOutlineFile(JoinPath(folder, name), std::nullopt);
}

void InstalledFontsBuilder::ReadOutlineFile(const std::string& path, const std::optional<FileStamp>& stamp)
{
    FontClassFacts classFacts;
    m_reader.ReadFontFile(path, true, classFacts);
    const TrueTypeValues& values = m_reader.values();
    m_lastSelection = values.Selection;
    const std::string& fullName = values.FullName;
    const bool wanted = m_state.InstalledFontList.IndexOf(fullName) < 0 && m_state.ActiveFontNames.Contains(fullName);
    // Files of names already listed or not offered are stored too: the
    // next build needs their names without reading them.
    if (!wanted && !(stamp && !fullName.empty()))
        return;

    auto record = std::make_unique<TGvFont>();
    FillFromTables(values, m_state.SystemFontNames, *record);
    record->FontPath = path;
    record->FontType = values.IsOpenType ? FontTypeOpenType : FontTypeTrueType;
    // The class text metrics report, from the file this row lists.
    SetPitchAndFamily(PitchAndFamilyByte(classFacts), *record);
    if (stamp && !record->FontName.empty())
        StoreRow(CacheRowFromFont(*record, stamp->size, stamp->modifiedNs));
    if (wanted)
        AddOutlineRecord(std::move(record));
}

void InstalledFontsBuilder::AddFromRow(const std::string& path, CacheRow&& row)
{
    m_lastSelection = row.Style;
    if (m_state.InstalledFontList.IndexOf(row.FontName) >= 0 || !m_state.ActiveFontNames.Contains(row.FontName))
        return;
    auto record = std::make_unique<TGvFont>();
    ApplyCacheRow(std::move(row), *record);
    record->FontPath = path;
    record->IsSystem = m_state.SystemFontNames.Contains(record->FontFace);
    record->Pitch = PitchOfReadOutline(record->FontFamily);
    AddOutlineRecord(std::move(record));
}

void InstalledFontsBuilder::AddOutlineRecord(std::unique_ptr<TGvFont> record)
{
    // Only the first file of a name counts, and only fonts the system offers.
    if (m_state.InstalledFontList.IndexOf(record->FontName) >= 0 || !m_state.ActiveFontNames.Contains(record->FontName))
        return;
    record->IsInstalled = true;
    record->IsActive = true;
    std::string fullName = record->FontName;
    m_state.InstalledFontList.Add(fullName, std::move(record));
}

void InstalledFontsBuilder::addFont2(const std::string& folder, const std::string& name)
{
    const std::string path = JoinPath(folder, name);
    const Type1Metrics metrics = ReadMetricsFile(path);
    if (m_state.InstalledFontList.IndexOf(metrics.FaceName) >= 0)
        return;

    auto record = std::make_unique<TGvFont>();
    record->FontPath = path;
    record->MetricsPath = FindMetricsFile(path);
    record->FontFace = IsBlank(metrics.FaceName) ? WithoutExtension(name) : metrics.FaceName;
    record->FontName = IsBlank(metrics.PostScriptName) ? WithoutExtension(name) : metrics.PostScriptName;
    // Type 1 records keep the style bits of the last table read, as the
    // record invariants allow.
    record->Style = m_lastSelection ? *m_lastSelection : m_reader.values().Selection;
    record->FontType = FontTypeType1;
    record->IsActive = true;
    record->IsInstalled = true;
    m_state.InstalledFontList.Add(metrics.PostScriptName, std::move(record));
}

void InstalledFontsBuilder::getotherFonts()
{
    // Names a file explained, and names of fonts loaded only to be shown in
    // the browse or collection view: the system enumerates those too.
    FontNameList skip;
    for (std::size_t i = 0; i < m_state.InstalledFontList.size(); ++i)
        skip.Add(m_state.InstalledFontList.recordAt(i)->FontName);
    for (const auto& record : m_state.BrowseRecords)
        if (!record->IsActive)
            skip.Add(record->FontName);
    if (m_state.CollectionViewRecords)
        for (const TGvFont* record : m_state.CollectionViewRecords())
            if (record != nullptr && !record->IsActive)
                skip.Add(record->FontName);

    const std::vector<std::string> names = m_state.ActiveFontNames.names();
    for (const std::string& name : names) {
        if (IsDefaultName(name) || skip.Contains(name))
            continue;
        auto record = std::make_unique<TGvFont>();
        const std::string fonFile = m_state.FontsFolder + "/" + name + ".fon";
        const std::string rasterFile = RasterFontFile(name);
        if (!m_state.FontsFolder.empty() && IsRegularFile(fonFile)) {
            record->FontPath = fonFile;
        } else if (!m_state.FontsFolder.empty() && !rasterFile.empty()) {
            record->FontPath = m_state.FontsFolder + "/" + rasterFile;
        } else if (name.size() > 1 && name.front() == '@') {
            if (const TGvFont* upright = m_state.InstalledFontList.Find(std::string_view(name).substr(1))) {
                record->FontPath = upright->FontPath;
                record->IsInstalled = true;
            }
        }
        record->FontFace = name;
        record->FontName = name;
        record->IsActive = true;
        // A full name that is no family name reports no faces and stays 0.
        for (const FaceInfo& face : m_platform.EnumFaces(name))
            record->FontType = FontTypeForFaceFlags(face.typeFlags);
        // Fonts in formats or folders the scan does not read (Type 1 files
        // without a metrics file, ".t1" and ".pfa" files, fonts outside the
        // scanned folders) still have the file the system reported them with.
        if (record->FontPath.empty())
            if (const auto found = m_enumerated.find(FoldName(name)); found != m_enumerated.end())
                TakeEnumeratedFile(found->second, *record);
        record->IsSystem = m_state.SystemFontNames.Contains(name);
        m_state.InstalledFontList.Add(name, std::move(record));
    }
}

void InstalledFontsBuilder::TakeEnumeratedFile(const EnumeratedFace& face, TGvFont& record)
{
    if (face.file.empty() || !IsRegularFile(face.file))
        return;
    FontClassFacts classFacts;
    if (m_reader.ReadFontFile(face.file, true, classFacts)) {
        // The row keeps the enumerated name it is listed under.
        const std::string name = record.FontName;
        const TrueTypeValues& values = m_reader.values();
        FillFromTables(values, m_state.SystemFontNames, record);
        record.FontName = name;
        if (record.FontFace.empty())
            record.FontFace = face.faceName.empty() ? name : face.faceName;
        record.FontType = values.IsOpenType ? FontTypeOpenType : FontTypeTrueType;
    } else if (face.typeFlags == FaceInfo::Device) {
        if (!face.faceName.empty())
            record.FontFace = face.faceName;
        record.FontType = FontTypeType1;
        if (const std::string metrics = FindMetricsFile(face.file); IsRegularFile(metrics))
            record.MetricsPath = metrics;
    } else {
        record.FontType = FontTypeForFaceFlags(face.typeFlags);
    }
    // A file the table reader could not read (Type 1, bitmap, damaged)
    // still tells its class by its form.
    if (classFacts.kind == FontClassFacts::Kind::Unknown)
        classFacts = ReadFontClassFacts(face.file);
    record.FontPath = face.file;
    // A file this session only loaded is not installed.
    record.IsInstalled = !IsInsideFolder(face.file, xdg::SessionFolder());
    SetPitchAndFamily(PitchAndFamilyByte(classFacts), record);
}

void InstalledFontsBuilder::CheckMissingPaths()
{
    if (m_state.FontsKey.empty())
        return;
    for (std::size_t i = 0; i < m_state.InstalledFontList.size(); ++i) {
        TGvFont& record = *m_state.InstalledFontList.recordAt(i);
        if (!record.FontPath.empty())
            continue;
        std::string key = record.FontName + kRegistrySuffix;
        if (!m_state.RegistryFontNames.Contains(key)) {
            // The full name of this family's TrueType face, and never one left
            // over from an earlier record: without such a face, no lookup.
            std::string fullName;
            for (const FaceInfo& face : m_platform.EnumFaces(record.FontName))
                if (face.typeFlags == FaceInfo::TrueType)
                    fullName = face.fullName;
            if (fullName.empty())
                continue;
            key = fullName + kRegistrySuffix;
        }
        if (const std::optional<std::string> data = m_platform.FontsKeyValue(key)) {
            record.FontPath = *data;
            record.IsInstalled = true;
            record.IsActive = true;
        }
    }
}

std::vector<std::size_t> InstalledFontsBuilder::ShownRecords(const std::vector<const TGvFont*>& records,
                                                           const CatalogueState& facts, TTrueTypeInfo& reader,
                                                           Progress& progress, const Cancel& cancel)
{
    std::vector<std::size_t> shown;
    shown.reserve(records.size());
    std::size_t reads = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TGvFont* record = records[i];
        if (!facts.ShowRotatedFonts && !record->FontName.empty() && record->FontName.front() == '@')
            continue;
        if (facts.FilterNeedsFileInfo && record->FontType < FontTypeType1) {
            if (cancel.requested())
                break;
            reader.ReadFontFile(record->FontPath, false);
            progress.Advance(++reads, records.size());
        }
        if (facts.FilterActive && !facts.FilterAccepts(*record, reader.values()))
            continue;
        shown.push_back(i);
    }
    return shown;
}

std::vector<TGvFont*> InstalledFontsBuilder::LoadFonts(const std::function<void()>& fullRead)
{
    std::vector<const TGvFont*> records;
    records.reserve(m_state.InstalledFontList.size());
    for (std::size_t i = 0; i < m_state.InstalledFontList.size(); ++i)
        records.push_back(m_state.InstalledFontList.recordAt(i));
    ProgressFunctions<> reads;
    reads.advanced = [&fullRead](std::size_t, std::size_t) {
        if (fullRead)
            fullRead();
    };
    std::vector<TGvFont*> entries;
    for (const std::size_t i : ShownRecords(records, m_state, m_reader, reads))
        entries.push_back(m_state.InstalledFontList.recordAt(i));
    SortInstalledEntries(entries);
    return entries;
}

void SortInstalledEntries(std::vector<TGvFont*>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TGvFont* a, const TGvFont* b) { return CompareFonts(a, b, ColumnFontName) < 0; });
}

} // namespace glyvant

/*
 * Builds a TGvFont record for one font file. It prefers a cached row whose size and modification
 * time match the file, and otherwise reads the file according to its extension. Each call counts
 * the file for its view and looks for a matching row, either in the caller's Known data or by one
 * cache lookup. It then reads the file and stores a fresh row, or fills the record from the found
 * row. Installed and active state come from CatalogueState and the filter runs last. A cache
 * failure sets DatabaseProblem, after which the cache is neither asked nor written.
 */
#include "catalogue/FontFileReader.h"

#include "catalogue/FontCache.h"
#include "catalogue/RecordFromTables.h"
#include "fontinfo/PitchAndFamily.h"
#include "fontinfo/Type1Metrics.h"
#include "platform/PathNames.h"

#include <QByteArray>

#include <utility>

namespace glyvant {

namespace {

// The extension of the file-name part, upper-cased, with its dot: ".PFB".
std::string UpperExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/c" gives "", while "/a/b.pfb" gives
    // ".PFB".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return QByteArray::fromStdString(path.substr(dot)).toUpper().toStdString();
}

} // namespace

std::string DatabaseProblemMessage(const std::string& reason)
{
    std::string text = "Database Problem : Please repair database in options screen (and try again).";
    if (!reason.empty())
        text += "\n\n" + reason;
    return text + "\n\nPlease contact " + kSupportAddress + " so we can investigate this problem.";
}

FontFileReader::FontFileReader(TTrueTypeInfo& reader, CatalogueState& state, FontCache* cache)
    : m_reader(reader), m_state(state), m_cache(cache)
{
}

void FontFileReader::ReportDatabaseProblem(const Status& failure)
{
    // While the flag stays set, later failures show no further message.
    if (m_state.DatabaseProblem)
        return;
    m_state.DatabaseProblem = true;
    if (m_showMessage)
        m_showMessage(DatabaseProblemMessage(failure.message()));
}

FontFileReader::Result FontFileReader::AddFontbyPath(View view, const std::string& path, const std::string& name)
{
    return AddFont(view, path, name, nullptr);
}

FontFileReader::Result FontFileReader::AddFontbyPath(View view, const std::string& path, const std::string& name,
                                                     const Known& known)
{
    return AddFont(view, path, name, &known);
}

FontFileReader::Result FontFileReader::AddFont(View view, const std::string& path, const std::string& name,
                                               const Known* known)
{
    Result result;
    if (view == View::Browse) {
        // Every file passed in is counted, including those that end up without a record.
        ++m_state.BrowseFileCount;
    } else {
        ++m_state.CollectionFileCount;
    }

    // The stamp is taken before the file is read: a file that changes while
    // it is read then gets a row that no longer matches, never a stale match.
    std::optional<FileStamp> stamp;
    std::optional<CacheRow> lookedUp;
    CacheRow* row = nullptr;
    if (m_cache != nullptr && !m_state.DatabaseProblem) {
        // Without a stamp there is neither a lookup nor an insert for this file.
        stamp = known != nullptr ? known->stamp : ReadFileStamp(path);
        // When the caller has already looked up the folder, its answer is final: no second query
        // is made, and its row is used only if both size and modification time equal the stamp.
        if (stamp && known != nullptr && known->rowLooked) {
            if (known->row != nullptr && known->row->FileSize == stamp->size &&
                known->row->FileModified == stamp->modifiedNs)
                row = known->row;
        } else if (stamp) {
            Status error = Status::Ok();
            lookedUp = m_cache->Lookup(path, stamp->size, stamp->modifiedNs, &error);
            // A failed lookup is reported, but the file is still read below.
            if (!error)
                ReportDatabaseProblem(error);
            // row points into lookedUp, which lives until the function returns.
            if (lookedUp)
                row = &*lookedUp;
        }
    }
    const bool found = row != nullptr;

    std::unique_ptr<TGvFont> record;
    // The file is read when the cache is unusable, when the filter needs texts only a full read
    // gives, or when no matching row exists.
    if (m_state.DatabaseProblem || m_state.FilterNeedsFileInfo || !found) {
        const std::string extension = UpperExtension(path);
        if (extension == ".PFB")
            record = ReadType1(path);
        else if (extension == ".FON")
            record = ReadRaster(path, name);
        else
            record = ReadSfnt(path);
        if (!record)
            return result;
        MarkAvailability(*record);
        // Only a newly read record with a name and a stamp is stored; a found row is not rewritten
        // even when the filter forced a read.
        if (m_cache != nullptr && !m_state.DatabaseProblem && !found && stamp && !record->FontName.empty()) {
            if (const Status stored = m_cache->Insert(CacheRowFromFont(*record, stamp->size, stamp->modifiedNs));
                !stored)
                ReportDatabaseProblem(stored);
        }
    } else {
        record = std::make_unique<TGvFont>();
        // The row's contents are moved, so a row passed in through Known is left emptied.
        ApplyCacheRow(std::move(*row), *record);
        record->FontPath = path;
        MarkAvailability(*record);
    }

    if (m_state.FilterActive && !m_state.FilterAccepts(*record, m_reader.values()))
        return result;
    // Inactive fonts are marked pending so their example cell can load them when the row is drawn.
    if (!record->IsActive)
        record->LoadPending = true;
    result.record = std::move(record);
    return result;
}

std::unique_ptr<TGvFont> FontFileReader::ReadType1(const std::string& path) const
{
    const std::string metricsPath = FindMetricsFile(path);
    // A Type 1 file without its metrics file gets no record.
    if (!IsRegularFile(metricsPath))
        return nullptr;
    const Type1Metrics metrics = ReadMetricsFile(path);
    auto record = std::make_unique<TGvFont>();
    record->FontPath = path;
    record->MetricsPath = metricsPath;
    record->FontFace = metrics.FaceName;
    record->FontName = metrics.PostScriptName;
    record->IsItalic = metrics.IsItalic;
    record->IsBold = metrics.IsBold;
    record->IsSystem = false;
    record->FontType = FontTypeType1;
    return record;
}

std::unique_ptr<TGvFont> FontFileReader::ReadRaster(const std::string& path, const std::string& name) const
{
    auto record = std::make_unique<TGvFont>();
    record->FontPath = path;
    record->FontFace = name;
    // Raster fonts take the caller's name as both face and font name.
    record->FontName = name;
    record->IsSystem = true;
    record->FontType = FontTypeRaster;
    return record;
}

std::unique_ptr<TGvFont> FontFileReader::ReadSfnt(const std::string& path)
{
    // Quick mode gives everything the record needs; a filter may test the
    // texts only a full read gives.
    FontClassFacts classFacts;
    m_reader.ReadFontFile(path, !m_state.FilterNeedsFileInfo, classFacts);
    const TrueTypeValues& values = m_reader.values();
    auto record = std::make_unique<TGvFont>();
    FillFromTables(values, m_state.SystemFontNames, *record);
    record->FontPath = path;
    // Either the OpenType flag or PostScript outlines makes the record OpenType.
    record->FontType = values.IsOpenType || values.HasPostScriptOutlines ? FontTypeOpenType : FontTypeTrueType;
    // The class the text metrics report, taken from this very file: a
    // browsed font is usually not installed, and asking the system by face
    // name would describe some other file or none.
    if (!record->FontName.empty())
        SetPitchAndFamily(PitchAndFamilyByte(classFacts), *record);
    return record;
}

void FontFileReader::MarkAvailability(TGvFont& record) const
{
    const TGvFont* installed = m_state.InstalledFontList.Find(record.FontName);
    // A name found in the installed list counts as installed only if that entry has a path.
    record.IsInstalled = installed != nullptr && !installed->FontPath.empty();
    record.IsActive = m_state.ActiveFontNames.Contains(record.FontName);
    record.WasActive = record.IsActive;
}

} // namespace glyvant

/*
 * Builds and owns the records of the collection view. Fill clears the old records, runs
 * ReadMembers with the view's own reader and state, collects each delivered record into m_records
 * and sorts them by font name. ReadMembers is static and touches only the reader, facts and cache
 * passed in, so a job can read elsewhere and later hand its results to Append and Sort. Clear and
 * Release both go through UnloadDrawn, so a font loaded only to draw its row is unloaded before
 * its record is freed. m_state is shared with the catalogue: this code reads its preview paths and
 * filter and changes its preview flags and CollectionFileCount.
 */
#include "organise/CollectionView.h"

#include "catalogue/FontColumns.h"
#include "platform/PathNames.h"

#include <QByteArray>

#include <algorithm>

namespace glyvant {

namespace {

// The type a file's extension promises, for a row whose file is gone.
std::int16_t TypeByExtension(const std::string& path)
{
    // A dot before the last slash belongs to a folder, so "/fonts.old/Arial" has no extension and
    // counts as TrueType, as does a path with no dot at all.
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return FontTypeTrueType;
    // The extension keeps its dot and is upper-cased, so ".otf" and ".OTF" match alike.
    const QByteArray extension = QByteArray::fromStdString(path.substr(dot)).toUpper();
    if (extension == ".PFB")
        return FontTypeType1;
    if (extension == ".FON")
        return FontTypeRaster;
    if (extension == ".OTF" || extension == ".OTC")
        return FontTypeOpenType;
    // Any other extension, ".TTF" and ".TTC" among them, counts as TrueType.
    return FontTypeTrueType;
}

} // namespace

CollectionView::CollectionView(PlatformServices& platform, FontFileReader& reader, CatalogueState& state)
    : m_platform(platform), m_reader(reader), m_state(state)
{
}

std::vector<TGvFont*> CollectionView::entries() const
{
    std::vector<TGvFont*> entries;
    entries.reserve(m_records.size());
    for (const auto& record : m_records)
        entries.push_back(record.get());
    return entries;
}

void CollectionView::UnloadDrawn(const TGvFont& record)
{
    const bool previewed = record.FontPath == m_state.PreviewPath1 || record.FontPath == m_state.PreviewPath2;
    // Loaded only to draw it: not active, never was, and no longer waiting.
    if (!previewed && !record.IsActive && !record.WasActive && !record.LoadPending && !record.IsMissing
        && !record.FontPath.empty())
        m_platform.UnloadForDrawing(record.FontPath);
}

void CollectionView::Clear()
{
    // An empty preview path has nothing to unload, so its flag is left as it was.
    if (!m_state.PreviewPath1.empty())
        m_state.PreviewUnload1 = true;
    if (!m_state.PreviewPath2.empty())
        m_state.PreviewUnload2 = true;
    m_state.CollectionFileCount = 0;
    // Popping from the back empties the vector last record first; each record is unloaded while it
    // still exists, before its unique_ptr frees it.
    while (!m_records.empty()) {
        UnloadDrawn(*m_records.back());
        m_records.pop_back();
    }
}

void CollectionView::Release(const TGvFont* record)
{
    // Records are matched by address, so a pointer this view does not own does nothing.
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [record](const auto& owned) { return owned.get() == record; });
    if (found == m_records.end())
        return;
    UnloadDrawn(**found);
    m_records.erase(found);
}

CollectionView::Outcome CollectionView::ReadMembers(FontFileReader& reader, CatalogueState& facts, FontCache* cache,
                                                    const TFontCollection& collection, ItemProgress<Found>& progress,
                                                    const Cancel& cancel)
{
    // The reader's previous handler is kept and restored at the end, also after a stop, so
    // messages go to progress only during this read.
    const FontFileReader::ShowMessage previous =
        reader.SetMessageHandler([&progress](const std::string& text) { progress.Note(0, text); });
    bool batchOpen = false;
    // A batch is opened only for a connected cache with no known database problem; a failed begin
    // is reported and the read goes on without a batch.
    if (cache != nullptr && cache->isConnected() && !facts.DatabaseProblem) {
        const Status begun = cache->BeginBatch();
        batchOpen = begun.ok();
        if (!batchOpen)
            reader.ReportDatabaseProblem(begun);
    }
    Outcome outcome;
    for (std::size_t i = 0; i < collection.count(); ++i) {
        // Reports fall at i = 0, 20, 40 …, and the stop is checked only then; a stop seen at i =
        // 40 leaves members at 40, since the break comes before member 40 is counted.
        if (i % kReportEvery == 0) {
            progress.Advance(i, collection.count());
            if (cancel.requested()) {
                outcome.stopped = true;
                break;
            }
        }
        const std::string& path = collection.FontPaths[i];
        // FontNames may be shorter than FontPaths; a member past its end gets an empty name.
        const std::string& name = i < collection.FontNames.size() ? collection.FontNames[i] : std::string();
        outcome.members = i + 1;
        // A missing file is counted here and made into a record without the reader; it is
        // delivered only when no filter is active or the filter accepts it with empty TrueType
        // values.
        if (path.empty() || !PathExists(path)) {
            ++facts.CollectionFileCount;
            auto missing = std::make_unique<TGvFont>();
            missing->FontPath = path;
            missing->FontName = name;
            missing->FontType = TypeByExtension(path);
            missing->IsMissing = true;
            if (!facts.FilterActive || facts.FilterAccepts(*missing, TrueTypeValues{}))
                progress.Deliver(std::move(missing));
            continue;
        }
        // When the reader returns no record, nothing is delivered for this member.
        FontFileReader::Result result = reader.AddFontbyPath(FontFileReader::View::Collection, path, name);
        if (result.record)
            progress.Deliver(std::move(result.record));
    }
    // Only a batch that was begun is committed; a failed commit is reported, not returned.
    if (batchOpen)
        if (const Status committed = cache->CommitBatch(); !committed)
            reader.ReportDatabaseProblem(committed);
    reader.SetMessageHandler(previous);
    return outcome;
}

void CollectionView::Append(std::vector<Found>& found)
{
    m_records.reserve(m_records.size() + found.size());
    for (Found& record : found)
        m_records.push_back(std::move(record));
}

void CollectionView::Sort()
{
    // The sort is stable, so records whose names compare equal keep their collection order.
    std::stable_sort(m_records.begin(), m_records.end(), [](const auto& a, const auto& b) {
        return CompareFonts(a.get(), b.get(), ColumnFontName) < 0;
    });
}

CollectionView::Outcome CollectionView::Fill(const TFontCollection& collection, Progress& progress,
                                             const Cancel& cancel)
{
    Clear();
    ItemProgressFunctions<Found> reading;
    reading.advanced = [&progress](std::size_t done, std::size_t total) { progress.Advance(done, total); };
    reading.noted = [&progress](int line, const std::string& text) { progress.Note(line, text); };
    reading.delivered = [this](Found record) { m_records.push_back(std::move(record)); };
    m_records.reserve(collection.count());
    // No cache is passed, so the view's own read never opens a batch.
    const Outcome outcome = ReadMembers(m_reader, m_state, nullptr, collection, reading, cancel);
    Sort();
    return outcome;
}

} // namespace glyvant

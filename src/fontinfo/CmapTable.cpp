#include "fontinfo/CmapTable.h"

#include "fontinfo/BigEndianReader.h"
#include "fontinfo/Os2Table.h"
#include "fontinfo/SfntDirectory.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace glyvant {

namespace {

constexpr std::size_t kBmpSize = 0x10000;
constexpr std::uint32_t kSymbolBase = 0xF000;
constexpr std::uint32_t kSymbolAliasFirst = 0x20;
constexpr std::uint32_t kSymbolAliasLast = 0xFF;

// The table header and its encoding records.
constexpr std::size_t kNumTables = 2;
constexpr std::size_t kRecordsStart = 4;
constexpr std::size_t kRecordSize = 8;
constexpr std::size_t kRecordPlatform = 0;
constexpr std::size_t kRecordEncoding = 2;
constexpr std::size_t kRecordOffset = 4;

// Format 0: a byte per code.
constexpr std::size_t kFormat0Glyphs = 6;
// Format 4: segments.
constexpr std::size_t kFormat4SegCountX2 = 6;
constexpr std::size_t kFormat4EndCodes = 14;
// Format 6: a trimmed array.
constexpr std::size_t kFormat6FirstCode = 6;
constexpr std::size_t kFormat6EntryCount = 8;
constexpr std::size_t kFormat6Glyphs = 10;
// Format 12: groups of 12 bytes.
constexpr std::size_t kFormat12NumGroups = 12;
constexpr std::size_t kFormat12Groups = 16;
constexpr std::size_t kFormat12GroupSize = 12;

struct Choice {
    std::uint16_t platform;
    std::uint16_t encoding;
};
constexpr Choice kPreferred[] = {{3, 10}, {0, 6}, {0, 4}, {3, 1}, {0, 3}, {0, 2}, {0, 1}, {0, 0}};
constexpr Choice kSymbol = {3, 0};

bool IsReadFormat(std::uint16_t format)
{
    return format == 0 || format == 4 || format == 6 || format == 12;
}

void DecodeFormat0(const BigEndianReader& sub, std::vector<std::uint32_t>& glyphs)
{
    for (std::size_t code = 0; code < 256; ++code)
        glyphs[code] = sub.u8At(kFormat0Glyphs + code);
}

// A group of format 12 as stored: codes start..end map to startGlyph onward.
struct Format12Group {
    std::uint32_t start;
    std::uint32_t end;
    std::uint32_t startGlyph;
};

// Groups are taken as far as whole groups lie inside the table, in stored
// order; groups that are reversed or start above the BMP are passed over.
// visit returns false to stop the walk, and the walk then returns false.
template <typename Visit>
bool ForEachFormat12Group(const BigEndianReader& sub, Visit visit)
{
    const std::uint64_t claimed = sub.u32At(kFormat12NumGroups);
    const std::uint64_t room = sub.size() > kFormat12Groups ? (sub.size() - kFormat12Groups) / kFormat12GroupSize : 0;
    const std::uint64_t groups = std::min(claimed, room);
    for (std::uint64_t g = 0; g < groups; ++g) {
        const std::size_t at = kFormat12Groups + kFormat12GroupSize * g;
        const Format12Group group{sub.u32At(at), sub.u32At(at + 4), sub.u32At(at + 8)};
        if (group.start > group.end || group.start >= kBmpSize)
            continue;
        if (!visit(group))
            return false;
    }
    return true;
}

// A segment of format 4 as read: the codes first..end that no earlier
// segment decided, and how its glyphs are found.
struct Format4Segment {
    std::uint32_t first;
    std::uint32_t end;
    std::uint32_t start;
    std::uint16_t delta;
    std::size_t rangeOffsetAt;
    std::uint16_t rangeOffset;
};

// A code belongs to the first segment whose end code is at or above it, and
// has no glyph when that segment starts above it. Walking the segments in
// order and deciding only codes no earlier segment decided gives exactly
// that, in one pass over the codes whatever the segments claim.
template <typename Visit>
void ForEachFormat4Segment(const BigEndianReader& sub, Visit visit)
{
    const std::size_t segCount = sub.u16At(kFormat4SegCountX2) / 2;
    const std::size_t ends = kFormat4EndCodes;
    const std::size_t starts = ends + 2 * segCount + 2;
    const std::size_t deltas = starts + 2 * segCount;
    const std::size_t rangeOffsets = deltas + 2 * segCount;
    std::uint32_t next = 0; // the first code no segment decided yet
    for (std::size_t i = 0; i < segCount && next < kBmpSize; ++i) {
        // A segment counts only when all four of its entries are there.
        if (!sub.contains(rangeOffsets + 2 * i, 2))
            break;
        const std::uint32_t end = sub.u16At(ends + 2 * i);
        if (end < next)
            continue;
        const std::uint32_t start = sub.u16At(starts + 2 * i);
        const std::size_t rangeOffsetAt = rangeOffsets + 2 * i;
        const std::uint32_t first = std::max(start, next);
        if (first <= end)
            visit(Format4Segment{first, end, start, sub.u16At(deltas + 2 * i), rangeOffsetAt, sub.u16At(rangeOffsetAt)});
        next = end + 1;
    }
}

void DecodeFormat4(const BigEndianReader& sub, std::vector<std::uint32_t>& glyphs)
{
    ForEachFormat4Segment(sub, [&](const Format4Segment& segment) {
        for (std::uint32_t code = segment.first; code <= segment.end; ++code) {
            std::uint32_t glyph = 0;
            if (segment.rangeOffset == 0) {
                glyph = (code + segment.delta) & 0xFFFF;
            } else {
                // Reads outside the table give 0: no glyph.
                const std::uint16_t index =
                    sub.u16At(segment.rangeOffsetAt + segment.rangeOffset + 2 * (code - segment.start));
                if (index != 0)
                    glyph = (index + segment.delta) & 0xFFFF;
            }
            glyphs[code] = glyph;
        }
    });
}

void DecodeFormat6(const BigEndianReader& sub, std::vector<std::uint32_t>& glyphs)
{
    const std::uint32_t first = sub.u16At(kFormat6FirstCode);
    const std::uint32_t count = sub.u16At(kFormat6EntryCount);
    for (std::uint32_t i = 0; i < count && first + i < kBmpSize; ++i) {
        const std::size_t at = kFormat6Glyphs + 2 * std::size_t(i);
        if (!sub.contains(at, 2))
            break;
        glyphs[first + i] = sub.u16At(at);
    }
}

// A code keeps the glyph of the first group that names it; "next free"
// links skip the codes already decided, so overlapping groups cost nothing
// extra.
void DecodeFormat12(const BigEndianReader& sub, std::vector<std::uint32_t>& glyphs)
{
    std::vector<std::uint32_t> nextFree(kBmpSize + 1);
    std::iota(nextFree.begin(), nextFree.end(), 0U);
    const auto find = [&nextFree](std::uint32_t code) {
        std::uint32_t root = code;
        while (nextFree[root] != root)
            root = nextFree[root];
        while (nextFree[code] != root) {
            const std::uint32_t up = nextFree[code];
            nextFree[code] = root;
            code = up;
        }
        return root;
    };
    ForEachFormat12Group(sub, [&](const Format12Group& group) {
        const std::uint32_t last = std::min<std::uint32_t>(group.end, kBmpSize - 1);
        for (std::uint32_t code = find(group.start); code <= last; code = find(code)) {
            glyphs[code] = group.startGlyph + (code - group.start);
            nextFree[code] = code + 1;
        }
        return true;
    });
}

// Fills glyphs (one per BMP code, all 0 first) from the subtable at offset.
void DecodeSubtable(std::span<const std::uint8_t> table, std::size_t offset, std::vector<std::uint32_t>& glyphs)
{
    glyphs.assign(kBmpSize, 0);
    if (offset >= table.size())
        return;
    // The length fields are left alone: large format 4 tables often state a
    // length cut to 16 bits. The table's end bounds every read.
    const BigEndianReader sub(table.subspan(offset));
    switch (sub.u16At(0)) {
    case 0:
        DecodeFormat0(sub, glyphs);
        break;
    case 4:
        DecodeFormat4(sub, glyphs);
        break;
    case 6:
        DecodeFormat6(sub, glyphs);
        break;
    case 12:
        DecodeFormat12(sub, glyphs);
        break;
    default:
        break;
    }
}

struct Record {
    Choice ids;
    std::size_t offset;
    std::uint16_t format;
};

// The subtable used and the (3,0) symbol subtable, either null.
struct Selection {
    std::optional<Record> used;
    std::optional<Record> symbol;
};

Selection SelectSubtables(const BigEndianReader& table)
{
    const std::size_t count = table.u16At(kNumTables);
    std::vector<Record> records;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kRecordsStart + kRecordSize * i;
        if (!table.contains(at, kRecordSize))
            break;
        const std::size_t offset = table.u32At(at + kRecordOffset);
        records.push_back({{table.u16At(at + kRecordPlatform), table.u16At(at + kRecordEncoding)},
                           offset,
                           table.contains(offset, 2) ? table.u16At(offset) : std::uint16_t(0xFFFF)});
    }
    const auto find = [&records](Choice wanted) -> std::optional<Record> {
        for (const Record& record : records)
            if (record.ids.platform == wanted.platform && record.ids.encoding == wanted.encoding
                && IsReadFormat(record.format))
                return record;
        return std::nullopt;
    };
    Selection selection;
    for (const Choice& choice : kPreferred) {
        selection.used = find(choice);
        if (selection.used)
            break;
    }
    selection.symbol = find(kSymbol);
    return selection;
}

// Ascending [first, last] ranges; a range that touches the last one joins it.
class RangeList {
public:
    explicit RangeList(CmapRanges& ranges) : m_ranges(ranges) { m_ranges.clear(); }
    void Add(std::uint32_t first, std::uint32_t last)
    {
        if (!m_ranges.empty() && m_ranges.back()[1] + 1 == first)
            m_ranges.back()[1] = last;
        else
            m_ranges.push_back({first, last});
    }
    // [first, last] but for one code, which may lie outside it.
    void AddWithout(std::uint32_t first, std::uint32_t last, std::uint32_t hole)
    {
        if (hole < first || hole > last) {
            Add(first, last);
            return;
        }
        if (hole > first)
            Add(first, hole - 1);
        if (hole < last)
            Add(hole + 1, last);
    }

private:
    CmapRanges& m_ranges;
};

// The coverage walks below decide each code as the Decode functions above
// do, range by range instead of code by code.
void CoverFormat0(const BigEndianReader& sub, RangeList& ranges)
{
    for (std::uint32_t code = 0; code < 256; ++code)
        if (sub.u8At(kFormat0Glyphs + code) != 0)
            ranges.Add(code, code);
}

void CoverFormat4(const BigEndianReader& sub, RangeList& ranges)
{
    ForEachFormat4Segment(sub, [&](const Format4Segment& segment) {
        if (segment.rangeOffset == 0) {
            // code + delta wraps to glyph 0 at one code only.
            ranges.AddWithout(segment.first, segment.end, (0x10000U - segment.delta) & 0xFFFFU);
            return;
        }
        for (std::uint32_t code = segment.first; code <= segment.end; ++code) {
            const std::uint16_t index = sub.u16At(segment.rangeOffsetAt + segment.rangeOffset + 2 * (code - segment.start));
            if (index != 0 && ((index + segment.delta) & 0xFFFF) != 0)
                ranges.Add(code, code);
        }
    });
}

void CoverFormat6(const BigEndianReader& sub, RangeList& ranges)
{
    const std::uint32_t first = sub.u16At(kFormat6FirstCode);
    const std::uint32_t count = sub.u16At(kFormat6EntryCount);
    for (std::uint32_t i = 0; i < count && first + i < kBmpSize; ++i) {
        const std::size_t at = kFormat6Glyphs + 2 * std::size_t(i);
        if (!sub.contains(at, 2))
            break;
        if (sub.u16At(at) != 0)
            ranges.Add(first + i, first + i);
    }
}

// False when the groups that reach the BMP are not ascending and apart:
// then an earlier group may hide part of a later one, which only the
// decode per code settles.
bool CoverFormat12(const BigEndianReader& sub, RangeList& ranges)
{
    std::int64_t previousEnd = -1;
    return ForEachFormat12Group(sub, [&](const Format12Group& group) {
        if (std::int64_t(group.start) <= previousEnd)
            return false;
        previousEnd = group.end;
        const std::uint32_t last = std::min<std::uint32_t>(group.end, kBmpSize - 1);
        // startGlyph + (code - start) wraps to glyph 0 at one code only.
        const std::uint32_t zeroAfter = 0U - group.startGlyph;
        ranges.AddWithout(group.start, last, zeroAfter <= last - group.start ? group.start + zeroAfter : kBmpSize);
        return true;
    });
}

// False when only the decode per code can tell.
bool CoverSubtable(std::span<const std::uint8_t> table, std::size_t offset, RangeList& ranges)
{
    if (offset >= table.size())
        return true;
    const BigEndianReader sub(table.subspan(offset));
    switch (sub.u16At(0)) {
    case 0:
        CoverFormat0(sub, ranges);
        return true;
    case 4:
        CoverFormat4(sub, ranges);
        return true;
    case 6:
        CoverFormat6(sub, ranges);
        return true;
    case 12:
        return CoverFormat12(sub, ranges);
    default:
        return true;
    }
}

} // namespace

CmapTable::CmapTable(std::span<const std::uint8_t> bytes)
{
    const Selection selection = SelectSubtables(BigEndianReader(bytes));
    const Record* used = selection.used ? &*selection.used : nullptr;
    const Record* symbol = selection.symbol ? &*selection.symbol : nullptr;
    if (symbol != nullptr) {
        std::vector<std::uint32_t> glyphs;
        DecodeSubtable(bytes, symbol->offset, glyphs);
        m_symbol.assign(glyphs.begin() + kSymbolBase, glyphs.begin() + kSymbolBase + 256);
        if (used == nullptr) {
            // The symbol subtable is the map; the low codes reach its glyphs.
            for (std::uint32_t code = kSymbolAliasFirst; code <= kSymbolAliasLast; ++code)
                if (glyphs[code] == 0)
                    glyphs[code] = glyphs[kSymbolBase + code];
            m_glyphs = std::move(glyphs);
            used = symbol;
        }
    }
    if (used == nullptr)
        return;
    if (used != symbol)
        DecodeSubtable(bytes, used->offset, m_glyphs);
    m_platform = used->ids.platform;
    m_encoding = used->ids.encoding;
    m_format = used->format;
}

std::uint32_t CmapTable::SymbolGlyphOf(std::uint8_t n) const
{
    if (!m_symbol.empty())
        return m_symbol[n];
    return GlyphOf(kSymbolBase + n);
}

CmapRanges CmapTable::ranges() const
{
    CmapRanges ranges;
    const std::size_t size = m_glyphs.size();
    for (std::size_t code = 0; code < size; ++code) {
        if (m_glyphs[code] == 0)
            continue;
        std::size_t last = code;
        while (last + 1 < size && m_glyphs[last + 1] != 0)
            ++last;
        ranges.push_back({static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(last)});
        code = last;
    }
    return ranges;
}

std::size_t CmapTable::count() const
{
    return static_cast<std::size_t>(
        std::count_if(m_glyphs.begin(), m_glyphs.end(), [](std::uint32_t glyph) { return glyph != 0; }));
}

void CmapCoverage(std::span<const std::uint8_t> bytes, CmapRanges& ranges)
{
    const Selection selection = SelectSubtables(BigEndianReader(bytes));
    RangeList list(ranges);
    if (selection.used && CoverSubtable(bytes, selection.used->offset, list))
        return;
    if (selection.used || selection.symbol)
        ranges = CmapTable(bytes).ranges();
}

bool ReadCmapCoverage(FontSource& source, CmapRanges& ranges, std::vector<std::uint8_t>& buffer)
{
    ranges.clear();
    SfntDirectory directory;
    if (!directory.Read(source))
        return false;
    const SfntTable* table = directory.Find(SfntTag('c', 'm', 'a', 'p'));
    if (table == nullptr)
        return true;
    CmapCoverage(directory.ReadTable(source, *table, table->length, buffer), ranges);
    return true;
}

bool ReadCmap(FontSource& source, CmapTable& cmap, Os2Coverage* coverage)
{
    cmap = CmapTable();
    if (coverage != nullptr)
        *coverage = Os2Coverage();
    SfntDirectory directory;
    if (!directory.Read(source))
        return false;
    std::vector<std::uint8_t> buffer;
    const SfntTable* os2 = directory.Find(SfntTag('O', 'S', '/', '2'));
    if (coverage != nullptr && os2 != nullptr) {
        const Os2Table fields(directory.ReadTable(source, *os2, Os2Table::kBytesUsed, buffer));
        for (std::size_t i = 0; i < 4; ++i)
            coverage->unicodeRange[i] = fields.unicodeRange(i + 1);
        for (std::size_t i = 0; i < 2; ++i)
            coverage->codePageRange[i] = fields.codePageRange(i + 1);
    }
    const SfntTable* table = directory.Find(SfntTag('c', 'm', 'a', 'p'));
    if (table == nullptr)
        return true;
    cmap = CmapTable(directory.ReadTable(source, *table, table->length, buffer));
    return true;
}

bool ReadCmapFile(const std::string& path, CmapTable& cmap, Os2Coverage* coverage)
{
    cmap = CmapTable();
    FileFontSource source(path);
    if (!source.isOpen())
        return false;
    return ReadCmap(source, cmap, coverage);
}

} // namespace glyvant

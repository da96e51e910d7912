/*
 * Converts between listed fonts and cache rows, and reads the size-and-time stamp that decides
 * whether a row still matches its file. CacheRowFromFont stores a font with the stamp its file had
 * when it was read. ApplyCacheRow copies a cache hit back into a font and leaves the uncached
 * fields to the caller. Both stamp builders fold seconds and nanoseconds into one nanosecond
 * count, the unit FileModified holds.
 */
#include "catalogue/FontCacheRow.h"

#include "catalogue/FontColumns.h"

#include <sys/stat.h>
#include <utility>

namespace glyvant {

namespace {

FileStamp StampOf(const struct stat& info)
{
    FileStamp stamp;
    stamp.size = static_cast<std::int64_t>(info.st_size);
    // Seconds times 1e9 plus the nanosecond part: 2 s and 500 ns give 2000000500.
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                       static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

void ApplyCacheNumbers(const CacheRow& row, TGvFont& font)
{
    font.FontType = row.FontType;
    font.Codepages = row.Codepages;
    font.Unicodes1 = row.Unicodes1;
    font.Unicodes2 = row.Unicodes2;
    font.Unicodes3 = row.Unicodes3;
    font.IsItalic = row.IsItalic;
    font.IsBold = row.IsBold;
    font.Style = row.Style;
    font.FontFamily = row.FontFamily;
    font.Facts = row.Facts;
}

} // namespace

std::optional<FileStamp> ReadFileStamp(const std::string& path)
{
    struct stat info {};
    // Any stat failure, such as a missing file, gives no stamp, so no row can match it.
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return StampOf(info);
}

FileStamp StampOf(const FileFacts& facts)
{
    FileStamp stamp;
    stamp.size = static_cast<std::int64_t>(facts.size);
    stamp.modifiedNs = static_cast<std::int64_t>(facts.modified.tv_sec) * 1'000'000'000 +
                       static_cast<std::int64_t>(facts.modified.tv_nsec);
    return stamp;
}

CacheRow CacheRowFromFont(const TGvFont& font, std::int64_t fileSize, std::int64_t modifiedNs)
{
    CacheRow row;
    row.FontPath = font.FontPath;
    row.FileName = FileNamePart(font.FontPath);
    row.FontName = font.FontName;
    row.FontType = font.FontType;
    row.FontFace = font.FontFace;
    row.FontFamily = font.FontFamily;
    row.Unicodes1 = font.Unicodes1;
    row.Unicodes2 = font.Unicodes2;
    row.Unicodes3 = font.Unicodes3;
    row.IsBold = font.IsBold;
    row.IsItalic = font.IsItalic;
    row.Codepages = font.Codepages;
    row.Style = font.Style;
    row.FileSize = fileSize;
    row.FileModified = modifiedNs;
    row.Facts = font.Facts;
    return row;
}

void ApplyCacheRow(const CacheRow& row, TGvFont& font)
{
    font.FontName = row.FontName;
    font.FontFace = row.FontFace;
    ApplyCacheNumbers(row, font);
}

void ApplyCacheRow(CacheRow&& row, TGvFont& font)
{
    // Only the two strings are moved. The helper then reads row after the moves, which is fine
    // because it touches neither FontName nor FontFace.
    font.FontName = std::move(row.FontName);
    font.FontFace = std::move(row.FontFace);
    ApplyCacheNumbers(row, font);
}

} // namespace glyvant

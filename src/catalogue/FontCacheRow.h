#pragma once

#include "catalogue/TGvFont.h"
#include "platform/FolderWalker.h"

#include <cstdint>
#include <optional>
#include <string>

namespace glyvant {

// One row of the font information cache: what reading a font file told us,
// and the size and modification time the file had then. Text is UTF-8.
struct CacheRow {
    std::string FontPath;
    std::string FileName; // file-name part of FontPath
    std::string FontName;
    std::int16_t FontType = FontTypeUnknown;
    std::string FontFace;
    std::int32_t FontFamily = 0;
    std::uint32_t Unicodes1 = 0;
    std::uint32_t Unicodes2 = 0;
    std::uint32_t Unicodes3 = 0;
    bool IsBold = false;
    bool IsItalic = false;
    std::uint32_t Codepages = 0;
    std::uint16_t Style = 0;
    std::int64_t FileSize = 0;
    std::int64_t FileModified = 0; // nanoseconds since the epoch
    FontFacts Facts;

    friend bool operator==(const CacheRow&, const CacheRow&) = default;
};

// The size and modification time that make a cache row valid for a file.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
};

// Nothing when the file cannot be examined.
std::optional<FileStamp> ReadFileStamp(const std::string& path);
// The stamp of what a folder walk found out about a file.
FileStamp StampOf(const FileFacts& facts);

CacheRow CacheRowFromFont(const TGvFont& font, std::int64_t fileSize, std::int64_t modifiedNs);

// Fills the fields a cache hit provides. Path, metrics path, pitch and system
// mark are not cached; the caller sets them for the file being listed.
void ApplyCacheRow(const CacheRow& row, TGvFont& font);
// The same, taking the row's texts instead of copying them.
void ApplyCacheRow(CacheRow&& row, TGvFont& font);

} // namespace glyvant

#include "fontinfo/Type1Metrics.h"

#include "fontinfo/BigEndianReader.h"
#include "fontinfo/FontSource.h"

#include <QString>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

namespace glyvant {

namespace {

constexpr std::size_t kItalicOffset = 80;
constexpr std::size_t kWeightLowByteOffset = 83;
constexpr std::size_t kFaceNamePositionOffset = 105;
constexpr std::size_t kPostScriptNamePositionOffset = 139;
constexpr std::uint8_t kItalicMark = 1;
constexpr std::uint8_t kBoldMark = 188; // low byte of weight 700
constexpr std::size_t kMaxNameBytes = 128;
// Name positions are at most 16 bits wide, so nothing past this is ever used.
constexpr std::size_t kMaxBytesUsed = 0x10000 + kMaxNameBytes;

// Windows-1252 code points of the bytes 0x80..0x9F; the rest of the code page
// equals Latin-1. Unassigned bytes keep their own value, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsKeptByte(std::uint8_t byte)
{
    return (byte >= 32 && byte <= 126) || (byte >= 128 && byte <= 172) || byte >= 174;
}

std::string Windows1252ToUtf8(const std::vector<std::uint8_t>& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::uint8_t byte : bytes)
        text += QChar(byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : char16_t(byte));
    return text.toStdString();
}

// The name at position: the kept bytes before the first byte that is not
// kept or is a ".". A name that runs the full 128 bytes without such a byte
// counts as no name at all.
std::string ReadMetricsName(const BigEndianReader& reader, std::size_t position)
{
    std::vector<std::uint8_t> name;
    for (std::size_t i = 0; i < kMaxNameBytes; ++i) {
        // Bytes past the end of the data are not kept, so they end the name.
        if (!reader.contains(position + i, 1))
            return Windows1252ToUtf8(name);
        const std::uint8_t byte = reader.u8At(position + i);
        if (!IsKeptByte(byte) || byte == '.')
            return Windows1252ToUtf8(name);
        name.push_back(byte);
    }
    return {};
}

} // namespace

std::string FindMetricsFile(const std::string& path)
{
    namespace fs = std::filesystem;
    const std::string stem = path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string();
    const std::string beside = stem + ".pfm";
    std::error_code ec;
    if (fs::exists(beside, ec))
        return beside;
    const fs::path candidate(beside);
    return (candidate.parent_path() / "PFM" / candidate.filename()).string();
}

Type1Metrics ReadMetricsFile(const std::string& pfbPath)
{
    FileFontSource source(FindMetricsFile(pfbPath));
    if (!source.isOpen())
        return {};
    std::vector<std::uint8_t> data(static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), kMaxBytesUsed)));
    data.resize(source.readAt(0, data));
    Type1Metrics metrics = ParseMetricsData(data);
    metrics.Found = true;
    return metrics;
}

Type1Metrics ParseMetricsData(std::span<const std::uint8_t> data)
{
    const BigEndianReader reader(data);
    Type1Metrics metrics;
    metrics.IsItalic = reader.u8At(kItalicOffset) == kItalicMark;
    metrics.IsBold = reader.u8At(kWeightLowByteOffset) == kBoldMark;
    // Only the low byte of the 32-bit face name offset is taken.
    metrics.FaceName = ReadMetricsName(reader, reader.u8At(kFaceNamePositionOffset));
    metrics.PostScriptName = ReadMetricsName(reader, reader.u16LeAt(kPostScriptNamePositionOffset));
    return metrics;
}

} // namespace glyvant

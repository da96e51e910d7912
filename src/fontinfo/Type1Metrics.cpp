#include "fontinfo/Type1Metrics.h"

#include "fontinfo/BigEndianReader.h"
#include "fontinfo/FontSource.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <dirent.h>
#include <sys/stat.h>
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

enum class EntryKind { File, Folder };

// What a name is, following symbolic links: a folder, a file (anything else
// that exists) or nothing.
bool IsKind(const std::string& path, EntryKind kind)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) == (kind == EntryKind::Folder);
}

// A file name as Windows compares it, without regard to case. Names that are
// not UTF-8 fold only their ASCII letters, so that two such names never
// meet through a replacement character.
std::string CaseKey(const std::string& name)
{
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (text.toUtf8() == QByteArray::fromStdString(name))
        return "u" + text.toCaseFolded().toStdString();
    std::string key = "b" + name;
    std::transform(key.begin() + 1, key.end(), key.begin() + 1,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// The entries of folder ("" or ending in "/") that equal name without
// regard to case and are of kind, in byte order.
void CollectIgnoringCase(const std::string& folder, const std::vector<std::pair<std::string, EntryKind>>& wanted,
                         std::vector<std::vector<std::string>>& found)
{
    found.assign(wanted.size(), {});
    DIR* handle = opendir(folder.empty() ? "." : folder.c_str());
    if (handle == nullptr)
        return;
    std::vector<std::string> keys;
    for (const auto& entry : wanted)
        keys.push_back(CaseKey(entry.first));
    while (const dirent* entry = readdir(handle)) {
        const std::string name = entry->d_name;
        const std::string key = CaseKey(name);
        for (std::size_t i = 0; i < wanted.size(); ++i)
            if (key == keys[i] && IsKind(folder + name, wanted[i].second))
                found[i].push_back(name);
    }
    closedir(handle);
    for (auto& names : found)
        std::sort(names.begin(), names.end());
}

// The metrics file called name in folder, without regard to case: name
// itself, then its upper-case form (old fonts come as "FONT.PFB" with
// "FONT.PFM"), then the first other match in byte order; "" when none.
// Also gives the folder's "PFM" folder, found the same way, when asked.
std::string MetricsIn(const std::string& folder, const std::string& name, std::string* pfmFolder)
{
    const std::string upper = name.substr(0, name.size() - 4) + ".PFM";
    if (IsKind(folder + name, EntryKind::File))
        return folder + name;
    if (IsKind(folder + upper, EntryKind::File))
        return folder + upper;
    const bool pfmAsIs = pfmFolder != nullptr && IsKind(folder + "PFM", EntryKind::Folder);
    if (pfmAsIs)
        *pfmFolder = folder + "PFM/";
    std::vector<std::pair<std::string, EntryKind>> wanted = {{name, EntryKind::File}};
    if (pfmFolder != nullptr && !pfmAsIs)
        wanted.emplace_back("PFM", EntryKind::Folder);
    std::vector<std::vector<std::string>> found;
    CollectIgnoringCase(folder, wanted, found);
    if (found.size() > 1 && !found[1].empty())
        *pfmFolder = folder + found[1].front() + "/";
    return found[0].empty() ? std::string() : folder + found[0].front();
}

} // namespace

std::string FindMetricsFile(const std::string& path)
{
    const std::string stem = path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string();
    const std::string beside = stem + ".pfm";
    const std::size_t slash = beside.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : beside.substr(0, slash + 1);
    const std::string name = beside.substr(folder.size());
    // The name and the "PFM" folder are matched without regard to case, as
    // on the system these fonts come from; the folder given stays as it is.
    std::string pfmFolder;
    if (std::string found = MetricsIn(folder, name, &pfmFolder); !found.empty())
        return found;
    if (!pfmFolder.empty()) {
        if (std::string found = MetricsIn(pfmFolder, name, nullptr); !found.empty())
            return found;
    }
    return folder + "PFM/" + name;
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

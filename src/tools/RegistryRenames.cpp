/*
 * Keeps an index from the file that each fonts-registry value resolves to, to the values that name
 * it. Follow rewrites those values when a file moves and moves their index entry to the new path,
 * so a later move of the same file still finds them.
 */
#include "tools/RegistryRenames.h"

#include "catalogue/FontColumns.h"
#include "platform/FontsRegistry.h"
#include "platform/PlatformServices.h"

namespace glyvant {

RegistryRenames::RegistryRenames(PlatformServices& platform)
    : m_platform(platform), m_fontsFolder(platform.FontsFolder())
{
    for (const std::string& name : platform.FontsKeyValueNames()) {
        const auto data = platform.FontsKeyValue(name);
        // Missing and empty values are skipped, which is why data.front() in Follow always has a
        // character.
        if (!data || data->empty())
            continue;
        m_byFile[FontsRegistry::FileOf(*data, m_fontsFolder)].emplace_back(name, *data);
    }
}

void RegistryRenames::Follow(const std::string& oldPath, const std::string& newPath)
{
    const auto found = m_byFile.find(oldPath);
    if (found == m_byFile.end() || oldPath == newPath)
        return;
    auto values = std::move(found->second);
    m_byFile.erase(found);
    for (auto& [name, data] : values) {
        // A value stored as a full path stays a full path. Any other value becomes a bare file
        // name when the new file sits directly in the fonts folder, and a full path otherwise.
        const bool bareName = data.front() != '/' && FolderPart(newPath) == m_fontsFolder + "/";
        std::string newData = bareName ? FileNamePart(newPath) : newPath;
        // A failed write leaves the old value, as before this rename; the
        // font registry window shows it as a missing file.
        if (m_platform.WriteFontsKeyValue(name, newData))
            data = std::move(newData);
    }
    auto& moved = m_byFile[newPath];
    moved.insert(moved.end(), values.begin(), values.end());
}

} // namespace glyvant

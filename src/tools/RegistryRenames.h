#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace glyvant {

class PlatformServices;

// Keeps the fonts registry pointing at files that a rename run moves, so
// that an installed font stays installed under its new file name. Takes one
// look at the registry when made; a run makes one and reports each rename.
class RegistryRenames {
public:
    explicit RegistryRenames(PlatformServices& platform);

    // oldPath was renamed to newPath: every value naming oldPath now names
    // newPath, in the same form (a bare file name inside the fonts folder,
    // else a full path).
    void Follow(const std::string& oldPath, const std::string& newPath);

private:
    PlatformServices& m_platform;
    std::string m_fontsFolder;
    // resolved file -> (value name, data)
    std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> m_byFile;
};

} // namespace glyvant

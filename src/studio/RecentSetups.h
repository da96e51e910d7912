#pragma once

#include "platform/Status.h"

#include <string>
#include <vector>

namespace glyvant {

class SettingsStore;

// The five setup files used most recently, newest first, for File >
// "Reopen Config File". Kept in the settings file, group "Params", values
// "RecentSetup1" (newest) to "RecentSetup5".
class RecentSetups {
public:
    static constexpr int MaxCount = 5;

    static RecentSetups Read(SettingsStore& store);
    Status Write(SettingsStore& store) const;

    const std::vector<std::string>& paths() const { return m_paths; }
    // A path not in the list goes to the top, and the oldest beyond five
    // drops out; a path already in it stays where it is. Returns whether
    // the list changed. Paths compare exactly.
    bool Add(const std::string& path);

private:
    std::vector<std::string> m_paths;
};

} // namespace glyvant

/*
 * Keeps the list of recent setup paths in the settings store. Read collects non-empty, distinct
 * values from the five slots in slot order. Add puts a new path at the front and trims the list to
 * MaxCount. Write stores the list back inside one batch.
 */
#include "studio/RecentSetups.h"

#include "platform/SettingsStore.h"

#include <algorithm>

namespace glyvant {

namespace {

std::string ValueName(int index)
{
    // Index 0 is "RecentSetup1".
    return "RecentSetup" + std::to_string(index + 1);
}

} // namespace

RecentSetups RecentSetups::Read(SettingsStore& store)
{
    RecentSetups recent;
    for (int i = 0; i < MaxCount; ++i) {
        std::string path = store.ReadText(SettingsStore::kParams, ValueName(i), "");
        // Empty slots and repeated paths are skipped, so later entries move up.
        if (!path.empty() && std::find(recent.m_paths.begin(), recent.m_paths.end(), path) == recent.m_paths.end())
            recent.m_paths.push_back(std::move(path));
    }
    return recent;
}

Status RecentSetups::Write(SettingsStore& store) const
{
    // All slot writes and deletes go in one batch, and the batch's result is the returned status.
    store.BeginBatch();
    for (int i = 0; i < MaxCount; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        if (index < m_paths.size())
            store.WriteText(SettingsStore::kParams, ValueName(i), m_paths[index]);
        else
            store.DeleteValue(SettingsStore::kParams, ValueName(i));
    }
    return store.EndBatch();
}

bool RecentSetups::Add(const std::string& path)
{
    if (path.empty() || std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end())
        return false;
    m_paths.insert(m_paths.begin(), path);
    // The inserted path made the list one too long; the last, oldest entry drops out.
    if (m_paths.size() > static_cast<std::size_t>(MaxCount))
        m_paths.resize(MaxCount);
    return true;
}

} // namespace glyvant

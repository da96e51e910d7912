/*
 * Lists the fonts registry as rows and removes values whose files are gone. Each Refresh replaces
 * all rows from the platform's value names. missingCount counts over the rows of the last Refresh.
 * RemoveMissing refreshes, deletes each value whose file is absent, collecting one message per
 * failure, and refreshes again so that rows reflect the result.
 */
#include "operations/FontRegistryView.h"

#include "platform/FontsRegistry.h"
#include "platform/PathNames.h"
#include "platform/PlatformServices.h"

namespace glyvant {

FontRegistryView::FontRegistryView(PlatformServices& platform) : m_platform(platform) {}

const std::vector<FontRegistryView::Row>& FontRegistryView::Refresh()
{
    m_rows.clear();
    const std::string fontsFolder = m_platform.FontsFolder();
    for (const std::string& name : m_platform.FontsKeyValueNames()) {
        Row row;
        row.valueName = name;
        // A value that cannot be read gives empty data.
        row.data = m_platform.FontsKeyValue(name).value_or(std::string());
        row.file = FontsRegistry::FileOf(row.data, fontsFolder);
        // Only a regular file counts as present, so a folder or an unresolved name counts as
        // missing.
        row.present = IsRegularFile(row.file);
        m_rows.push_back(std::move(row));
    }
    return m_rows;
}

std::size_t FontRegistryView::missingCount() const
{
    std::size_t missing = 0;
    for (const Row& row : m_rows)
        if (!row.present)
            ++missing;
    return missing;
}

FontRegistryView::Removal FontRegistryView::RemoveMissing()
{
    Removal removal;
    for (const Row& row : Refresh()) {
        if (row.present)
            continue;
        if (const Status status = m_platform.DeleteFontsKeyValue(row.valueName); status)
            ++removal.removed;
        else
            removal.failures.push_back(status.message());
    }
    // One broadcast covers all removals, and none is sent when nothing was removed.
    if (removal.removed > 0)
        m_platform.BroadcastFontChange();
    Refresh();
    return removal;
}

} // namespace glyvant

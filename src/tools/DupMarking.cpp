/*
 * Each marking tool sets the checked flag of every row through one rule, in screen order. A rule
 * may read the row's current mark, so some tools keep earlier marks and add to them. DeleteMarked
 * asks the platform to recycle each marked file and rebuilds the row list from the rows whose
 * files stayed.
 */
#include "tools/DupMarking.h"

#include <set>

namespace glyvant {

namespace {

template <typename Rule>
void SetChecks(std::vector<DupRow>& rows, Rule rule)
{
    for (DupRow& row : rows)
        row.checked = rule(row);
}

} // namespace

void MarkAll(std::vector<DupRow>& rows)
{
    SetChecks(rows, [](const DupRow&) { return true; });
}

void UnMarkAll(std::vector<DupRow>& rows)
{
    SetChecks(rows, [](const DupRow&) { return false; });
}

void InvertMarks(std::vector<DupRow>& rows)
{
    SetChecks(rows, [](const DupRow& row) { return !row.checked; });
}

void MarkDuplicates(std::vector<DupRow>& rows)
{
    std::set<int> seen;
    // The second part of insert's result is true only for the first row seen with a set number, so
    // that row is unmarked and the later rows are marked; this relies on the rows being visited in
    // order.
    SetChecks(rows, [&seen](const DupRow& row) { return !seen.insert(row.setNumber).second; });
}

void MarkSameFolder(std::vector<DupRow>& rows, const std::string& folder)
{
    SetChecks(rows, [&folder](const DupRow& row) { return row.checked || row.folder == folder; });
}

void MarkSameFolderAndSubfolders(std::vector<DupRow>& rows, const std::string& folder)
{
    // The trailing slash keeps "/a/bc" from matching folder "/a/b"; the root "/" already ends in
    // one.
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    SetChecks(rows, [&](const DupRow& row) {
        return row.checked || row.folder == folder || row.folder.starts_with(prefix);
    });
}

std::vector<std::string> MarkedPaths(const std::vector<DupRow>& rows)
{
    std::vector<std::string> paths;
    for (const DupRow& row : rows)
        if (row.checked)
            paths.push_back(row.path);
    return paths;
}

DeleteReport DeleteMarked(std::vector<DupRow>& rows, PlatformServices& platform)
{
    DeleteReport report;
    // Building a new list removes the recycled rows in one pass; failed rows are moved over still
    // checked, with their message in the report.
    std::vector<DupRow> kept;
    for (DupRow& row : rows) {
        if (row.checked) {
            const Status recycled = platform.RecycleFile(row.path);
            if (recycled) {
                ++report.deleted;
                continue;
            }
            report.failures.push_back(recycled.message());
        }
        kept.push_back(std::move(row));
    }
    rows = std::move(kept);
    return report;
}

} // namespace glyvant

/*
 * Brings the three lists and the catalogue up to date after an install, uninstall or move without
 * a rescan. Names are taken from the selection before the operation; afterwards matching browse
 * and collection entries copy their installed and active marks from the catalogue. For a move, a
 * map from old to new path, built from the run's successful entries, rewrites each record's paths
 * and drops browse records whose new place the list does not cover. Focus, status bar and the
 * preview's current font are then set right.
 */
#include "operations/OperationFollowUp.h"

#include "catalogue/CatalogueState.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/StatusRun.h"
#include "platform/PathNames.h"

#include <algorithm>
#include <map>
#include <set>

namespace glyvant {

namespace {

constexpr ListTab kAllTabs[] = {ListTab::Installed, ListTab::Browse, ListTab::Collections};

// The browse record leaves the list and its owner, as a delete does.
void DropBrowseRecord(CatalogueState& catalogue, const TGvFont* record)
{
    // Guarded so the count never drops below zero.
    if (catalogue.BrowseFileCount > 0)
        --catalogue.BrowseFileCount;
    auto& owned = catalogue.BrowseRecords;
    // Erasing the owning element is what ends the record; the caller takes it out of the view
    // first.
    owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& kept) { return kept.get() == record; }),
                owned.end());
}

} // namespace

std::vector<std::string> SelectedFontNames(const OperationContext& context, ListTab tab)
{
    std::vector<std::string> names;
    for (const TGvFont* record : context.host.list(tab).selectedEntries())
        if (!record->FontName.empty())
            names.push_back(record->FontName);
    return names;
}

void FollowInstalledMarks(const OperationContext& context, const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    // Font names are compared without regard to case, as the lists do.
    std::set<std::string> folded;
    for (const std::string& name : names)
        folded.insert(FoldCase(name));
    const CatalogueState& catalogue = context.catalogue;
    for (ListTab tab : {ListTab::Browse, ListTab::Collections}) {
        bool changed = false;
        for (TGvFont* record : context.host.list(tab).entries()) {
            if (record->FontName.empty() || folded.count(FoldCase(record->FontName)) == 0)
                continue;
            const TGvFont* installed = catalogue.InstalledFontList.Find(record->FontName);
            // A name found in the installed-font list without a file path does not count as
            // installed.
            record->IsInstalled = installed != nullptr && !installed->FontPath.empty();
            record->IsActive = catalogue.ActiveFontNames.Contains(record->FontName);
            changed = true;
        }
        if (changed)
            context.host.RepaintList(tab);
    }
}

void FollowMovedFiles(const OperationContext& context, const StatusRun& run)
{
    if (run.mode() != StatusMode::Move)
        return;
    std::map<std::string, std::string> moved; // old path -> new path
    // A target of "/fonts" or "/fonts/" gives "/fonts/", so "a.ttf" becomes "/fonts/a.ttf".
    const std::string folder = run.target().ends_with('/') ? run.target() : run.target() + "/";
    for (const StatusEntry& entry : run.entries()) {
        if (entry.outcome != StatusEntry::Outcome::Ok)
            continue;
        const std::string target = folder + entry.fileName;
        // A file whose target is its own path after normalising stayed where it was and needs no
        // change.
        if (NormalPath(target) != NormalPath(entry.path))
            moved[entry.path] = target;
    }
    if (moved.empty())
        return;
    const auto newPath = [&](const std::string& path) -> const std::string* {
        const auto found = moved.find(path);
        return found == moved.end() ? nullptr : &found->second;
    };

    OperationHost& host = context.host;
    for (ListTab tab : kAllTabs) {
        OperationList& list = host.list(tab);
        // A copy taken before any RemoveEntry, so removals do not disturb the walk.
        const std::vector<TGvFont*> entries = list.entries();
        const TGvFont* focus = nullptr;
        bool left = false;
        for (TGvFont* record : entries) {
            const std::string* font = newPath(record->FontPath);
            if (font == nullptr) {
                // focus becomes the first entry that stays after the first one that left: with A,
                // B, C and only B leaving, C gets it.
                if (left && focus == nullptr)
                    focus = record;
                continue;
            }
            if (tab == ListTab::Browse && !host.BrowseListCovers(*font)) {
                list.RemoveEntry(record);
                // Removed from the view before the record is released, so the list never shows a
                // freed record.
                DropBrowseRecord(context.catalogue, record);
                left = true;
                continue;
            }
            record->FontPath = *font;
            if (const std::string* metrics = newPath(record->MetricsPath))
                record->MetricsPath = *metrics;
            if (left && focus == nullptr)
                focus = record;
        }
        if (left) {
            const std::vector<TGvFont*> rest = list.entries();
            if (focus == nullptr && !rest.empty())
                focus = rest.back();
            // The focus moves only when the removals left nothing selected, so a selection that
            // survives is kept.
            if (focus != nullptr && list.selectedEntries().empty())
                list.SelectAndFocus(focus);
            host.UpdateStatusBar();
        }
        host.RepaintList(tab);
    }

    // The preview's copy names the file where it is now.
    TGvFont& current = context.catalogue.CurrentFont;
    if (const std::string* font = newPath(current.FontPath)) {
        current.FontPath = *font;
        if (const std::string* metrics = newPath(current.MetricsPath))
            current.MetricsPath = *metrics;
        context.host.CurrentFontChanged();
    }
}

} // namespace glyvant

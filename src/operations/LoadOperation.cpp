/*
 * Loads or unloads the fonts of a list into this session's font table through the platform
 * services, and brings the records' marks, the active names and the preview's paths into line.
 * Load gathers every entry with a file, sends the files that still need loading in one batch, and
 * matches each answer to its record by position; Unload handles one record at a time. Both then
 * broadcast the font change, refresh the list and its buttons, and list any failures in one
 * warning.
 */
#include "operations/LoadOperation.h"

#include "catalogue/CatalogueState.h"
#include "operations/ButtonRules.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/OperationUi.h"
#include "platform/PlatformServices.h"
#include "state/LanguageTable.h"

#include <algorithm>

namespace glyvant {

namespace {

// The main texts' entry shown after a font's name when its record has no file.
constexpr int kNoFileInformation = 634;

} // namespace

LoadOperation::LoadOperation(const OperationContext& context) : m_context(context) {}

bool LoadOperation::HasFile(const TGvFont& record)
{
    if (!record.FontPath.empty())
        return true;
    m_context.ui.Ask(record.FontName + m_context.texts.Text(kMainTexts, kNoFileInformation), MessageIcon::None,
                     MessageButtons::Ok);
    return false;
}

void LoadOperation::Finish(ListTab tab)
{
    m_context.platform.BroadcastFontChange();
    m_context.host.FocusList(tab);
    m_context.host.RepaintList(tab);
    // The buttons follow the selection as it stands now, after Unload may have removed rows from
    // the installed list.
    m_context.host.ApplyButtons(ButtonsForSelection(tab, m_context.host.list(tab).selectedEntries()));
}

void LoadOperation::Load(ListTab tab, bool everyEntry)
{
    CatalogueState& catalogue = m_context.catalogue;
    // One change of the font table for all of them.
    std::vector<TGvFont*> records;
    // loading and paths stay parallel: paths[i] is the file of loading[i], and results[i] below
    // answers paths[i].
    std::vector<TGvFont*> loading;
    std::vector<std::string> paths;
    OperationList& list = m_context.host.list(tab);
    for (TGvFont* record : everyEntry ? list.entries() : list.selectedEntries()) {
        if (!HasFile(*record))
            continue;
        records.push_back(record);
        // On the installed tab every entry is sent for loading; elsewhere an already active browse
        // entry goes into records but not loading, and is only marked below, with no call.
        if (tab == ListTab::Installed || !record->IsActive) {
            loading.push_back(record);
            paths.push_back(record->FontPath);
        }
    }
    const std::vector<Status> results = m_context.platform.LoadFonts(paths);
    std::vector<std::pair<const TGvFont*, std::string>> failures;
    for (TGvFont* record : records) {
        // A record absent from loading had nothing to load and counts as done.
        const auto at = std::find(loading.begin(), loading.end(), record);
        if (at != loading.end()) {
            const Status& result = results[static_cast<std::size_t>(at - loading.begin())];
            // A failed record keeps its marks and its pending flag and does not join the active
            // names.
            if (!result) {
                failures.emplace_back(record, result.message());
                continue;
            }
            record->LoadPending = false;
        }
        if (tab != ListTab::Installed) {
            // Loaded for good now: the preview must not unload it.
            if (record->FontPath == catalogue.PreviewPath1)
                catalogue.PreviewPath1.clear();
            if (record->FontPath == catalogue.PreviewPath2)
                catalogue.PreviewPath2.clear();
        }
        record->IsActive = true;
        // AddUnique keeps a single name even when the record was active already.
        catalogue.ActiveFontNames.AddUnique(record->FontName);
    }
    // The list is repainted before the warning shows, so the message box sits over the updated
    // list.
    Finish(tab);
    Report("Load.Failed", failures);
}

void LoadOperation::Unload(ListTab tab, bool everyEntry)
{
    OperationList& list = m_context.host.list(tab);
    CatalogueState& catalogue = m_context.catalogue;
    std::vector<std::pair<const TGvFont*, std::string>> failures;
    for (TGvFont* record : everyEntry ? list.entries() : list.selectedEntries()) {
        if (!HasFile(*record))
            continue;
        if (tab == ListTab::Installed) {
            // The record stays in the installed-font list.
            const Status unloaded = m_context.platform.UnloadFont(record->FontPath);
            if (!unloaded) {
                failures.emplace_back(record, unloaded.message());
                continue;
            }
            record->IsActive = false;
            list.RemoveEntry(record);
        } else {
            // The file leaves the font table for other programs now. A row
            // that only shares its name with a loaded font has nothing to
            // unload; a font this list loaded must go.
            if (record->IsActive) {
                const Status unloaded = m_context.platform.UnloadFont(record->FontPath);
                // A failure is reported only for a font that was not active before; a record with
                // WasActive set goes on to be marked inactive even when the unload failed.
                if (!unloaded && !record->WasActive) {
                    failures.emplace_back(record, unloaded.message());
                    continue;
                }
            }
            // This program may still draw it; that goes when the preview
            // moves on.
            record->IsActive = false;
            record->WasActive = false;
            if (record->FontPath == catalogue.PreviewPath1)
                catalogue.PreviewUnload1 = true;
            if (record->FontPath == catalogue.PreviewPath2)
                catalogue.PreviewUnload2 = true;
        }
        // Reached only by records that were unloaded or had nothing to unload; skipped failures
        // keep their name in the active names.
        catalogue.ActiveFontNames.Remove(record->FontName);
    }
    Finish(tab);
    Report("Unload.Failed", failures);
}

void LoadOperation::Report(const char* textKey, const std::vector<std::pair<const TGvFont*, std::string>>& failures)
{
    if (failures.empty())
        return;
    // Each failure adds a blank line, then the name and path, then the reason on its own line,
    // e.g. "Arial (/f/arial.ttf)" followed by the platform's message.
    std::string text = m_context.texts.Text(kMainTexts, textKey);
    for (const auto& [record, reason] : failures)
        text += std::string(kLineBreak) + kLineBreak + record->FontName + " (" + record->FontPath + ")" + kLineBreak
            + reason;
    m_context.ui.Ask(text, MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace glyvant

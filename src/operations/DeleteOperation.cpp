/*
 * Deletes the font files of the selected browse or collection entries after asking about each one,
 * then drops their entries and records and puts the focus back on the list. Run asks Yes, No,
 * Cancel or All per font. Before each delete it remembers the next entry that is not itself
 * selected. It then unloads and force-deletes the font file and any metrics file. A deleted record
 * leaves the list first and is then handed to Destroy, which drops the catalogue's hold on it for
 * that tab.
 */
#include "operations/DeleteOperation.h"

#include "catalogue/CatalogueState.h"
#include "operations/ButtonRules.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/OperationUi.h"
#include "platform/PlatformServices.h"
#include "state/LanguageTable.h"

#include <algorithm>
#include <set>

namespace glyvant {

namespace {

constexpr int kDeleteQuestion = 642;

} // namespace

DeleteOperation::DeleteOperation(const OperationContext& context) : m_context(context) {}

void DeleteOperation::Destroy(ListTab tab, TGvFont* record)
{
    // Browse records are owned by BrowseRecords and are found there by pointer identity.
    // Collection records are given back through the host instead.
    CatalogueState& catalogue = m_context.catalogue;
    if (tab == ListTab::Browse) {
        // The count stays at zero rather than wrapping when it is already zero.
        if (catalogue.BrowseFileCount > 0)
            --catalogue.BrowseFileCount;
        auto& owned = catalogue.BrowseRecords;
        owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& kept) { return kept.get() == record; }),
                    owned.end());
    } else {
        if (catalogue.CollectionFileCount > 0)
            --catalogue.CollectionFileCount;
        m_context.host.ReleaseCollectionRecord(record);
    }
}

std::size_t DeleteOperation::Run(ListTab tab, const FileExists& exists)
{
    // The installed list never deletes files and reports zero.
    if (tab == ListTab::Installed)
        return 0;
    OperationList& list = m_context.host.list(tab);
    const std::vector<TGvFont*> selected = list.selectedEntries();
    // The same rule that enables the Delete button guards the run, so a click while it is disabled
    // deletes nothing.
    if (!ButtonsForSelection(tab, selected, exists).remove)
        return 0;
    const std::set<const TGvFont*> isSelected(selected.begin(), selected.end());

    bool all = false;
    std::size_t deleted = 0;
    const TGvFont* remembered = nullptr;
    for (TGvFont* record : selected) {
        if (!all) {
            std::string files = kLineBreak + record->FontPath;
            if (!record->MetricsPath.empty())
                files += kLineBreak + record->MetricsPath;
            const Answer answer = m_context.ui.Ask(m_context.texts.Text(kMainTexts, kDeleteQuestion) + files,
                                                   MessageIcon::Warning, MessageButtons::YesNoCancelAll);
            // No skips only this font. Cancel, or any answer other than Yes or All, ends the loop
            // and leaves the later fonts untouched. All stops the questions for the rest.
            if (answer == Answer::No)
                continue;
            if (answer != Answer::Yes && answer != Answer::All)
                break;
            all = answer == Answer::All;
        }
        // Entries are read again on each pass because earlier passes removed entries. With entries
        // A B C D and B, C selected, deleting B remembers nothing, since C is selected, and
        // deleting C remembers D.
        const std::vector<TGvFont*> entries = list.entries();
        const auto at = std::find(entries.begin(), entries.end(), record);
        if (at != entries.end() && at + 1 != entries.end() && isSelected.count(*(at + 1)) == 0)
            remembered = *(at + 1);

        // The font leaves the font table and the change is broadcast even when the delete that
        // follows fails.
        m_context.platform.UnloadFont(record->FontPath);
        m_context.platform.BroadcastFontChange();
        // A delete that fails leaves the entry as it is, without a word.
        if (!m_context.platform.ForceDeleteFile(record->FontPath))
            continue;
        // The metrics file's result is not checked: the entry goes once the font file is gone.
        if (!record->MetricsPath.empty())
            m_context.platform.ForceDeleteFile(record->MetricsPath);
        list.RemoveEntry(record);
        Destroy(tab, record);
        ++deleted;
    }

    m_context.host.UpdateStatusBar();
    const std::vector<TGvFont*> entries = list.entries();
    if (entries.empty())
        return deleted;
    // The remembered entry is used only if the list still holds it; otherwise the first entry gets
    // the focus.
    const TGvFont* focus = remembered != nullptr && list.Contains(remembered) ? remembered : entries.front();
    list.SelectAndFocus(focus);
    return deleted;
}

} // namespace glyvant

#include "operations/LoadOperation.h"

#include "catalogue/CatalogueState.h"
#include "operations/ButtonRules.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/OperationUi.h"
#include "platform/LanguageTable.h"
#include "platform/PlatformServices.h"
#include "view/PreviewState.h"

namespace glyvant {

namespace {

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
    m_context.host.ApplyButtons(ButtonsForSelection(tab, m_context.host.List(tab).SelectedEntries()));
}

void LoadOperation::Load(ListTab tab)
{
    PreviewState& preview = m_context.preview;
    for (TGvFont* record : m_context.host.List(tab).SelectedEntries()) {
        if (!HasFile(*record))
            continue;
        if (tab == ListTab::Installed) {
            m_context.platform.LoadFont(record->FontPath);
        } else {
            if (!record->IsActive) {
                m_context.platform.LoadFont(record->FontPath);
                record->LoadPending = false;
            }
            // Loaded for good now: the preview must not unload it.
            if (record->FontPath == preview.PreviewPath1)
                preview.PreviewPath1.clear();
            if (record->FontPath == preview.PreviewPath2)
                preview.PreviewPath2.clear();
        }
        record->IsActive = true;
        m_context.catalogue.ActiveFontNames.AddUnique(record->FontName);
    }
    Finish(tab);
}

void LoadOperation::Unload(ListTab tab)
{
    OperationList& list = m_context.host.List(tab);
    PreviewState& preview = m_context.preview;
    for (TGvFont* record : list.SelectedEntries()) {
        if (!HasFile(*record))
            continue;
        if (tab == ListTab::Installed) {
            // The record stays in the installed-font list.
            if (m_context.platform.UnloadFont(record->FontPath)) {
                record->IsActive = false;
                list.RemoveEntry(record);
            }
        } else {
            // Only the marks change; a font the preview loaded goes when the
            // preview moves on.
            record->IsActive = false;
            record->WasActive = false;
            if (record->FontPath == preview.PreviewPath1)
                preview.PreviewUnload1 = true;
            if (record->FontPath == preview.PreviewPath2)
                preview.PreviewUnload2 = true;
        }
        m_context.catalogue.ActiveFontNames.Remove(record->FontName);
    }
    Finish(tab);
}

} // namespace glyvant

#include "operations/InstallOperation.h"

#include "catalogue/CatalogueState.h"
#include "operations/ButtonRules.h"
#include "operations/FontInstaller.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/OperationUi.h"
#include "platform/PlatformServices.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"

#include <memory>

namespace glyvant {

namespace {

constexpr int kAskEveryTime = 3;

// The installed-font list's own record of a font just installed.
std::unique_ptr<TGvFont> InstalledRecord(const TGvFont& source, const FontInstaller::Placed& placed)
{
    auto record = std::make_unique<TGvFont>();
    record->Codepages = source.Codepages;
    record->Unicodes1 = source.Unicodes1;
    record->Unicodes2 = source.Unicodes2;
    record->Unicodes3 = source.Unicodes3;
    record->FontName = source.FontName;
    record->FontFace = source.FontFace;
    record->IsItalic = source.IsItalic;
    record->IsBold = source.IsBold;
    record->IsSystem = source.IsSystem;
    record->FontType = source.FontType;
    record->FontFamily = source.FontFamily;
    record->Pitch = source.Pitch;
    record->Facts = source.Facts;
    record->FontPath = placed.target;
    // Kept so that uninstalling it in this session takes the metrics file too.
    record->MetricsPath = placed.metricsTarget;
    record->IsActive = true;
    record->IsInstalled = true;
    return record;
}

} // namespace

InstallOperation::InstallOperation(const OperationContext& context) : m_context(context) {}

std::size_t InstallOperation::Run(ListTab tab)
{
    if (tab == ListTab::Installed)
        return 0;
    ProgramSettings& settings = m_context.settings;
    int mode = settings.InstallMode;
    if (mode == kAskEveryTime) {
        if (!m_context.ui.ChooseInstallMode(settings))
            return 0;
        mode = settings.InstallModeAsk;
    }
    if (mode < static_cast<int>(InstallMode::Leave) || mode > static_cast<int>(InstallMode::InstallFolder))
        mode = static_cast<int>(InstallMode::Leave);

    OperationList& list = m_context.host.list(tab);
    FontInstaller installer(m_context.platform);
    std::size_t installed = 0;
    for (TGvFont* record : list.selectedEntries()) {
        // A file the reader found no font in would be registered under an
        // empty name: it is refused, with the reason.
        if (record->FontName.empty()) {
            m_context.ui.Ask(m_context.texts.Text(kMainTexts, "Install.NotAFont") + kLineBreak + kLineBreak
                                 + record->FontPath,
                             MessageIcon::Warning, MessageButtons::Ok);
            continue;
        }
        // Installed now: the preview must not unload it later.
        m_context.catalogue.activePreviewPath().clear();

        const FontInstaller::Placed placed =
            installer.Install(*record, static_cast<InstallMode>(mode), settings.InstallFolder, true);
        if (!placed.status) {
            // The copy went well but the fonts registry took no value: the
            // message must not blame the copy.
            const char* headline = placed.registered ? "Install.CopyFailed" : "Install.RegisterFailed";
            m_context.ui.Ask(m_context.texts.Text(kMainTexts, headline) + kLineBreak + kLineBreak
                                 + record->FontName + kLineBreak + placed.status.message(),
                             MessageIcon::Warning, MessageButtons::Ok);
            continue;
        }
        record->IsInstalled = true;
        record->IsActive = true;
        m_context.catalogue.InstalledFontList.Add(record->FontName, InstalledRecord(*record, placed));
        m_context.catalogue.ActiveFontNames.AddUnique(record->FontName);
        ++installed;
    }

    m_context.platform.BroadcastFontChange();
    m_context.host.RebuildInstalledList();
    m_context.host.FocusList(tab);
    m_context.host.ApplyButtons(ButtonsForSelection(tab, list.selectedEntries()));
    m_context.host.RepaintList(tab);
    return installed;
}

} // namespace glyvant

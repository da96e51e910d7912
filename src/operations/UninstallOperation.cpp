/*
 * Uninstalls the selected fonts of one list, one after the other: each is copied into CurrentFont,
 * confirmed, unregistered and uninstalled, and its files are disposed of through FontInstaller.
 * FilesOf and Confirm read CurrentFont, so that copy has to come first. A font whose files were
 * disposed of leaves the installed-font list and the installed view through Forget, while the next
 * entry is remembered so that focus can land on it. One font-change broadcast follows the loop,
 * and then the focus is set in the installed view.
 */
#include "operations/UninstallOperation.h"

#include "catalogue/CatalogueState.h"
#include "operations/FontInstaller.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/OperationUi.h"
#include "platform/FontsRegistry.h"
#include "platform/PathNames.h"
#include "platform/PlatformServices.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"

#include <algorithm>

namespace glyvant {

namespace {

// The uninstall mode setting whose value means the mode is chosen in a dialog each time.
constexpr int kAskEveryTime = 3;

// Text ids in the kMainTexts section; the warning and the question are built from these pieces.
enum MainText : int {
    VerbUninstall = 584,
    IsSystemFont = 585,
    ShouldNot = 586,
    It = 587,
    ClickOk = 588,
    OrIgnore = 589,
    Anyway = 590,
    AreYouSure = 591,
    ThisFont = 592,
};

// Returns the entry after record in the list, or null when record is absent or last.
const TGvFont* EntryAfter(const OperationList& list, const TGvFont* record)
{
    const std::vector<TGvFont*> entries = list.entries();
    const auto found = std::find(entries.begin(), entries.end(), record);
    if (found == entries.end() || found + 1 == entries.end())
        return nullptr;
    return *(found + 1);
}

} // namespace

UninstallOperation::UninstallOperation(const OperationContext& context) : m_context(context) {}

// For a system font: Ok skips it, Ignore goes on to the question, and any other answer ends the
// loop. The question is skipped while all is set; otherwise Yes goes, All goes and sets all for
// the rest of the fonts, No skips, and any other answer ends everything.
UninstallOperation::Verdict UninstallOperation::Confirm(const TGvFont& font, bool& all)
{
    const LanguageTable& texts = m_context.texts;
    const auto text = [&](int ids) { return texts.Text(kMainTexts, ids); };
    const std::string verb = text(VerbUninstall);
    if (font.IsSystem) {
        const std::string warning = font.FontName + text(IsSystemFont) + "'" + text(ShouldNot) + verb + text(It)
            + kLineBreak + kLineBreak + text(ClickOk) + verb + text(OrIgnore) + verb + text(Anyway);
        const Answer answer = m_context.ui.Ask(warning, MessageIcon::Warning, MessageButtons::OkCancelIgnore);
        if (answer == Answer::Ok)
            return Verdict::Skip;
        if (answer != Answer::Ignore)
            return Verdict::EndLoop;
    }
    if (all)
        return Verdict::Go;
    const std::string question =
        font.FontName + kLineBreak + kLineBreak + text(AreYouSure) + verb + text(ThisFont);
    switch (m_context.ui.Ask(question, MessageIcon::Warning, MessageButtons::YesNoCancelAll)) {
    case Answer::Yes:
        return Verdict::Go;
    case Answer::All:
        all = true;
        return Verdict::Go;
    case Answer::No:
        return Verdict::Skip;
    default:
        return Verdict::EndAll;
    }
}

// Only Yes allows an existing file to be replaced; any other answer keeps it.
bool UninstallOperation::MayReplace(const std::string& target)
{
    const std::string question =
        m_context.texts.Text(kMainTexts, "Uninstall.Overwrite") + kLineBreak + target;
    return m_context.ui.Ask(question, MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes;
}

// A later match of listRecord overwrites an earlier one, so the last matching index is the one
// used.
void UninstallOperation::Forget(const TGvFont* listRecord, const TGvFont*& remembered)
{
    FontRecordList& installed = m_context.catalogue.InstalledFontList;
    // The list's own record when it is one of the installed-font list's,
    // else the first of the name.
    long index = -1;
    for (std::size_t i = 0; i < installed.size(); ++i)
        if (installed.recordAt(i) == listRecord)
            index = static_cast<long>(i);
    // The name lookup covers a record from another list, which is not itself in the installed-font
    // list.
    if (index < 0)
        index = installed.IndexOf(m_context.catalogue.CurrentFont.FontName);
    if (index < 0)
        return;
    const TGvFont* owned = installed.recordAt(static_cast<std::size_t>(index));
    // The view lets go of the record before the list destroys it.
    m_context.host.list(ListTab::Installed).RemoveEntry(owned);
    // Cleared so that focus never goes to a record that is about to be destroyed.
    if (remembered == owned)
        remembered = nullptr;
    installed.RemoveAt(static_cast<std::size_t>(index));
}

UninstallOperation::InstalledFiles UninstallOperation::FilesOf(ListTab tab, const TGvFont* listRecord) const
{
    const TGvFont& font = m_context.catalogue.CurrentFont;
    InstalledFiles files{font.FontPath, font.MetricsPath};
    // Uninstalling a browsed or collected font means its installed copy: a
    // copy left in the fonts folder would stay installed, and the browsed
    // original is not what the user is removing. Only copies the program
    // places count, so a system font's file is never taken for it.
    if (tab != ListTab::Installed) {
        const FontRecordList& installed = m_context.catalogue.InstalledFontList;
        const TGvFont* copy = installed.Find(font.FontName);
        // Only an installed record other than the list's own one, with a path, can stand for the
        // installed copy.
        if (copy != nullptr && copy != listRecord && !copy->FontPath.empty()) {
            const std::string real = FontInstaller::RealFile(copy->FontPath);
            const std::string fontsFolder = m_context.platform.FontsFolder();
            const std::string& installFolder = m_context.settings.InstallFolder;
            // It counts when its path is inside the fonts folder, or when its real file is inside
            // the install folder and an install folder is set.
            if (IsInsideFolder(copy->FontPath, fontsFolder)
                || (!installFolder.empty() && IsInsideFolder(real, installFolder)))
                files = {copy->FontPath, copy->MetricsPath};
        }
    }
    // A record may carry its registry value's data as its path: that names a
    // file in the fonts folder only, never one elsewhere.
    if (!files.font.empty())
        files.font = FontsRegistry::FileOf(files.font, m_context.platform.FontsFolder());
    // A font registered from elsewhere is listed through its link; the file
    // itself is what leaves.
    files.font = FontInstaller::RealFile(files.font);
    return files;
}

std::size_t UninstallOperation::Run(ListTab tab)
{
    ProgramSettings& settings = m_context.settings;
    // The setting's mode, or the mode picked in the dialog; cancelling the dialog uninstalls
    // nothing.
    int chosen = settings.UnInstallMode;
    if (chosen == kAskEveryTime) {
        if (!m_context.ui.ChooseUninstallMode(settings))
            return 0;
        chosen = settings.UnInstallModeAsk;
    }
    // An out-of-range mode falls back to Keep.
    if (chosen < static_cast<int>(UninstallAction::Keep) || chosen > static_cast<int>(UninstallAction::Move))
        chosen = static_cast<int>(UninstallAction::Keep);
    // With the question turned off, all starts true; the system-font warning is still shown.
    bool all = !settings.AskUninstall;

    OperationList& list = m_context.host.list(tab);
    FontInstaller installer(m_context.platform);
    TGvFont& font = m_context.catalogue.CurrentFont;
    const TGvFont* remembered = nullptr;
    std::size_t processed = 0;
    // A copy, since removing entries during the loop changes the list.
    const std::vector<TGvFont*> selected = list.selectedEntries();
    for (TGvFont* record : selected) {
        // An earlier font may have taken this record with it.
        if (!list.Contains(record))
            continue;
        CopyFontObject(*record, font);
        const UninstallAction action =
            font.FontType == FontTypeType1 ? UninstallAction::Move : static_cast<UninstallAction>(chosen);

        const Verdict verdict = Confirm(font, all);
        if (verdict == Verdict::Skip)
            continue;
        if (verdict == Verdict::EndLoop)
            break;
        // EndAll returns at once, skipping the broadcast and the refocus even when fonts were
        // already processed.
        if (verdict == Verdict::EndAll)
            return processed;

        const InstalledFiles files = FilesOf(tab, record);
        // The font is unregistered and uninstalled before its files are disposed of.
        installer.UnregisterFontValue(font.FontName);
        if (!files.font.empty())
            m_context.platform.UninstallFont(files.font);
        const Status disposed = installer.DisposeFiles(files.font, files.metrics, action, settings.UninstallFolder,
                                                       [this](const std::string& target) { return MayReplace(target); });
        m_context.catalogue.ActiveFontNames.Remove(font.FontName);
        ++processed;
        // A font whose files stay is still counted and was already unregistered, but its record
        // stays in the lists.
        if (!disposed) {
            m_context.ui.Ask(m_context.texts.Text(kMainTexts, "Uninstall.FilesKept") + kLineBreak + kLineBreak
                                 + font.FontName + kLineBreak + disposed.message(),
                             MessageIcon::Warning, MessageButtons::Ok);
            continue;
        }
        font.IsInstalled = false;
        font.IsActive = false;
        if (tab == ListTab::Installed) {
            // The next entry is found before the record is removed, so focus can move there.
            remembered = EntryAfter(list, record);
            list.RemoveEntry(record);
        }
        Forget(record, remembered);
    }

    if (processed > 0)
        m_context.platform.BroadcastFontChange();
    if (tab == ListTab::Installed) {
        // Falls back to the first entry when nothing was remembered or the remembered entry is
        // gone.
        const TGvFont* focus = remembered != nullptr && list.Contains(remembered) ? remembered : nullptr;
        if (focus == nullptr) {
            const std::vector<TGvFont*> entries = list.entries();
            focus = entries.empty() ? nullptr : entries.front();
        }
        if (focus != nullptr)
            list.SelectAndFocus(focus);
    }
    return processed;
}

} // namespace glyvant

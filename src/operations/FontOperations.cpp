/*
 * Gives the window one entry point per font operation. Each call builds a fresh operation object
 * over the shared context and runs it. Install and Uninstall take the selected font names before
 * the run and pass them afterwards to FollowInstalledMarks. Buttons, Popup and Delete all judge
 * files through m_fileExists, so tests can replace the check. The selection commands turn off the
 * catalogue's reaction to selections while they change the list.
 */
#include "operations/FontOperations.h"

#include "catalogue/CatalogueState.h"
#include "operations/DeleteOperation.h"
#include "operations/InstallOperation.h"
#include "operations/LoadOperation.h"
#include "operations/OperationFollowUp.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/OperationUi.h"
#include "operations/TransferOperation.h"
#include "operations/UninstallOperation.h"
#include "platform/PathNames.h"
#include "platform/PlatformServices.h"
#include "state/LanguageTable.h"

namespace glyvant {

namespace {

constexpr int kInvalidLink = 498;

} // namespace

FontOperations::FontOperations(const OperationContext& context) : m_context(context) {}

std::size_t FontOperations::Install(ListTab tab)
{
    // The names are read before the run, which may change the list's entries and selection.
    const std::vector<std::string> names = SelectedFontNames(m_context, tab);
    const std::size_t installed = InstallOperation(m_context).Run(tab);
    FollowInstalledMarks(m_context, names);
    return installed;
}

std::size_t FontOperations::Uninstall(ListTab tab)
{
    const std::vector<std::string> names = SelectedFontNames(m_context, tab);
    const std::size_t uninstalled = UninstallOperation(m_context).Run(tab);
    FollowInstalledMarks(m_context, names);
    return uninstalled;
}

void FontOperations::Load(ListTab tab, bool everyEntry)
{
    LoadOperation(m_context).Load(tab, everyEntry);
}

void FontOperations::Unload(ListTab tab, bool everyEntry)
{
    LoadOperation(m_context).Unload(tab, everyEntry);
}

std::size_t FontOperations::Delete(ListTab tab)
{
    // The same file check as Buttons is used, so Delete runs under the same rule that enabled the
    // button.
    return DeleteOperation(m_context).Run(tab, m_fileExists);
}

void FontOperations::CopyFonts(ListTab tab)
{
    TransferOperation(m_context).CopyOrMove(tab, false);
}

void FontOperations::MoveFonts(ListTab tab)
{
    TransferOperation(m_context).CopyOrMove(tab, true);
}

void FontOperations::ArchiveFonts(ListTab tab)
{
    TransferOperation(m_context).Archive(tab);
}

ButtonStates FontOperations::Buttons(ListTab tab) const
{
    return ButtonsForSelection(tab, m_context.host.list(tab).selectedEntries(), m_fileExists);
}

PopupStates FontOperations::Popup(ListTab tab) const
{
    return PopupForEntry(tab, m_context.host.list(tab).focusedEntry(), m_fileExists);
}

template <typename Change>
void FontOperations::ChangeSelection(ListTab tab, Change change)
{
    // The previous value is restored, not forced back to true, so a caller that had already turned
    // the reaction off keeps it off.
    bool& react = m_context.catalogue.ReactToSelection;
    const bool reacted = react;
    react = false;
    change(m_context.host.list(tab));
    react = reacted;
    // The list gets the focus back after the menu command.
    m_context.host.FocusList(tab);
}

void FontOperations::SelectAll(ListTab tab)
{
    ChangeSelection(tab, [](OperationList& list) { list.SelectAll(); });
}

void FontOperations::InvertSelection(ListTab tab)
{
    ChangeSelection(tab, [](OperationList& list) { list.InvertSelection(); });
}

void FontOperations::Properties(ListTab tab)
{
    const TGvFont* focused = m_context.host.list(tab).focusedEntry();
    if (focused == nullptr)
        return;
    // Our own dialog shows only when the platform could not show its properties view.
    if (!m_context.platform.ShowProperties(focused->FontPath))
        m_context.ui.ShowFileProperties(focused->FontPath);
}

void FontOperations::ExploreFolder(ListTab tab)
{
    const TGvFont* focused = m_context.host.list(tab).focusedEntry();
    if (focused == nullptr)
        return;
    // When the folder cannot be opened, the warning from the main text table is shown with an Ok
    // button only.
    if (!m_context.platform.OpenFolder(ParentFolder(focused->FontPath)))
        m_context.ui.Ask(m_context.texts.Text(kMainTexts, kInvalidLink) + kLineBreak, MessageIcon::Warning,
                         MessageButtons::Ok);
}

} // namespace glyvant

#pragma once

#include "catalogue/ExampleText.h"
#include "operations/ButtonRules.h"
#include "operations/OperationContext.h"
#include "operations/OperationKinds.h"

#include <cstddef>

namespace glyvant {

// The font operations of the main window in one place. The window keeps
// one, passes the tab whose list is active, and only forwards clicks:
//   btnInstall / Install1           -> Install(tab)
//   btnUninstall / Uninstall1       -> Uninstall(tab)
//   btnLoad / Load1                 -> Load(tab)
//   btnUnload / Unload1             -> Unload(tab)
//   btnDelete / Delete1             -> Delete(tab)
//   CopyFonts1, btnCopyTo           -> CopyFonts(tab)
//   MoveFonts1, btnMoveTo           -> MoveFonts(tab)
//   ArchiveFonts1, btnArchive       -> ArchiveFonts(tab)
//   after every selection change    -> host.ApplyButtons(Buttons(tab))
//   mnuFontPopup about to show      -> Popup(list the menu belongs to)
//   SelectAllFonts1, InvertSelection1, Properties1, ExplorethisFolder1
class FontOperations {
public:
    explicit FontOperations(const OperationContext& context);

    std::size_t Install(ListTab tab);
    std::size_t Uninstall(ListTab tab);
    // everyEntry: the whole list (btnLoadCollection, btnUnloadCollection).
    void Load(ListTab tab, bool everyEntry = false);
    void Unload(ListTab tab, bool everyEntry = false);
    std::size_t Delete(ListTab tab);
    void CopyFonts(ListTab tab);
    void MoveFonts(ListTab tab);
    void ArchiveFonts(ListTab tab);

    // The five buttons for the list's selection.
    ButtonStates Buttons(ListTab tab) const;
    // The context menu of the list on tab, for its focused entry.
    PopupStates Popup(ListTab tab) const;

    // With the preview's reaction to selections off for the duration.
    void SelectAll(ListTab tab);
    void InvertSelection(ListTab tab);
    // The focused entry's file in the file manager's properties, else ours.
    void Properties(ListTab tab);
    // The focused entry's folder in the file manager.
    void ExploreFolder(ListTab tab);

    // Tests decide what exists.
    void SetFileExists(FileExists fileExists) { m_fileExists = std::move(fileExists); }

private:
    template <typename Change>
    void ChangeSelection(ListTab tab, Change change);

    OperationContext m_context;
    FileExists m_fileExists = FileExistsOnDisk;
};

} // namespace glyvant

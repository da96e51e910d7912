/*
 * Runs the "Copy Fonts", "Move Fonts" and "Archive Fonts" commands on one list's selection: it
 * checks the selection, asks for a folder or archive file, fills a StatusRun with the selected
 * fonts and shows it in the status window. For a move, the fonts are unloaded before they are
 * queued, and afterwards the lists follow the moved files through FollowMovedFiles.
 */
#include "operations/TransferOperation.h"

#include "operations/OperationFollowUp.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/OperationUi.h"
#include "operations/StatusRun.h"
#include "platform/PlatformServices.h"
#include "state/LanguageTable.h"

#include <sys/stat.h>

namespace glyvant {

namespace {

// Text ids in the kMainTexts section of the language table.
enum MainText : int {
    NoFontsSelected = 725,
    CopyTo = 719,
    MoveTo = 729,
    CopyCaption = 730,
    MoveCaption = 731,
    ArchiveCaption = 733,
    ArchiveExists = 727,
};

} // namespace

TransferOperation::TransferOperation(const OperationContext& context) : m_context(context) {}

// Shows the warning only when the list has no selected entries.
bool TransferOperation::HaveSelection(ListTab tab)
{
    if (!m_context.host.list(tab).selectedEntries().empty())
        return true;
    m_context.ui.Ask(m_context.texts.Text(kMainTexts, NoFontsSelected), MessageIcon::Warning, MessageButtons::Ok);
    return false;
}

void TransferOperation::CopyOrMove(ListTab tab, bool move)
{
    if (!HaveSelection(tab))
        return;
    const LanguageTable& texts = m_context.texts;
    const auto folder = m_context.ui.PickFolder(texts.Text(kMainTexts, move ? MoveTo : CopyTo));
    // No folder chosen means the command ends without doing anything.
    if (!folder)
        return;
    const std::string caption = texts.Text(kMainTexts, move ? MoveCaption : CopyCaption);
    StatusRun run(m_context.platform, texts, move ? StatusMode::Move : StatusMode::Copy, *folder);
    for (const TGvFont* record : m_context.host.list(tab).selectedEntries()) {
        // A loaded file must leave the font table before it moves.
        if (move)
            m_context.platform.UnloadFont(record->FontPath);
        run.AddFont(*record);
    }
    // Returns once the status window is done, so the run's outcomes are known by the next step.
    m_context.ui.ShowStatus(run, caption, caption + " : " + *folder);
    if (move)
        FollowMovedFiles(m_context, run);
}

void TransferOperation::Archive(ListTab tab)
{
    if (!HaveSelection(tab))
        return;
    const auto file = m_context.ui.PickArchiveFile();
    if (!file)
        return;
    const LanguageTable& texts = m_context.texts;
    const std::string caption = texts.Text(kMainTexts, ArchiveCaption);
    // The old archive is replaced only once the new one is complete.
    struct stat info {};
    // lstat does not follow a link, so a link at that path counts as an existing archive even when
    // it points nowhere.
    const bool exists = lstat(file->c_str(), &info) == 0;
    if (exists
        && m_context.ui.Ask(texts.Text(kMainTexts, ArchiveExists), MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
        return;
    StatusRun run(m_context.platform, texts, StatusMode::Archive, *file);
    // Replacing is allowed only when an archive existed and the user answered Yes.
    run.SetReplaceArchive(exists);
    for (const TGvFont* record : m_context.host.list(tab).selectedEntries())
        run.AddFont(*record);
    m_context.ui.ShowStatus(run, caption, caption + " : " + *file);
}

} // namespace glyvant

/*
 * Holds the list of files behind the status window and runs one pass over it that moves, copies or
 * zips them, setting each entry's outcome as it goes. Run resets the counters through Begin, hands
 * control to the code for its mode and closes with End, which fixes the final state that
 * statusText reads. Every outcome goes through Finish, which updates the counters before it
 * delivers the entry and advances progress. Moves can ask the overwrite question, copies may run
 * side by side through OrderedWork, and archives are written by ZipArchiveWriter in list order.
 * All user-visible texts come from the kWindow section of the language table.
 */
#include "operations/StatusRun.h"

#include "catalogue/FontColumns.h"
#include "fontinfo/Type1Metrics.h"
#include "operations/OrderedWork.h"
#include "operations/ZipArchiveWriter.h"
#include "platform/PathNames.h"
#include "platform/PlatformServices.h"
#include "state/LanguageTable.h"

#include <unordered_set>

namespace glyvant {

namespace {

// Section of the language table that every text of this file is looked up in.
constexpr const char* kWindow = "TfrmStatus";

// Text ids within the kWindow section; the numbers must match that section's entries.
enum StatusText : int {
    ErrorCopying = 0,
    ErrorMoving = 1,
    EntryOk = 2,
    EntryFailed = 3,
    FontsProcessed = 6,
    Errors = 7,
    Completed = 8,
    Interrupted = 9,
};

// Appends "/" only when it is missing, so "/fonts" and "/fonts/" both give "/fonts/".
std::string FolderOf(const std::string& path)
{
    const std::string folder = ParentFolder(path);
    return folder.ends_with('/') ? folder : folder + "/";
}

} // namespace

StatusRun::StatusRun(PlatformServices& platform, const LanguageTable& texts, StatusMode mode, std::string target)
    : m_platform(platform), m_texts(texts), m_mode(mode), m_target(std::move(target))
{
}

// Entries keep the order of the calls, and that position is the index later handed to Finish and
// to progress; a new entry starts as Waiting with an empty status.
void StatusRun::AddFile(const std::string& path, const std::string& name, int type)
{
    StatusEntry entry;
    entry.path = path;
    entry.name = name;
    entry.fileName = FileNamePart(path);
    entry.folder = FolderOf(path);
    entry.type = type;
    m_entries.push_back(std::move(entry));
}

void StatusRun::AddFont(const TGvFont& record)
{
    AddFile(record.FontPath, record.FontName, record.FontType);
    // A Type 1 font gets a second entry for the metrics file, with the same font name and type,
    // directly after the font file.
    if (record.FontType == FontTypeType1)
        AddFile(FindMetricsFile(record.FontPath), record.FontName, record.FontType);
}

// With m_position 3, ten entries and one failure this gives "3/10" plus the processed text, then "
// (1" plus the errors text and ")".
std::string StatusRun::countText() const
{
    std::string text = std::to_string(m_position) + "/" + std::to_string(m_entries.size())
        + m_texts.Text(kWindow, FontsProcessed);
    if (m_failures > 0)
        text += "  (" + std::to_string(m_failures) + m_texts.Text(kWindow, Errors) + ")";
    return text;
}

std::string StatusRun::statusText() const
{
    // A Stop ends the run normally (Ended), but m_stopped makes it read as interrupted as well.
    if (m_state == State::Interrupted || (m_state == State::Ended && m_stopped))
        return m_texts.Text(kWindow, Interrupted);
    if (m_state == State::Ended)
        return m_texts.Text(kWindow, Completed);
    return {};
}

std::string StatusRun::errorText(const StatusEntry& entry) const
{
    // Archive mode has no caption of its own and uses the copying caption.
    const int caption = m_mode == StatusMode::Move ? ErrorMoving : ErrorCopying;
    return m_texts.Text(kWindow, caption) + entry.path;
}

std::string StatusRun::TargetFor(const StatusEntry& entry) const
{
    // With m_target "/dest" and fileName "a.pfb" the result is "/dest/a.pfb", whether or not the
    // folder ends with "/".
    return (m_target.ends_with('/') ? m_target : m_target + "/") + entry.fileName;
}

void StatusRun::Begin()
{
    m_state = State::Running;
    m_stopped = false;
    m_overwriteAll = false;
    m_position = 0;
    m_failures = 0;
    m_archiveError.clear();
}

// An Interrupted state from the overwrite question is kept so that statusText still reports it;
// otherwise whether cancel was requested by now decides m_stopped.
void StatusRun::End(const Cancel& cancel)
{
    if (m_state == State::Interrupted)
        return;
    m_stopped = cancel.requested();
    m_state = State::Ended;
}

// Counters change before Deliver, so whoever receives the entry already sees the updated position
// and failure count; Advance then reports the count done of all entries.
void StatusRun::Finish(std::size_t index, bool ok, const std::string& error, ItemProgress<EntryDone>& progress)
{
    StatusEntry& entry = m_entries[index];
    entry.outcome = ok ? StatusEntry::Outcome::Ok : StatusEntry::Outcome::Failed;
    entry.status = m_texts.Text(kWindow, ok ? EntryOk : EntryFailed);
    entry.error = ok ? std::string() : error;
    if (!ok)
        ++m_failures;
    ++m_position;
    progress.Deliver({index, entry});
    progress.Advance(m_position, m_entries.size());
}

// Returns false only when the overwrite question is answered Cancel; that entry is never finished
// and stays Waiting.
bool StatusRun::Transfer(std::size_t index, ItemProgress<EntryDone>& progress)
{
    const StatusEntry& entry = m_entries[index];
    const std::string target = TargetFor(entry);
    // Source and target name the same file, so there is nothing to move and the entry counts as
    // done.
    if (NormalPath(entry.path) == NormalPath(target)) {
        Finish(index, true, {}, progress); // already there
        return true;
    }
    // The first try never overwrites; only a failure with an existing target leads to the
    // question, and any other failure is reported as it is.
    Status status = m_platform.MoveFile(entry.path, target, false);
    if (!status && PathExists(target)) {
        // Once All was answered, later existing targets are replaced without asking again.
        Answer answer = Answer::All;
        if (!m_overwriteAll) {
            // Without an ask function the answer is No, so the entry fails with the message of the
            // first try.
            answer = m_askOverwrite ? m_askOverwrite(target) : Answer::No;
            m_overwriteAll = answer == Answer::All;
        }
        // Cancel stops the whole run at this entry without counting it.
        if (answer == Answer::Cancel) {
            m_state = State::Interrupted;
            return false;
        }
        // The existing file is replaced in one step, never deleted first.
        if (answer == Answer::Yes || answer == Answer::All)
            status = m_platform.MoveFile(entry.path, target, true);
    }
    // After No the status is still the failed first try, so the entry is reported as failed.
    Finish(index, status.ok(), status.message(), progress);
    return true;
}

// Two entries from different folders with the same file name would write the same target, which
// rules out copying them side by side.
bool StatusRun::TargetsAreDistinct() const
{
    std::unordered_set<std::string> names;
    for (const StatusEntry& entry : m_entries)
        if (!names.insert(entry.fileName).second)
            return false;
    return true;
}

void StatusRun::RunCopy(ItemProgress<EntryDone>& progress, const Cancel& cancel)
{
    // Copying replaces an existing file without a question, in one step.
    // Copies run side by side only where the platform allows it, and only
    // when no two entries write the same target, which must end up holding
    // the later one's file.
    const std::size_t helpers = m_platform.copiesMayRunTogether() && TargetsAreDistinct()
        ? OrderedWork::HelpersFor(m_entries.size())
        : 0;
    // Each index's copy goes to the platform with overwriting on; Take(i) gives entry i's result
    // in list order, however many copies run ahead.
    OrderedWork ahead(m_entries.size(), helpers, [this](std::size_t index) {
        const StatusEntry& entry = m_entries[index];
        return m_platform.CopyFile(entry.path, TargetFor(entry), true);
    });
    // Shrinks once, at the first Stop seen, to the count Halt returns; entries from there on are
    // never reported and stay Waiting.
    std::size_t end = m_entries.size();
    for (std::size_t i = 0; i < end; ++i) {
        // Stop starts no further copy; those already started are reported,
        // since their files are there.
        if (cancel.requested() && end == m_entries.size())
            end = ahead.Halt();
        if (i >= end)
            break;
        const Status status = ahead.Take(i);
        Finish(i, status.ok(), status.message(), progress);
    }
}

void StatusRun::RunArchive(ItemProgress<EntryDone>& progress, const Cancel& cancel)
{
    // The target is the archive file; the replace flag decides whether an existing one may be
    // replaced when the new one is complete.
    ZipArchiveWriter zip(m_target, m_replaceArchive);
    // When the archive cannot be opened, every entry fails with the same message; a Stop ends that
    // reporting early.
    if (const Status opened = zip.Open(); !opened) {
        m_archiveError = opened.message();
        for (std::size_t i = 0; i < m_entries.size() && !cancel.requested(); ++i)
            Finish(i, false, opened.message(), progress);
        return;
    }

    // Every file is added first, with its list index as the tag, so that refusals are known before
    // writing starts and can be matched back to entries.
    std::vector<std::string> refused(m_entries.size());
    std::vector<bool> added(m_entries.size(), false);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Status status = zip.Add(m_entries[i].path, i);
        added[i] = status.ok();
        refused[i] = status.message();
    }

    // libzip reads the files in list order while it writes; entries it
    // never took are reported at their place in that order.
    std::size_t next = 0;
    // Reports, in list order, the refused entries from next up to limit; with entries 0, 1 and 2
    // and entry 1 refused, delivery of file 2 first reports 1 and then 2.
    const auto reportRefusedBefore = [&](std::size_t limit) {
        for (; next < limit; ++next)
            if (!added[next])
                Finish(next, false, refused[next], progress);
    };
    ItemProgressFunctions<ZipArchiveWriter::FileDone> files;
    // next moves past the delivered entry, so no refused entry before it is reported twice.
    files.delivered = [&](ZipArchiveWriter::FileDone done) {
        reportRefusedBefore(done.tag);
        Finish(done.tag, done.written, done.reason, progress);
        next = done.tag + 1;
    };
    const Status finished = zip.Finish(files, cancel);
    // After a Stop, refused entries past the last delivered file are not reported and stay
    // Waiting.
    if (!cancel.requested())
        reportRefusedBefore(m_entries.size());
    if (finished)
        return;

    // The archive as a whole failed: nothing it held is anywhere.
    m_archiveError = finished.message();
    // Entries already reported as written are turned into failures and delivered again; m_position
    // is not advanced a second time, but m_failures counts each of them.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        StatusEntry& entry = m_entries[i];
        if (entry.outcome != StatusEntry::Outcome::Ok)
            continue;
        entry.outcome = StatusEntry::Outcome::Failed;
        entry.status = m_texts.Text(kWindow, EntryFailed);
        entry.error = finished.message();
        ++m_failures;
        progress.Deliver({i, entry});
    }
}

// Move is the last branch: it stops before the next entry on a Stop, or when Transfer reports a
// Cancel in the overwrite question.
void StatusRun::Run(ItemProgress<EntryDone>& progress, const Cancel& cancel)
{
    Begin();
    if (m_mode == StatusMode::Archive) {
        RunArchive(progress, cancel);
    } else if (m_mode == StatusMode::Copy) {
        RunCopy(progress, cancel);
    } else {
        for (std::size_t i = 0; i < m_entries.size() && !cancel.requested(); ++i)
            if (!Transfer(i, progress))
                break;
    }
    End(cancel);
}

} // namespace glyvant

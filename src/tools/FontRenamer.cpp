/*
 * Renames font files after their font names and can move them back. Fill turns font records into
 * rows, and Refresh recomputes each proposed name after the options change. Rename walks the rows
 * through RenameRowFile, which tries the wanted name and then numbered ones. Every attempt goes
 * through Move, which checks the paths, tells the BeforeRename hook, moves the file and lets
 * registry values follow. Undo moves rows showing "ok" back; files in the font table are unloaded
 * around each move, and one font-change broadcast ends each run.
 */
#include "tools/FontRenamer.h"

#include "fontinfo/Type1Metrics.h"
#include "platform/PathNames.h"

#include <algorithm>
#include <cerrno>
#include <numeric>

namespace glyvant {

namespace {

// Numbered names tried before a row gives up.
constexpr int kMaxNumber = 2000;

void SplitPath(const std::string& path, std::string& folder, std::string& fileName)
{
    // The folder keeps its trailing slash, so folder plus name rebuilds the path: "/fonts/a.ttf"
    // splits into "/fonts/" and "a.ttf", and a path with no slash is all file name.
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    fileName = slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

FontRenamer::FontRenamer(PlatformServices& platform)
    : m_platform(platform)
{
}

void FontRenamer::Fill(const std::vector<TGvFont*>& records, Progress& progress)
{
    m_rows.clear();
    m_lastRenames.clear();
    // Null records, records without a path, and types other than TrueType, OpenType and Type 1 add
    // no row and no progress call.
    for (TGvFont* record : records) {
        if (record == nullptr || record->FontPath.empty())
            continue;
        switch (record->FontType) {
        case FontTypeTrueType:
        case FontTypeOpenType:
            AddRow(record, record->FontPath, false);
            break;
        case FontTypeType1:
            AddRow(record, record->FontPath, false);
            progress.Advance(m_rows.size(), 0);
            // Named even when it exists in neither place: that row then fails.
            AddRow(record, FindMetricsFile(record->FontPath), true);
            break;
        default:
            continue;
        }
        progress.Advance(m_rows.size(), 0);
    }
}

void FontRenamer::AddRow(TGvFont* record, const std::string& path, bool isMetricsRow)
{
    RenameRow row;
    row.fontName = record->FontName;
    SplitPath(path, row.folder, row.fileName);
    row.newFileName = GetNewfilename(row.fontName, row.fileName, m_options);
    row.status = row.newFileName == row.fileName ? rename_status::Unchanged : rename_status::Changes;
    row.fontType = record->FontType;
    row.record = record;
    row.isMetricsRow = isMetricsRow;
    // The index at insertion, taken before any HeaderClick reorders m_rows.
    row.id = m_rows.size();
    m_rows.push_back(std::move(row));
}

void FontRenamer::Refresh()
{
    for (RenameRow& row : m_rows) {
        row.newFileName = GetNewfilename(row.fontName, row.fileName, m_options);
        row.status = row.newFileName == row.fileName ? rename_status::Unchanged : rename_status::Changes;
        // Refresh also replaces "ok" statuses with "<>" or "=", after which Undo finds no row to
        // move back.
        row.reason.clear();
    }
}

bool FontRenamer::NeedsReload(const RenameRow& row)
{
    // The font table holds the outline file; a metrics file is never in it.
    return row.record != nullptr && !row.record->LoadPending && !row.isMetricsRow;
}

std::string FontRenamer::RecordPath(const RenameRow& row)
{
    if (row.record == nullptr)
        return {};
    // A metrics row reads and writes MetricsPath and any other row reads and writes FontPath, so
    // both rows of a Type 1 record update the same record.
    return row.isMetricsRow ? row.record->MetricsPath : row.record->FontPath;
}

void FontRenamer::SetRecordPath(RenameRow& row, const std::string& path)
{
    if (row.record == nullptr)
        return;
    if (row.isMetricsRow)
        row.record->MetricsPath = path;
    else
        row.record->FontPath = path;
}

Status FontRenamer::Move(const std::string& source, const std::string& target, RegistryRenames& registry,
                         bool noted, bool reloaded)
{
    // A missing file, or a taken name, is neither noted nor tried: a noted
    // rename that fails must leave the old file and no new one, which an
    // undo passes over. A no-replace rename refuses a file's own name,
    // which the system would otherwise accept as a rename that changes
    // nothing.
    if (!PathExists(source))
        return Status::Error("Cannot rename \"" + source + "\": " + ErrnoText(ENOENT));
    // A rename onto the same name, as for an unchanged row, succeeds without telling the hook or
    // the registry.
    if (source == target)
        return Status::Ok();
    if (PathExists(target))
        return Status::Error("Cannot move \"" + source + "\" to \"" + target + "\": " + ErrnoText(EEXIST));
    if (noted && m_beforeRename) {
        // Once a rename could not be noted, no later one of the run is.
        if (!m_beforeRenameError.empty())
            return Status::Error(m_beforeRenameError);
        if (Status told = m_beforeRename({source, target, reloaded}); !told) {
            // An empty message is replaced because an empty m_beforeRenameError means the hook has
            // not failed yet.
            m_beforeRenameError = told.message().empty() ? "the rename could not be noted" : told.message();
            return told;
        }
    }
    // The hook hears of the rename before the file moves; registry values follow only after a
    // successful move.
    if (Status moved = m_platform.MoveFile(source, target, false); !moved)
        return moved;
    registry.Follow(source, target);
    return Status::Ok();
}

std::string FontRenamer::RenameRowFile(RenameRow& row, int& renamed, int& errors, RegistryRenames& registry)
{
    const std::string oldPath = row.folder + row.fileName;
    const std::string wanted = row.folder + row.newFileName;
    // The file leaves the font table before it moves. IsActive chooses between an installed font
    // and one loaded only for drawing, and the same choice loads it back afterwards.
    const bool reload = NeedsReload(row);
    if (reload)
        row.record->IsActive ? m_platform.UnloadFont(oldPath) : m_platform.UnloadForDrawing(oldPath);

    std::string donePath;
    bool numbersUsedUp = false;
    row.reason.clear();
    if (const Status moved = Move(oldPath, wanted, registry, true, reload); moved) {
        donePath = wanted;
        row.status = rename_status::Ok;
    } else {
        row.reason = moved.message();
        // Numbered names are tried only when the wanted name was taken, that is, when both the old
        // file and the wanted name exist.
        const bool numbered = PathExists(oldPath) && PathExists(wanted);
        // Without a journal no numbered name is tried either.
        if (numbered && !m_beforeRenameError.empty())
            row.reason = m_beforeRenameError;
        bool anyTried = false;
        int number = 1;
        // The loop also stops once the hook has failed, the old file is gone or the wanted name no
        // longer exists; if all 2000 names are used, number ends at 2001.
        for (; numbered && m_beforeRenameError.empty() && number <= kMaxNumber && PathExists(oldPath) &&
               PathExists(wanted);
             ++number) {
            // For "Arial.ttf" and 1 this is "Arial(1).ttf". newFileName takes it on success, while
            // fileName keeps the old name for Undo.
            const std::string candidate = NumberedName(row.newFileName, number);
            // A taken name is passed over untried.
            if (PathExists(row.folder + candidate))
                continue;
            anyTried = true;
            if (const Status attempt = Move(oldPath, row.folder + candidate, registry, true, reload); !attempt) {
                row.reason = attempt.message();
                continue;
            }
            row.newFileName = candidate;
            donePath = row.folder + candidate;
            row.status = rename_status::OkDup;
            break;
        }
        // number passes kMaxNumber only when the loop ran to its end, so a stop for another reason
        // does not count as numbers used up.
        numbersUsedUp = donePath.empty() && number > kMaxNumber;
        if (numbersUsedUp && !anyTried)
            row.reason = "\"" + NumberedName(row.newFileName, 1) + "\" up to \"" +
                         NumberedName(row.newFileName, kMaxNumber) + "\" are all taken";
    }

    if (donePath.empty()) {
        row.status = m_texts.error;
        // Only a row that ran out of numbers counts in the message; a
        // missing or refused file shows in its row alone.
        if (numbersUsedUp)
            ++errors;
        // The move failed, so the file is loaded again under its unchanged old path.
        if (reload)
            row.record->IsActive ? m_platform.LoadFont(oldPath) : m_platform.LoadForDrawing(oldPath);
        return {};
    }
    row.reason.clear();
    SetRecordPath(row, donePath);
    // An unchanged row also gets here, so it counts as renamed and shows "ok".
    ++renamed;
    if (reload)
        row.record->IsActive ? m_platform.LoadFont(donePath) : m_platform.LoadForDrawing(donePath);
    return donePath;
}

std::string FontRenamer::Rename(Progress& progress)
{
    m_lastRenames.clear();
    m_lastFailures = 0;
    // Cleared per run, so a new Rename calls the hook again.
    m_beforeRenameError.clear();
    int renamed = 0;
    int errors = 0;
    bool tableChanged = false;
    RegistryRenames registry(m_platform);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        progress.Advance(i + 1, m_rows.size());
        RenameRow& row = m_rows[i];
        const std::string oldPath = row.folder + row.fileName;
        tableChanged = tableChanged || NeedsReload(row);
        const std::string newPath = RenameRowFile(row, renamed, errors, registry);
        // An empty path is a failure; a row whose names were already equal keeps its path and
        // stays out of lastRenames.
        if (newPath.empty())
            ++m_lastFailures;
        else if (newPath != oldPath)
            m_lastRenames.push_back({oldPath, newPath, NeedsReload(row)});
    }
    // One broadcast for the whole batch.
    if (tableChanged)
        m_platform.BroadcastFontChange();
    // Enabled even when no file moved.
    m_undoEnabled = true;
    // errors counts only rows that ran out of numbers, while m_lastFailures counts every failed
    // row. With 3 renamed and 1 error, the default text gives " 3 Filenames successfully renamed.
    // (1 Errors)".
    m_message = CountMessage(m_texts.renamed, renamed, errors);
    return m_message;
}

std::string FontRenamer::Undo(Progress& progress)
{
    m_lastFailures = 0;
    int reverted = 0;
    int errors = 0;
    bool tableChanged = false;
    RegistryRenames registry(m_platform);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        progress.Advance(i + 1, m_rows.size());
        RenameRow& row = m_rows[i];
        // Only plain "ok" rows go back; rows moved to a numbered name show "ok(dup)" and stay
        // where they are.
        if (row.status != rename_status::Ok)
            continue;
        const std::string oldPath = row.folder + row.fileName;
        const std::string currentPath = row.folder + row.newFileName;
        // Put back into the font table under the old name: an installed file
        // that was unloaded for the rename is hidden by its old name until
        // it is loaded again.
        const bool reload = NeedsReload(row);
        tableChanged = tableChanged || reload;
        if (reload)
            row.record->IsActive ? m_platform.UnloadFont(currentPath) : m_platform.UnloadForDrawing(currentPath);
        // noted is false, so the BeforeRename hook hears nothing of an undo.
        if (const Status moved = Move(currentPath, oldPath, registry, false, reload); moved) {
            // The status is emptied rather than set to "<>", and the proposed name is recomputed
            // from the restored old name with the current options.
            row.status.clear();
            row.reason.clear();
            SetRecordPath(row, oldPath);
            row.newFileName = GetNewfilename(row.fontName, row.fileName, m_options);
            ++reverted;
            if (reload)
                row.record->IsActive ? m_platform.LoadFont(oldPath) : m_platform.LoadForDrawing(oldPath);
        } else {
            row.status = m_texts.error;
            row.reason = moved.message();
            // Unlike Rename, every failed undo counts in the message's error count.
            ++errors;
            ++m_lastFailures;
            if (reload)
                row.record->IsActive ? m_platform.LoadFont(currentPath) : m_platform.LoadForDrawing(currentPath);
        }
    }
    if (tableChanged)
        m_platform.BroadcastFontChange();
    m_message = CountMessage(m_texts.reverted, reverted, errors);
    return m_message;
}

std::string FontRenamer::CountMessage(const std::string& message, int count, int errors) const
{
    std::string text = FillCount(message, count);
    if (errors > 0)
        text += "  (" + std::to_string(errors) + m_texts.errors + ")";
    return text;
}

std::string FontRenamer::CellText(const RenameRow& row, RenameColumn column)
{
    switch (column) {
    case RenameColumn::FontName:
        return row.fontName;
    case RenameColumn::FileName:
        return row.fileName;
    case RenameColumn::NewFileName:
        return row.newFileName;
    case RenameColumn::Status:
        return row.status;
    case RenameColumn::Path:
        return row.folder;
    }
    // Reached only for a value outside the named columns.
    return {};
}

void FontRenamer::HeaderClick(RenameColumn column)
{
    const int index = static_cast<int>(column);
    // A newly clicked Status or Path column keeps the direction the previous column had.
    if (index == m_sortColumn)
        m_ascending = !m_ascending;
    else if (column == RenameColumn::FontName)
        m_ascending = true;
    else if (column == RenameColumn::FileName || column == RenameColumn::NewFileName)
        m_ascending = false;
    m_sortColumn = index;

    std::vector<std::string> keys;
    keys.reserve(m_rows.size());
    for (const RenameRow& row : m_rows)
        keys.push_back(FoldCase(CellText(row, column)));
    std::vector<std::size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so rows with equal folded keys keep their earlier relative order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return m_ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    std::vector<RenameRow> sorted;
    sorted.reserve(m_rows.size());
    for (std::size_t position : order)
        sorted.push_back(std::move(m_rows[position]));
    m_rows = std::move(sorted);
}

} // namespace glyvant

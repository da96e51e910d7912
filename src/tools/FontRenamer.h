#pragma once

#include "catalogue/TGvFont.h"
#include "platform/PlatformServices.h"
#include "platform/Progress.h"
#include "platform/Status.h"
#include "tools/FontRenamerNames.h"
#include "tools/RegistryRenames.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glyvant {

// Row statuses.
namespace rename_status {
inline constexpr const char* Changes = "<>";
inline constexpr const char* Unchanged = "=";
inline constexpr const char* Ok = "ok";
inline constexpr const char* OkDup = "ok(dup)";
} // namespace rename_status

// The user-visible texts, English by default; the window sets the ones of
// the current language (IDS_2, IDS_4, IDS_5 and IDS_9 of the language table).
struct FontRenamerTexts {
    std::string error = "error";
    std::string renamed = " X Filenames successfully renamed.";
    std::string errors = " Errors";
    std::string reverted = " X Filenames successfully reverted.";
};

// One file of the renamer's list.
struct RenameRow {
    std::string fontName;
    std::string fileName;    // the name when the list was filled; a rename leaves it
    std::string newFileName;
    std::string status;
    std::string reason;      // why the row shows "error"; empty otherwise
    std::string folder;      // with a trailing "/"
    std::int16_t fontType = FontTypeUnknown;
    TGvFont* record = nullptr; // not owned
    bool isMetricsRow = false; // the .pfm of a Type 1 font
    std::size_t id = 0;        // position when filled; stays with the row through sorting
};

// One rename that happened on disk.
struct DoneRename {
    std::string oldPath;
    std::string newPath;
    bool reloaded = false; // the file was unloaded before and loaded after
};

// The columns, in display order.
enum class RenameColumn { FontName = 0, FileName, NewFileName, Status, Path };
inline constexpr int kRenameColumnCount = 5;

// Renames font files after their font names and puts them back. Works on
// the records of a font list, which it does not own, and changes their paths
// as it renames. A rename never replaces an existing file: a taken name gets
// a number, "Name(1).ttf", or the row fails.
class FontRenamer {
public:
    // Told of each rename of a Rename run just before it happens (reloaded:
    // the file leaves the font table around it). A failure leaves that file
    // as it is, with the failure as its reason, and so does every later
    // rename of the run: an undo journal that cannot note a rename means
    // no more renames.
    using BeforeRename = std::function<Status(const DoneRename& planned)>;

    explicit FontRenamer(PlatformServices& platform);

    void SetTexts(FontRenamerTexts texts) { m_texts = std::move(texts); }
    const FontRenamerTexts& texts() const { return m_texts; }

    // One row per TrueType or OpenType record, two per Type 1 record (its
    // outline file, then its metrics file), in list order. Records of other
    // types or without a file get none. progress hears of each row once it
    // is added (the rows so far, of a total not known).
    void Fill(const std::vector<TGvFont*>& records, Progress& progress = QuietProgress());

    void SetBeforeRename(BeforeRename beforeRename) { m_beforeRename = std::move(beforeRename); }

    void SetOptions(const RenameOptions& options) { m_options = options; }
    const RenameOptions& options() const { return m_options; }

    // Every row's proposed name from its font name and old file name, and
    // status "<>" or "=".
    void Refresh();

    // Renames every row's file in display order, including the unchanged
    // ones. progress hears (done, total) once per row, before the row is
    // handled. Returns the message for the status bar.
    std::string Rename(Progress& progress = QuietProgress());
    // Renames the rows that show "ok" back, with progress as for Rename.
    // Returns the message.
    std::string Undo(Progress& progress = QuietProgress());

    // A click on a column header: the same column again reverses the order,
    // another sorts ascending for the font name, descending for both file
    // names, and in the current order for the rest. Text compares ignore case.
    void HeaderClick(RenameColumn column);
    int sortColumn() const { return m_sortColumn; } // -1 until the first click
    bool sortAscending() const { return m_ascending; }

    const std::vector<RenameRow>& rows() const { return m_rows; }
    static std::string CellText(const RenameRow& row, RenameColumn column);
    // The paths a row's record knows for its file.
    static std::string RecordPath(const RenameRow& row);

    bool undoEnabled() const { return m_undoEnabled; }
    const std::string& message() const { return m_message; }
    // What the last Rename changed on disk, in order.
    const std::vector<DoneRename>& lastRenames() const { return m_lastRenames; }
    // Rows that ended "error" in the last Rename or Undo.
    int lastFailures() const { return m_lastFailures; }

private:
    void AddRow(TGvFont* record, const std::string& path, bool isMetricsRow);
    // Whether the row's file is in the font table and must leave it while
    // renamed.
    static bool NeedsReload(const RenameRow& row);
    static void SetRecordPath(RenameRow& row, const std::string& path);
    // Renames without replacing anything; a name onto itself succeeds when
    // the file exists. Registry values naming the file follow it. A rename
    // of a Rename run (noted) is first told to the BeforeRename hook.
    Status Move(const std::string& source, const std::string& target, RegistryRenames& registry, bool noted,
                bool reloaded);
    // Renames one row. Counts into renamed and errors; returns the path the
    // file has now, or "" when it was not renamed.
    std::string RenameRowFile(RenameRow& row, int& renamed, int& errors, RegistryRenames& registry);
    std::string CountMessage(const std::string& message, int count, int errors) const;

    PlatformServices& m_platform;
    BeforeRename m_beforeRename;
    std::string m_beforeRenameError; // set once the hook failed in this run
    FontRenamerTexts m_texts;
    RenameOptions m_options;
    std::vector<RenameRow> m_rows;
    std::vector<DoneRename> m_lastRenames;
    int m_sortColumn = -1;
    bool m_ascending = true;
    bool m_undoEnabled = false;
    int m_lastFailures = 0;
    std::string m_message;
};

} // namespace glyvant

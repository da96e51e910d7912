/*
 * Renames font files after their font names, or, with --undo, reverts a rename journal. The rename
 * path gathers absolute paths from the file and folder operands and reads each file into a font
 * record. It then lets FontRenamer work out the new names, appends each rename to a journal on
 * disk before that rename happens, and prints the rows as tab-separated plain text or as JSON. The
 * undo path loads a journal, reverts what it can through the platform, and keeps the journal only
 * while entries are left in it. Both paths return 1 when any file failed.
 */
#include "app/RenameCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"
#include "platform/SessionFontTable.h"
#include "tools/FontRenamer.h"
#include "tools/RenameJournal.h"
#include "tools/RenameJournalWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

namespace glyvant {

namespace {

// Holds the command line in the form both paths need: paths are the operands, and journal is the
// value of --undo, which is read only when --undo is given.
struct RenameUsage {
    std::vector<std::string> paths;
    RenameOptions options;
    bool dryRun = false;
    bool json = false;
    std::string journal; // --undo
};

RenameUsage UsageOf(const CommandArguments& arguments)
{
    RenameUsage usage;
    usage.paths = arguments.operands();
    usage.options.removeSpaces = arguments.Has("--remove-spaces");
    usage.options.underscore = arguments.Has("--underscore");
    usage.options.uppercase = arguments.Has("--uppercase");
    usage.dryRun = arguments.Has("--dry-run");
    usage.json = arguments.json();
    usage.journal = arguments.Value("--undo");
    return usage;
}

// The extension is compared in lower case, so "Font.TTF" counts. A ".pfm" or any other extension
// does not count.
bool IsRenamedKind(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc" ||
           extension == ".pfb";
}

// The font files the arguments name, as absolute paths, folders taken one
// level deep, each file once and in name order within a folder. Problems go
// to stderr.
std::vector<std::string> CollectFiles(const std::vector<std::string>& arguments, bool& failed)
{
    namespace fs = std::filesystem;
    // seen holds normalised paths, so a file named twice, or named both directly and through its
    // folder, is taken once.
    std::vector<std::string> files;
    std::set<std::string> seen;
    // Absolute, so that the journal works from any folder.
    const auto take = [&](const std::string& path) {
        const std::string absolute = NormalPath(path);
        if (seen.insert(absolute).second)
            files.push_back(absolute);
    };
    for (const std::string& argument : arguments) {
        std::error_code ec;
        // fs::status follows symbolic links, so a link to a folder or a file is treated as its
        // target.
        const fs::file_status status = fs::status(argument, ec);
        if (fs::is_directory(status)) {
            std::vector<std::string> found;
            // Iteration stops at the first error. Files found before the error are still taken,
            // and the error marks the run as failed.
            for (fs::directory_iterator it(argument, ec), end; !ec && it != end; it.increment(ec))
                if (IsRenamedKind(it->path()) && it->is_regular_file())
                    found.push_back(it->path().string());
            if (ec) {
                std::cerr << "glyvant rename: cannot read " << PlainText(argument) << ": " << ec.message() << "\n";
                failed = true;
            }
            // Sorting by the path string makes the order within a folder independent of the order
            // the directory lists its entries in.
            std::sort(found.begin(), found.end());
            std::for_each(found.begin(), found.end(), take);
        } else if (fs::is_regular_file(status)) {
            if (IsRenamedKind(argument)) {
                take(argument);
            } else {
                std::cerr << "glyvant rename: " << PlainText(argument) << ": not a TrueType, OpenType or Type 1 font file\n";
                failed = true;
            }
        } else if (fs::exists(status)) {
            // A pipe, a socket or a device: never opened, never waited on.
            std::cerr << "glyvant rename: " << PlainText(argument) << ": " << RegularFileProblem(argument) << "\n";
            failed = true;
        } else {
            std::cerr << "glyvant rename: cannot read " << PlainText(argument) << ": "
                      << (ec ? ec.message() : std::string("no such file or folder")) << "\n";
            failed = true;
        }
    }
    // failed is only ever set to true here, so a true value from the caller is kept.
    return files;
}

// One line of text output, each cell as plain text.
std::string Line(const std::vector<std::string>& cells)
{
    // The cells are joined with tabs. For example, {"/a/x.ttf", "X.ttf", "ok"} gives
    // "/a/x.ttf\tX.ttf\tok\n". Each cell is made plain, so a tab or line break inside a cell
    // becomes an escape and cannot shift the columns.
    std::string line;
    for (const std::string& cell : cells) {
        if (!line.empty())
            line += '\t';
        AppendPlainText(line, cell);
    }
    return line + "\n";
}

std::string Trimmed(const std::string& text)
{
    // Whitespace at both ends is removed through QString.
    return QString::fromStdString(text).trimmed().toStdString();
}

// A row's status, with the reason when it failed.
std::string StatusText(const RenameRow& row)
{
    // For example, status "error" with reason "exists" gives "error: exists".
    return row.reason.empty() ? row.status : row.status + ": " + row.reason;
}

// "/a/b/" -> "/a/b", as every command's JSON gives folders; "/" stays.
std::string_view FolderWithoutSlash(std::string_view folder)
{
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

// A row's status as a stable word: the list's cell texts ("<>", "ok(dup)",
// the language's "error") are for the eye.
const char* StatusKey(const RenameRow& row)
{
    // Any reason makes the key "error" whatever the status is, and a status that matches none of
    // the four cases also gives "error".
    if (!row.reason.empty())
        return "error";
    if (row.status == rename_status::Changes)
        return "pending";
    if (row.status == rename_status::Unchanged)
        return "unchanged";
    if (row.status == rename_status::Ok)
        return "renamed";
    if (row.status == rename_status::OkDup)
        return "renamedWithNumber";
    return "error";
}

void PrintRename(const FontRenamer& renamer, const RenameUsage& usage, const std::string& journalPath)
{
    // A dry run has no summary, so the JSON message is null and the text gives a count instead.
    const std::string summary = usage.dryRun ? std::string() : Trimmed(renamer.message());
    if (usage.json) {
        JsonWriter json;
        // Each row becomes one object, with its folder given without the trailing slash and its
        // reason null when empty.
        json.BeginObject().Key("files").BeginArray();
        for (const RenameRow& row : renamer.rows()) {
            json.BeginObject()
                .Field("fontName", row.fontName)
                .Path("folder", FolderWithoutSlash(row.folder))
                .Path("oldName", row.fileName)
                .Path("newName", row.newFileName)
                .Field("status", StatusKey(row))
                .Key("reason");
            if (row.reason.empty())
                json.Null();
            else
                json.String(row.reason);
            json.EndObject();
        }
        json.EndArray()
            .Field("dryRun", usage.dryRun)
            .Field("renamed", renamer.lastRenames().size())
            .Field("failed", renamer.lastFailures());
        if (usage.dryRun)
            json.Key("message").Null();
        else
            json.Field("message", summary);
        if (journalPath.empty())
            json.Key("journal").Null();
        else
            json.Path("journal", journalPath);
        std::cout << json.EndObject().text() << '\n';
        return;
    }
    std::string text;
    for (const RenameRow& row : renamer.rows())
        text += Line({row.folder + row.fileName, row.newFileName, StatusText(row)});
    if (usage.dryRun) {
        // Only rows still in the Changes state are counted. For example, three such rows out of
        // ten gives "Dry run: 3 of 10 files would get a new name."
        const auto changes = std::count_if(renamer.rows().begin(), renamer.rows().end(), [](const RenameRow& row) {
            return row.status == rename_status::Changes;
        });
        text += "Dry run: " + std::to_string(changes) + " of " + std::to_string(renamer.rows().size()) +
                " files would get a new name.\n";
    } else {
        text += PlainText(summary) + "\n";
        if (renamer.lastFailures() > 0)
            text += std::to_string(renamer.lastFailures()) + " files could not be renamed.\n";
        // journalPath is non-empty only when something was renamed, so the undo hint is shown only
        // then.
        if (!journalPath.empty())
            text += "Undo journal: " + PlainText(journalPath) + "\n(undo with: glyvant rename --undo " + PlainText(journalPath)
                + ")\n";
    }
    std::cout << text;
}

int RunRename(const RenameUsage& usage)
{
    bool failed = false;
    // A file that could not be collected does not stop the others from being renamed; it only
    // makes the exit code 1.
    const std::vector<std::string> files = CollectFiles(usage.paths, failed);

    LinuxPlatform platform;
    SessionFontTable session;
    TTrueTypeInfo tables;
    CatalogueState state;
    // The null third argument means no font information cache is used.
    FontFileReader reader(tables, state, nullptr);
    // Reader messages may span lines; PlainLines keeps the line breaks and escapes everything
    // else.
    reader.SetMessageHandler([](const std::string& text) { std::cerr << PlainLines(text) << "\n"; });
    std::vector<std::unique_ptr<TGvFont>> records;
    for (const std::string& file : files) {
        FontFileReader::Result read = reader.AddFontbyPath(FontFileReader::View::Browse, file, {});
        // A file that gives no record is left out of the rename and counts as a failure.
        if (!read.record) {
            std::cerr << "glyvant rename: " << PlainText(file) << ": not read (a Type 1 font needs its .pfm metrics file)\n";
            failed = true;
            continue;
        }
        // Only a file the font table holds leaves it for the rename and
        // comes back under its new name; others stay out of it.
        read.record->LoadPending = !session.IsLinked(file) && !platform.IsPermanentlyInstalled(file);
        read.record->IsActive = !read.record->LoadPending;
        records.push_back(std::move(read.record));
    }
    // The renamer works on raw pointers. records keeps ownership and is declared before the
    // renamer, so the pointers stay valid for as long as the renamer exists.
    std::vector<TGvFont*> list;
    for (const auto& record : records)
        list.push_back(record.get());

    // Options are set before Fill, so the new names in the rows follow them.
    FontRenamer renamer(platform);
    renamer.SetOptions(usage.options);
    renamer.Fill(list);

    std::string journalPath;
    // A dry run only prints the rows from Fill: nothing is renamed and no journal is made.
    if (!usage.dryRun) {
        // No journal, no rename: the journal is on disk before the first
        // rename, and each rename is in it before it happens.
        const bool anyChange = std::any_of(renamer.rows().begin(), renamer.rows().end(),
                                           [](const RenameRow& row) { return row.status == rename_status::Changes; });
        RenameJournalWriter journal;
        // With no row to change, no journal is created and no callback is installed.
        if (anyChange) {
            // A journal that cannot be created stops the run with exit code 1 before any rename
            // happens.
            if (const Status created = journal.Create(RenameJournal::DefaultFolder()); !created) {
                std::cerr << "glyvant rename: " << created.message() << "; nothing was renamed\n";
                return 1;
            }
            renamer.SetBeforeRename([&journal](const DoneRename& planned) {
                return journal.Append({planned.oldPath, planned.newPath, planned.reloaded});
            });
        }
        renamer.Rename();
        // Failures from the collection step are kept, and the failures of the rename are added to
        // them.
        failed = failed || renamer.lastFailures() > 0;
        if (anyChange) {
            const bool renamedAny = !renamer.lastRenames().empty();
            // Finish is told whether anything was renamed, and the journal's path is reported only
            // in that case.
            journal.Finish(renamedAny);
            if (renamedAny)
                journalPath = journal.path();
        }
    }
    PrintRename(renamer, usage, journalPath);
    return failed ? 1 : 0;
}

int RunUndo(const RenameUsage& usage)
{
    // The journal named by --undo; Load must succeed before Revert is called.
    RenameJournal journal(usage.journal);
    if (const Status loaded = journal.Load(); !loaded) {
        std::cerr << "glyvant rename: " << PlainText(loaded.message()) << "\n";
        return 1;
    }
    LinuxPlatform platform;
    const RenameJournal::RevertOutcome outcome = journal.Revert(platform);

    // What is left is what could still be tried again; a journal with
    // nothing left has done its job.
    std::string kept;
    if (journal.entries().empty()) {
        // An empty journal's file is deleted, so no journal is reported.
        std::remove(journal.path().c_str());
    } else if (const Status saved = journal.Save(); saved) {
        kept = journal.path();
    } else {
        // A journal that cannot be saved is reported on stderr, but the exit code still depends
        // only on the reverts that failed.
        std::cerr << "glyvant rename: " << PlainText(saved.message()) << "\n";
    }

    if (usage.json) {
        JsonWriter json;
        json.BeginObject().Key("reverted").BeginArray();
        for (const RenameJournalEntry& entry : outcome.reverted)
            json.BeginObject().Path("from", entry.newPath).Path("to", entry.oldPath).EndObject();
        json.EndArray().Key("failed").BeginArray();
        for (const RenameJournal::Failure& failure : outcome.failed)
            json.BeginObject()
                .Path("from", failure.entry.newPath)
                .Path("to", failure.entry.oldPath)
                .Field("reason", failure.reason)
                .EndObject();
        json.EndArray();
        if (kept.empty())
            json.Key("journal").Null();
        else
            json.Path("journal", kept);
        std::cout << json.EndObject().text() << '\n';
    } else {
        std::string text;
        for (const RenameJournalEntry& entry : outcome.reverted)
            text += Line({entry.newPath, entry.oldPath, "reverted"});
        for (const RenameJournal::Failure& failure : outcome.failed)
            text += Line({failure.entry.newPath, failure.entry.oldPath, "error: " + failure.reason});
        // For example, "3 files renamed back, 1 could not be."
        text += std::to_string(outcome.reverted.size()) + " files renamed back";
        if (!outcome.failed.empty())
            text += ", " + std::to_string(outcome.failed.size()) + " could not be";
        text += ".\n";
        if (!kept.empty())
            text += "The journal keeps what is left: " + PlainText(kept) + "\n";
        std::cout << text;
    }
    // The exit code is 1 when any entry could not be put back.
    return outcome.failed.empty() ? 0 : 1;
}

} // namespace

int RunRenameCommand(const CommandArguments& arguments)
{
    const RenameUsage usage = UsageOf(arguments);
    // --undo selects the undo path, and the rename options are not used there.
    return arguments.Has("--undo") ? RunUndo(usage) : RunRename(usage);
}

} // namespace glyvant

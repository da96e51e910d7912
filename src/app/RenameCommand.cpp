#include "app/RenameCommand.h"

#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"
#include "platform/SessionFontTable.h"
#include "tools/FontRenamer.h"
#include "tools/RenameJournal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

namespace glyvant {

namespace {

constexpr const char* kUsage =
    "usage: glyvant rename FILE|DIR... [--remove-spaces] [--underscore] [--uppercase] [--dry-run] [--json]"
    " | glyvant rename --undo JOURNAL [--json]";

struct RenameUsage {
    std::vector<std::string> paths;
    RenameOptions options;
    bool dryRun = false;
    bool json = false;
    std::string journal; // --undo
    std::string error;
};

RenameUsage ParseArguments(const std::vector<std::string>& arguments)
{
    RenameUsage usage;
    bool optionsEnded = false;
    bool wantJournal = false;
    for (const std::string& argument : arguments) {
        if (wantJournal) {
            usage.journal = argument;
            wantJournal = false;
        } else if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--remove-spaces") {
            usage.options.removeSpaces = true;
        } else if (!optionsEnded && argument == "--underscore") {
            usage.options.underscore = true;
        } else if (!optionsEnded && argument == "--uppercase") {
            usage.options.uppercase = true;
        } else if (!optionsEnded && argument == "--dry-run") {
            usage.dryRun = true;
        } else if (!optionsEnded && argument == "--json") {
            usage.json = true;
        } else if (!optionsEnded && argument == "--undo") {
            wantJournal = true;
        } else if (!optionsEnded && argument.rfind("--undo=", 0) == 0) {
            usage.journal = argument.substr(7);
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            usage.error = "unknown option " + argument;
        } else {
            usage.paths.push_back(argument);
        }
    }
    if (!usage.error.empty())
        return usage;
    if (wantJournal)
        usage.error = "--undo needs a journal file";
    else if (!usage.journal.empty() && !usage.paths.empty())
        usage.error = "--undo takes a journal and no font files";
    else if (usage.journal.empty() && usage.paths.empty())
        usage.error = "no file or folder given";
    return usage;
}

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
        const fs::file_status status = fs::status(argument, ec);
        if (fs::is_directory(status)) {
            std::vector<std::string> found;
            for (fs::directory_iterator it(argument, ec), end; !ec && it != end; it.increment(ec))
                if (IsRenamedKind(it->path()) && it->is_regular_file())
                    found.push_back(it->path().string());
            if (ec) {
                std::cerr << "glyvant rename: cannot read " << argument << ": " << ec.message() << "\n";
                failed = true;
            }
            std::sort(found.begin(), found.end());
            std::for_each(found.begin(), found.end(), take);
        } else if (fs::is_regular_file(status)) {
            if (IsRenamedKind(argument)) {
                take(argument);
            } else {
                std::cerr << "glyvant rename: " << argument << ": not a TrueType, OpenType or Type 1 font file\n";
                failed = true;
            }
        } else {
            std::cerr << "glyvant rename: cannot read " << argument << ": "
                      << (ec ? ec.message() : std::string("no such file or folder")) << "\n";
            failed = true;
        }
    }
    return files;
}

// One line of text output; tabs and line breaks in names become spaces.
std::string Line(std::vector<std::string> cells)
{
    std::string line;
    for (std::string& cell : cells) {
        std::replace_if(cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        line += (line.empty() ? "" : "\t") + cell;
    }
    return line + "\n";
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string Trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

void PrintRename(const FontRenamer& renamer, const RenameUsage& usage, const std::string& journalPath)
{
    const std::string summary = usage.dryRun ? std::string() : Trimmed(renamer.message());
    if (usage.json) {
        QJsonArray files;
        for (const RenameRow& row : renamer.rows())
            files.append(QJsonObject{{"fontName", Text(row.fontName)},
                                     {"folder", Text(row.folder)},
                                     {"oldName", Text(row.fileName)},
                                     {"newName", Text(row.newFileName)},
                                     {"status", Text(row.status)}});
        QJsonObject document{{"files", files},
                             {"dryRun", usage.dryRun},
                             {"renamed", static_cast<qint64>(renamer.lastRenames().size())},
                             {"failed", renamer.lastFailures()}};
        if (!usage.dryRun)
            document.insert("message", Text(summary));
        document.insert("journal", journalPath.empty() ? QJsonValue() : QJsonValue(Text(journalPath)));
        std::cout << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
        return;
    }
    std::string text;
    for (const RenameRow& row : renamer.rows())
        text += Line({row.folder + row.fileName, row.newFileName, row.status});
    if (usage.dryRun) {
        const auto changes = std::count_if(renamer.rows().begin(), renamer.rows().end(), [](const RenameRow& row) {
            return row.status == rename_status::Changes;
        });
        text += "Dry run: " + std::to_string(changes) + " of " + std::to_string(renamer.rows().size()) +
                " files would get a new name.\n";
    } else {
        text += summary + "\n";
        if (renamer.lastFailures() > 0)
            text += std::to_string(renamer.lastFailures()) + " files could not be renamed.\n";
        if (!journalPath.empty())
            text += "Undo journal: " + journalPath + "\n(undo with: glyvant rename --undo " + journalPath + ")\n";
    }
    std::cout << text;
}

int RunRename(const RenameUsage& usage)
{
    bool failed = false;
    const std::vector<std::string> files = CollectFiles(usage.paths, failed);

    LinuxPlatform platform;
    SessionFontTable session;
    TTrueTypeInfo tables;
    CatalogueState state;
    FontFileReader reader(tables, state, nullptr);
    reader.SetMessageHandler([](const std::string& text) { std::cerr << text << "\n"; });
    std::vector<std::unique_ptr<TGvFont>> records;
    for (const std::string& file : files) {
        FontFileReader::Result read = reader.AddFontbyPath(FontFileReader::View::Browse, file, {});
        if (!read.record) {
            std::cerr << "glyvant rename: " << file << ": not read (a Type 1 font needs its .pfm metrics file)\n";
            failed = true;
            continue;
        }
        // Only a file the font table holds leaves it for the rename and
        // comes back under its new name; others stay out of it.
        read.record->LoadPending = !session.IsLinked(file) && !platform.IsPermanentlyInstalled(file);
        read.record->IsActive = !read.record->LoadPending;
        records.push_back(std::move(read.record));
    }
    std::vector<TGvFont*> list;
    for (const auto& record : records)
        list.push_back(record.get());

    FontRenamer renamer(platform);
    renamer.SetOptions(usage.options);
    renamer.Fill(list);

    std::string journalPath;
    if (!usage.dryRun) {
        renamer.Rename();
        failed = failed || renamer.lastFailures() > 0;
        if (!renamer.lastRenames().empty()) {
            std::vector<RenameJournalEntry> entries;
            for (const DoneRename& done : renamer.lastRenames())
                entries.push_back({done.oldPath, done.newPath, done.reloaded});
            RenameJournal journal(RenameJournal::NewPath(RenameJournal::DefaultFolder()));
            journal.SetEntries(std::move(entries));
            if (const Status saved = journal.Save(); saved) {
                journalPath = journal.path();
            } else {
                std::cerr << "glyvant rename: the undo journal was not written: " << saved.message() << "\n";
                failed = true;
            }
        }
    }
    PrintRename(renamer, usage, journalPath);
    return failed ? 1 : 0;
}

int RunUndo(const RenameUsage& usage)
{
    RenameJournal journal(usage.journal);
    if (const Status loaded = journal.Load(); !loaded) {
        std::cerr << "glyvant rename: " << loaded.message() << "\n";
        return 1;
    }
    LinuxPlatform platform;
    const RenameJournal::RevertOutcome outcome = journal.Revert(platform);

    // What is left is what could still be tried again; a journal with
    // nothing left has done its job.
    std::string kept;
    if (journal.entries().empty()) {
        std::remove(journal.path().c_str());
    } else if (const Status saved = journal.Save(); saved) {
        kept = journal.path();
    } else {
        std::cerr << "glyvant rename: " << saved.message() << "\n";
    }

    if (usage.json) {
        QJsonArray reverted;
        for (const RenameJournalEntry& entry : outcome.reverted)
            reverted.append(QJsonObject{{"from", Text(entry.newPath)}, {"to", Text(entry.oldPath)}});
        QJsonArray failures;
        for (const RenameJournal::Failure& failure : outcome.failed)
            failures.append(QJsonObject{{"from", Text(failure.entry.newPath)},
                                        {"to", Text(failure.entry.oldPath)},
                                        {"reason", Text(failure.reason)}});
        QJsonObject document{{"reverted", reverted}, {"failed", failures}};
        document.insert("journal", kept.empty() ? QJsonValue() : QJsonValue(Text(kept)));
        std::cout << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
    } else {
        std::string text;
        for (const RenameJournalEntry& entry : outcome.reverted)
            text += Line({entry.newPath, entry.oldPath, "reverted"});
        for (const RenameJournal::Failure& failure : outcome.failed)
            text += Line({failure.entry.newPath, failure.entry.oldPath, "error: " + failure.reason});
        text += std::to_string(outcome.reverted.size()) + " files renamed back";
        if (!outcome.failed.empty())
            text += ", " + std::to_string(outcome.failed.size()) + " could not be";
        text += ".\n";
        if (!kept.empty())
            text += "The journal keeps what is left: " + kept + "\n";
        std::cout << text;
    }
    return outcome.failed.empty() ? 0 : 1;
}

} // namespace

int RunRenameCommand(const std::vector<std::string>& arguments)
{
    const RenameUsage usage = ParseArguments(arguments);
    if (!usage.error.empty()) {
        std::cerr << "glyvant rename: " << usage.error << " (" << kUsage << ")\n";
        return 2;
    }
    return usage.journal.empty() ? RunRename(usage) : RunUndo(usage);
}

} // namespace glyvant

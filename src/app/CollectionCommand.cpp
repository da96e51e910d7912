/*
 * Carries out the collection subcommand. The first operand names an action, and its kActions row
 * fixes how many operands follow, whether more files may follow, and whether -r and --filter are
 * allowed. RunCollectionCommand checks all this before anything is read, then hands a Context to
 * one action function. Each action reads only the collections it needs from the default folder,
 * then prints plain text or JSON. Add and remove build one FileLine per file or argument and
 * change the collection file once for all of them. Load and unload act on every member through the
 * Linux platform. Report prints the lines and returns 1 when any line failed.
 */
#include "app/CollectionCommand.h"

#include "app/CommandLine.h"
#include "app/FontJson.h"
#include "app/FontRows.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FolderScanner.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "catalogue/FontNameList.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "organise/CollectionList.h"
#include "organise/CollectionName.h"
#include "organise/CollectionView.h"
#include "organise/FilterArguments.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"
#include "state/LanguageTable.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace glyvant {

namespace {

// The input dialog's key in LanguageTable, so name errors read the same as in the window.
constexpr const char* kInput = "TfrmInput";

// One action and what it takes after its name.
struct Action {
    const char* name;
    std::size_t operands; // after the action word
    bool moreOperands;    // FILE... may follow
    bool recursive;       // -r
    bool filter;          // --filter
};

// For example, "add" needs a name and one file and accepts more. "rename" takes exactly two names,
// and "list" takes none.
constexpr Action kActions[] = {
    {"list", 0, false, false, false},  {"show", 1, false, false, true},  {"create", 1, false, false, false},
    {"add", 2, true, true, false},     {"remove", 2, true, false, false}, {"rename", 2, false, false, false},
    {"delete", 1, false, false, false}, {"load", 1, false, false, false}, {"unload", 1, false, false, false},
};

// The state every action shares: the texts and the collections folder.
struct Context {
    // A reference, so a Context must not outlive the arguments it was built from.
    const CommandArguments& arguments;
    LanguageTable texts;
    // Built after texts because members are built in declaration order, and the list takes texts.
    CollectionList collections{CollectionList::DefaultFolder(), texts};

    explicit Context(const CommandArguments& given) : arguments(given) {}

    // Returns 1 so that an action can end with return context.Fail(...) as its exit code.
    int Fail(const std::string& message) const
    {
        std::cerr << "glyvant collection: " << PlainText(message) << "\n";
        return 1;
    }
    void Warn(const std::string& message) const { std::cerr << "glyvant collection: " << PlainText(message) << "\n"; }
    bool json() const { return arguments.json(); }
};

// The font information cache, or null when it cannot be opened: the names
// are then read from the files. Rows go in one by one, not as one long
// transaction, so that instances running together never wait long for it.
std::unique_ptr<FontCache> OpenCache(Context& context)
{
    auto cache = std::make_unique<FontCache>(FontCache::DefaultFile());
    // Open's messages become warnings. On failure the caller gets null and passes it on through
    // cache.get().
    if (!cache->Open([&context](const std::string& text) { context.Warn(text); }))
        return nullptr;
    return cache;
}

// The name dialog's verdict on a new name, or "" when it may be used.
std::string NameProblem(Context& context, const std::string& name, std::string& trimmed)
{
    // trimmed is filled even when the name is rejected. Callers create or rename under the trimmed
    // form, not the text as typed.
    trimmed = TrimCollectionName(name);
    switch (CheckCollectionName(trimmed, &context.collections)) {
    case CollectionNameCheck::Ok:
        return {};
    case CollectionNameCheck::Empty:
        // Empty and Exists use the dialog's numbered texts, while the other two checks use named
        // ones.
        return context.texts.Text(kInput, 0);
    case CollectionNameCheck::InvalidCharacters:
        return context.texts.Text(kInput, "InvalidName");
    case CollectionNameCheck::Exists:
        return context.texts.Text(kInput, 1);
    case CollectionNameCheck::TooLong:
        return context.texts.Text(kInput, "TooLong");
    }
    // Reached only for a value outside the enum, which is then treated as acceptable.
    return {};
}

// Prints {"collection": name, "done": true} for the actions without a list.
void PrintDone(const std::string& name, const char* key)
{
    JsonWriter json;
    json.BeginObject().Field("collection", name).Field(key, true).EndObject();
    std::cout << json.text() << "\n";
}

int List(Context& context)
{
    // ReadAll returns one message per problem. Each is warned, the collections that did load are
    // still listed, and any problem makes the exit code 1.
    std::vector<std::string> problems = context.collections.ReadAll();
    for (const std::string& problem : problems)
        context.Warn(problem);
    std::vector<const TFontCollection*> sorted;
    for (std::size_t i = 0; i < context.collections.size(); ++i)
        sorted.push_back(&context.collections.at(i));
    // Ordered by folded name. Names that fold alike are ordered by their raw bytes, and the stable
    // sort keeps list order for identical names.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TFontCollection* a, const TFontCollection* b) {
        const std::string foldedA = FoldName(a->Name);
        const std::string foldedB = FoldName(b->Name);
        return foldedA != foldedB ? foldedA < foldedB : a->Name < b->Name;
    });
    if (context.json()) {
        JsonWriter json;
        json.BeginObject().Key("collections").BeginArray();
        for (const TFontCollection* collection : sorted)
            json.BeginObject().Field("name", collection->Name).Field("count", collection->count()).EndObject();
        json.EndArray().EndObject();
        std::cout << json.text() << "\n";
    } else {
        std::string text;
        for (const TFontCollection* collection : sorted) {
            AppendPlainText(text, collection->Name);
            text += '\t' + std::to_string(collection->count()) + '\n';
        }
        std::cout << text;
    }
    return problems.empty() ? 0 : 1;
}

int Show(Context& context, const std::string& name)
{
    FilterState filter;
    // The filter is parsed before anything is read, so a bad --filter is a usage error with
    // nothing printed.
    if (Status parsed = ParseFilterArguments(context.arguments.Values("--filter"), filter); !parsed)
        return context.arguments.UsageError(parsed.message());
    // A failed read is fatal only when the collection is not in the list at all. When it is there
    // anyway, the problem becomes a warning, and the exit code at the end follows the collection's
    // ReadProblem.
    if (Status read = context.collections.ReadOne(name); !read && context.collections.Find(name) == nullptr)
        return context.Fail(read.message());
    else if (!read)
        context.Warn(read.message());
    // Find is non-null here, because the branch above returned when it was null.
    const TFontCollection& collection = *context.collections.Find(name);

    std::unique_ptr<FontCache> cache = OpenCache(context);
    LinuxPlatform platform;
    TTrueTypeInfo tables;
    CatalogueState state;
    // The filter goes into state before the reader and the view are built on that state.
    InstallFilter(filter, state);
    FontFileReader reader(tables, state, cache.get());
    reader.SetMessageHandler([&context](const std::string& text) { context.Warn(text); });
    CollectionView view(platform, reader, state);
    // records holds only the fonts the view shows, while outcome.members counts every member. This
    // gives "N fonts of M members".
    const CollectionView::Outcome outcome = view.Fill(collection);

    if (context.json()) {
        JsonWriter json;
        json.BeginObject().Field("collection", collection.Name).Key("fonts").BeginArray();
        for (const auto& record : view.records()) {
            AppendFontObject(*record, false, json, true);
            // Writes out the JSON every 64 KiB, so a large collection is not held in memory whole.
            if (json.text().size() >= 64 * 1024)
                json.FlushTo(std::cout);
        }
        json.EndArray().Field("count", view.records().size()).Field("members", outcome.members).EndObject();
        std::cout << json.text() << "\n";
    } else {
        std::string text;
        for (const auto& record : view.records()) {
            AppendRowLine(*record, text, true);
            text += '\n';
        }
        text += std::to_string(view.records().size()) + " fonts of " + std::to_string(outcome.members) + " members\n";
        std::cout << text;
    }
    return collection.ReadProblem.empty() ? 0 : 1;
}

int Create(Context& context, const std::string& name)
{
    // Create and rename need only the names, for the existence check inside NameProblem.
    context.collections.ReadNames();
    std::string trimmed;
    if (const std::string problem = NameProblem(context, name, trimmed); !problem.empty())
        return context.Fail(problem);
    if (Status created = context.collections.Create(trimmed); !created)
        return context.Fail(created.message());
    if (context.json())
        PrintDone(trimmed, "created");
    else
        std::cout << "created collection " << PlainText(trimmed) << "\n";
    return 0;
}

int Rename(Context& context, const std::string& oldName, const std::string& newName)
{
    context.collections.ReadNames();
    if (context.collections.Find(oldName) == nullptr)
        return context.Fail(context.collections.MissingMessage(oldName));
    // The stored name, not the text as typed, is what gets renamed and reported.
    const std::string from = context.collections.Find(oldName)->Name;
    std::string trimmed;
    if (const std::string problem = NameProblem(context, newName, trimmed); !problem.empty())
        return context.Fail(problem);
    if (Status renamed = context.collections.Rename(from, trimmed); !renamed)
        return context.Fail(renamed.message());
    if (context.json()) {
        JsonWriter json;
        json.BeginObject().Field("collection", trimmed).Field("renamedFrom", from).EndObject();
        std::cout << json.text() << "\n";
    } else {
        std::cout << "renamed collection " << PlainText(from) << " to " << PlainText(trimmed) << "\n";
    }
    return 0;
}

int Delete(Context& context, const std::string& name)
{
    context.collections.ReadNames();
    const TFontCollection* collection = context.collections.Find(name);
    if (collection == nullptr)
        return context.Fail(context.collections.MissingMessage(name));
    // Copied before Delete so the report can print it after the entry is gone.
    const std::string found = collection->Name;
    if (Status deleted = context.collections.Delete(found); !deleted)
        return context.Fail(deleted.message());
    if (context.json())
        PrintDone(found, "deleted");
    else
        std::cout << "deleted collection " << PlainText(found) << "\n";
    return 0;
}

// One line of the per-file report, and the same in JSON.
struct FileLine {
    std::string path;
    std::string name;
    std::string result; // "added", "already", "removed", "loaded", "unloaded", or "" for a failure
    std::string error;
};

// A line with an empty result is a failure. In JSON every line goes to stdout, with null fields
// where empty, and each failure is also warned. In text, only successes go to stdout and failures
// go to stderr.
int Report(Context& context, const std::string& collection, const std::vector<FileLine>& lines)
{
    int failures = 0;
    for (const FileLine& line : lines)
        failures += line.result.empty() ? 1 : 0;
    if (context.json()) {
        JsonWriter json;
        json.BeginObject().Field("collection", collection).Key("fonts").BeginArray();
        for (const FileLine& line : lines) {
            json.BeginObject().Path("path", line.path).Field("name", line.name).Key("result");
            if (line.result.empty())
                json.Null();
            else
                json.String(line.result);
            json.Key("error");
            if (line.error.empty())
                json.Null();
            else
                json.String(line.error);
            json.EndObject();
        }
        json.EndArray().Field("failed", failures).EndObject();
        std::cout << json.text() << "\n";
        for (const FileLine& line : lines)
            if (line.result.empty())
                context.Warn("cannot use " + line.path + ": " + line.error);
    } else {
        std::string text;
        for (const FileLine& line : lines) {
            if (line.result.empty()) {
                context.Warn(line.path + ": " + line.error);
                continue;
            }
            // For example, "already in Fav: /f/a.ttf (Name)" versus "added /f/a.ttf (Name)".
            text += line.result == "already" ? "already in " + PlainText(collection) + ": " : line.result + " ";
            AppendPlainText(text, line.path);
            if (!line.name.empty()) {
                text += " (";
                AppendPlainText(text, line.name);
                text += ')';
            }
            text += '\n';
        }
        std::cout << text;
    }
    return failures > 0 ? 1 : 0;
}

int Add(Context& context, const std::string& name, const std::vector<std::string>& given)
{
    // ReadOne reads just this collection, which at(0) below then refers to.
    if (Status read = context.collections.ReadOne(name); !read)
        return context.Fail(read.message());
    const std::string found = context.collections.at(0).Name;

    // The files: each FILE, and each font file of each DIR (below it with -r).
    std::vector<FileLine> lines;
    // lineOf[i] is the line of members[i], since unreadable files also get lines. For the
    // arguments "bad.ttf a.ttf", lines[0] is the failure, lines[1] is a.ttf, and lineOf is {1}.
    std::vector<std::string> files;
    std::vector<std::size_t> lineOf;
    const FolderScanner scanner(BrowseFileMasks());
    for (const std::string& argument : given) {
        const std::string path = NormalPath(argument);
        if (IsFolder(path)) {
            // Collects each file the browse masks accept, going into subfolders only with
            // --recursive.
            scanner.Scan(path, context.arguments.Has("--recursive"), [&](const std::string& folder, const std::string& file) {
                files.push_back(JoinPath(folder, file));
                return true;
            });
        } else if (const std::string problem = RegularFileProblem(path); !problem.empty()) {
            lines.push_back({path, {}, {}, problem});
        } else {
            files.push_back(path);
        }
    }

    // Each file's font name, from the cache where it knows the file.
    std::unique_ptr<FontCache> cache = OpenCache(context);
    TTrueTypeInfo tables;
    CatalogueState state;
    FontFileReader reader(tables, state, cache.get());
    reader.SetMessageHandler([&context](const std::string& text) { context.Warn(text); });
    std::vector<CollectionList::Member> members;
    for (const std::string& file : files) {
        FontFileReader::Result result = reader.AddFontbyPath(FontFileReader::View::Collection, file, "");
        // A file that yields no record, or a record without a font name, is a failure line and
        // never reaches the collection.
        if (!result.record || result.record->FontName.empty()) {
            lines.push_back({file, {}, {}, "not a font file Glyvant can read"});
            continue;
        }
        lineOf.push_back(lines.size());
        lines.push_back({file, result.record->FontName, {}, {}});
        members.push_back({file, result.record->FontName});
    }

    // One change of the file for all of them.
    const CollectionList::AddOutcome outcome = context.collections.Add(found, members);
    // If the collection file cannot be changed, the whole command fails and no per-file report is
    // printed.
    if (!outcome.status)
        return context.Fail(outcome.status.message());
    for (const std::size_t index : outcome.added)
        lines[lineOf[index]].result = "added";
    for (const std::size_t index : outcome.present)
        lines[lineOf[index]].result = "already";
    // A refused member keeps an empty result, so Report counts it as a failure.
    for (const auto& [index, message] : outcome.refused)
        lines[lineOf[index]].error = message;
    return Report(context, found, lines);
}

int Remove(Context& context, const std::string& name, const std::vector<std::string>& given)
{
    if (Status read = context.collections.ReadOne(name); !read)
        return context.Fail(read.message());
    TFontCollection& collection = context.collections.at(0);
    std::vector<FileLine> lines;
    std::vector<std::string> paths;
    for (const std::string& argument : given) {
        // The path as the file holds it: as given, or made absolute.
        std::string path = argument;
        auto member = std::find(collection.FontPaths.begin(), collection.FontPaths.end(), path);
        if (member == collection.FontPaths.end()) {
            path = NormalPath(argument);
            member = std::find(collection.FontPaths.begin(), collection.FontPaths.end(), path);
        }
        // When neither the given form nor the absolute path is a member, that argument gets a
        // failure line.
        if (member == collection.FontPaths.end()) {
            lines.push_back({path, {}, {}, "not in collection " + collection.Name});
            continue;
        }
        const auto at = static_cast<std::size_t>(member - collection.FontPaths.begin());
        // Marked removed before Remove runs. If Remove fails, the command fails without printing
        // these lines.
        lines.push_back({path, collection.FontNames[at], "removed", {}});
        paths.push_back(path);
    }
    const std::string found = collection.Name;
    if (const CollectionList::RemoveOutcome outcome = context.collections.Remove(found, paths); !outcome.status)
        return context.Fail(outcome.status.message());
    return Report(context, found, lines);
}

int LoadOrUnload(Context& context, const std::string& name, bool load)
{
    if (Status read = context.collections.ReadOne(name); !read)
        return context.Fail(read.message());
    const TFontCollection& collection = context.collections.at(0);
    LinuxPlatform platform;
    std::vector<FileLine> lines;
    std::vector<std::string> paths;
    std::vector<std::size_t> lineOf;
    // Every member is visited. lineOf[i] is the line of paths[i].
    for (std::size_t i = 0; i < collection.count(); ++i) {
        const std::string& path = collection.FontPaths[i];
        const std::string& fontName = collection.FontNames[i];
        // A member whose file is gone cannot be loaded; unloading it still
        // takes it out of the session.
        if (const std::string problem = RegularFileProblem(path); !problem.empty() && (load || PathExists(path))) {
            lines.push_back({path, fontName, {}, problem});
            continue;
        }
        lineOf.push_back(lines.size());
        lines.push_back({path, fontName, {}, {}});
        paths.push_back(path);
    }
    // Loads go in as one batch: one refresh of the session's fonts.
    std::vector<Status> results;
    if (load) {
        // One Status per path, in order, so results[i] belongs to paths[i] in both branches.
        results = platform.LoadFonts(paths);
    } else {
        for (const std::string& path : paths)
            results.push_back(platform.UnloadFont(path));
    }
    bool changed = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        FileLine& line = lines[lineOf[i]];
        if (results[i]) {
            line.result = load ? "loaded" : "unloaded";
            changed = true;
        } else {
            line.error = results[i].message();
        }
    }
    // The font change is announced once, and only when at least one member was loaded or unloaded.
    if (changed)
        platform.BroadcastFontChange();
    return Report(context, collection.Name, lines);
}

} // namespace

int RunCollectionCommand(const CommandArguments& arguments)
{
    const std::vector<std::string>& operands = arguments.operands();
    const auto action = std::find_if(std::begin(kActions), std::end(kActions),
                                     [&](const Action& candidate) { return operands.front() == candidate.name; });
    if (action == std::end(kActions))
        return arguments.UsageError("unknown action '" + operands.front()
                                    + "' (list, show, create, add, remove, rename, delete, load or unload)");
    // Counts the operands after the action word. For example, "add Fav a.ttf b.ttf" gives 3, which
    // meets add's 2 and is allowed because more may follow.
    const std::size_t given = operands.size() - 1;
    if (given < action->operands)
        return arguments.UsageError(std::string("collection ") + action->name + " needs "
                                    + (action->operands == 1 ? "a collection name"
                                       : action->moreOperands ? "a collection name and a file"
                                                              : "two collection names"));
    // For example, "rename A B C" is refused with "unexpected argument 'C'".
    if (given > action->operands && !action->moreOperands)
        return arguments.UsageError("unexpected argument '" + operands[action->operands + 1] + "'");
    if (arguments.Has("--recursive") && !action->recursive)
        return arguments.UsageError(std::string("-r is for collection add, not collection ") + action->name);
    if (arguments.Has("--filter") && !action->filter)
        return arguments.UsageError(std::string("--filter is for collection show, not collection ") + action->name);

    Context context(arguments);
    const std::string actionName = action->name;
    if (actionName == "list")
        return List(context);
    // Every action except list needs at least one operand, which was checked above, so operands[1]
    // exists here.
    const std::string& name = operands[1];
    // For rename, the check above guarantees that rest holds the new name.
    const std::vector<std::string> rest(operands.begin() + 2, operands.end());
    if (actionName == "show")
        return Show(context, name);
    if (actionName == "create")
        return Create(context, name);
    if (actionName == "add")
        return Add(context, name, rest);
    if (actionName == "remove")
        return Remove(context, name, rest);
    if (actionName == "rename")
        return Rename(context, name, rest.front());
    if (actionName == "delete")
        return Delete(context, name);
    // Only load and unload remain at this point.
    return LoadOrUnload(context, name, actionName == "load");
}

} // namespace glyvant

/*
 * Runs both the load and the unload verb through one routine. Each operand is normalised and
 * checked, and refused files are reported at once. The rest go to the platform, as one batch for
 * load or one call per file for unload. Each result is matched back to its operand by index, so
 * the JSON report lists every argument in the order given, refused ones included. A font-change
 * broadcast follows only when at least one file succeeded, and the exit code is 1 when any file
 * failed.
 */
#include "app/LoadCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"

#include <filesystem>
#include <iostream>

namespace glyvant {

namespace {

int LoadOrUnload(const CommandArguments& arguments, bool load)
{
    const char* command = load ? "load" : "unload";
    const std::vector<std::string>& files = arguments.operands();

    LinuxPlatform platform;
    int failures = 0;
    int done = 0;
    std::vector<std::string> normal;
    // Per argument: the file and why it was refused, or its place in normal.
    struct Given {
        std::string file;
        std::string problem;
        // Place of the file in normal and so in results; left at 0 for a refused file, whose
        // problem is checked before this is ever read.
        std::size_t index;
    };
    std::vector<Given> given;
    for (const std::string& argument : files) {
        const std::string file = NormalPath(argument);
        // Unload takes the name of a file that may be gone since it was
        // loaded, but never anything that is there and not a regular file.
        const std::string problem = RegularFileProblem(file);
        std::error_code ec;
        // For unload a path that is not there still goes on to the platform, so a font loaded from
        // a since-deleted file can be dropped; the error_code overload keeps exists from throwing.
        if (!problem.empty() && (load || std::filesystem::exists(file, ec))) {
            std::cerr << "glyvant " << command << ": cannot " << command << " " << PlainText(file) << ": " << problem
                      << "\n";
            given.push_back({file, problem, 0});
            ++failures;
        } else {
            given.push_back({file, {}, normal.size()});
            normal.push_back(file);
        }
    }
    // Loads go in as one batch: one scan of the session fonts folder.
    std::vector<Status> results;
    if (load) {
        // One Status per file, in the order of normal; the loop below indexes results by the same
        // position.
        results = platform.LoadFonts(normal);
    } else {
        for (const std::string& file : normal)
            results.push_back(platform.UnloadFont(file));
    }
    for (std::size_t i = 0; i < normal.size(); ++i) {
        if (results[i]) {
            if (!arguments.json())
                std::cout << (load ? "loaded " : "unloaded ") << PlainText(normal[i])
                          << (load ? " (until you log out)\n" : "\n");
            ++done;
        } else {
            std::cerr << "glyvant " << command << ": cannot " << command << " " << PlainText(normal[i]) << ": "
                      << PlainText(results[i].message()) << "\n";
            ++failures;
        }
    }
    // Only a change that happened is announced, so a run where every file failed sends no
    // broadcast.
    if (done > 0)
        platform.BroadcastFontChange();
    if (arguments.json()) {
        const char* doneKey = load ? "loaded" : "unloaded";
        JsonWriter json;
        json.BeginObject().Key("files").BeginArray();
        for (const Given& file : given) {
            const bool refused = !file.problem.empty();
            // The refused test comes first because a refused entry's index is just 0 and does not
            // point at its own result.
            const bool ok = !refused && results[file.index].ok();
            json.BeginObject().Path("path", file.file).Field(doneKey, ok).Key("error");
            if (ok)
                json.Null();
            else
                json.String(refused ? file.problem : results[file.index].message());
            json.EndObject();
        }
        json.EndArray().Field("done", done).Field("failed", failures).EndObject();
        std::cout << json.text() << "\n";
    }
    return failures > 0 ? 1 : 0;
}

} // namespace

int RunLoadCommand(const CommandArguments& arguments)
{
    return LoadOrUnload(arguments, true);
}

int RunUnloadCommand(const CommandArguments& arguments)
{
    return LoadOrUnload(arguments, false);
}

} // namespace glyvant

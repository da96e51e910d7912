/*
 * Reads a studio setup file, optionally writes it out to another file, and prints its fifteen
 * values as "label, tab, value" lines or as one JSON object. The values are cut from SetupText at
 * each CRLF, in the order of the Names table. In JSON, colours and switches stay strings and every
 * other value becomes a number.
 */
#include "app/SetupCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "state/LanguageTable.h"
#include "studio/SetupFile.h"

#include <iostream>
#include <sys/stat.h>

namespace glyvant {

namespace {

int Failure(const std::string& message)
{
    // The message is made plain, so callers may pass outside paths in it.
    std::cerr << "glyvant setup: " << PlainText(message) << "\n";
    return 1;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing and is not
    // replaced without --overwrite.
    return ::lstat(path.c_str(), &info) == 0;
}

// The fifteen values in file order: the key of --json, the plain label and
// the text as the file holds it.
struct SetupValue {
    const char* key;
    const char* label;
    std::string text;
};

std::vector<SetupValue> Values(const StudioSetup& setup)
{
    std::vector<SetupValue> values;
    const std::string text = SetupText(setup);
    // The order of this table must match the order in which SetupText writes its lines.
    static constexpr std::pair<const char*, const char*> Names[StudioSetup::LineCount] = {
        {"textColour", "Text colour"},         {"backgroundColour", "Background colour"},
        {"shadow2Colour", "Shadow 2 colour"},  {"shadow1Colour", "Shadow 1 colour"},
        {"gradient1Colour", "Gradient colour 1"}, {"gradient2Colour", "Gradient colour 2"},
        {"shadowOffsetX", "Shadow offset X"},  {"shadowOffsetY", "Shadow offset Y"},
        {"switches", "Switches"},              {"outlineThickness", "Outline thickness"},
        {"blurRadius", "Blur radius"},         {"gradientRange", "Gradient range"},
        {"gradientOffset", "Gradient offset"}, {"fontSize", "Font size"},
        {"gridSize", "Character grid size"}};
    std::size_t at = 0;
    for (const auto& [key, label] : Names) {
        // Each value runs from at up to the next "\r\n". For example, "12\r\n34\r\n" gives "12"
        // and then "34".
        const std::size_t end = text.find("\r\n", at);
        values.push_back({key, label, text.substr(at, end - at)});
        // Skips the two bytes of the CRLF.
        at = end + 2;
    }
    return values;
}

} // namespace

int RunSetupCommand(const CommandArguments& arguments)
{
    const std::string& path = arguments.operands().front();
    const bool writing = arguments.Has("--write");
    const std::string output = arguments.Value("--write");
    // --overwrite without --write is a usage error.
    if (arguments.Has("--overwrite") && !writing)
        return arguments.UsageError("--overwrite goes with --write");

    const LanguageTable texts;
    const SetupRead read = ReadSetupFile(path, texts);
    if (!read.status)
        return Failure(read.status.message());
    if (writing) {
        // An existing output file is refused unless --overwrite is given.
        if (Exists(output) && !arguments.Has("--overwrite"))
            return Failure(output + ": the file exists (--overwrite replaces it)");
        if (const Status written = WriteSetupFile(output, read.setup, texts); !written)
            return Failure(written.message());
    }

    // The values printed are the ones read from the input, not read back from the written file.
    const std::vector<SetupValue> values = Values(read.setup);
    if (arguments.json()) {
        JsonWriter out;
        out.BeginObject().Path("file", path);
        for (const SetupValue& value : values) {
            out.Key(value.key);
            const std::string_view key = value.key;
            // Keys ending in "Colour", and "switches", stay strings. Every other value is parsed
            // with stoll and written as a number.
            if (key.ends_with("Colour") || key == "switches")
                out.String(value.text);
            else
                out.Number(static_cast<std::int64_t>(std::stoll(value.text)));
        }
        if (writing)
            out.Path("written", output);
        out.EndObject();
        std::cout << out.text() << "\n";
        return 0;
    }
    std::string text;
    for (const SetupValue& value : values)
        text += std::string(value.label) + "\t" + value.text + "\n";
    std::cout << text;
    return 0;
}

} // namespace glyvant

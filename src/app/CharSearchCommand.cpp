/*
 * Runs one character search for each operand text and prints the hits. Plain output gives one
 * tab-separated line per hit, then a count line for that text. JSON output is one array with one
 * object per text, holding its hits and an "error" field. A search error goes to stderr and makes
 * the exit code 1, but the later texts are still searched. Nothing reaches stdout until every text
 * has been searched.
 */
#include "app/CharSearchCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "chars/CharacterSearch.h"
#include "state/LanguageTable.h"

#include <cstdio>
#include <iostream>

namespace glyvant {

namespace {

// Builds "U+hex, decimal, name, table", with tabs between them. For example, code 233 starts
// "U+00E9\t233\t". %04X pads to at least four hex digits, and 16 bytes hold any 32-bit value.
std::string HitLine(const CharSearchHit& hit)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(hit.code));
    std::string line = code;
    line += "\t" + std::to_string(hit.code) + "\t";
    line += hit.name;
    line += "\t";
    line += hit.table;
    return line;
}

} // namespace

int RunCharSearchCommand(const CommandArguments& arguments)
{
    CharSearchSteps steps;
    // When any of the three options is present, each step is set from whether its own option is
    // there. So --name alone runs only the name step, and with none of them the default
    // CharSearchSteps stay.
    if (arguments.Has("--number") || arguments.Has("--name") || arguments.Has("--char"))
        steps = {arguments.Has("--number"), arguments.Has("--name"), arguments.Has("--char")};
    const LanguageTable language;
    const bool asJson = arguments.json();
    JsonWriter json;
    json.BeginArray();
    std::string text;
    bool failed = false;
    for (const std::string& search : arguments.operands()) {
        const CharSearchResult result = SearchCharacters(search, steps);
        std::string problem;
        if (result.error) {
            problem = CharSearchErrorText(*result.error, language);
            std::cerr << "glyvant charsearch: \"" << PlainText(search) << "\": " << PlainText(problem) << "\n";
            failed = true;
        }
        if (asJson) {
            json.BeginObject().Path("text", search).Key("hits").BeginArray();
            for (const CharSearchHit& hit : result.hits)
                json.BeginObject()
                    .Field("code", static_cast<std::int64_t>(hit.code))
                    .Field("name", hit.name)
                    .Field("block", hit.table)
                    .EndObject();
            // "error" is null when the search succeeded, otherwise the same text that went to
            // stderr.
            json.EndArray().Key("error");
            if (problem.empty())
                json.Null();
            else
                json.String(problem);
            json.EndObject();
            // In JSON mode the plain lines and the count are never built.
            continue;
        }
        for (const CharSearchHit& hit : result.hits)
            text += HitLine(hit) + "\n";
        // As in the window, a failed search leaves no count.
        if (!result.error) {
            std::string status = CharSearchStatus(result.hits.size(), language);
            // The status text is printed without its leading spaces.
            text += status.substr(status.find_first_not_of(' ')) + "\n";
        }
    }
    json.EndArray();
    // Only one of the two buffers is printed, and only once, after the last text.
    std::cout << (asJson ? json.text() + "\n" : text);
    return failed ? 1 : 0;
}

} // namespace glyvant

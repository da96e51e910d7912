/*
 * Turns one colour text into every colour notation for the `colour` verb. The text is read in the
 * notation chosen by --from (HTML Hex when absent), then written back in each of the
 * ColourNotationCount notations, together with the name of the matching entry in the named-colour
 * list. The result is printed either as one JSON object or as tab-separated lines. A text that
 * cannot be read prints the language table's message and exits 1.
 */
#include "app/ColourCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "state/LanguageTable.h"
#include "view/ColourNotations.h"
#include "view/NamedColours.h"

#include <iostream>

namespace glyvant {

int RunColourCommand(const CommandArguments& arguments)
{
    // Kept as an int because ColourNotationNamed returns one and the output loops index notations
    // by int.
    int notation = static_cast<int>(ColourNotation::HtmlHex);
    if (arguments.Has("--from")) {
        const std::optional<int> named = ColourNotationNamed(arguments.Value("--from"));
        if (!named)
            return arguments.UsageError("--from needs a notation: 0 to 9 or its name, e.g. \"RGB Values\"");
        notation = *named;
    }
    // front() has an operand to return: the colour entry declares one required TEXT operand, so
    // the CommandArguments constructor reports "no colour text given" and the handler is never
    // called.
    const std::optional<Rgb> colour = ReadColour(arguments.operands().front(), notation);
    if (!colour) {
        // The language table is built only on this failure path, just to fetch the message text.
        const LanguageTable texts;
        std::cerr << "glyvant colour: " << texts.Text("TfrmColor", "IDS_8") << "\n";
        return 1;
    }
    // A negative row means no list entry matched; name then stays "", printed as an empty JSON
    // string or a bare "Name\t" line.
    const int row = NamedColourRow(*colour);
    const std::string name = row >= 0 ? NamedColours()[static_cast<std::size_t>(row)].name : "";
    if (arguments.json()) {
        JsonWriter out;
        out.BeginObject().Field("from", ColourNotationName(notation));
        out.Field("red", static_cast<int>(colour->r)).Field("green", static_cast<int>(colour->g));
        out.Field("blue", static_cast<int>(colour->b));
        out.Key("notations").BeginArray();
        for (int i = 0; i < ColourNotationCount; ++i)
            out.BeginObject().Field("item", ColourNotationName(i)).Field("text", WriteColour(*colour, i)).EndObject();
        out.EndArray().Field("name", name).EndObject();
        std::cout << out.text() << "\n";
        return 0;
    }
    std::string text;
    for (int i = 0; i < ColourNotationCount; ++i)
        text += std::string(ColourNotationName(i)) + "\t" + WriteColour(*colour, i) + "\n";
    text += "Name\t" + name + "\n";
    std::cout << text;
    return 0;
}

} // namespace glyvant

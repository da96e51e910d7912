/*
 * For each operand, reads the font file into a record, builds the information report lines the
 * Font Info page shows, and either prints them as plain text or adds them to a JSON array. The
 * installed-fonts builder is started first, with the same tables and catalogue state that the
 * reader and the report use. A file that cannot be opened, or that gives no record, is reported on
 * stderr and skipped. A TrueType or OpenType file whose tables have a bad status is reported but
 * still gets its report. The exit code is 1 when any file had a problem.
 */
#include "app/ReportCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "catalogue/InstalledFontsBuilder.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/Type1Metrics.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"
#include "state/LanguageTable.h"
#include "view/FontInfoReport.h"

#include <iostream>

namespace glyvant {

namespace {

// Both the file name and the problem text are made plain before they are written.
void Fail(const std::string& file, const std::string& problem)
{
    std::cerr << "glyvant report: " << PlainText(file) << ": " << PlainText(problem) << "\n";
}

} // namespace

int RunReportCommand(const CommandArguments& arguments)
{
    // Installed and loaded as the installed list says; the font information
    // cache is left alone.
    LinuxPlatform platform;
    TTrueTypeInfo tables;
    CatalogueState state;
    InstalledFontsBuilder builder(platform, tables, state);
    builder.Start();
    FontFileReader reader(tables, state, nullptr);
    reader.SetMessageHandler([](const std::string& text) { std::cerr << PlainLines(text) << "\n"; });

    const LanguageTable language;
    const QLocale locale;
    const bool asJson = arguments.json();
    JsonWriter json;
    json.BeginArray();
    std::string text;
    bool failed = false;
    for (const std::string& file : arguments.operands()) {
        // A file that cannot be opened as a regular file is refused before the reader touches it.
        if (const std::string problem = OpenRegularFileProblem(file); !problem.empty()) {
            Fail(file, problem);
            failed = true;
            continue;
        }
        const FontFileReader::Result made = reader.AddFontbyPath(FontFileReader::View::Browse, file, std::string());
        if (!made.record) {
            // A missing record is reported as a missing metrics file, naming the path
            // FindMetricsFile looked for.
            Fail(file, "no metrics file found (looked for " + FindMetricsFile(file) + ")");
            failed = true;
            continue;
        }
        const TGvFont& record = *made.record;
        const std::vector<ReportLine> lines = FontInfoReport(record, tables, {}, language, locale);
        // Only TrueType and OpenType files are checked against the tables' status. A bad status
        // fails the run but does not skip the report.
        const bool sfnt = record.FontType == FontTypeTrueType || record.FontType == FontTypeOpenType;
        if (sfnt && tables.values().Status != TTrueTypeInfo::StatusOk) {
            Fail(file, StatusText(tables.values().Status));
            failed = true;
        }
        if (asJson) {
            json.BeginObject().Path("file", file).Key("lines").BeginArray();
            for (const ReportLine& line : lines)
                json.BeginObject().Field("text", line.text()).Field("heading", line.heading).EndObject();
            json.EndArray().EndObject();
            // In JSON mode the plain text is not built.
            continue;
        }
        text += "File: " + PlainText(file) + "\n";
        for (const ReportLine& line : lines) {
            // The label comes from the program and is written as it is; the value comes from the
            // file and is escaped.
            text += line.label;
            AppendPlainText(text, line.value);
            text += "\n";
        }
    }
    json.EndArray();
    // Output is written once, after all files are done, so every problem on stderr comes before
    // it.
    std::cout << (asJson ? json.text() + "\n" : text);
    return failed ? 1 : 0;
}

} // namespace glyvant

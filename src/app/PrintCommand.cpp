/*
 * Runs the print command: it checks which options go together, gathers the fonts to print, builds
 * either a character map or a font listing into a print document, writes that document as a PDF
 * and reports the result. One Cancel is shared by the interrupt watch, the source check, the build
 * and the PDF writer, so a signal can end the run at several points, and each of them returns 1
 * with no PDF. Outside paths and messages pass through PlainText before they reach the terminal.
 * The overwrite check and the gathering of sources happen before the headless Qt application is
 * made.
 */
#include "app/PrintCommand.h"

#include "app/CommandLine.h"
#include "app/HeadlessGui.h"
#include "app/InterruptWatch.h"
#include "app/JsonWriter.h"
#include "app/OutputSources.h"
#include "app/PlainText.h"
#include "output/PrintRuns.h"
#include "platform/PathNames.h"
#include "state/LanguageTable.h"

#include <iostream>

namespace glyvant {

namespace {

// Writes the message under the command's prefix on stderr and returns exit code 1, so a caller can
// return it directly. The message is written as given, so callers make any outside text in it
// plain first.
int Failure(const std::string& message)
{
    std::cerr << "glyvant print: " << message << "\n";
    return 1;
}

// Keeps the order the sources hold the fonts in and pairs each font name with its path.
std::vector<PrintEntry> EntriesOf(const OutputSources& sources)
{
    std::vector<PrintEntry> entries;
    entries.reserve(sources.fonts.size());
    for (const OutputFont& font : sources.fonts)
        entries.push_back({font.fontName, font.path});
    return entries;
}

} // namespace

int RunPrintCommand(const CommandArguments& arguments)
{
    // Stop from the watch makes requested() true, and the build and the PDF writer check the same
    // object.
    Cancel cancel;
    // Before any other thread: a signal stops the run at the next font.
    InterruptWatch watch([&cancel](int) { cancel.Stop(); });

    // --pdf is required, and its value is the output path.
    if (!arguments.Has("--pdf"))
        return arguments.UsageError("no PDF file given (--pdf OUT.pdf)");
    const std::string output = arguments.Value("--pdf");
    const bool charmap = arguments.Has("--charmap");
    // --unicode, --from and --to only shape the character map, so they are refused without
    // --charmap. In the same way, --text and --size only apply to the listing and are refused with
    // it.
    if (!charmap && (arguments.Has("--unicode") || arguments.Has("--from") || arguments.Has("--to")))
        return arguments.UsageError("--unicode, --from and --to go with --charmap");
    if (charmap && (arguments.Has("--text") || arguments.Has("--size")))
        return arguments.UsageError("--text and --size go with the listing, not --charmap");
    const std::vector<std::string> lines = arguments.Values("--text");
    // A listing takes at most three sample lines.
    if (lines.size() > 3)
        return arguments.UsageError("at most three --text lines");
    // Any --size value other than "large" or "xlarge", and no --size at all, leaves the size
    // Small.
    PrintSize size = PrintSize::Small;
    if (const std::string given = arguments.Value("--size"); given == "large")
        size = PrintSize::Large;
    else if (given == "xlarge")
        size = PrintSize::ExtraLarge;
    const bool unicode = arguments.Has("--unicode");
    std::optional<CharRange> range;
    const LanguageTable texts;
    if (charmap) {
        // The bounds default to 32 through 255, or 32 through 65535 with --unicode. For example,
        // "--charmap --unicode" with no bounds gives ParseCharRange("32", "65535", true).
        const std::string from = arguments.Has("--from") ? arguments.Value("--from") : "32";
        const std::string to = arguments.Has("--to") ? arguments.Value("--to") : (unicode ? "65535" : "255");
        range = ParseCharRange(from, to, unicode);
        // A range that ParseCharRange refuses ends the run with the language table's BadRange
        // text.
        if (!range)
            return Failure(texts.Text(PrintWindow, "BadRange"));
    }
    // This check runs before any font is read, so an existing file stops the run early.
    // --overwrite skips the check and is also passed on to WritePrintPdf.
    if (!arguments.Has("--overwrite") && PathExists(output))
        return Failure(PlainText(output) + " exists already (use --overwrite to replace it)");

    const OutputSources sources = GatherOutputSources(arguments, "print");
    if (!sources.problem.empty())
        return arguments.UsageError(sources.problem);
    // A signal that arrives while the sources are gathered ends the run here, before Qt is
    // started.
    if (cancel.requested())
        return Failure("stopped; no PDF was written");
    // This is held until the function returns, because the builders and the PDF writer below draw
    // with Qt Gui.
    const auto application = HeadlessGuiApplication();
    const std::vector<PrintEntry> entries = EntriesOf(sources);

    PrintRun run;
    if (charmap) {
        CharMapOptions options;
        options.range = *range;
        options.landscape = arguments.Has("--landscape");
        run = BuildCharMap(entries, options, texts, QuietProgress(), cancel);
    } else {
        ListingOptions options;
        options.size = size;
        // Without --text, the listing shows the lower-case letters, the upper-case letters, and
        // the digits followed by symbols.
        options.lines = arguments.Has("--text")
            ? lines
            : std::vector<std::string>{"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890!@#$%^&*()"};
        options.landscape = arguments.Has("--landscape");
        options.printFileName = !arguments.Has("--no-file-name");
        // The source tells the listing whether the fonts came from the installed list or from a
        // folder, and it carries the first folder and whether sub-folders were scanned.
        options.source.kind = sources.installed ? PrintSource::Kind::Installed : PrintSource::Kind::Folder;
        options.source.name = sources.firstFolder;
        options.source.subfolders = sources.recursive;
        options.now = QDateTime::currentDateTime();
        run = BuildListing(entries, options, texts, QuietProgress(), cancel);
    }
    // Each font that could not be drawn is reported on its own line, but this alone does not fail
    // the run.
    for (const std::string& path : run.document.leftOut)
        std::cerr << "glyvant print: " << PlainText(path) << ": cannot be drawn from its own file; left out\n";
    // The stop is tested before the status, so a cancelled build is reported as stopped and not as
    // an error.
    if (run.stopped)
        return Failure("stopped; no PDF was written");
    if (!run.status)
        return Failure(PlainText(run.status.message()));
    // When the write fails after a cancel, the message says the run was stopped rather than giving
    // the writer's own error.
    if (const Status written = WritePrintPdf(run.document, output, arguments.Has("--overwrite"), QuietProgress(), cancel);
        !written)
        return Failure(cancel.requested() ? "stopped; no PDF was written" : PlainText(written.message()));

    // The plain form gives one line, such as "out.pdf: 12 fonts, 3 pages". The JSON form also
    // counts the fonts that were left out.
    if (arguments.json()) {
        JsonWriter json;
        json.BeginObject()
            .Path("output", output)
            .Field("report", charmap ? "charmap" : "listing")
            .Field("fonts", static_cast<std::int64_t>(run.document.fontsPrinted))
            .Field("pages", static_cast<std::int64_t>(run.document.pages.size()))
            .Field("leftOut", static_cast<std::int64_t>(run.document.leftOut.size()))
            .EndObject();
        std::cout << json.text() << "\n";
    } else {
        std::cout << PlainText(output) << ": " << run.document.fontsPrinted << " fonts, " << run.document.pages.size()
                  << " pages\n";
    }
    return 0;
}

} // namespace glyvant

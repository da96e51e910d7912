/*
 * Writes a font book, a set of pages showing fonts, into a folder given with -o, using fonts
 * gathered from the command's sources. It checks the options first and copies them into
 * FontBookSettings, with numeric options checked against fixed upper bounds. It then collects the
 * fonts and starts a headless GUI application before calling WriteFontBook. An interrupt signal
 * sets a shared Cancel, which is checked once before the GUI starts and is also passed to the
 * writer. Fonts that cannot be drawn are reported and left out. On success it prints the path of
 * the first page and the font and page counts, as text or JSON.
 */
#include "app/PrintCommand.h"

#include "app/CommandLine.h"
#include "app/HeadlessGui.h"
#include "app/InterruptWatch.h"
#include "app/JsonWriter.h"
#include "app/OutputSources.h"
#include "app/PictureOutput.h"
#include "app/PlainText.h"
#include "output/FontBookWriter.h"
#include "state/LanguageTable.h"

#include <QDateTime>
#include <QLocale>

#include <iostream>

namespace glyvant {

namespace {

int Failure(const std::string& message)
{
    // Every failure goes to standard error with the command name as a prefix and gives exit code
    // 1.
    std::cerr << "glyvant fontbook: " << message << "\n";
    return 1;
}

} // namespace

int RunFontBookCommand(const CommandArguments& arguments)
{
    // The Cancel is shared between the signal handler and WriteFontBook, so an interrupt is seen
    // at both checkpoints.
    Cancel cancel;
    // Before any other thread: a signal stops the run at the next font.
    InterruptWatch watch([&cancel](int) { cancel.Stop(); });

    // The output folder is required and is checked before any other option.
    if (!arguments.Has("--output"))
        return arguments.UsageError("no folder given (-o DIR)");
    FontBookSettings settings;
    // Each entry ties an option name to the settings field it fills and to the largest value it
    // accepts.
    struct NumberOption {
        const char* name;
        int* value;
        int most;
    };
    for (const NumberOption& option : {NumberOption{"--columns", &settings.columns, 100},
                                       NumberOption{"--lines", &settings.linesPerPage, 10000},
                                       NumberOption{"--size", &settings.fontSize, 1000},
                                       NumberOption{"--width", &settings.maxWidth, 10000},
                                       NumberOption{"--height", &settings.maxHeight, 10000}}) {
        if (!arguments.Has(option.name))
            continue;
        const std::optional<long> number = WholeNumber(arguments.Value(option.name));
        // Text that is not a whole number, or a number outside 1 to the entry's upper bound, is a
        // usage error. For example, --columns 0 or --columns 101 is rejected, while --columns 100
        // is accepted.
        if (!number || *number < 1 || *number > option.most)
            return arguments.UsageError(std::string(option.name) + " needs a whole number from 1 to "
                                        + std::to_string(option.most));
        *option.value = static_cast<int>(*number);
    }
    if (arguments.Has("--text1"))
        settings.text1 = arguments.Value("--text1");
    if (arguments.Has("--text2"))
        settings.text2 = arguments.Value("--text2");
    if (arguments.Has("--title"))
        settings.title = arguments.Value("--title");
    settings.showPath = arguments.Has("--path");
    // The two image options exclude each other, so giving both is a usage error before either one
    // is read.
    if (arguments.Has("--images") && arguments.Has("--no-images-folder"))
        return arguments.UsageError("give either --images NAME or --no-images-folder");
    if (arguments.Has("--images")) {
        settings.folderName = arguments.Value("--images");
        if (!IsPictureFolderName(settings.folderName))
            return arguments.UsageError("--images needs a folder name without \"/\"");
    }
    // The images folder is used unless --no-images-folder is given; --images only changes its
    // name.
    settings.imagesFolder = !arguments.Has("--no-images-folder");

    const QDate today = QDate::currentDate();
    // Without --name, the first page is named from today's year, month and day.
    const std::string firstPage = arguments.Has("--name") ? arguments.Value("--name")
                                                          : SuggestedBookName(today.year(), today.month(), today.day());
    const OutputSources sources = GatherOutputSources(arguments, "fontbook");
    if (!sources.problem.empty())
        return arguments.UsageError(sources.problem);
    // A signal received while the sources were being gathered ends the run here, before the GUI
    // starts or anything is written.
    if (cancel.requested())
        return Failure("stopped; nothing was written");
    // The application object is held until the function returns, so it stays alive for the whole
    // write.
    const auto application = HeadlessGuiApplication();

    FontBookRequest request;
    for (const OutputFont& font : sources.fonts)
        request.entries.push_back({font.fontName, font.path});
    request.settings = settings;
    request.folder = arguments.Value("--output");
    request.firstPage = firstPage;
    request.overwrite = arguments.Has("--overwrite");
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    // The legend date is the locale's short date, a space, and then the locale's long time.
    request.bookTexts.legendDate = (locale.toString(now.date(), QLocale::ShortFormat) + " "
                                    + locale.toString(now.time(), QLocale::LongFormat))
                                       .toStdString();
    const LanguageTable texts;
    const FontBookOutcome outcome = WriteFontBook(request, texts, QuietProgress(), cancel);
    // Fonts that are left out are each reported, but the book is still written without them.
    for (const std::string& path : outcome.leftOut)
        std::cerr << "glyvant fontbook: " << PlainText(path) << ": cannot be drawn from its own file; left out\n";
    if (outcome.stopped)
        return Failure("stopped; nothing was written");
    if (!outcome.status) {
        const std::string& message = outcome.status.message();
        // A message ending in " exists already", which is 15 characters, with text before it gets
        // a hint about --overwrite. Any other message is printed as it is.
        const bool exists = message.size() > 15 && message.ends_with(" exists already");
        return Failure(PlainText(message) + (exists ? " (use --overwrite to replace the book's files)" : ""));
    }
    // The counts are cast to std::int64_t for the JSON fields.
    if (arguments.json()) {
        JsonWriter json;
        json.BeginObject()
            .Path("firstPage", outcome.firstPagePath)
            .Field("fonts", static_cast<std::int64_t>(outcome.fonts))
            .Field("pages", static_cast<std::int64_t>(outcome.pages))
            .Field("leftOut", static_cast<std::int64_t>(outcome.leftOut.size()))
            .EndObject();
        std::cout << json.text() << "\n";
    } else {
        std::cout << PlainText(outcome.firstPagePath) << ": " << outcome.fonts << " fonts, " << outcome.pages
                  << " pages\n";
    }
    return 0;
}

} // namespace glyvant

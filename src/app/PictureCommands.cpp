/*
 * Implements the blur and render verbs. Blur checks radius, repeat count, output name and output
 * folder before reading the input. It then blurs a fresh copy of the input once per repeat, timing
 * only the blur calls, and reports the mean time per blur. Render picks the output format, parses
 * the text offset and area, applies an optional setup file and starts a headless Qt application.
 * It then resolves the font face, adds the style bits from the font's own record, draws over an
 * optional background and saves the picture. Each failure prints one line on standard error and
 * returns 1, or a usage error for a bad option.
 */
#include "app/PictureCommands.h"

#include "app/CommandLine.h"
#include "app/HeadlessGui.h"
#include "app/JsonWriter.h"
#include "app/PictureOutput.h"
#include "app/PlainText.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"
#include "studio/GBlur.h"
#include "studio/SetupFile.h"
#include "studio/StudioRenderer.h"
#include "view/FileFaces.h"

#include <QGuiApplication>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

namespace glyvant {

namespace {

// Flags tested against the Selection value of the font's record below; either one turns on italic
// or bold in the preview font.
constexpr std::uint16_t SelectionItalic = 0x01;
constexpr std::uint16_t SelectionBold = 0x20;
// The render area obeys the same side limit as any picture written.
constexpr int MaxAreaSide = MaxPictureSide;

// Prints "glyvant VERB: message" and gives exit code 1, so callers can return it directly.
int Failure(const char* verb, const std::string& message)
{
    std::cerr << "glyvant " << verb << ": " << message << "\n";
    return 1;
}

std::string PictureProblem(const LanguageTable& texts, const PictureRead& read, const std::string& path)
{
    return PictureReadMessage(texts, read, PlainText(path), " ");
}

// "W,H" or "WxH": two whole numbers.
std::optional<std::pair<long, long>> NumberPair(const std::string& text, char separator)
{
    const std::size_t at = text.find(separator);
    if (at == std::string::npos)
        return std::nullopt;
    const std::optional<long> first = WholeNumber(text.substr(0, at));
    const std::optional<long> second = WholeNumber(text.substr(at + 1));
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}


} // namespace

int RunBlurCommand(const CommandArguments& arguments)
{
    // Expects at least two operands: the input picture and the output name.
    const std::string& input = arguments.operands()[0];
    const std::string& output = arguments.operands()[1];
    if (!arguments.Has("--radius"))
        return arguments.UsageError("no radius given (--radius R)");
    // PositiveNumber turns away 0, negatives, infinity, NaN and trailing text, so "0" or "2px" end
    // in a usage error.
    const std::optional<double> radius = PositiveNumber(arguments.Value("--radius"));
    if (!radius)
        return arguments.UsageError("the radius must be a number above 0, not \"" + PlainText(arguments.Value("--radius")) + "\"");
    long repeat = 1;
    if (arguments.Has("--repeat")) {
        const std::optional<long> count = WholeNumber(arguments.Value("--repeat"));
        if (!count || *count < 1)
            return arguments.UsageError("--repeat needs a whole number of 1 or more, not \"" + PlainText(arguments.Value("--repeat")) + "\"");
        repeat = *count;
    }
    // The format comes from the output name and is checked before the input is read, so a bad name
    // fails without reading anything.
    const std::optional<PictureFormat> format = PictureFormatOf(output);
    if (!format)
        return arguments.UsageError(PlainText(output) + " is not a .png, .ppm, .bmp, .jpg or .gif file name");
    if (const std::string problem = PictureOutputProblem(output); !problem.empty())
        return Failure("blur", PlainText(output) + " " + problem);

    const LanguageTable texts;
    const PictureRead read = ReadPicture(input, {255, 255, 255});
    if (!read)
        return Failure("blur", PictureProblem(texts, read, input));

    QImage result;
    std::chrono::steady_clock::duration spent{};
    for (long i = 0; i < repeat; ++i) {
        // Every repeat blurs a new copy of the original, so the blur does not compound across
        // repeats and each pass does the same work; only the last result is kept.
        QImage copy = read.picture.copy();
        if (copy.isNull())
            return Failure("blur", "there is not enough memory for a copy of " + PlainText(input));
        // The clock wraps just the GBlur call, so copying, reading and saving are not counted in
        // blurMilliseconds.
        const auto start = std::chrono::steady_clock::now();
        const Status blurred = GBlur(copy, *radius);
        spent += std::chrono::steady_clock::now() - start;
        if (!blurred)
            return Failure("blur", blurred.message());
        result = std::move(copy);
    }
    if (const Status saved = SavePicture(result, output, *format); !saved)
        return Failure("blur", "cannot write " + PlainText(output) + ": " + PlainText(saved.message()));

    // Mean time per blur: three repeats taking 90 ms in total give 30. repeat is at least 1, so
    // there is no division by zero.
    const double milliseconds = std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(repeat);
    if (arguments.json()) {
        JsonWriter json;
        json.BeginObject()
            .Path("input", input)
            .Path("output", output)
            .Field("format", PictureFormatName(*format))
            .Field("width", result.width())
            .Field("height", result.height())
            .Field("radius", *radius)
            .Field("repeat", repeat)
            .Field("blurMilliseconds", milliseconds)
            .EndObject();
        std::cout << json.text() << "\n";
    } else {
        std::cout << PlainText(output) << ": " << result.width() << " x " << result.height() << ", radius " << *radius
                  << ", " << milliseconds << " ms per blur\n";
    }
    return 0;
}

int RunRenderCommand(const CommandArguments& arguments)
{
    // Both values are read before their Has checks but are used only after them.
    const std::string font = arguments.Value("--font");
    const std::string output = arguments.Value("--output");
    if (!arguments.Has("--font"))
        return arguments.UsageError("no font file given (--font FILE)");
    if (!arguments.Has("--output"))
        return arguments.UsageError("no picture file given (-o OUT)");
    const std::optional<PictureFormat> byName = PictureFormatOf(output);
    // Only JPEG, PNG and PPM names keep their format; "out.bmp" or a name with no known ending is
    // written as GIF.
    const PictureFormat format = byName == PictureFormat::Jpeg || byName == PictureFormat::Png
            || byName == PictureFormat::Ppm
        ? *byName
        : PictureFormat::Gif;
    const bool transparent = arguments.Has("--transparent");
    // Transparency is only offered for GIF output, which the format choice above makes the
    // fallback.
    if (transparent && format != PictureFormat::Gif)
        return arguments.UsageError("--transparent needs a GIF picture");

    StudioLook look;
    if (arguments.Has("--text-offset")) {
        const auto offset = NumberPair(arguments.Value("--text-offset"), ',');
        if (!offset)
            return arguments.UsageError("--text-offset needs H,V, two whole numbers from 0 to 200");
        // Out-of-range offsets are clamped rather than refused: "-5,300" becomes 0 and 200.
        look.textOffsetH = static_cast<int>(std::clamp(offset->first, 0L, 200L));
        look.textOffsetV = static_cast<int>(std::clamp(offset->second, 0L, 200L));
    }
    // Default area when --area is absent.
    QSize area(640, 480);
    if (arguments.Has("--area")) {
        const auto size = NumberPair(arguments.Value("--area"), 'x');
        // Unlike the offset, an area side outside 1 to MaxAreaSide is refused, so "0x480" is a
        // usage error.
        if (!size || size->first < 1 || size->second < 1 || size->first > MaxAreaSide || size->second > MaxAreaSide)
            return arguments.UsageError("--area needs WxH, two whole numbers from 1 to " + std::to_string(MaxAreaSide));
        area = QSize(static_cast<int>(size->first), static_cast<int>(size->second));
    }
    if (const std::string problem = PictureOutputProblem(output); !problem.empty())
        return Failure("render", PlainText(output) + " " + problem);

    const LanguageTable texts;
    StudioSetup setup;
    if (arguments.Has("--setup")) {
        const SetupRead read = ReadSetupFile(arguments.Value("--setup"), texts);
        if (!read.status)
            return Failure("render", PlainText(read.status.message()));
        setup = read.setup;
    }
    // Without --setup a default StudioSetup is applied, and its fontSize and styles still feed the
    // preview font below.
    look = ApplySetup(setup, look);

    // The application object lives until the function returns, across the face lookup, the drawing
    // and the saving.
    const auto application = HeadlessGuiApplication();
    FileFaces faces;
    const FileFaces::Face face = faces.FaceFor(font);
    if (!face) {
        std::error_code error;
        // NotAFile is split into a missing file and one that is there but is not a font; the
        // error_code overload keeps exists from throwing.
        const bool missing = face.problem == FileFaces::Problem::NotAFile && !std::filesystem::exists(font, error);
        const char* why = missing                                       ? "does not exist"
            : face.problem == FileFaces::Problem::NotAFile              ? "is not a font file"
            : face.problem == FileFaces::Problem::CannotRead           ? "cannot be read"
                                                                        : "holds no font that can be drawn";
        return Failure("render", PlainText(font) + " " + why
                           + (face.detail.empty() ? std::string() : " (" + PlainText(face.detail) + ")"));
    }
    // The studio adds the style of the font's own record, as a selection
    // in the window does.
    TTrueTypeInfo reader;
    // When the file's record cannot be read, selection stays 0 and only the setup's styles apply.
    const bool known = reader.ReadFontFile(font, true);
    const std::uint16_t selection = known ? reader.values().Selection : 0;

    StudioScene scene;
    scene.text = arguments.Has("--text") ? QString::fromUtf8(arguments.Value("--text"))
                                         : QString::fromUtf8(ProgramSettings::DefaultUnicodeString);
    PreviewFont preview;
    preview.size = setup.fontSize;
    // Bold or italic is on when either the setup asks for it or the record's selection flag is
    // set; the setup cannot turn a record's style off.
    preview.bold = setup.styles.bold || (selection & SelectionBold) != 0;
    preview.italic = setup.styles.italic || (selection & SelectionItalic) != 0;
    preview.underline = setup.styles.underline;
    preview.strikeOut = setup.styles.strikeOut;
    scene.font = MakeStudioFont(face.family, preview);
    scene.look = look;
    scene.area = area;
    if (arguments.Has("--background")) {
        const std::string background = arguments.Value("--background");
        // The look's background colour is passed to ReadPicture along with the background file; a
        // picture that cannot be read stops the render.
        PictureRead read = ReadPicture(background, look.colours.background);
        if (!read)
            return Failure("render", PictureProblem(texts, read, background));
        scene.background = std::move(read.picture);
        scene.hasBackground = true;
    }
    const StudioRender render = RenderStudio(scene);
    if (!render.status)
        return Failure("render", render.status.message());
    GifOptions gif;
    gif.transparentBottomLeft = transparent;
    if (const Status saved = SavePicture(render.picture, output, format, gif); !saved)
        return Failure("render", "cannot write " + PlainText(output) + ": " + PlainText(saved.message()));

    if (arguments.json()) {
        JsonWriter json;
        json.BeginObject()
            .Path("font", font)
            .Path("output", output)
            .Field("format", PictureFormatName(format))
            .Field("width", render.picture.width())
            .Field("height", render.picture.height())
            .Field("transparent", transparent)
            .EndObject();
        std::cout << json.text() << "\n";
    } else {
        std::cout << PlainText(output) << ": " << render.picture.width() << " x " << render.picture.height() << "\n";
    }
    return 0;
}

} // namespace glyvant

/*
 * Builds the one table of verbs that CommandLine parses against and prints help from. Each entry
 * pairs usage lines, a summary and a description with the options and operands checked before its
 * handler runs. The small helpers build the option shapes many verbs share. The table is built
 * once on first use and kept for the life of the process, so parsed arguments can hold pointers
 * into it.
 */
#include "app/CommandTable.h"

#include "app/ArchiveCommand.h"
#include "app/CacheCommand.h"
#include "app/CollectionCommand.h"
#include "app/CharSearchCommand.h"
#include "app/CharsCommand.h"
#include "app/ColourCommand.h"
#include "app/DupesCommand.h"
#include "app/InfoCommand.h"
#include "app/InstallCommand.h"
#include "app/ListCommand.h"
#include "app/LoadCommand.h"
#include "app/PictureModuleCommands.h"
#include "app/RenameCommand.h"
#include "app/ReportCommand.h"
#include "app/ScanCommand.h"
#include "app/SetupCommand.h"
#include "app/UninstallCommand.h"

namespace glyvant {

namespace {

// CommandArguments::json() looks the option up by this exact name, so every verb that offers JSON
// output lists this entry.
CommandOption Json()
{
    return {"--json", nullptr, nullptr, nullptr, {}, "print one compact JSON document (keys: see the README)"};
}

// Recursive options share the short name "-r"; only the summary differs between verbs.
CommandOption Recursive(const char* summary)
{
    return {"--recursive", "-r", nullptr, nullptr, {}, summary};
}

// A switch: with no value placeholder and no choices, Parse neither takes the next argument nor
// accepts "--name=value".
CommandOption Flag(const char* name, const char* summary)
{
    return {name, nullptr, nullptr, nullptr, {}, summary};
}

// The value placeholder makes Parse take the next argument or the text after "=". The noun
// completes the "needs ..." error when neither is there.
CommandOption Valued(const char* name, const char* value, const char* noun, const char* summary)
{
    return {name, nullptr, value, noun, {}, summary};
}

// Repeatable: each names one tab of the filter window.
CommandOption Filter()
{
    // Parse accepts any option any number of times; the repeats are read back in order through
    // Values.
    return {"--filter", nullptr, "KEY=VALUE", "a filter criterion",
            {}, "list only the fonts the filter lets through; repeatable (keys: see the README)"};
}

// Fields are filled in declaration order. For a Command: name, usages, summary, description,
// options, operands, handler. For a CommandOption: name, shortName, value, valueNoun, choices,
// summary, withoutOperands. The trailing true of --undo is withoutOperands, so "rename --undo J x"
// fails with "--undo takes no file or folder". Operand braces are {placeholder, noun, repeats,
// optional}. print and fontbook's {…, true, true} may repeat or be absent, which lets --installed
// stand alone. cache's {…, false, true} is a single optional job. render declares none, so any
// operand is "unexpected".
std::vector<Command> MakeTable()
{
    // Repeating and required: a verb taking only these reports "no font file given" when called
    // with none.
    const CommandOperand files{"FILE", "font file", true};
    // Entries appear in --help and the README in this order. The parser checks only the options
    // and operands, not the usage strings, so exclusions written there, such as
    // "--keep|--trash|--move DIR", are not enforced by it. --mode's "folder" carries "DIR", so
    // "--mode folder X" consumes three arguments. --size declares both a value and choices, and
    // only a listed word is accepted.
    return {
        {"info",
         {"glyvant info FILE... [--quick] [--json]"},
         "prints what Glyvant reads from font files (TrueType, OpenType, collections, Type 1 with its .pfm)",
         "A file that cannot be read is named in a one-line error, and the others are still read.",
         {Flag("--quick", "only what a folder scan reads: names, style bits, classes, coverage and the table list"), Json()},
         {files},
         RunInfoCommand},
        {"report",
         {"glyvant report FILE... [--json]"},
         "prints the information report of font files, as the \"Font Info\" page shows it",
         "A TrueType or OpenType file gets the full report, a .pfb or .fon file the short one. A file that "
         "cannot be read as a font still gets its report, and is named in a one-line error.",
         {Json()},
         {files},
         RunReportCommand},
        {"charsearch",
         {"glyvant charsearch TEXT... [--number] [--name] [--char] [--json]"},
         "finds Unicode characters by number (decimal, or hexadecimal after \"$\"), by name or by the characters "
         "themselves",
         "Each TEXT is one search, with all three steps unless some are named. A name is a case-insensitive "
         "Perl-compatible regular expression. A text starting with \"-\" follows \"--\".",
         {Flag("--number", "find the character whose code the text is"),
          Flag("--name", "find the characters whose name holds a match of the text"),
          Flag("--char", "find each character of the text"), Json()},
         {{"TEXT", "search text", true}},
         RunCharSearchCommand},
        {"chars",
         {"glyvant chars FILE... [--block NAME|INDEX | --codepage CP | --coverage] [--json]"},
         "shows the cells of a Unicode block (default: block 0, the whole BMP) or of a code page as the character "
         "maps draw them from each font's own cmap",
         "A cell line holds the code, the Unicode character it stands for, the glyph drawn (\"-\" for none; 0 is "
         "the font's missing glyph) and the name the status bar shows. CP is 1252, 1250, 1251, 1253 to 1258, "
         "874, 932, 936, 949, 950, 1361, symbol, oem or default; a code page the font does not list is an error.",
         {Valued("--block", "NAME|INDEX", "a Unicode block", "the cells of that block of the Unicode map"),
          Valued("--codepage", "CP", "a code page", "the 256 cells of the 8-bit map in that code page"),
          Flag("--coverage", "the BMP characters each font has, as ranges"), Json()},
         {files},
         RunCharsCommand},
        {"list",
         {"glyvant list [--filter KEY=VALUE]... [--json]"},
         "lists the installed fonts",
         "",
         {Filter(), Json()},
         {},
         RunListCommand},
        {"scan",
         {"glyvant scan DIR [-r] [--filter KEY=VALUE]... [--json] [--no-cache]"},
         "lists the fonts in a folder, sorted by name (-r: and its sub-folders)",
         "The font information cache answers for files it has read before with the same size and time.",
         {Recursive("also the fonts in its sub-folders"), Filter(),
          Flag("--no-cache", "read every file, without using or filling the font information cache"), Json()},
         {{"DIR", "folder"}},
         RunScanCommand},
        {"rename",
         {"glyvant rename FILE|DIR... [--remove-spaces] [--underscore] [--uppercase] [--dry-run] [--json]",
          "glyvant rename --undo JOURNAL [--json]"},
         "renames font files after their font names (folders: not their sub-folders), writing an undo journal",
         "It never replaces an existing file. The journal it prints puts the files back with --undo.",
         {Flag("--remove-spaces", "leave the spaces out of the new names"),
          Flag("--underscore", "write each space of the new names as \"_\""),
          Flag("--uppercase", "write the new names in capitals (a-z only)"),
          Flag("--dry-run", "show the new names and rename nothing"),
          {"--undo", nullptr, "JOURNAL", "a journal file", {}, "put the files of a rename journal back", true},
          Json()},
         {{"FILE|DIR", "file or folder", true}},
         RunRenameCommand},
        {"dupes",
         {"glyvant dupes DIR... [--contents] [--names] [--partial REGEX] [--dates] [--case] [--ignore-empty] [-r] "
          "[--json]"},
         "lists duplicate TrueType files in numbered sets; hard links (one file under two names) are skipped and counted",
         "Files of the same contents are confirmed byte for byte. Without a criterion, --contents is the one.",
         {Flag("--contents", "same contents"),
          Flag("--names", "same file names"),
          Valued("--partial", "REGEX", "a regular expression",
                 "same file names once each is cut before the first match of REGEX (PCRE), e.g. '\\D\\d{1,3}\\D'"),
          Flag("--dates", "and the same modification date"),
          Flag("--case", "names compared with their case"),
          Flag("--ignore-empty", "leave empty files out"),
          Recursive("also the files in sub-folders"), Json()},
         {{"DIR", "folder", true}},
         RunDupesCommand},
        {"install",
         {"glyvant install FILE... [--mode leave|fonts|folder DIR] [--overwrite] [--json]"},
         "installs fonts for good (default: a copy in the fonts folder)",
         "Each font is registered in the fonts registry and loaded for this session at once.",
         {{"--mode",
           nullptr,
           nullptr,
           nullptr,
           {{"leave"}, {"fonts"}, {"folder", "DIR", "a folder"}},
           "leave: install each file where it is; fonts: a copy in the fonts folder; folder DIR: a copy in DIR"},
          Flag("--overwrite", "replace a file of the same name where the copy goes"), Json()},
         {files},
         RunInstallCommand},
        {"uninstall",
         {"glyvant uninstall NAME... [--keep|--trash|--move DIR] [--overwrite] [--json]"},
         "uninstalls fonts by full name or fonts registry value name (default --keep: the file stays)",
         "A Type 1 font always moves, with its .pfm, into DIR or else the uninstall folder of the settings.",
         {Flag("--keep", "leave the file where it is"),
          Flag("--trash", "move the file to the Trash"),
          Valued("--move", "DIR", "a folder", "move the file into DIR"),
          Flag("--overwrite", "replace a file of the same name in DIR"), Json()},
         {{"NAME", "font name", true}},
         RunUninstallCommand},
        {"load",
         {"glyvant load FILE... [--json]"},
         "adds fonts to this session's font table until logout",
         "",
         {Json()},
         {files},
         RunLoadCommand},
        {"unload",
         {"glyvant unload FILE... [--json]"},
         "takes loaded fonts out of this session's font table",
         "",
         {Json()},
         {files},
         RunUnloadCommand},
        {"collection",
         {"glyvant collection list [--json]",
          "glyvant collection show NAME [--filter KEY=VALUE]... [--json]",
          "glyvant collection create NAME [--json]",
          "glyvant collection add NAME FILE|DIR... [-r] [--json]",
          "glyvant collection remove NAME FILE... [--json]",
          "glyvant collection rename OLD NEW [--json]",
          "glyvant collection delete NAME [--json]",
          "glyvant collection load NAME [--json]",
          "glyvant collection unload NAME [--json]"},
         "lists, shows and changes the collections (named lists of font files) the window keeps",
         "Names ignore case; a font already in a collection is no failure. Load and unload take every member.",
         {Recursive("add: also the fonts in the sub-folders of each DIR"), Filter(), Json()},
         {{"NAME", "collection action", true}},
         RunCollectionCommand},
        {"archive",
         {"glyvant archive OUT.zip FILE... [--overwrite] [--json]"},
         "packs font files (and each .pfb's .pfm) into a zip file, deflated at level 9",
         "An interrupted or failed archive leaves neither the archive nor a temporary file.",
         {Flag("--overwrite", "replace an existing OUT.zip, once the new archive is complete"), Json()},
         {{"OUT.zip", "archive"}, files},
         RunArchiveCommand},
        {"blur",
         {"glyvant blur IN OUT --radius R [--repeat N] [--json]"},
         "blurs a picture with the studio's Gaussian blur (OUT: .png, .ppm, .bmp, .jpg or .gif)",
         "IN is any picture Qt reads, made 24-bit RGB. R may be any number above 0, a huge one included.",
         {Valued("--radius", "R", "a radius", "the blur radius in pixels"),
          Valued("--repeat", "N", "a count", "blur N fresh copies (for timing) and write one"), Json()},
         {{"IN", "picture"}, {"OUT", "picture file"}},
         RunBlurInModule},
        {"render",
         {"glyvant render --font FILE -o OUT [--text T] [--setup F.gcf] [--background PIC] [--text-offset H,V] "
          "[--area WxH] [--transparent] [--json]"},
         "draws the studio's picture of a text in a font file, with a setup file's look (OUT: .jpg, .png, .ppm, else GIF)",
         "Without --setup the studio's first look; without --text \"Duskmere Software\". No display is needed.",
         {Valued("--font", "FILE", "a font file", "the font file the text is drawn from"),
          {"--output", "-o", "OUT", "a picture file", {}, "the picture: .jpg/.jpeg JPEG, .png/.ppm lossless, else GIF"},
          Valued("--text", "T", "a text", "the text to draw"),
          Valued("--setup", "F.gcf", "a setup file", "the look: colours, shadows, blur, gradient, outline, size"),
          Valued("--background", "PIC", "a picture", "draw on this picture, which gives the size"),
          Valued("--text-offset", "H,V", "two numbers", "where the text lies on the background picture, 0..200 each"),
          Valued("--area", "WxH", "a size", "the area the picture is sized for without a background (640x480)"),
          Flag("--transparent", "the GIF's background colour (its bottom-left pixel) is transparent"), Json()},
         {},
         RunRenderInModule},
        {"setup",
         {"glyvant setup FILE.gcf [--write OUT.gcf [--overwrite]] [--json]"},
         "prints the fifteen values of a studio setup file as read, and writes them out in the program's own form",
         "A missing or bad line is named with its file and line, and nothing is written. OUT is written whole to a "
         "temporary file and renamed over the target, so a failure leaves an old OUT as it was.",
         {Valued("--write", "OUT.gcf", "a setup file", "write the look as a setup file (CR LF, upper-case hex)"),
          Flag("--overwrite", "replace an existing OUT.gcf"), Json()},
         {{"FILE.gcf", "setup file"}},
         RunSetupCommand},
        {"colour",
         {"glyvant colour TEXT [--from N] [--json]"},
         "reads a colour text as the colour picker does and prints it in all ten notations and its colour name",
         "N is a notation's index 0 to 9 or its name (default \"HTML Hex\"): HTML Hex, Delphi Hex, VB Hex, C++ Hex, "
         "RGB Values, RGB %Values, HSV (HSB), CMY, CMYK, HLS. A text that cannot be read, or holds a value outside "
         "its range, prints \"Unable to convert color values.\" (exit 1). A text starting with \"-\" follows \"--\".",
         {Valued("--from", "N", "a notation", "the notation TEXT is written in"), Json()},
         {{"TEXT", "colour text"}},
         RunColourCommand},
        {"print",
         {"glyvant print FILE|DIR...|--installed [-r] --pdf OUT.pdf [--size small|large|xlarge] [--text LINE]... "
          "[--landscape] [--no-file-name] [--overwrite] [--json]",
          "glyvant print FILE|DIR...|--installed [-r] --pdf OUT.pdf --charmap [--unicode] [--from N] [--to N] "
          "[--landscape] [--overwrite] [--json]"},
         "writes the printed font overview (name, file, sample lines) or character map of fonts as one PDF",
         "Each sample is drawn from its own file and embedded. Files that are not readable fonts are named on "
         "stderr and left out. The PDF is written only when whole: a failure or a signal leaves no file.",
         {Flag("--installed", "the installed fonts instead of files and folders"),
          Recursive("also the fonts in the sub-folders of each DIR"),
          Valued("--pdf", "OUT.pdf", "a PDF file", "the PDF to write"),
          {"--size", nullptr, "SIZE", "a sample size", {{"small"}, {"large"}, {"xlarge"}}, "sample size: 12, 24 or 48 pt (small)"},
          Valued("--text", "LINE", "a sample line", "a sample line, up to three replace the default ones (\"\" is empty)"),
          Flag("--charmap", "print a character map instead of the listing"),
          Flag("--unicode", "map Unicode codes (0..65535) instead of ASCII codes (0..255)"),
          Valued("--from", "N", "a code", "the first code of the map (32)"),
          Valued("--to", "N", "a code", "the last code of the map (255, or 65535 with --unicode)"),
          Flag("--landscape", "landscape pages"),
          Flag("--no-file-name", "leave out each font's file path"),
          Flag("--overwrite", "replace an existing OUT.pdf once the new one is complete"), Json()},
         {{"FILE|DIR", "font file or folder", true, true}},
         RunPrintInModule},
        {"fontbook",
         {"glyvant fontbook FILE|DIR...|--installed [-r] -o DIR [--name PAGE1.html] [--columns N] [--lines N] "
          "[--text1 T] [--text2 T] [--size N] [--width N] [--height N] [--title T] [--path] "
          "[--images NAME|--no-images-folder] [--overwrite] [--json]"},
         "writes an HTML font book: linked pages with a GIF sample picture of each font, and their style sheet",
         "DIR is made if missing. The book is written into a hidden folder in DIR and moved into place when whole: "
         "a failure or a signal leaves DIR as it was. Any file of the book already there fails unless --overwrite.",
         {Flag("--installed", "the installed fonts instead of files and folders"),
          Recursive("also the fonts in the sub-folders of each DIR"),
          {"--output", "-o", "DIR", "a folder", {}, "the folder of the book"},
          Valued("--name", "PAGE1.html", "a file name", "page 1's file name; page k is named PAGE1k.html"),
          Valued("--columns", "N", "a count", "fonts per row (2)"),
          Valued("--lines", "N", "a count", "rows per page (10)"),
          Valued("--text1", "T", "a text", "picture line 1; <FontName> stands for the font's name (<FontName>)"),
          Valued("--text2", "T", "a text", "picture line 2 (none)"),
          Valued("--size", "N", "a size", "picture font size in points (30)"),
          Valued("--width", "N", "a width", "largest picture width in pixels (400)"),
          Valued("--height", "N", "a height", "picture height in pixels (50)"),
          Valued("--title", "T", "a title", "the pages' title (Font Book)"),
          Flag("--path", "add each font's file path"),
          Valued("--images", "NAME", "a folder name", "the pictures' folder beside the pages (Images)"),
          Flag("--no-images-folder", "put the pictures beside the pages"),
          Flag("--overwrite", "replace the files of a book already there"), Json()},
         {{"FILE|DIR", "font file or folder", true, true}},
         RunFontBookInModule},
        {"cache",
         {"glyvant cache [info|repair|compact|empty] [--json]"},
         "looks after the font information cache, then shows its file, state, rows and size (default: info)",
         "repair rebuilds a damaged cache from the rows that can still be read; compact rewrites it without its "
         "free space; empty deletes every row. A job that fails is named in a one-line error (exit 1).",
         {Json()},
         {{"info|repair|compact|empty", "job", false, true}},
         RunCacheCommand},
    };
}

} // namespace

// The function-local static is built once, on the first call, and lives to process exit. Commands
// and options found through it, and pointers kept by CommandArguments, therefore stay valid.
const std::vector<Command>& CommandTable()
{
    static const std::vector<Command> table = MakeTable();
    return table;
}

} // namespace glyvant

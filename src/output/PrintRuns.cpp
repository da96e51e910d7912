/*
 * Builds a print run's pages as lists of drawing items (text, lines and filled boxes) placed in
 * the page's own units. Both builders first call StartDocument, which opens each named entry's
 * font file through a PrintFaces object kept in the document. They then lay out pages from the
 * opened faces using the layout numbers. The listing puts several fonts on a page under a header,
 * while the character map gives each font its own run of grid pages. Cancel is checked before each
 * font; a stopped run keeps the pages built so far and reports the stop in its status.
 */
#include "output/PrintRuns.h"

#include "chars/CodePages.h"
#include "output/PrintFaces.h"
#include "state/LanguageTable.h"

#include <QFontMetricsF>

#include <cmath>

namespace glyvant {

namespace {

constexpr const char* HeaderFamily = "Arial";
constexpr const char* MakerSite = "https://duskmere.example/";

QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Adds text whose top-left corner is at (x, top).
PrintItem& AddText(PrintPage& page, const QFont& font, const QString& text, double x, double top, double clipRight = -1)
{
    PrintItem item;
    item.kind = PrintItem::Kind::Text;
    item.font = font;
    item.text = text;
    // Callers give the top of the text; adding the font's ascent turns it into the baseline that
    // the item stores.
    item.baseline = QPointF(x, top + QFontMetricsF(font).ascent());
    item.clipRight = clipRight;
    page.items.push_back(std::move(item));
    return page.items.back();
}

void AddLine(PrintPage& page, QLineF line)
{
    PrintItem item;
    item.kind = PrintItem::Kind::Line;
    item.line = line;
    item.colour = Qt::black;
    page.items.push_back(std::move(item));
}

void AddFill(PrintPage& page, QRectF area, QColor colour)
{
    PrintItem item;
    item.kind = PrintItem::Kind::Fill;
    item.area = area;
    item.colour = colour;
    page.items.push_back(std::move(item));
}

double Width(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

struct OpenedEntry {
    const PrintEntry* entry;
    PrintFaces::Face face;
};

// Opens each entry's own file, in list order; entries without a name or a
// drawable file are left out.
bool OpenFaces(const std::vector<PrintEntry>& entries, PrintFaces& faces, std::vector<OpenedEntry>& opened,
               std::vector<std::string>& leftOut, Progress& progress, const Cancel& cancel)
{
    // Only named entries are opened, so found below lines up with named index for index, not with
    // entries.
    std::vector<const PrintEntry*> named;
    std::vector<std::string> paths;
    for (const PrintEntry& entry : entries) {
        if (entry.fontName.empty())
            continue;
        named.push_back(&entry);
        paths.push_back(entry.path);
    }
    std::vector<PrintFaces::Face> found;
    // OpenAll returns false only when cancel ended it, and the caller turns that into a stopped
    // run.
    if (!faces.OpenAll(paths, found, progress, cancel))
        return false;
    for (std::size_t i = 0; i < named.size(); ++i) {
        // An empty face means the file could not be drawn; its path goes to the document's leftOut
        // list and the entry gets no pages.
        if (!found[i])
            leftOut.push_back(named[i]->path);
        else
            opened.push_back({named[i], std::move(found[i])});
    }
    return true;
}

// Sets up the run's document and opens the faces that print. False when the
// run ends here: stopped, or nothing prints (the status says which).
bool StartDocument(PrintRun& run, bool landscape, const QSizeF& pageSize, const char* jobTitle,
                   const std::vector<PrintEntry>& entries, std::vector<OpenedEntry>& opened,
                   const LanguageTable& texts, Progress& progress, const Cancel& cancel)
{
    PrintDocument& document = run.document;
    document.landscape = landscape;
    document.pageSize = pageSize.isEmpty() ? A4PageSize(landscape) : pageSize;
    document.jobTitle = jobTitle;
    // The faces object lives in the document, so the fonts it registered stay registered as long
    // as the document holds it.
    document.faces = std::make_shared<PrintFaces>();
    if (!OpenFaces(entries, *document.faces, opened, document.leftOut, progress, cancel)) {
        run.stopped = true;
        run.status = Status::Error("stopped");
        return false;
    }
    // Having nothing drawable is a failure but not a stop: stopped stays false and the status
    // carries the NoFonts text.
    if (opened.empty()) {
        run.status = Status::Error(texts.Text(PrintWindow, "NoFonts"));
        return false;
    }
    return true;
}

} // namespace

std::string OverviewTitle(const LanguageTable& texts, const PrintSource& source, int fonts)
{
    // Parts come from the language table by number. A folder adds its path and, with subfolders,
    // text 14; a collection puts its name between texts 13 and 16. Six spaces, the count and text
    // 17 follow.
    std::string title;
    switch (source.kind) {
    case PrintSource::Kind::Installed:
        title = texts.Text(PrintWindow, 12);
        break;
    case PrintSource::Kind::Folder:
        title = texts.Text(PrintWindow, 13) + source.name;
        if (source.subfolders)
            title += texts.Text(PrintWindow, 14);
        break;
    case PrintSource::Kind::Collection:
        title = texts.Text(PrintWindow, 13) + source.name + texts.Text(PrintWindow, 16);
        break;
    }
    return title + "      " + std::to_string(fonts) + texts.Text(PrintWindow, 17);
}

char16_t MapCharacter(int code, bool unicode)
{
    // Codes outside 0..0xFFFF have no single UTF-16 unit and give an empty cell in both modes.
    if (code < 0 || code > 0xFFFF)
        return 0;
    if (unicode)
        return code >= 0xD800 && code <= 0xDFFF ? 0 : static_cast<char16_t>(code);
    if (code > 255)
        return 0;
    // ASCII mode shows the code page 1252 character. A code that the table has no character for
    // gives 0, an empty cell.
    return CodePageCharacter(1252, static_cast<std::uint8_t>(code)).value_or(0);
}

PrintRun BuildListing(const std::vector<PrintEntry>& entries, const ListingOptions& options,
                      const LanguageTable& texts, Progress& progress, const Cancel& cancel)
{
    PrintRun run;
    const std::vector<std::string> lines = PrintedLines(options.lines);
    if (lines.empty()) {
        run.status = Status::Error(texts.Text(PrintWindow, 2));
        return run;
    }
    std::vector<OpenedEntry> opened;
    if (!StartDocument(run, options.landscape, options.pageSize, "Glyvant : Print Font Overview", entries, opened, texts,
                       progress, cancel))
        return run;
    PrintDocument& document = run.document;

    const int pw = static_cast<int>(document.pageSize.width());
    const int ph = static_cast<int>(document.pageSize.height());
    const int fonts = static_cast<int>(opened.size());
    const ListingGeometry g = MakeListingGeometry(pw, ph, options.size, static_cast<int>(lines.size()), options.landscape);
    const int pageCount = ListingPageCount(fonts, options.size, static_cast<int>(lines.size()), options.landscape);
    document.jobStarts = JobStartPages(pageCount, options.newJobEvery5);
    const double right = pw - g.rightStrip;
    const QString title = Q(OverviewTitle(texts, options.source, fonts));
    const QString date = Q(HeaderDate(options.now.date()));
    const QString time = Q(HeaderTime(options.now.time()));
    const QFont titleFont = LayoutFont(HeaderFamily, 18);
    const QFont versionFont = LayoutFont(HeaderFamily, 12);
    const QFont smallFont = LayoutFont(HeaderFamily, 9);
    const QFont nameFont = LayoutFont(HeaderFamily, 10, true);
    const QFont pathFont = LayoutFont(HeaderFamily, 7);
    // Converts points to layout dots: 12 points are 12/72 of an inch, so 12 × LayoutDpi / 72 dots.
    const double samplePixels = g.samplePoints * PrintDocument::LayoutDpi / 72.0;
    // Header rows are fractions of v, which is the width in landscape and the height in portrait.
    // With v = 2800, the title and date sit at 40, the time at 80 and the page number at 120.
    const int v = options.landscape ? pw : ph;

    // r counts the sample lines already on this page and blocks counts the gap units; both restart
    // with each page.
    int r = 0;
    int blocks = 0;
    for (int i = 0; i < fonts; ++i) {
        if (cancel.requested()) {
            run.stopped = true;
            run.status = Status::Error("stopped");
            return run;
        }
        // A font whose index is a multiple of fontsPerPage opens a page. At 16 a page, fonts 0, 16
        // and 32 start pages 1, 2 and 3.
        if (i % g.fontsPerPage == 0) {
            const int number = i / g.fontsPerPage + 1;
            PrintPage& page = document.pages.emplace_back();
            // The title stops short of the date beside it.
            AddText(page, titleFont, title, g.leftMargin, v * 2 / 139, right - Width(smallFont, date) - g.leftMargin / 2.0);
            AddText(page, versionFont, QStringLiteral(GLYVANT_VERSION_TEXT), g.leftMargin, v * 5 / 128);
            const QString pageText = Q(texts.Text(PrintWindow, 21)) + QString::number(number) + "/" + QString::number(pageCount);
            AddText(page, smallFont, date, right - Width(smallFont, date), v * 2 / 139);
            AddText(page, smallFont, time, right - Width(smallFont, time), v * 4 / 139);
            AddText(page, smallFont, pageText, right - Width(smallFont, pageText), v * 6 / 139);
            r = 0;
            blocks = 0;
        }
        PrintPage& page = document.pages.back();
        const OpenedEntry& entry = opened[static_cast<std::size_t>(i)];
        // Each block starts below all earlier sample lines and gaps on the page. The second font
        // of a Large page with 2 lines starts at 2 × lineHeight + top + 4 × blockGap.
        const int base = r * g.lineHeight + g.top + blocks * g.blockGap;
        AddLine(page, QLineF(g.leftMargin, base, right, base));
        AddText(page, nameFont, Q(entry.entry->fontName), g.leftMargin, base + g.lineHeight / 10, right);
        if (options.printFileName) {
            // Small puts the path under the name; the larger sizes put it on the name's row, moved
            // right by fileNameX.
            const int y = options.size == PrintSize::Small ? base + 6 * g.lineHeight / 10 : base + g.lineHeight / 10;
            AddText(page, pathFont, Q(entry.entry->path), g.leftMargin + g.fileNameX, y, right);
        }
        // One gap unit lies between the name and the first sample line and three more follow the
        // samples, so each font adds four.
        ++blocks;
        const QFont sample = PrintFaces::FontOf(entry.face, samplePixels);
        for (const std::string& line : lines) {
            AddText(page, sample, Q(line), g.leftMargin + g.sampleX, r * g.lineHeight + g.top + blocks * g.blockGap + g.sampleY,
                    right);
            ++r;
        }
        blocks += 3;
        // Progress is reported after the font's items are on the page; the character map reports
        // before.
        progress.Advance(static_cast<std::size_t>(i), static_cast<std::size_t>(fonts));
    }
    document.fontsPrinted = fonts;
    return run;
}

PrintRun BuildCharMap(const std::vector<PrintEntry>& entries, const CharMapOptions& options,
                      const LanguageTable& texts, Progress& progress, const Cancel& cancel)
{
    PrintRun run;
    const CharRange range = options.range;
    const int pagesPerFont = CharMapPagesPerFont(range);
    std::vector<OpenedEntry> opened;
    if (!StartDocument(run, options.landscape, options.pageSize, "Glyvant: Character Map", entries, opened, texts,
                       progress, cancel))
        return run;
    PrintDocument& document = run.document;

    const int pw = static_cast<int>(document.pageSize.width());
    const int ph = static_cast<int>(document.pageSize.height());
    // Sixteen columns, each a nineteenth of the width, starting one and a half columns in. With pw
    // 1900, cw is 100 and the grid runs from 150 to 1750.
    const int cw = pw / 19;
    const int gl = cw + cw / 2;
    const int ty = (ph / 17) / 2;
    const QFont titleFont = LayoutFont(HeaderFamily, 28, true);
    const QFont subFont = LayoutFont(HeaderFamily, 8);
    const QFont cellFont = LayoutFont(HeaderFamily, 7);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subMetrics(subFont);
    const QFontMetricsF cellMetrics(cellFont);
    // f is the title band: the title font's height times 1.4 in portrait or 1.1 in landscape. The
    // grid starts below it at gt, and ch divides the rest into 16 rows, of which a page uses at
    // most 14.
    const int f = static_cast<int>(std::lround(titleMetrics.height() * (options.landscape ? 1.1 : 1.4)));
    const int ch = (ph - f) / 16;
    const int gt = ty + f;
    const double iWidth = cellMetrics.horizontalAdvance(QStringLiteral("i"));
    const double cellTextHeight = cellMetrics.height();

    QString subtitle = Q(texts.Text(PrintWindow, range.unicode ? "CharMap.Unicode" : "CharMap.Ascii"));
    if (range.unicode && !options.blockName.empty())
        subtitle += " : " + Q(options.blockName);
    // The subtitle names the mode, adds the Unicode block when one was chosen, and ends with the
    // range as typed, such as 32 - 255.
    subtitle += Q(texts.Text(PrintWindow, "CharMap.Range")) + QString::number(range.from) + " - " + QString::number(range.to);
    const QString footer = Q(texts.Text(PrintWindow, 26)) + " 6.3";
    const QString site = QString::fromLatin1(MakerSite);
    const double gridWidth = 16.0 * cw;

    const std::size_t fonts = opened.size();
    for (std::size_t index = 0; index < fonts; ++index) {
        if (cancel.requested()) {
            run.stopped = true;
            run.status = Status::Error("stopped");
            return run;
        }
        // Progress is reported before the font's pages are built.
        progress.Advance(index, fonts);
        const OpenedEntry& entry = opened[index];
        const QFont glyphFont = PrintFaces::FontOf(entry.face, 24.0 * PrintDocument::LayoutDpi / 72.0);
        const QFontMetricsF glyphMetrics(glyphFont);
        const QString name = Q(entry.entry->fontName);
        for (int q = 1; q <= pagesPerFont; ++q) {
            // Page q holds codes first..last. For the range 0..255, page 1 holds 0..223 and page 2
            // holds 224..255, which takes (31 + 16) / 16 = 2 rows.
            const int first = range.from + (q - 1) * CodesPerMapPage;
            const int last = std::min(first + CodesPerMapPage - 1, range.to);
            const int rows = (last - first + 16) / 16;
            PrintPage& page = document.pages.emplace_back();
            AddText(page, titleFont, name, gl + (gridWidth - titleMetrics.horizontalAdvance(name)) / 2, ty);
            const double subY = options.landscape ? ty + static_cast<double>(std::lround(2.5 * subMetrics.height())) : ty + 3 * subMetrics.height();
            AddText(page, subFont, subtitle, gl + (gridWidth - subMetrics.horizontalAdvance(subtitle)) / 2, subY);
            AddFill(page, QRectF(gl, gt, gridWidth, double(rows) * ch), QColor(245, 245, 245));
            for (int j = 0; j <= 16; ++j)
                AddLine(page, QLineF(gl + j * cw, gt, gl + j * cw, gt + rows * ch));
            for (int j = 0; j <= rows; ++j)
                AddLine(page, QLineF(gl, gt + j * ch, gl + gridWidth, gt + j * ch));
            for (int c = first; c <= last; ++c) {
                const double x = gl + ((c - first) % 16) * cw;
                const double y = gt + ((c - first) / 16) * ch;
                const double bottom = y + ch;
                // The code's number sits at the cell's bottom left, indented by the width of an i,
                // and it is drawn even for an empty cell.
                AddText(page, cellFont, QString::number(c), x + iWidth, bottom - cellTextHeight);
                const char16_t character = MapCharacter(c, range.unicode);
                if (character == 0)
                    continue;
                const QString glyph = QString(QChar(character));
                // In ASCII mode, a small copy of the character in the cell font also ends near the
                // cell's bottom right corner.
                if (!range.unicode && c <= 255)
                    AddText(page, cellFont, glyph, x + cw - cellMetrics.horizontalAdvance(QStringLiteral("i") + glyph), bottom - cellTextHeight);
                // The large glyph is centred across the cell and hangs ph / 120 below the cell's
                // top.
                AddText(page, glyphFont, glyph, x + (cw - glyphMetrics.horizontalAdvance(glyph)) / 2, y + ph / 120);
            }
            // The footer and site lines are centred below row 14 whatever the page's row count, so
            // they sit in the same place on every page.
            AddText(page, cellFont, footer, gl + (gridWidth - cellMetrics.horizontalAdvance(footer)) / 2,
                    gt + 14 * ch + cellTextHeight);
            AddText(page, cellFont, site, gl + (gridWidth - cellMetrics.horizontalAdvance(site)) / 2,
                    gt + 14 * ch + 2 * cellTextHeight);
        }
    }
    document.fontsPrinted = static_cast<int>(fonts);
    return run;
}

} // namespace glyvant

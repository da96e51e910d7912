/*
 * Builds a static HTML font book: its page file names, its style sheet and the pages themselves,
 * with one table row per line of fonts. BookPagesHtml splits the cells into pages of columns x
 * lines and numbers the pictures across the whole book. Each page gets a header and, when there is
 * more than one page, previous and next links at top and bottom. Every text in the markup passes
 * through HtmlEscaped and every address through PercentEncoded; lines end in CR LF.
 */
#include "output/BookPages.h"

#include "state/LanguageTable.h"

#include <algorithm>
#include <cctype>

namespace glyvant {

namespace {

constexpr const char* Eol = "\r\n";

void Line(std::string& out, const std::string& text)
{
    out += text;
    out += Eol;
}

std::string Link(const BookNames& names, int page)
{
    return PercentEncoded(names.page(page));
}

// Items 4 to 6 of the navigation of page c.
std::string NavigationLinks(int c, int pageCount, int perPage, int fonts, const BookNames& names,
                            const LanguageTable& texts)
{
    const std::string prev = HtmlEscaped(texts.Text(FontBookWindow, 16));
    const std::string next = HtmlEscaped(texts.Text(FontBookWindow, 23));
    std::string out;
    Line(out, HtmlEscaped(texts.Text(FontBookWindow, "Page")) + std::to_string(c) + HtmlEscaped(texts.Text(FontBookWindow, 13))
             + std::to_string(pageCount) + ". ");
    // Page 1 shows the previous text without a link. The last page, where c x perPage reaches the
    // font count, shows next without one: at 20 a page, 90 fonts make 5 pages and page 5 has 100
    // >= 90. The product is taken in long long.
    if (c == 1)
        Line(out, prev + " -");
    else
        Line(out, "<a href=\"" + Link(names, c - 1) + "\">\u00AB " + prev + "</a> -");
    if (static_cast<long long>(c) * perPage >= fonts)
        Line(out, next);
    else
        Line(out, "<a href=\"" + Link(names, c + 1) + "\">" + next + " \u00BB</a><br>");
    return out;
}

std::string BottomNavigation(int c, int columns, int pageCount, int perPage, int fonts, const BookNames& names,
                             const LanguageTable& texts)
{
    std::string out;
    Line(out, "<TR class=hdr>");
    Line(out, "<TD colspan=" + std::to_string(columns) + ">");
    Line(out, "<DIV class=\"hdr2\">");
    out += NavigationLinks(c, pageCount, perPage, fonts, names, texts);
    Line(out, "</DIV>");
    Line(out, "</TD></TR>");
    return out;
}

} // namespace

std::string HtmlColour(Rgb colour)
{
    // Two upper-case hex digits per channel: {255, 242, 158} gives "#FFF29E".
    static const char digits[] = "0123456789ABCDEF";
    std::string code = "#";
    for (const std::uint8_t part : {colour.r, colour.g, colour.b}) {
        code += digits[part >> 4];
        code += digits[part & 15];
    }
    return code;
}

std::string HtmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            // Control characters have no place in a page.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                out += ' ';
            else
                out += c;
        }
    }
    return out;
}

std::string PercentEncoded(const std::string& path)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Each byte goes to isalnum as unsigned char, and a space is escaped, so "My Images"
        // becomes "My%20Images".
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

BookNames BookNames::FromFirstPage(const std::string& fileName)
{
    const std::size_t slash = fileName.rfind('/');
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // The folder part is dropped, so page names are bare file names. "out/Book.html" gives "Book"
    // and ".html", and "a.b.html" gives base "a.b". A name with no dot, or only a leading one such
    // as ".html", is all base.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {name, ""};
    return {name.substr(0, dot), name.substr(dot)};
}

std::string BookNames::page(int number) const
{
    // Numbers of 1 and below name the first page, and 2 gives "Book2.html".
    return number <= 1 ? base + extension : base + std::to_string(number) + extension;
}

bool IsPictureFolderName(const std::string& name)
{
    // The empty name passes, which puts pictures beside the pages; an embedded NUL byte is
    // refused.
    return name.find('/') == std::string::npos && name != "." && name != ".." && name.find('\0') == std::string::npos;
}

std::string PictureFolder(const FontBookSettings& settings)
{
    if (!settings.imagesFolder || !IsPictureFolderName(settings.folderName))
        return {};
    return settings.folderName;
}

std::string PictureName(int number)
{
    return "fontbook" + std::to_string(number) + ".gif";
}

int BookPageCount(int fonts, int columns, int linesPerPage)
{
    // Columns and lines below 1 count as 1, and the product is taken in long long. For example, 25
    // fonts in 2 columns of 10 lines give (25 + 19) / 20 = 2 pages, and 0 fonts still give 1.
    const long long perPage = std::max(1LL, static_cast<long long>(std::max(columns, 1)) * std::max(linesPerPage, 1));
    return static_cast<int>(std::max(1LL, (fonts + perPage - 1) / perPage));
}

bool RowIsClassA(int firstNumber, int columns)
{
    // n div columns counts the rows before this one, so rows alternate b, a, b from the first.
    // With 3 columns, fonts 1, 4 and 7 start rows b, a and b.
    return (firstNumber / std::max(columns, 1)) % 2 == 1;
}

std::string WithFontName(const std::string& line, const std::string& name)
{
    static const std::string placeholder = "<fontname>";
    std::string out;
    std::size_t at = 0;
    while (at < line.size()) {
        // The placeholder is compared with the lower-cased line, so "<FONTNAME>" matches too. Text
        // that is put in is never scanned again.
        if (line.size() - at >= placeholder.size()
            && std::equal(placeholder.begin(), placeholder.end(), line.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            out += name;
            at += placeholder.size();
        } else {
            out += line[at++];
        }
    }
    return out;
}

std::string BookStyleSheet(const FontBookSettings& settings)
{
    std::string css;
    Line(css, "th {font-family:Verdana; font-size:10px; background: #FFFFC6; border-bottom-style: solid; "
              "border-bottom-width: 2px; border-bottom-color : black ; color: Black;}");
    Line(css, "td {font-family:Verdana; font-size:10px; border-bottom-style: solid; border-bottom-width: 1px; "
              "border-bottom-color : black} ");
    // The .a and .b classes colour the alternating rows that RowIsClassA picks.
    Line(css, ".a {background-color:" + HtmlColour(settings.rowAColour) + "}");
    Line(css, ".b {background-color:" + HtmlColour(settings.rowBColour) + "}");
    Line(css, ".hdr {background-color:" + HtmlColour(settings.headerColour) + "}");
    Line(css, ".hdr1 {font-family:Arial; font-size:24px;font-weight:bold}");
    Line(css, ".hdr2 {font-family:Arial; font-size:12px;float: left}");
    Line(css, ".hdr3 {font-family:Arial; font-size:12px; text-align:right ; float: right}");
    Line(css, "table {background-color : black}");
    return css;
}

std::vector<std::pair<std::string, std::string>> BookPagesHtml(const std::vector<BookCell>& cells,
                                                               const FontBookSettings& settings,
                                                               const BookNames& names, const BookTexts& bookTexts,
                                                               const LanguageTable& texts)
{
    // These are clamped as in BookPageCount, so the page count and the rows laid out agree.
    const int columns = std::max(settings.columns, 1);
    const int lines = std::max(settings.linesPerPage, 1);
    const int fonts = static_cast<int>(cells.size());
    const int perPage = columns * lines;
    const int pageCount = BookPageCount(fonts, columns, lines);
    const std::string folder = PictureFolder(settings);
    const std::string pictureAddress = folder.empty() ? std::string() : PercentEncoded(folder) + "/";
    // Without a title, the base page name serves as the HTML title, and the header leaves out its
    // title DIV.
    const std::string title = HtmlEscaped(settings.title.empty() ? names.base : settings.title);

    std::vector<std::pair<std::string, std::string>> pages;
    // openPage appends a new page with its header, and closePage finishes whichever page is last
    // in the list. The two must alternate, ending with closePage.
    auto openPage = [&](int number) {
        std::string out;
        Line(out, "<!DOCTYPE html>");
        Line(out, "<HTML><HEAD><meta charset=\"utf-8\"><title>" + title
                      + "</title><LINK REL=\"stylesheet\" HREF=\"glyvantstyle.css\" TYPE=\"text/css\"></HEAD>");
        Line(out, "<BODY bgcolor=\"" + HtmlColour(settings.pageColour) + "\">");
        Line(out, "<TABLE CELLPADDING=10 CELLSPACING=3 BORDER=0>");
        Line(out, "<TR class=hdr>");
        Line(out, "<TD colspan=" + std::to_string(columns) + ">");
        if (settings.legend)
            Line(out, "<DIV class=\"hdr3\">Date : " + HtmlEscaped(bookTexts.legendDate)
                          + "<br>created with <b>" GLYVANT_VERSION_TEXT "</b> <br>by <a href=\"" + HtmlEscaped(bookTexts.makerSite)
                          + "\">Duskmere Software</a></DIV>");
        if (!settings.title.empty())
            Line(out, "<DIV class=\"hdr1\">" + HtmlEscaped(settings.title) + "</DIV>");
        Line(out, "<DIV class=\"hdr2\">");
        if (settings.showFontCount)
            Line(out, std::to_string(fonts) + HtmlEscaped(texts.Text(FontBookWindow, "Fonts")) + "<br>");
        if (pageCount > 1)
            out += NavigationLinks(number, pageCount, perPage, fonts, names, texts);
        Line(out, "</DIV></TD></TR>");
        pages.emplace_back(names.page(number), std::move(out));
    };
    auto closePage = [&](int number) {
        std::string& out = pages.back().second;
        if (pageCount > 1)
            out += BottomNavigation(number, columns, pageCount, perPage, fonts, names, texts);
        Line(out, "</TABLE>");
        Line(out, "</BODY></HTML>");
    };

    int page = 0;
    // row starts past the last line, so the first pass opens page 1; after that a new page opens
    // each time all its rows are full.
    int row = lines + 1;
    int n = 1;
    // With no cells the loop never runs, so one page with only its header is made here for the
    // closing call to finish.
    if (cells.empty())
        openPage(++page);
    while (n <= fonts) {
        if (lines < row) {
            if (page > 0)
                closePage(page);
            openPage(++page);
            row = 1;
        }
        std::string& out = pages.back().second;
        Line(out, RowIsClassA(n, columns) ? "<TR class=a>" : "<TR class=b>");
        // n counts fonts across the whole book and so numbers the pictures: with 2 columns and 10
        // lines, page 2 begins with picture 21. The last row stops when the fonts run out.
        for (int column = 0; column < columns && n <= fonts; ++column, ++n) {
            const BookCell& cell = cells[static_cast<std::size_t>(n - 1)];
            const std::string name = HtmlEscaped(cell.fontName);
            Line(out, "<TD>");
            Line(out, name + "<br>");
            Line(out, "<IMG alt=\"" + name + "\" src=\"" + pictureAddress + PictureName(n) + "\">");
            if (settings.showPath)
                Line(out, "<br>" + HtmlEscaped(cell.path));
            Line(out, "</TD>");
        }
        Line(out, "</TR>");
        ++row;
    }
    closePage(page);
    return pages;
}

} // namespace glyvant

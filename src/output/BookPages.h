#pragma once

#include "platform/SettingsStore.h" // Rgb

#include <string>
#include <utility>
#include <vector>

namespace glyvant {

class LanguageTable;

// The font book window's texts.
inline constexpr const char* FontBookWindow = "TfrmFontBook";

// Everything the font book window sets.
struct FontBookSettings {
    std::string text1 = "<FontName>";
    std::string text2;
    int columns = 2;
    int linesPerPage = 10;
    int fontSize = 30;
    int maxWidth = 400;
    int maxHeight = 50;
    Rgb headerColour{255, 242, 158};    // btnColor1
    Rgb pageColour{49, 154, 206};       // btnColor2
    Rgb textColour{0, 0, 0};            // btnColor3
    Rgb rowBColour{214, 214, 214};      // btnColor4: rows of class b
    Rgb rowAColour{230, 230, 230};      // btnColor5: rows of class a
    std::string title = "Font Book";
    std::string footer;
    bool showPath = false;
    bool legend = true;
    bool showFontCount = true;
    bool imagesFolder = true;
    std::string folderName = "Images";
};

// "#RRGGBB", upper-case digits.
std::string HtmlColour(Rgb colour);
// Text made safe inside HTML text and quoted attributes.
std::string HtmlEscaped(const std::string& text);
// A relative address: every byte but letters, digits and "-._~" as %XX,
// "/" kept between folder names.
std::string PercentEncoded(const std::string& path);

// The names of a book's files, from page 1's file name ("Book.html"):
// page k >= 2 is "Book" + k + ".html".
struct BookNames {
    std::string base;      // B
    std::string extension; // E, with its dot, or ""
    static BookNames FromFirstPage(const std::string& fileName);
    std::string page(int number) const;
};

// The folder of the pictures below the book's folder ("" beside the
// pages): the folder name when pictures go into one and it names one,
// otherwise "". An empty name puts them beside the pages.
std::string PictureFolder(const FontBookSettings& settings);
// Whether the folder name can name a folder inside the book's folder: no
// "/", not "." or "..". An empty name is fine (pictures beside the pages).
bool IsPictureFolderName(const std::string& name);
std::string PictureName(int number); // "fontbook12.gif"

// ceil(fonts / (columns x lines)), at least 1.
int BookPageCount(int fonts, int columns, int linesPerPage);

// One font of the book.
struct BookCell {
    std::string fontName;
    std::string path;
};

// What the pages say beside the fonts.
struct BookTexts {
    std::string legendDate; // the creation date and time, as shown
    std::string makerSite = "https://duskmere.example/";
};

// The style sheet "glyvantstyle.css": nine lines.
std::string BookStyleSheet(const FontBookSettings& settings);

// Every page of the book, in order: file name (from names) and contents.
// Cell k (from 0) shows picture k + 1.
std::vector<std::pair<std::string, std::string>> BookPagesHtml(const std::vector<BookCell>& cells,
                                                               const FontBookSettings& settings,
                                                               const BookNames& names, const BookTexts& bookTexts,
                                                               const LanguageTable& texts);

// Row class of the row whose first font has number n (from 1): "a" when
// n div columns is odd.
bool RowIsClassA(int firstNumber, int columns);

// The text line with every "<FontName>" (any case) replaced by name.
std::string WithFontName(const std::string& line, const std::string& name);

} // namespace glyvant

#pragma once

#include "output/PrintDocument.h"
#include "output/PrintLayout.h"

#include <QDateTime>

#include <string>
#include <vector>

namespace glyvant {

class LanguageTable;

// The print window's texts.
inline constexpr const char* PrintWindow = "TfrmPrint";

// One entry of the list being printed. An entry without a font name never
// prints.
struct PrintEntry {
    std::string fontName;
    std::string path;
};

// Which list the fonts come from, for the listing's title.
struct PrintSource {
    enum class Kind { Installed, Folder, Collection };
    Kind kind = Kind::Installed;
    std::string name; // the folder path or the collection name
    bool subfolders = false;
};

// "Font Overview : installed fonts      12 Fonts" and the like.
std::string OverviewTitle(const LanguageTable& texts, const PrintSource& source, int fonts);

struct ListingOptions {
    PrintSize size = PrintSize::Small;
    std::vector<std::string> lines; // up to three, as typed
    bool landscape = false;
    bool printFileName = true;
    bool newJobEvery5 = false;
    PrintSource source;
    QDateTime now;
    QSizeF pageSize; // dots of PrintDocument::LayoutDpi; empty: A4
};

struct CharMapOptions {
    CharRange range;
    // The Unicode block whose exact range was chosen, or "".
    std::string blockName;
    bool landscape = false;
    QSizeF pageSize;
};

struct PrintRun {
    Status status = Status::Ok(); // failed: the message to show
    bool stopped = false;
    PrintDocument document;
};

// The font listing: each font's name, its file path and the sample lines,
// with the page header. Fonts are drawn from their own files only; a file
// that cannot be drawn is left out and not counted. Progress per font;
// stops before the next font.
PrintRun BuildListing(const std::vector<PrintEntry>& entries, const ListingOptions& options,
                      const LanguageTable& texts, Progress& progress, const Cancel& cancel);

// The character map: 224 codes a page, each font's pages one after the
// other. Progress per font; stops before the next font.
PrintRun BuildCharMap(const std::vector<PrintEntry>& entries, const CharMapOptions& options,
                      const LanguageTable& texts, Progress& progress, const Cancel& cancel);

// The character a map cell shows for code, or 0 for an empty cell: the
// Windows-1252 character in ASCII mode, the UTF-16 code unit in Unicode
// mode (a surrogate on its own is no character).
char16_t MapCharacter(int code, bool unicode);

} // namespace glyvant

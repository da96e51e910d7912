#pragma once

#include <QDateTime>

#include <optional>
#include <string>
#include <vector>

namespace glyvant {

// The sample size of the font listing.
enum class PrintSize { Small, Large, ExtraLarge };

// Where the listing draws, in the page's own units (PW x PH).
struct ListingGeometry {
    int lineHeight = 0;  // LH
    int leftMargin = 0;  // LM
    int rightStrip = 0;  // RM: nothing is drawn right of PW - RM
    int sampleX = 0;     // SX
    int fileNameX = 0;   // FX
    int blockGap = 0;    // G
    int sampleY = 0;     // SY
    int samplePoints = 0;
    int fontsPerPage = 0; // b
    int top = 0;          // T
};

// Fonts on one listing page for lines (1..3) non-empty sample lines.
int FontsPerPage(PrintSize size, int lines, bool landscape);
// The listing's pages for fonts that print; 0 for none.
int ListingPageCount(int fonts, PrintSize size, int lines, bool landscape);
ListingGeometry MakeListingGeometry(int pageWidth, int pageHeight, PrintSize size, int lines, bool landscape);

// The sample lines that print: trimmed, empty ones left out.
std::vector<std::string> PrintedLines(const std::vector<std::string>& lines);

// The numbers of the pages that begin a print job: page 1, and with
// newJobEvery5 every fifth page after it (6, 11, ...).
std::vector<int> JobStartPages(int pageCount, bool newJobEvery5);

// A character map's code range.
struct CharRange {
    int from = 32;
    int to = 255;
    bool unicode = false;
};
// The range typed into From and To, or nothing when it is not one: not
// whole numbers, To below From, From below 0, To above 255 (ASCII) or
// 65535 (Unicode).
std::optional<CharRange> ParseCharRange(const std::string& from, const std::string& to, bool unicode);
// (To - From + 224) div 224.
int CharMapPagesPerFont(const CharRange& range);
inline constexpr int CodesPerMapPage = 224;

// The header's date ("December 14, 2026") and time ("5:40 pm").
std::string HeaderDate(const QDate& date);
std::string HeaderTime(const QTime& time);

} // namespace glyvant

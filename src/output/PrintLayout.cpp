/*
 * Turns print options into page numbers and positions: how many fonts fit a listing page, how many
 * pages the listing takes, where each part of a page sits, and which pages start a job. It also
 * checks a typed character-map range, trims sample lines and formats the header's date and time.
 * No function keeps state, so callers may use them in any order.
 */
#include "output/PrintLayout.h"

#include <algorithm>
#include <charconv>

namespace glyvant {

namespace {

std::string Trimmed(const std::string& text)
{
    // Blank means a space or one of tab, line feed, vertical tab, form feed and carriage return.
    const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && blank(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

std::optional<long> WholeNumberOf(const std::string& text)
{
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty())
        return std::nullopt;
    long value = 0;
    const char* begin = trimmed.data();
    // std::from_chars accepts a leading minus but no plus, so one plus sign is stepped over here.
    if (*begin == '+')
        ++begin;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

int FontsPerPage(PrintSize size, int lines, bool landscape)
{
    // Line counts outside 1..3 are moved to the nearer end. Small portrait with 2 lines gives 32 /
    // 2 = 16 fonts; Large landscape with 1 line uses its own count, 11, not 15 / 1.
    const int a = std::clamp(lines, 1, 3);
    switch (size) {
    case PrintSize::Small:
        return (landscape ? 22 : 32) / a;
    case PrintSize::Large:
        if (a == 1)
            return landscape ? 11 : 15;
        return (landscape ? 15 : 21) / a;
    case PrintSize::ExtraLarge:
        if (a == 1)
            return landscape ? 5 : 7;
        return (landscape ? 7 : 10) / a;
    }
    return 1;
}

int ListingPageCount(int fonts, PrintSize size, int lines, bool landscape)
{
    const int perPage = FontsPerPage(size, lines, landscape);
    // Rounds up: 33 fonts at 16 a page take (33 + 15) / 16 = 3 pages.
    return fonts <= 0 ? 0 : (fonts + perPage - 1) / perPage;
}

ListingGeometry MakeListingGeometry(int pageWidth, int pageHeight, PrintSize size, int lines, bool landscape)
{
    ListingGeometry g;
    const int pw = pageWidth;
    const int ph = pageHeight;
    // Every measure is a truncated fraction of the page. For a page 3500 high, Small gives
    // lineHeight 100, sampleY 10 and no block gap.
    g.lineHeight = size == PrintSize::Small ? ph / 35 : size == PrintSize::Large ? ph / 30 : ph / 15;
    g.leftMargin = pw / 30;
    g.rightStrip = pw / 15;
    // Small puts the sample a quarter of the page right of the name and the file name under the
    // name. The larger sizes start the sample at the margin and put the file name a quarter in.
    g.sampleX = size == PrintSize::Small ? pw * 2 / 8 : 0;
    g.fileNameX = size == PrintSize::Small ? 0 : pw * 2 / 8;
    g.blockGap = size == PrintSize::Small ? 0 : g.lineHeight * 5 / 24;
    g.sampleY = size == PrintSize::Small ? g.lineHeight / 10 : g.lineHeight * 12 / 30;
    g.samplePoints = size == PrintSize::Small ? 12 : size == PrintSize::Large ? 24 : 48;
    g.fontsPerPage = FontsPerPage(size, lines, landscape);
    g.top = landscape ? ph * 3 / 34 : ph * 3 / 44;
    return g;
}

std::vector<std::string> PrintedLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> printed;
    for (const std::string& line : lines) {
        std::string trimmed = Trimmed(line);
        if (!trimmed.empty())
            printed.push_back(std::move(trimmed));
    }
    return printed;
}

std::vector<int> JobStartPages(int pageCount, bool newJobEvery5)
{
    std::vector<int> starts;
    for (int page = 1; page <= pageCount; ++page) {
        if (page == 1 || (newJobEvery5 && page % 5 == 1))
            starts.push_back(page);
    }
    return starts;
}

std::optional<CharRange> ParseCharRange(const std::string& from, const std::string& to, bool unicode)
{
    const std::optional<long> first = WholeNumberOf(from);
    const std::optional<long> last = WholeNumberOf(to);
    // A To below From fails even when both parse, so the casts below only see values within
    // 0..65535.
    if (!first || !last || *last < *first || *first < 0 || *last > (unicode ? 65535 : 255))
        return std::nullopt;
    return CharRange{static_cast<int>(*first), static_cast<int>(*last), unicode};
}

int CharMapPagesPerFont(const CharRange& range)
{
    // Whole pages of 224 codes, rounding up: 32..255 gives 223 + 224 = 447, one page; 0..255 gives
    // 479, two pages.
    return (range.to - range.from + CodesPerMapPage) / CodesPerMapPage;
}

std::string HeaderDate(const QDate& date)
{
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    if (!date.isValid())
        return {};
    // The day always has two digits, so the 4th prints as 04. The month index is in range because
    // an invalid date has already returned empty.
    char day[3] = {char('0' + date.day() / 10), char('0' + date.day() % 10), 0};
    return std::string(months[date.month() - 1]) + " " + day + ", " + std::to_string(date.year());
}

std::string HeaderTime(const QTime& time)
{
    if (!time.isValid())
        return {};
    // Twelve-hour clock: hour 0 reads 12 am, hour 12 reads 12 pm, and 17:05 reads 5:05 pm, with
    // the minute always two digits.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const int minute = time.minute();
    return std::to_string(hour) + ":" + char('0' + minute / 10) + char('0' + minute % 10)
        + (time.hour() < 12 ? " am" : " pm");
}

} // namespace glyvant

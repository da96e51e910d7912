/*
 * Builds the list-count texts of the status bar for the installed, browse and collection tabs. All
 * three share one pattern and differ only in the separator after the total and in what shows when
 * nothing is selected. StatusRefreshDue decides how often the text is rewritten during long work.
 */
#include "catalogue/StatusBarText.h"

namespace glyvant {
namespace {

constexpr const char* OfText = " of ";
constexpr const char* FontsFilteredText = " Fonts filtered.   ";
constexpr const char* FontsSelectedText = " Fonts selected.";
constexpr const char* BrowseFontsText = " Fonts.    ";
constexpr const char* CollectionFontsText = " Fonts    ";
constexpr const char* NoCollectionText = " No Collection Selected.";

constexpr std::size_t BusyRefreshStep = 10;

// The fontsText carries its own trailing blanks, and these set the gap before the selected count.
std::string CountText(std::size_t shown, std::size_t total, const char* fontsText, std::size_t selected)
{
    // Appended step by step: the one-expression form trips a false
    // -Wrestrict in GCC 12's optimiser.
    std::string text = " ";
    text += std::to_string(shown);
    text += OfText;
    text += std::to_string(total);
    text += fontsText;
    text += std::to_string(selected);
    text += FontsSelectedText;
    return text;
}

} // namespace

std::string InstalledStatusText(std::size_t shown, std::size_t total, std::size_t selected)
{
    return CountText(shown, total, FontsFilteredText, selected);
}

std::string BrowseStatusText(bool folderSelected, std::size_t shown, std::size_t found, std::size_t selected)
{
    return folderSelected ? CountText(shown, found, BrowseFontsText, selected) : std::string();
}

std::string CollectionStatusText(bool collectionSelected, std::size_t shown, std::size_t processed,
                                 std::size_t selected)
{
    return collectionSelected ? CountText(shown, processed, CollectionFontsText, selected) : NoCollectionText;
}

bool StatusRefreshDue(bool busy, std::size_t count)
{
    // While busy, a count of 25 gives false and 30 gives true; a count of 0 also refreshes.
    return !busy || count % BusyRefreshStep == 0;
}

} // namespace glyvant

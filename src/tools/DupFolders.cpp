/*
 * Parses the folder and mask texts of the search window into checked lists. Both texts lose any
 * "display name => " part in TrimSpec and are split by SplitList. Folders are sorted and
 * deduplicated through a std::set, lose one trailing slash and are tested for existence. Masks are
 * lower-cased, sorted and deduplicated.
 */
#include "tools/DupFolders.h"

#include "platform/PathNames.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

namespace glyvant {

namespace {

// Trims spaces and control characters from both ends.
std::string Trimmed(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    // Bytes compare as unsigned, so UTF-8 bytes above 127 stay while spaces, tabs and other
    // control bytes go.
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return std::string(text.substr(first, last - first));
}

// Splits at ";" and ",", trims every part and drops the empty ones.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Using <= reads the part after the last separator too; start = end + 1 then ends the loop.
    // Example: "a;;b," gives "a" and "b", and the empty parts are dropped.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(";,", start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = Trimmed(std::string_view(text).substr(start, end - start));
        if (!part.empty())
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

} // namespace

std::string TrimSpec(const std::string& text)
{
    static constexpr std::string_view kSeparator = " => ";
    const std::size_t at = text.find(kSeparator);
    // Only the first " => " splits the text; everything after it is the folder.
    return at == std::string::npos ? text : text.substr(at + kSeparator.size());
}

StartFolders SetStartFolders(const std::string& text)
{
    return StartFolderList(SplitList(TrimSpec(text)));
}

StartFolders StartFolderList(const std::vector<std::string>& folders)
{
    // Paths compare exactly: Linux file names are case-sensitive.
    const std::set<std::string> sorted(folders.begin(), folders.end());
    StartFolders result;
    // Each folder is copied, so getstartdir can strip its slash without touching the set.
    for (std::string folder : sorted) {
        if (!getstartdir(folder)) {
            // Missing folders are still listed; invalidFolder ends as the last missing one in
            // sorted order.
            result.valid = false;
            result.invalidFolder = folder;
        }
        result.folders.push_back(std::move(folder));
    }
    if (result.folders.empty())
        result.valid = false;
    return result;
}

bool getstartdir(std::string& folder)
{
    // size > 1 keeps the root "/"; only one slash goes, so "a//" becomes "a/".
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return IsFolder(folder);
}

std::vector<std::string> SetFileMask(const std::string& text)
{
    std::vector<std::string> parts = SplitList(TrimSpec(text));
    if (parts.empty())
        return {"*.*"};
    for (std::string& part : parts)
        std::transform(part.begin(), part.end(), part.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // unique drops only adjacent copies, so sorting must come first.
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    return parts;
}

} // namespace glyvant

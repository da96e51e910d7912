/*
 * Builds the example column's text from the preview text, replacing the font-name placeholder, and
 * decides whether the font file must be loaded before drawing.
 */
#include "catalogue/ExampleText.h"

#include "platform/PathNames.h"

#include <optional>

namespace glyvant {
namespace {

constexpr const char* InvalidFontText = "Invalid font";
constexpr const char* FontNotFoundText = "Font not Found";

bool PlaceholderAt(std::string_view text, std::size_t position)
{
    // Too few characters remain for a full placeholder. Position is always the index of a found
    // '<', so it is never past the end.
    if (text.size() - position < FontNamePlaceholder.size())
        return false;
    for (std::size_t i = 0; i < FontNamePlaceholder.size(); ++i) {
        char c = text[position + i];
        // Only ASCII letters are upper-cased, so "<FontName>" matches the placeholder
        // "<FONTNAME>".
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != FontNamePlaceholder[i])
            return false;
    }
    return true;
}

} // namespace

bool FileExistsOnDisk(const std::string& path)
{
    return IsRegularFile(path);
}

std::string ReplaceFontNamePlaceholder(std::string_view previewText, std::string_view fontName)
{
    std::string result;
    result.reserve(previewText.size());
    std::size_t position = 0;
    // Only the original text is searched, so a font name holding the
    // placeholder cannot make the replacement run forever.
    for (;;) {
        const std::size_t open = previewText.find('<', position);
        if (open == std::string_view::npos)
            break;
        result.append(previewText.substr(position, open - position));
        if (PlaceholderAt(previewText, open)) {
            result.append(fontName);
            position = open + FontNamePlaceholder.size();
        } else {
            // A '<' that does not start a placeholder is copied unchanged, and the search resumes
            // just after it.
            result += '<';
            position = open + 1;
        }
    }
    result.append(previewText.substr(position));
    return result;
}

ExampleResult ExampleText(TGvFont& record, std::string_view previewText, bool collectionView,
                          const FileExists& fileExists)
{
    // Asked at most once: this runs for every row on every repaint.
    std::optional<bool> exists;
    // The lambda checks the file on first use and keeps the answer, so one call asks the disk at
    // most once.
    const auto fileThere = [&] {
        if (!exists)
            exists = fileExists(record.FontPath);
        return *exists;
    };

    ExampleResult result;
    if (record.FontName.empty())
        result.text = fileThere() ? InvalidFontText : FontNotFoundText;
    else
        result.text = ReplaceFontNamePlaceholder(previewText, record.FontName);

    // A record already marked IsMissing short-circuits the test and is not checked again. Once
    // set, the mark stays.
    if (collectionView && (record.IsMissing || !fileThere())) {
        record.IsMissing = true;
        result.text = FontNotFoundText;
    }
    // A missing file is never asked to be loaded, even while LoadPending is still set.
    result.mustLoad = record.LoadPending && !record.IsMissing;
    return result;
}

} // namespace glyvant

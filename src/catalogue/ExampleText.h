#pragma once

#include "catalogue/TGvFont.h"

#include <functional>
#include <string>
#include <string_view>

namespace glyvant {

// Whether a file exists; tests replace the disk check.
using FileExists = std::function<bool(const std::string& path)>;
// True for an existing regular file (links followed), false for "".
bool FileExistsOnDisk(const std::string& path);

// Stands for the font's name in the preview text, in any case.
inline constexpr std::string_view FontNamePlaceholder = "<FONTNAME>";

// The preview text with every placeholder of the original text replaced by
// fontName. A fontName that itself holds the placeholder is not expanded
// again.
std::string ReplaceFontNamePlaceholder(std::string_view previewText, std::string_view fontName);

struct ExampleResult {
    std::string text;
    // The font file has to be loaded now so that the example can be drawn
    // in it (LoadPending set and the file not missing). The caller loads it
    // and clears LoadPending.
    bool mustLoad = false;
};

// Text of the example column. A record without a font name shows "Invalid
// font" when its file exists, else "Font not Found". In the collection view
// a record whose file is gone is marked IsMissing for good and shows "Font
// not Found", even if the file comes back later.
ExampleResult ExampleText(TGvFont& record, std::string_view previewText, bool collectionView,
                          const FileExists& fileExists = FileExistsOnDisk);

} // namespace glyvant

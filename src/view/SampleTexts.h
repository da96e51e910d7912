#pragma once

#include <string>
#include <vector>

namespace glyvant {

class LanguageTable;

// The sample texts of the Texts menu. Each line is one paragraph of the
// preview panes.
enum class SampleText {
    Alphabet,
    NumericsSymbols,
    AlphabetNumericsSymbols,
    AsciiCharacters,
};

std::vector<std::string> SampleTextLines(SampleText text);

inline constexpr int PangramCount = 4;

// The text the Pangrams item at index (0..3) puts into the panes: the first
// three are the item's caption without its trailing blank, the fourth is a
// message of the main window and so follows the interface language. An
// index outside the menu gives "".
std::string PangramText(int index, const LanguageTable& language);

// The lines of the upper pane when the window is first shown: the stored
// lines, or two lines of capitals and digits when there are none.
std::vector<std::string> PaneStartLines(const std::vector<std::string>& storedLines);

} // namespace glyvant

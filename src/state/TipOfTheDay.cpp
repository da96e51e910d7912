/*
 * Holds a fixed list of tips and the position of the one showing. The list is a function-local
 * static shared by every instance. The constructor wraps its starting index into range, and Next
 * steps forward and wraps after the last tip, so m_index always names a valid entry.
 */
#include "state/TipOfTheDay.h"

namespace glyvant {

const std::vector<std::string>& TipOfTheDay::Tips()
{
    // Initialised once on first use. The references that current and Next return stay valid for
    // the rest of the run.
    static const std::vector<std::string> tips = {
        "You can print a font overview with up to 3 lines of custom text per font. Just select 'Print Font "
        "Overview from the File menu.",
        "You can toggle both the left and right panels of the main screen on and off respectively by pressing "
        "CTRL-F1 of CTRL-F2.  You can also select these actions from the 'View' menu.",
        "Selecting colors can be done in two different ways.  First by using the standard color dialog form, or "
        "second, by using the 'Hex Code Input' dialog where you can enter a color code manually, and even grab a "
        "color from anywhere on the screen.",
        "There are 65.536 Unicode characters.  'Arial Unicode MS' is a very good font to find out what these "
        "characters look like, since it supports most of them.  Arial Unicode MS is normally installed with MS "
        "Office.",
        "Postscript Type 1 fonts are natively supported through FreeType.  Some newer programs (those built on "
        "Pango 1.44 or later) no longer show them though.",
        "When a font is listed in the installed tab without the font file name (or path), it usually means that "
        "this font was loaded by another application.",
        "In the 'Image & Effect Studio' tab, you can save the result image to a jpg or gif file.  You can use "
        "these images directly into your documents, emails or websites. All you need to do is press the 'Save' "
        "button.",
        "In the 'Image & Effect Studio' tab, you can copy the result image to the clipboard.  You can use these "
        "images directly into your documents, emails or websites. All you need to do is press the 'Copy' button.",
        "You can put the same font into different collections.",
        "The Euro symbol \u20AC can be typed with AltGr+E on many keyboard layouts, or with the Compose key "
        "followed by C and =.  Not all fonts support this character though.",
        "Don't use too many different fonts in the same document.  It just doesn't look good.",
        "There's no fixed limit to how many fonts can be loaded: the only limit is the amount of memory.  It is "
        "still recommended not to install too many fonts on your system.",
        "Glyvant allows you to search within subfolders also, by checking the 'Include Subdirs' checkbox.",
    };
    return tips;
}

// Any starting number is accepted; with the 13 tips listed, a first of 20 starts at 20 % 13 = 7.
// The list is never empty, so the modulo has a nonzero divisor.
TipOfTheDay::TipOfTheDay(std::size_t first) : m_index(first % Tips().size()) {}

const std::string& TipOfTheDay::current() const
{
    return Tips()[m_index];
}

const std::string& TipOfTheDay::Next()
{
    // From the last tip, index 12, this gives (12 + 1) % 13 = 0, the first tip again.
    m_index = (m_index + 1) % Tips().size();
    return current();
}

} // namespace glyvant

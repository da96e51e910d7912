/*
 * Turns raw classification numbers from a font into report texts: the sFamilyClass class and
 * subclass, PANOSE digit labels and values, a family number, style bits, and a byte count in
 * kibibytes with at most one decimal. The lookup tables are function-local statics, built on first
 * call and then only read. Each text function looks its value up and returns an empty string when
 * nothing matches. The one exception is an unlisted subclass of a known class, which gives
 * "other".
 */
#include "fontinfo/FontReport.h"

#include <array>
#include <utility>

namespace glyvant {
namespace {

// A subclass value is the low byte of sFamilyClass, paired with its display text.
struct Subclass {
    std::uint8_t value;
    const char* text;
};

// A class value is the high byte of sFamilyClass. Its subclass list is searched by
// IbmSubclassText, and class 0 has an empty list.
struct IbmClass {
    std::uint8_t value;
    const char* text;
    std::vector<Subclass> subclasses;
};

const std::vector<IbmClass>& IbmClasses()
{
    // Only the listed high-byte values have entries. Values such as 6, 11 or 13 find no class, so
    // both text functions return an empty string for them.
    static const std::vector<IbmClass> classes = {
        {0, "No Classification", {}},
        {1,
         "Oldstyle Serifs",
         {{0, "No classification"},
          {1, "IBM Rounded Legibility"},
          {2, "Garalde"},
          {3, "Venetian"},
          {4, "Modified Venetian"},
          {5, "Dutch Modern"},
          {6, "Dutch Traditional"},
          {7, "Contemporary"},
          {8, "Calligraphic"},
          {15, "Miscellaneous"}}},
        {2, "Transitional Serifs", {{0, "No classification"}, {1, "Direct Line"}, {2, "Script"}, {15, "Miscellaneous"}}},
        {3, "Modern Serifs", {{0, "No classification"}, {1, "Italian"}, {2, "Script"}, {15, "Miscellaneous"}}},
        {4,
         "Clarendon Serifs",
         {{0, "No classification"},
          {1, "Clarendon"},
          {2, "Modern"},
          {3, "Traditional"},
          {4, "Newspaper"},
          {5, "Stub Serif"},
          {6, "Monotone"},
          {7, "Typewriter"},
          {15, "Miscellaneous"}}},
        {5,
         "Slab Serifs",
         {{0, "No classification"},
          {1, "Monotone"},
          {2, "Humanist"},
          {3, "Geometric"},
          {4, "Swiss"},
          {5, "Typewriter"},
          {15, "Miscellaneous"}}},
        {7, "Freeform Serifs", {{0, "No classification"}, {1, "Modern"}, {15, "Miscellaneous"}}},
        {8,
         "Sans Serif",
         {{0, "No classification"},
          {1, "IBM Neo-grotesque Gothic"},
          {2, "Humanist"},
          {3, "Low-x Round Geometric"},
          {4, "High-x Round Geometric"},
          {5, "Neo-grotesque Gothic"},
          {6, "Modified Neo-grotesque Gothic"},
          {9, "Typewriter Gothic"},
          {10, "Matrix"},
          {15, "Miscellaneous"}}},
        {9,
         "Ornamentals",
         {{0, "No classification"},
          {1, "Engraver"},
          {2, "Black Letter"},
          {3, "Decorative"},
          {4, "Three Dimensional"},
          {15, "Miscellaneous"}}},
        {10,
         "Scripts",
         {{0, "No classification"},
          {1, "Uncial"},
          {2, "Brush Joined"},
          {3, "Formal Joined"},
          {4, "Monotone joined"},
          {5, "Calligraphic"},
          {6, "Brush Unjoined"},
          {7, "Formal Unjoined"},
          {8, "Monotone Unjoined"},
          {15, "Miscellaneous"}}},
        {12,
         "Symbolic",
         {{0, "No classification"},
          {3, "Mixed Serif"},
          {6, "Oldstyle Serif"},
          {7, "Neo-grotesque Sans Serif"},
          {15, "Miscellaneous"}}},
    };
    return classes;
}

const IbmClass* FindClass(std::uint16_t familyClass)
{
    // The class is the high byte, so 0x0802 gives class 8 ("Sans Serif"), and its low byte 2 picks
    // the subclass "Humanist".
    const auto value = static_cast<std::uint8_t>(familyClass >> 8);
    for (const IbmClass& entry : IbmClasses())
        if (entry.value == value)
            return &entry;
    return nullptr;
}

// The values list starts at PANOSE value 2, because PanoseText handles 0 ("Any") and 1 ("No Fit")
// for every digit. The tabs in each label pad it for column alignment.
struct PanoseDigit {
    const char* label;
    std::vector<const char*> values; // from value 2 on
};

const std::array<PanoseDigit, 10>& PanoseDigits()
{
    // The array index is the PANOSE byte position, from 0 (family kind) to 9 (x-height).
    static const std::array<PanoseDigit, 10> digits = {{
        {"Family kind :\t", {"Text and Display", "Script", "Decorative", "Pictorial"}},
        {"Serif Style :\t",
         {"Cove", "Obtuse Cove", "Square Cove", "Obtuse Square Cove", "Square", "Thin", "Oval", "Exaggerated",
          "Triangle", "Normal Sans", "Obtuse Sans", "Perpendicular Sans", "Flared", "Rounded"}},
        {"Weight :\t\t",
         {"Very Light", "Light", "Thin", "Book", "Medium", "Demi", "Bold", "Heavy", "Black", "Extra Black"}},
        {"Proportion :\t",
         {"Old Style", "Modern", "Even Width", "Extended", "Condensed", "Very Extended", "Very Condensed",
          "Monospaced"}},
        {"Contrast :\t\t", {"None", "Very Low", "Low", "Medium Low", "Medium", "Medium High", "High", "Very High"}},
        {"Stroke Variation :\t",
         {"No Variation", "Gradual/Diagonal", "Gradual/Transitional", "Gradual/Vertical", "Gradual/Horizontal",
          "Rapid/Vertical", "Rapid/Horizontal", "Instant/Vertical", "Instant/Horizontal"}},
        {"Arm Style :\t",
         {"Straight Arms/Horizontal", "Straight Arms/Wedge", "Straight Arms/Vertical", "Straight Arms/Single Serif",
          "Straight Arms/Double Serif", "Non-Straight/Horizontal", "Non-Straight/Wedge", "Non-Straight/Vertical",
          "Non-Straight/Single Serif", "Non-Straight/Double Serif"}},
        {"Letter Form :\t",
         {"Normal/Contact", "Normal/Weighted", "Normal/Boxed", "Normal/Flattened", "Normal/Rounded",
          "Normal/Off Center", "Normal/Square", "Oblique/Contact", "Oblique/Weighted", "Oblique/Boxed",
          "Oblique/Flattened", "Oblique/Rounded", "Oblique/Off Center", "Oblique/Square"}},
        {"Midline :\t\t",
         {"Standard/Trimmed", "Standard/Pointed", "Standard/Serifed", "High/Trimmed", "High/Pointed", "High/Serifed",
          "Constant/Trimmed", "Constant/Pointed", "Constant/Serifed", "Low/Trimmed", "Low/Pointed", "Low/Serifed"}},
        {"X-Height :\t\t",
         {"Constant/Small", "Constant/Standard", "Constant/Large", "Ducking/Small", "Ducking/Standard",
          "Ducking/Large"}},
    }};
    return digits;
}

} // namespace

std::string IbmClassText(std::uint16_t familyClass)
{
    const IbmClass* entry = FindClass(familyClass);
    // An unlisted class gives an empty string, not "other".
    return entry != nullptr ? entry->text : "";
}

std::string IbmSubclassText(std::uint16_t familyClass)
{
    const IbmClass* entry = FindClass(familyClass);
    // Class 0 and unlisted classes give no subclass text at all; only a listed class with an
    // unmatched low byte reaches "other".
    if (entry == nullptr || entry->value == 0)
        return "";
    const auto value = static_cast<std::uint8_t>(familyClass & 0xFF);
    for (const Subclass& subclass : entry->subclasses)
        if (subclass.value == value)
            return subclass.text;
    // For example, 0x0811 is class 8, but 0x11 is not among its subclasses.
    return "other";
}

std::string PanoseLabel(std::size_t digit)
{
    // A digit position of 10 or more gives an empty label.
    return digit < PanoseDigits().size() ? PanoseDigits()[digit].label : "";
}

std::string PanoseText(std::size_t digit, std::uint16_t value)
{
    if (digit >= PanoseDigits().size())
        return "";
    if (value == 0)
        return "Any";
    if (value == 1)
        return "No Fit";
    const std::vector<const char*>& values = PanoseDigits()[digit].values;
    // Values from 2 on map to index value - 2. For example, digit 2 (weight) with value 8 gives
    // index 6, "Bold". A value past the list, such as 12 for weight (index 10 of 10 names), gives
    // an empty string.
    const std::size_t index = value - 2U;
    return index < values.size() ? values[index] : "";
}

std::string FontFamilyText(std::int32_t family)
{
    static constexpr const char* texts[] = {"Unknown (Other)", "Roman (Serif)", "Swiss (Sans Serif)",
                                            "Modern (Monospace)", "Script",        "Decorative"};
    // Negative values and values of 6 or more lie outside the six texts and give an empty string.
    if (family < 0 || family >= static_cast<std::int32_t>(std::size(texts)))
        return "";
    return texts[family];
}

std::string FontStyleText(std::uint16_t style)
{
    // The bits are listed from 6 down, so the joined text reads in this order. For example, style
    // 0x21 sets bits 5 and 0 and gives "Bold, Italic".
    static constexpr std::pair<int, const char*> names[] = {
        {6, "Regular"}, {5, "Bold"}, {4, "Strikeout"}, {3, "Outlined"}, {2, "Negative"}, {1, "Underscore"}, {0, "Italic"},
    };
    std::string text;
    for (const auto& [bit, name] : names)
        if ((style >> bit) & 1U)
            text += std::string(", ") + name;
    // Drops the leading ", " of the first name; a style with none of bits 0 to 6 set gives an
    // empty string.
    return text.empty() ? text : text.substr(2);
}

std::string ReportSizeText(std::uint64_t bytes, const QLocale& locale)
{
    // bytes / 102.4 = bytes * 5 / 512, rounded half to even, in tenths;
    // split so that no product overflows.
    const std::uint64_t whole = bytes / 512U;
    // For example, 1000 bytes gives whole 1 and part 488 * 5 = 2440, so tenths = 5 + 4 = 9 and
    // rest = 392. That rest is more than half, so tenths rounds up to 10, giving "1" (1000 / 1024
    // is about 0.98).
    const std::uint64_t part = (bytes % 512U) * 5U;
    std::uint64_t tenths = whole * 5U + part / 512U;
    const std::uint64_t rest = part % 512U;
    // A rest of exactly 256 is a half, and it rounds only an odd tenths count up. For example, 256
    // bytes gives 2.5 tenths, which stays 2, so the result is "0.2".
    if (rest > 256U || (rest == 256U && (tenths & 1U) != 0))
        ++tenths;
    // The decimal part is added only when the tenth is nonzero, so 10 tenths prints "1", not
    // "1.0". It uses the locale's decimal separator.
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += locale.decimalPoint().toStdString() + std::to_string(tenths % 10);
    return text;
}

} // namespace glyvant

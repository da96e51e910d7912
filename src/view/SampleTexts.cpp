/*
 * Produces the lines of the Texts menu's sample texts, the pangram texts and the upper pane's
 * start lines. The alphabets, digits and symbols are fixed strings. The ASCII sample is built code
 * by code and decoded as the Western code page, and the pangrams are read from the language table.
 */
#include "view/SampleTexts.h"

#include "state/LanguageTable.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace glyvant {
namespace {

constexpr const char* LowerAlphabet = "abcdefghijklmnopqrstuvwxyz";
constexpr const char* UpperAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* Digits = "1234567890.";
constexpr const char* Symbols = "!@#$%^&*()_+";
constexpr const char* Brackets = "[]{}\\|;:,<>";

constexpr int AsciiFirstCode = 32;
constexpr int AsciiLineLength = 32;
constexpr int AsciiLineCount = 7;

constexpr int PangramMessage = 565;
constexpr const char* PangramCaptionKeys[] = {"Pangram1.Caption", "Pangram2.Caption", "Pangram3.Caption"};

// Codes 128-255 as the Windows Western code page shows them; without a
// converter for it, Latin-1 is the nearest.
QString DecodeEightBit(const QByteArray& bytes)
{
    // An invalid decoder means this Qt has no converter for the name; Latin-1 then maps each byte
    // to the code point of the same value.
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

std::vector<std::string> AsciiLines()
{
    std::vector<std::string> lines;
    for (int line = 0; line < AsciiLineCount; ++line) {
        QByteArray bytes;
        for (int i = 0; i < AsciiLineLength; ++i)
            bytes.append(static_cast<char>(AsciiFirstCode + line * AsciiLineLength + i));
        // toStdString gives UTF-8, so each code above 127 takes more than one byte in the line.
        lines.push_back(DecodeEightBit(bytes).toStdString());
    }
    return lines;
}

std::string WithoutTrailingBlanks(std::string text)
{
    // Only spaces are removed; other whitespace stays.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

std::vector<std::string> SampleTextLines(SampleText text)
{
    switch (text) {
    case SampleText::Alphabet:
        return {LowerAlphabet, UpperAlphabet};
    case SampleText::NumericsSymbols:
        return {Digits, Symbols, Brackets};
    case SampleText::AlphabetNumericsSymbols:
        return {LowerAlphabet, UpperAlphabet, Digits, Symbols, Brackets};
    case SampleText::AsciiCharacters:
        return AsciiLines();
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string PangramText(int index, const LanguageTable& language)
{
    // With PangramCount 4, indices 0..2 use the three caption keys; the array has exactly
    // PangramCount - 1 entries.
    if (index >= 0 && index < PangramCount - 1)
        return WithoutTrailingBlanks(language.Text(LanguageTable::MainWindow, PangramCaptionKeys[index]));
    // The fourth item is a numbered message, and it is returned untrimmed.
    if (index == PangramCount - 1)
        return language.Text(LanguageTable::MainWindow, PangramMessage);
    return {};
}

std::vector<std::string> PaneStartLines(const std::vector<std::string>& storedLines)
{
    // A non-empty list is returned as it is, even when its lines are empty strings.
    if (!storedLines.empty())
        return storedLines;
    // Unlike Digits, this line has no trailing period.
    return {UpperAlphabet, "1234567890"};
}

} // namespace glyvant

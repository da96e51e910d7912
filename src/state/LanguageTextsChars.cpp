/*
 * Supplies the built-in texts of the main window's character search and character map pages as one
 * constant table, which CharsTexts hands out as a span. LanguageTable's constructor registers
 * every row under its window and key. No row sets a German text, so under German each of these
 * shows in English.
 */
#include "state/LanguageTexts.h"

namespace glyvant {
namespace {

// Every row here belongs to the main window, so a lookup finds these keys only under this exact
// window name.
constexpr const char* Main = "TfrmMain";

// Some texts keep leading and trailing spaces, as in " Dec : ", and the French keeps them too.
// Numbered keys such as GridSize.0 to GridSize.7, smallest size first, and trvChars.Column0 to
// Column3 are chosen by position. The placeholders %1 to %3 appear in the same order in English
// and French.
constexpr LanguageText Texts[] = {
    // "Character Search" page.
    {Main, "lblCharToFind.Caption", "Character to Find", "Caractère à rechercher"},
    {Main, "btnSearch.Caption", "Search", "Rechercher"},
    {Main, "chkNum.Caption", "Number", "Numéro"},
    {Main, "chkName.Caption", "Name", "Nom"},
    {Main, "chkChar.Caption", "Character", "Caractère"},
    {Main, "trvChars.Column0", "Char", "Car."},
    {Main, "trvChars.Column1", "Number", "Numéro"},
    {Main, "trvChars.Column2", "Character Name", "Nom du caractère"},
    {Main, "trvChars.Column3", "Table Name", "Table"},
    {Main, "CharSearch.Decimal", " Dec : ", " Déc : "},
    // The two character maps. The key panel names the Linux entry of a
    // character by its number.
    {Main, "CharMap.Key", " Key : Ctrl+Shift+U ", " Touche : Ctrl+Maj+U "},
    {Main, "CharMap.Hex", " Hex : $", " Hex : $"},
    {Main, "lblCodepage.Caption", "Codepage", "Page de code"},
    {Main, "cbxCodepages.Hint", "Select Codepage", "Choisir la page de code"},
    {Main, "btnShowChar.Hint", "Show Character Detail", "Afficher le détail du caractère"},
    {Main, "lblSelectTable.Caption", "Select Table", "Choisir la table"},
    {Main, "GridSize.0", "Tiny", "Minuscule"},
    {Main, "GridSize.1", "Small", "Petit"},
    {Main, "GridSize.2", "Medium", "Moyen"},
    {Main, "GridSize.3", "Large", "Grand"},
    {Main, "GridSize.4", "Extra Large", "Très grand"},
    {Main, "GridSize.5", "Huge", "Énorme"},
    {Main, "GridSize.6", "Gigantic", "Gigantesque"},
    {Main, "GridSize.7", "Colossal", "Colossal"},
    // The name step's failures: %1 is the expression library's message.
    {Main, "CharSearch.InvalidAt", "Invalid regular expression: %1 at offset %2",
     "Expression régulière non valide : %1 à la position %2"},
    {Main, "CharSearch.Invalid", "Invalid regular expression: %1", "Expression régulière non valide : %1"},
    {Main, "CharSearch.StoppedAt", "The regular expression was stopped: %1, at the name of U+%2 (%3)",
     "L'expression régulière a été arrêtée : %1, au nom de U+%2 (%3)"},
};

} // namespace

std::span<const LanguageText> CharsTexts()
{
    // Returns a view of the static table, so it stays valid for the whole run and copies no rows.
    return Texts;
}

} // namespace glyvant

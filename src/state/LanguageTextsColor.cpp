/*
 * Holds the built-in texts of the colour picker window: its control captions and hints, its menus
 * and its messages, plus three main-window texts about saving setup files. The table is constant
 * and ColorTexts returns a span over it. LanguageTable's constructor registers each row under its
 * window and key, replacing any earlier row with the same pair. No row sets a German text, so
 * German falls back to English throughout. Messages use two placeholder styles, numbered ones like
 * %1 and named ones like %file% and %line%, and each French text keeps exactly the placeholders of
 * its English one.
 */
#include "state/LanguageTexts.h"

namespace glyvant {
namespace {

// Rows under this name are the picker's own texts, found only by a lookup with this exact window
// name. A bare "Caption" key is the window's title. The numbered controls follow one order: Label1
// to Label3, CurrencyEdit1 to 3 and ScrollBar1 to 3 are red, green and blue. Label4 to 7 and
// ScrollBar4 to 7 go on through brightness, hue, saturation and value.
constexpr const char* Color = "TfrmColor";
// Used only by the last three rows. Because entries are keyed by window and key, a number such as
// IDS_758 here cannot clash with the same number under another window.
constexpr const char* Main = "TfrmMain";

// Rows whose French equals the English, such as "OK" or "Palette", still register a non-empty
// French text, so French shows that row's own string rather than the fallback. cbxZoom.Item,
// mnuZoom.Caption and mnuSaveColor.Caption each take one value as %1. The palette messages name
// the file as %file%, and BadLine also names the line as %line%.
constexpr LanguageText Texts[] = {
    // The colour picker: its controls.
    {Color, "Caption", "Tintorama", "Tintorama"},
    {Color, "Panel1.Text", "Tintorama", "Tintorama"},
    {Color, "Panel1.ColorText", "Color Text", "Texte en couleur"},
    {Color, "Label1.Caption", "Red", "Rouge"},
    {Color, "Label2.Caption", "Green", "Vert"},
    {Color, "Label3.Caption", "Blue", "Bleu"},
    {Color, "Label4.Caption", "Brightness", "Luminosité"},
    {Color, "Label5.Caption", "Hue", "Teinte"},
    {Color, "Label6.Caption", "Satur.", "Satur."},
    {Color, "Label7.Caption", "Value", "Valeur"},
    {Color, "Label8.Caption", "Palette", "Palette"},
    {Color, "Label9.Caption", "Websafe", "Websafe"},
    {Color, "Label10.Caption", "Colors", "Couleurs"},
    {Color, "CurrencyEdit1.Hint", "Red Value", "Valeur du rouge"},
    {Color, "CurrencyEdit2.Hint", "Green Value", "Valeur du vert"},
    {Color, "CurrencyEdit3.Hint", "Blue Value", "Valeur du bleu"},
    {Color, "ScrollBar1.Hint", "Adjust Red Value", "Régler le rouge"},
    {Color, "ScrollBar2.Hint", "Adjust Green Value", "Régler le vert"},
    {Color, "ScrollBar3.Hint", "Adjust Blue Value", "Régler le bleu"},
    {Color, "ScrollBar4.Hint", "Adjust Brightness", "Régler la luminosité"},
    {Color, "ScrollBar5.Hint", "Adjust Hue", "Régler la teinte"},
    {Color, "ScrollBar6.Hint", "Adjust Saturation", "Régler la saturation"},
    {Color, "ScrollBar7.Hint", "Adjust Brightness Value", "Régler la valeur"},
    {Color, "btnInvert.Caption", "Invert", "Inverser"},
    {Color, "btnInvert.Hint", "Invert Color", "Inverser la couleur"},
    {Color, "btnRandom.Caption", "Random", "Hasard"},
    {Color, "btnRandom.Hint", "Pick Random Color", "Choisir une couleur au hasard"},
    {Color, "btnDialog.Caption", "Dialog", "Dialogue"},
    {Color, "btnDialog.Hint", "Show Color dialog", "Afficher le dialogue des couleurs"},
    {Color, "btnFont.Caption", "Font", "Police"},
    {Color, "btnFont.Hint", "Select Text Font", "Choisir la police du texte"},
    {Color, "btnCopy.Caption", "Copy", "Copier"},
    {Color, "btnCopy.Hint", "Copy Color String to Clipboard", "Copier le texte de la couleur dans le presse-papiers"},
    {Color, "btnSet.Caption", "Set", "Appliquer"},
    {Color, "btnSet.Hint", "Set Color to Color String", "Prendre la couleur du texte"},
    {Color, "btnGrab.Caption", "Grab", "Capturer"},
    {Color, "btnGrab.Hint", "Grab Color", "Capturer une couleur"},
    {Color, "btnLoadPalette.Caption", "Load", "Charger"},
    {Color, "btnLoadPalette.Hint", "Load Palette", "Charger une palette"},
    {Color, "btnSavePalette.Caption", "Save", "Enregistrer"},
    {Color, "btnSavePalette.Hint", "Save Palette", "Enregistrer la palette"},
    {Color, "btnOK.Caption", "OK", "OK"},
    {Color, "btnCancel.Caption", "Cancel", "Annuler"},
    {Color, "mempan.Hint", "Color Storage", "Couleurs mémorisées"},
    {Color, "chkzoomenabled.Caption", "On/Off", "Activé"},
    {Color, "cbxZoom.Item", "Zoom x %1", "Zoom x %1"},
    {Color, "magnifier.Hint", "magnifier area", "zone de loupe"},
    // Its menus.
    {Color, "mnuDisplay.Caption", "Color display", "Affichage de la couleur"},
    {Color, "mnuCrosshair.Caption", "Zoom Crosshair", "Réticule de la loupe"},
    {Color, "mnuCrossNone.Caption", "None", "Aucun"},
    {Color, "mnuCrossCross.Caption", "Cross", "Croix"},
    {Color, "mnuCrossRectangle.Caption", "Rectangle", "Rectangle"},
    {Color, "mnuClearZoom.Caption", "Clear Zoom Window", "Effacer la loupe"},
    {Color, "mnuZoom.Caption", "Zoom %1 X", "Zoom %1 X"},
    {Color, "mnuUseText.Caption", "Use Text in Color Frame", "Texte dans le cadre de couleur"},
    {Color, "mnuSaveHere.Caption", "Save Color Here", "Mémoriser la couleur ici"},
    {Color, "mnuSetBackground.Caption", "Set as Background Color", "Prendre comme couleur de fond"},
    {Color, "mnuSetText.Caption", "Set as Text Color", "Prendre comme couleur du texte"},
    {Color, "mnuSaveColor.Caption", "Save Color %1", "Mémoriser la couleur %1"},
    // Its messages.
    {Color, "IDS_8", "Unable to convert color values.", "Impossible de convertir les valeurs de couleur."},
    {Color, "Grab.Unavailable", "Screen colour picking is not available in this session.",
     "La capture de couleur à l'écran n'est pas disponible dans cette session."},
    {Color, "Palette.Filter", "Tintorama Palette (*.plt)", "Palette Tintorama (*.plt)"},
    {Color, "Palette.CannotRead", "%file%: the palette file could not be read. No colour was changed.",
     "%file% : le fichier de palette n'a pas pu être lu. Aucune couleur n'a été changée."},
    {Color, "Palette.BadLine",
     "%file%, line %line%: not a colour. A palette holds six colours, one a line. No colour was changed.",
     "%file%, ligne %line% : ce n'est pas une couleur. Une palette contient six couleurs, une par ligne. "
     "Aucune couleur n'a été changée."},
    {Color, "Palette.CannotWrite", "%file%: the palette could not be saved; the file is unchanged.",
     "%file% : la palette n'a pas pu être enregistrée ; le fichier est inchangé."},

    // Setup files of the studio (the main window).
    {Main, "IDS_758", "This file already exists.  Do you want to overwrite this file ?",
     "Ce fichier existe déjà.  Voulez-vous le remplacer ?"},
    {Main, "Setup.Filter", "Glyvant Setup (*.gcf)", "Configuration Glyvant (*.gcf)"},
    {Main, "Setup.CannotWrite", "%file%: the setup file could not be saved; the file is unchanged.",
     "%file% : le fichier de configuration n'a pas pu être enregistré ; le fichier est inchangé."},
};

} // namespace

std::span<const LanguageText> ColorTexts()
{
    // Returns a view of the static table; it stays valid for the whole run.
    return Texts;
}

} // namespace glyvant

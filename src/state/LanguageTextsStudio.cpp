/*
 * Holds the English and French texts of the studio page as one constant table and hands it out
 * through StudioTexts. Each row gives a form name, a key, the English text and the French text. A
 * key is either a control name with its property (Caption or Hint) or a message name. The rows are
 * grouped into the tool bar and panels, then messages and status texts, then errors about setup
 * files. Nothing is looked up or changed here: whatever reads the span matches rows by form and
 * key.
 */
#include "state/LanguageTexts.h"

namespace glyvant {
namespace {

// Every row uses this one form name as its first field, so the studio texts are filed under the
// main form and not under a form of their own.
constexpr const char* Main = "TfrmMain";

// Where an English text holds a placeholder (%1, %file%, %line%), the French text holds the same
// one. Spaces at either end, as in " Pos = (" or "Filename : ", are the same in both columns, and
// so are the file patterns of the two filters, so only the words change with the language. The ;;
// in the save filter splits it into a GIF entry and a JPG entry. The limits written in the
// Picture.TooLarge text are wording only; nothing in this table checks them.
constexpr LanguageText Texts[] = {
    // The studio page: its tool bar, tabs and panels.
    {Main, "btnSave.Caption", "Save", "Enregistrer"},
    {Main, "btnSave.Hint", "Save Picture", "Enregistrer l'image"},
    {Main, "btnCopy.Caption", "Copy", "Copier"},
    {Main, "btnCopy.Hint", "Copy Image (or Selection) to Clipboard",
     "Copier l'image (ou la sélection) dans le presse-papiers"},
    {Main, "btnCrop.Caption", "Crop", "Rogner"},
    {Main, "btnClearSelection.Caption", "Deselect", "Désélectionner"},
    {Main, "chkAntiAlias.Caption", "Antialiased", "Lissé"},
    {Main, "chkReverse.Caption", "Flip Vert", "Retourner vert."},
    {Main, "chkflip.Caption", "Flip Hor", "Retourner horiz."},
    {Main, "tshGradient.Caption", "Gradient / Outline", "Dégradé / contour"},
    {Main, "tshBlur.Caption", "Shadow / Blur", "Ombre / flou"},
    {Main, "tshImage.Caption", "Image / Mirror", "Image / miroir"},
    {Main, "pnlGradient.Caption", "Gradient", "Dégradé"},
    {Main, "chkgradient.Caption", "On / Off", "Activé"},
    {Main, "lblFrom.Caption", "From", "De"},
    {Main, "lblTo.Caption", "to", "à"},
    {Main, "btnGradient.Hint", "Select Shadow Color", "Choisir la couleur de l'ombre"},
    {Main, "chkHorizontal.Caption", "Horizontal", "Horizontal"},
    {Main, "chkbg.Caption", "Background", "Arrière-plan"},
    {Main, "lblRange.Caption", "Range (%1 %)", "Étendue (%1 %)"},
    {Main, "lbloffset.Caption", "Offset (%1 %)", "Décalage (%1 %)"},
    {Main, "pnlOutline.Caption", "Outline", "Contour"},
    {Main, "chkoutline.Caption", "On / Off", "Activé"},
    {Main, "lblThickness.Caption", "Thickness", "Épaisseur"},
    {Main, "chkoutlineshadow.Caption", "Outline Shadow", "Contour des ombres"},
    {Main, "pnlShadow.Caption", "Shadow", "Ombre"},
    {Main, "chkShadow1.Caption", "Shadow 1", "Ombre 1"},
    {Main, "chkShadow2.Caption", "Shadow 2", "Ombre 2"},
    {Main, "btnShadow2.Hint", "Select Shadow Color", "Choisir la couleur de l'ombre"},
    {Main, "lblShadowPosition1.Caption", "Shadow", "Ombre"},
    {Main, "lblShadowPosition2.Caption", "Position", "Position"},
    {Main, "btnFullShadow.Caption", "Full Shadow", "Ombre pleine"},
    {Main, "pnlBlur.Caption", "Blur", "Flou"},
    {Main, "chkBlur.Caption", "On / Off", "Activé"},
    {Main, "lblRadius.Caption", "Radius", "Rayon"},
    {Main, "chkBlurText.Caption", "Blur Text", "Flouter le texte"},
    {Main, "chkBlurShadow.Caption", "Blur Shadow", "Flouter les ombres"},
    {Main, "pnlBackgroundImage.Caption", "Background Image", "Image d'arrière-plan"},
    {Main, "btnSelectPic.Caption", "Open", "Ouvrir"},
    {Main, "btnSelectPic.Hint", "Select Background Picture", "Choisir une image d'arrière-plan"},
    {Main, "btnClearImage.Caption", "Clear", "Effacer"},
    {Main, "btnClearImage.Hint", "Clear Background Picture", "Retirer l'image d'arrière-plan"},
    {Main, "btnRotateLeft.Hint", "Rotate Counter Clockwise", "Tourner dans le sens antihoraire"},
    {Main, "btnRotateRight.Hint", "Rotate Clockwise", "Tourner dans le sens horaire"},
    {Main, "btnKeepChanges.Caption", "Keep", "Garder"},
    {Main, "btnKeepChanges.Hint", "Make Changes Permanent", "Rendre les modifications permanentes"},
    {Main, "btnUndoChanges.Caption", "Undo", "Annuler"},
    {Main, "btnUndoChanges.Hint", "Undo Last change", "Annuler la dernière modification"},
    {Main, "lblTextOffset.Caption", "Text Offset", "Position du texte"},
    {Main, "lblH.Caption", "H :", "H :"},
    {Main, "lblV.Caption", "V :", "V :"},
    {Main, "ScrollBar3.Hint", "Change Horizontal Offset", "Changer le décalage horizontal"},
    {Main, "ScrollBar4.Hint", "Change Vertical Offset", "Changer le décalage vertical"},
    {Main, "pnlMirror.Caption", "Mirror", "Miroir"},
    {Main, "btnFlipHorizontal.Caption", "Flip Horizontal", "Miroir horizontal"},
    {Main, "btnFlipHorizontal.Hint", "Flip Selection Horizontally", "Retourner la sélection horizontalement"},
    {Main, "btnFlipVertical.Caption", "Flip Vertical", "Miroir vertical"},
    {Main, "btnFlipVertical.Hint", "Flip Selection Vertically", "Retourner la sélection verticalement"},
    {Main, "PresetColors1.Caption", "Preset Colors", "Couleurs prédéfinies"},
    {Main, "popCopyPicture.Caption", "Copy Picture (or selection) to Clipboard",
     "Copier l'image (ou la sélection) dans le presse-papiers"},
    {Main, "popSavePicture.Caption", "Save Picture as GIF or JPG", "Enregistrer l'image en GIF ou JPG"},

    // Its messages and status texts.
    {Main, "IDS_471", "Do you want this GIF file to be transparent ?", "Voulez-vous que ce fichier GIF soit transparent ?"},
    {Main, "IDS_573", "No area selected !", "Aucune zone sélectionnée !"},
    {Main, "IDS_637", "Filename : ", "Fichier : "},
    {Main, "Studio.Pos", " Pos = (", " Pos = ("},
    {Main, "Studio.Selection", " Selection = ", " Sélection = "},
    {Main, "Studio.SaveFilter", "GIF files (GIF) (*.GIF *.gif);;JPG files (JPEG) (*.JPG *.jpg *.JPEG *.jpeg)",
     "Fichiers GIF (GIF) (*.GIF *.gif);;Fichiers JPG (JPEG) (*.JPG *.jpg *.JPEG *.jpeg)"},
    {Main, "Studio.OpenFilter", "Image files (*.bmp *.jpg *.gif *.BMP *.JPG *.GIF)",
     "Fichiers d'image (*.bmp *.jpg *.gif *.BMP *.JPG *.GIF)"},
    {Main, "Studio.SaveFailed", "The picture could not be saved:", "L'image n'a pas pu être enregistrée :"},
    {Main, "Studio.NoMemory", "The picture could not be made:", "L'image n'a pas pu être créée :"},
    {Main, "Picture.Missing", "The picture file does not exist:", "Le fichier d'image n'existe pas :"},
    {Main, "Picture.NotAFile", "This is not a regular file:", "Ce n'est pas un fichier ordinaire :"},
    {Main, "Picture.CannotRead", "The picture file could not be read:", "Le fichier d'image n'a pas pu être lu :"},
    {Main, "Picture.NotAPicture", "The file is not a picture that can be read:",
     "Le fichier n'est pas une image lisible :"},
    {Main, "Picture.TooLarge", "The picture is too large (at most 16384 pixels on a side and 32 million pixels):",
     "L'image est trop grande (au plus 16384 pixels de côté et 32 millions de pixels) :"},

    // Setup files; %file% and %line% are put in.
    {Main, "Setup.MissingLine", "%file%, line %line%: the line is missing.", "%file%, ligne %line% : la ligne manque."},
    {Main, "Setup.BadColour", "%file%, line %line%: not a colour (six hexadecimal digits, RRGGBB).",
     "%file%, ligne %line% : ce n'est pas une couleur (six chiffres hexadécimaux, RRVVBB)."},
    {Main, "Setup.BadNumber", "%file%, line %line%: not a whole number.",
     "%file%, ligne %line% : ce n'est pas un nombre entier."},
    {Main, "Setup.CannotRead", "%file%: the setup file could not be read.",
     "%file% : le fichier de configuration n'a pas pu être lu."},
};

} // namespace

// The span's size comes from the array's type, so adding or removing a row needs no change here.
// The span refers to the array itself, whose static storage keeps it valid for the whole run of
// the program.
std::span<const LanguageText> StudioTexts()
{
    // Converts the array to a span implicitly: no copy is made, and the rows keep the order in
    // which they are written above.
    return Texts;
}

} // namespace glyvant

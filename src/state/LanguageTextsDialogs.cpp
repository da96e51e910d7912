/*
 * Holds the built-in texts of three dialog windows: the options dialog, the favourite-folders
 * organiser and the tip of the day. Each row spells its window name as a literal, which equals
 * LanguageTable's OptionsWindow, FavoritesWindow and TipsWindow constants. Lookups made through
 * those constants therefore find these rows. No German texts are set, so German shows English
 * here.
 */
#include "state/LanguageTexts.h"

namespace glyvant {
namespace {

// The IDS numbers here belong to the options dialog alone. IDS_0 and IDS_1 are folder-picker
// titles, and IDS_2 is a size in kilobytes: "12.5" as %1 shows "12.5 KB" in English and "12.5 Ko"
// in French. Keys ending in Items0, Items1 and so on label items by position, so grpInstall and
// grpUninstall each give four choices numbered 0 to 3. The language list names only English and
// French. In the tip window's captions "&" marks the underlined letter, so "&Next" shows Next with
// N underlined and "&Suivante" underlines S.
constexpr LanguageText Texts[] = {
    // Options dialog, database page. IDS_2 takes the size already written
    // with one decimal and the locale's separators as %1.
    {"TfrmOptions", "IDS_2", "%1 KB", "%1 Ko"},
    {"TfrmOptions", "IDS_5", "Connected", "Connectée"},
    {"TfrmOptions", "IDS_6", "Not Connected", "Non connectée"},
    {"TfrmOptions", "IDS_7", "unknown", "inconnu"},
    {"TfrmOptions", "IDS_0", "Select Uninstall Directory", "Choisir le dossier de désinstallation"},
    {"TfrmOptions", "IDS_1", "Select Install Directory", "Choisir le dossier d'installation"},
    {"TfrmOptions", "Caption", "Glyvant Options", "Options de Glyvant"},
    {"TfrmOptions", "tshSettings.Caption", "Settings", "Paramètres"},
    {"TfrmOptions", "tshInstall.Caption", "Installing", "Installation"},
    {"TfrmOptions", "tshUninstall.Caption", "Uninstalling", "Désinstallation"},
    {"TfrmOptions", "tshView.Caption", "View fonts", "Affichage des polices"},
    {"TfrmOptions", "tshDatabase.Caption", "Database", "Base de données"},
    {"TfrmOptions", "lblLanguage.Caption", "Language", "Langue"},
    {"TfrmOptions", "cbxLanguage.Items0", "English", "Anglais"},
    {"TfrmOptions", "cbxLanguage.Items1", "French", "Français"},
    {"TfrmOptions", "lblFont.Caption", "Text Input Font", "Police de saisie du texte"},
    {"TfrmOptions", "chkColorPicker.Caption", "Use Advanced Color Picker", "Utiliser le sélecteur de couleurs avancé"},
    {"TfrmOptions", "chkToolbar.Caption", "Show Toolbar", "Afficher la barre d'outils"},
    {"TfrmOptions", "chkShowFontNamePanel.Caption", "Show Font Name Panel", "Afficher le panneau du nom de la police"},
    {"TfrmOptions", "grpInstall.Caption", "On Install", "Lors de l'installation"},
    {"TfrmOptions", "grpInstall.Items0", "Leave Files (Full Path in Fonts Registry)",
     "Laisser les fichiers (chemin complet dans le registre des polices)"},
    {"TfrmOptions", "grpInstall.Items1", "Copy Files to fonts folder", "Copier les fichiers dans le dossier des polices"},
    {"TfrmOptions", "grpInstall.Items2", "Copy Files to", "Copier les fichiers vers"},
    {"TfrmOptions", "grpInstall.Items3", "Always Ask", "Toujours demander"},
    {"TfrmOptions", "chkAskUninstall.Caption", "Ask Before Uninstall", "Demander avant de désinstaller"},
    {"TfrmOptions", "grpUninstall.Caption", "On Uninstall", "Lors de la désinstallation"},
    {"TfrmOptions", "grpUninstall.Items0", "Just Uninstall", "Désinstaller seulement"},
    {"TfrmOptions", "grpUninstall.Items1", "Delete", "Supprimer"},
    {"TfrmOptions", "grpUninstall.Items2", "Move Files to", "Déplacer les fichiers vers"},
    {"TfrmOptions", "grpUninstall.Items3", "Always Ask", "Toujours demander"},
    {"TfrmOptions", "BitBtn1.Hint", "Select Install Directory", "Choisir le dossier d'installation"},
    {"TfrmOptions", "BitBtn2.Hint", "Select Uninstall Directory", "Choisir le dossier de désinstallation"},
    {"TfrmOptions", "lblPreview.Caption", "Preview Text", "Texte d'aperçu"},
    {"TfrmOptions", "chkHighlightInstalled.Caption", "Highlight Installed Fonts (Browse Tab) (Green)",
     "Surligner les polices installées (onglet Parcourir) (vert)"},
    {"TfrmOptions", "chkSystem.Caption", "Highlight System fonts (Purple)", "Surligner les polices système (violet)"},
    {"TfrmOptions", "chkRotated.Caption", "Show Rotated Unicode Fonts (starting with '@')",
     "Afficher les polices Unicode pivotées (commençant par '@')"},
    {"TfrmOptions", "chkShowPreviewBox.Caption", "Show Preview Text Edit Box on Main Screen",
     "Afficher la zone de texte d'aperçu dans la fenêtre principale"},
    {"TfrmOptions", "chkShowInvalid.Caption", "Show Invalid Truetype Fonts", "Afficher les polices TrueType non valides"},
    {"TfrmOptions", "chkShowColors.Caption", "Show Colors in Font List", "Afficher les couleurs dans la liste des polices"},
    {"TfrmOptions", "lblFile.Caption", "File :", "Fichier :"},
    {"TfrmOptions", "lblStatus.Caption", "Status :", "État :"},
    {"TfrmOptions", "lblRecordsCaption.Caption", "Records :", "Enregistrements :"},
    {"TfrmOptions", "lblSizeCaption.Caption", "Size :", "Taille :"},
    {"TfrmOptions", "btnRepairDatabase.Caption", "Repair database", "Réparer la base"},
    {"TfrmOptions", "btnCompactDatabase.Caption", "Compact database", "Compacter la base"},
    {"TfrmOptions", "btnClearDatabase.Caption", "Empty database", "Vider la base"},
    {"TfrmOptions", "Button1.Caption", "OK", "OK"},
    {"TfrmOptions", "Button2.Caption", "Cancel", "Annuler"},

    // Organiser of the favourite folders.
    {"TfrmFavorites", "Caption", "Favorites", "Favoris"},
    {"TfrmFavorites", "btnAdd.Caption", "Add", "Ajouter"},
    {"TfrmFavorites", "btnDelete.Caption", "Delete", "Supprimer"},
    {"TfrmFavorites", "btnMoveUp.Caption", "Move Up", "Monter"},
    {"TfrmFavorites", "btnMoveDown.Caption", "Move Down", "Descendre"},
    {"TfrmFavorites", "btnOK.Caption", "OK", "OK"},
    {"TfrmFavorites", "btnCancel.Caption", "Cancel", "Annuler"},
    {"TfrmFavorites", "Picker.Title", "Add to Favorites", "Ajouter aux favoris"},

    // Tip of the day.
    {"TfrmTips", "Caption", "Tip of the Day", "Astuce du jour"},
    {"TfrmTips", "lblHeader.Caption", "Did you know...", "Le saviez-vous..."},
    {"TfrmTips", "btnNext.Caption", "&Next", "&Suivante"},
    {"TfrmTips", "btnClose.Caption", "&Close", "&Fermer"},
    {"TfrmTips", "chkShowTips.Caption", "&Show tips at startup", "&Afficher les astuces au démarrage"},
};

} // namespace

// Returns a view of the static table. LanguageTable reads its rows in order, so a later duplicate
// of a window and key would replace an earlier one.
std::span<const LanguageText> DialogTexts()
{
    return Texts;
}

} // namespace glyvant

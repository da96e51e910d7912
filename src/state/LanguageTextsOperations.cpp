/*
 * Holds the built-in texts for font operations: main-window menus, hints and messages, the install
 * and uninstall dialogs, the status window of copy, move and archive, the font registry window,
 * shared message-box buttons and a plain file-properties window. The system-font warning is made
 * of fragments, so each piece keeps its leading and trailing spaces, and the French pieces are cut
 * to fit the same joins. OperationTexts returns a span over the constant table, and LanguageTable
 * registers each row under its window and key. No German texts are given, so German shows English.
 */
#include "state/LanguageTexts.h"

namespace glyvant {
namespace {

// The main window shares one key space across all the built-in tables. A main-window IDS number
// repeated in another group would replace the earlier row, and the group registered later wins.
constexpr const char* Main = "TfrmMain";
// The install dialog. Its IDS_0 and IDS_1 are separate from the options dialog's IDS_0 and IDS_1
// because the window differs.
constexpr const char* Install = "TfrmInstallMode";
// The uninstall dialog. It mirrors the install dialog's keys, with Item0 to Item2 for its three
// choices.
constexpr const char* Uninstall = "TfrmUninstallMode";
// The status window. IDS_6 and IDS_7 begin with a space, so putting a count directly before one
// gives "12 Fonts processed." or "3 errors".
constexpr const char* Status = "TfrmStatus";
// The font registry window. Summary takes the value count as %1 and the missing count as %2, so 40
// and 3 give "40 values, 3 with a missing file".
constexpr const char* Registry = "TfrmFontRegistry";
// Shared message-box buttons rather than a window. The "&" in Yes, No and All marks the underlined
// letter, and the French moves it to its own words, as in "&Oui".
constexpr const char* Boxes = "MessageBox";
// Labels of a plain properties window. Field names end in a colon, with the French adding a space
// before it, and Bytes is the size unit.
constexpr const char* Properties = "FileProperties";

// Following the join order in the comment below, the English pieces read " is a system Font and
// you shouldn't uninstall it." and then "click "ok" to skip this Font, click "cancel" to stop
// uninstalling or "ignore" to uninstall anyway. ". This works because IDS_589 begins with "ing"
// right after the verb. The French 586 ends with "la " and 589 begins with ", " so the same order
// still reads as French. Changing any fragment's spacing or its place in that order breaks the
// sentence.
constexpr LanguageText Texts[] = {
    // Main window: the font operations. The system-font warning is put
    // together from 585, an apostrophe, 586, the verb 584, 587, 588, 584,
    // 589, 584 and 590.
    {Main, "IDS_584", "uninstall", "désinstaller"},
    {Main, "IDS_585", " is a system Font and you shouldn", " est une police système et il n"},
    {Main, "IDS_586", "t ", "est pas conseillé de la "},
    {Main, "IDS_587", " it.", " : elle sert au système."},
    {Main, "IDS_588", "click \"ok\" to skip this Font, click \"cancel\" to stop ",
     "cliquez sur « OK » pour passer cette police, sur « Annuler » pour arrêter de "},
    {Main, "IDS_589", "ing or \"ignore\" to ", ", ou sur « Ignorer » pour "},
    {Main, "IDS_590", " anyway. ", " quand même. "},
    {Main, "IDS_591", "Are you sure you want to ", "Voulez-vous vraiment "},
    {Main, "IDS_592", " this Font ?", " cette police ?"},
    {Main, "IDS_634", " : No Font File information Found : Cannot Execute Action",
     " : aucune information de fichier trouvée : action impossible"},
    {Main, "IDS_642", "Are you sure you want to delete the following font files ?",
     "Voulez-vous vraiment supprimer les fichiers de polices suivants ?"},
    {Main, "IDS_719", "Copy Fonts to :", "Copier les polices vers :"},
    {Main, "IDS_725", "No fonts selected.", "Aucune police sélectionnée."},
    {Main, "IDS_727", "Archive exists... overwrite?", "L'archive existe déjà... la remplacer ?"},
    {Main, "IDS_729", "Move Fonts to :", "Déplacer les polices vers :"},
    {Main, "IDS_730", "Copy Fonts", "Copier les polices"},
    {Main, "IDS_731", "Move Fonts", "Déplacer les polices"},
    {Main, "IDS_733", "Archive Fonts", "Archiver les polices"},
    {Main, "Install.CopyFailed", "The font file could not be copied, so the font was not installed:",
     "Le fichier de police n'a pas pu être copié ; la police n'a pas été installée :"},
    {Main, "Install.RegisterFailed", "The font could not be entered in the fonts registry, so it was not installed:",
     "La police n'a pas pu être inscrite dans le registre des polices ; elle n'a pas été installée :"},
    {Main, "Install.NotAFont", "This file is not a font file Glyvant can read, so it was not installed:",
     "Ce fichier n'est pas une police que Glyvant sait lire ; il n'a pas été installé :"},
    {Main, "Uninstall.Overwrite", "Font file already exists... Overwrite?",
     "Le fichier de police existe déjà... Le remplacer ?"},
    {Main, "Uninstall.FilesKept", "The font was uninstalled, but its files could not be removed:",
     "La police a été désinstallée, mais ses fichiers n'ont pas pu être enlevés :"},
    {Main, "Load.Failed", "These fonts could not be loaded:", "Ces polices n'ont pas pu être chargées :"},
    {Main, "Unload.Failed", "These fonts could not be unloaded:", "Ces polices n'ont pas pu être déchargées :"},
    {Main, "Archive.Filter", "Zip Archives", "Archives zip"},
    {Main, "btnLoad.Hint", "Load Font (Glyvant will not unload the font)",
     "Charger la police (Glyvant ne la déchargera pas)"},
    {Main, "btnUnload.Hint", "Unload Font (Files are not (re)moved)",
     "Décharger la police (les fichiers ne sont ni déplacés ni supprimés)"},
    {Main, "btnDelete.Hint", "Delete Selected Font Files from Disk",
     "Supprimer du disque les fichiers des polices sélectionnées"},
    {Main, "Install1.Caption", "Install", "Installer"},
    {Main, "Uninstall1.Caption", "Uninstall", "Désinstaller"},
    {Main, "Load1.Caption", "Load", "Charger"},
    {Main, "Unload1.Caption", "Unload", "Décharger"},
    {Main, "Delete1.Caption", "Delete", "Supprimer"},
    {Main, "CopyFonts1.Caption", "Copy Fonts", "Copier les polices"},
    {Main, "MoveFonts1.Caption", "Move Fonts", "Déplacer les polices"},
    {Main, "ArchiveFonts1.Caption", "Archive Fonts", "Archiver les polices"},
    {Main, "SelectAllFonts1.Caption", "Select All Fonts", "Sélectionner toutes les polices"},
    {Main, "InvertSelection1.Caption", "Invert Selection", "Inverser la sélection"},
    {Main, "ExplorethisFolder1.Caption", "Explore this Folder", "Ouvrir ce dossier"},
    {Main, "Properties1.Caption", "Properties", "Propriétés"},

    // Install dialog.
    {Install, "Caption", "Install Fonts", "Installer les polices"},
    {Install, "grpInstall.Caption", "How To Install the Selected Fonts", "Comment installer les polices sélectionnées"},
    {Install, "grpInstall.Item0", "Leave Files (Full Path in Fonts Registry)",
     "Laisser les fichiers (chemin complet dans le registre des polices)"},
    {Install, "grpInstall.Item1", "Copy Files to fonts folder", "Copier les fichiers dans le dossier des polices"},
    {Install, "grpInstall.Item2", "Copy Files to", "Copier les fichiers vers"},
    {Install, "BitBtn1.Hint", "Browse", "Parcourir"},
    {Install, "btnOK.Caption", "OK", "OK"},
    {Install, "btnCancel.Caption", "Cancel", "Annuler"},
    {Install, "IDS_0", "Select Install Directory", "Choisir le dossier d'installation"},
    {Install, "IDS_1", "Folder does not exist", "Le dossier n'existe pas"},

    // Uninstall dialog.
    {Uninstall, "Caption", "Uninstall Fonts", "Désinstaller les polices"},
    {Uninstall, "grpUninstall.Caption", "On Uninstall", "À la désinstallation"},
    {Uninstall, "grpUninstall.Item0", "Just Uninstall", "Désinstaller seulement"},
    {Uninstall, "grpUninstall.Item1", "Delete", "Supprimer"},
    {Uninstall, "grpUninstall.Item2", "Move Files to", "Déplacer les fichiers vers"},
    {Uninstall, "BitBtn2.Hint", "Browse", "Parcourir"},
    {Uninstall, "btnOK.Caption", "OK", "OK"},
    {Uninstall, "btnCancel.Caption", "Cancel", "Annuler"},
    {Uninstall, "IDS_0", "Select UnInstall Directory", "Choisir le dossier de désinstallation"},
    {Uninstall, "IDS_1", "Folder does not exist", "Le dossier n'existe pas"},

    // Status window of copy, move and archive.
    {Status, "IDS_0", "Error copying file: ", "Erreur lors de la copie du fichier : "},
    {Status, "IDS_1", "Error moving file: ", "Erreur lors du déplacement du fichier : "},
    {Status, "IDS_2", "OK", "OK"},
    {Status, "IDS_3", "Failed", "Échec"},
    {Status, "IDS_6", " Fonts processed.", " polices traitées."},
    {Status, "IDS_7", " errors", " erreurs"},
    {Status, "IDS_8", "Operation completed", "Opération terminée"},
    {Status, "IDS_9", "Operation interrupted", "Opération interrompue"},
    {Status, "Overwrite.Question", "Font file already exists... Overwrite?",
     "Le fichier de police existe déjà... Le remplacer ?"},
    {Status, "Column.0", "Font Name", "Nom de la police"},
    {Status, "Column.1", "Status", "État"},
    {Status, "Column.2", "File Name", "Nom du fichier"},
    {Status, "Column.3", "Folder", "Dossier"},
    {Status, "btnStop.Caption", "Stop", "Arrêter"},
    {Status, "btnOK.Caption", "OK", "OK"},

    // Font registry window.
    {Registry, "Caption", "Font Registry", "Registre des polices"},
    {Registry, "lblKey.Caption", "Key file: ", "Fichier de la clé : "},
    {Registry, "Column.0", "Value Name", "Nom de la valeur"},
    {Registry, "Column.1", "Data", "Données"},
    {Registry, "Column.2", "File", "Fichier"},
    {Registry, "Column.3", "Status", "État"},
    {Registry, "Status.Ok", "OK", "OK"},
    {Registry, "Status.Missing", "file missing", "fichier manquant"},
    {Registry, "Summary", "%1 values, %2 with a missing file", "%1 valeurs, dont %2 avec un fichier manquant"},
    {Registry, "RemoveQuestion", "Remove the %1 values whose file is missing?",
     "Supprimer les %1 valeurs dont le fichier est manquant ?"},
    {Registry, "btnRefresh.Caption", "&Refresh", "&Actualiser"},
    {Registry, "btnRemoveMissing.Caption", "Remove &Missing Entries", "Supprimer les entrées &manquantes"},
    {Registry, "btnClose.Caption", "&Close", "&Fermer"},

    // Message box buttons.
    {Boxes, "Button.Ok", "OK", "OK"},
    {Boxes, "Button.Cancel", "Cancel", "Annuler"},
    {Boxes, "Button.Ignore", "Ignore", "Ignorer"},
    {Boxes, "Button.Yes", "&Yes", "&Oui"},
    {Boxes, "Button.No", "&No", "&Non"},
    {Boxes, "Button.All", "&All", "&Tous"},

    // Our own file properties, when no file manager shows them.
    {Properties, "Caption", "Properties", "Propriétés"},
    {Properties, "File", "File:", "Fichier :"},
    {Properties, "Folder", "Folder:", "Dossier :"},
    {Properties, "Size", "Size:", "Taille :"},
    {Properties, "Bytes", "bytes", "octets"},
    {Properties, "Modified", "Modified:", "Modifié le :"},
    {Properties, "Permissions", "Permissions:", "Permissions :"},
    {Properties, "Owner", "Owner:", "Propriétaire :"},
    {Properties, "Missing", "The file does not exist.", "Le fichier n'existe pas."},
};

} // namespace

std::span<const LanguageText> OperationTexts()
{
    // Returns a view of the static table; nothing is copied until LanguageTable turns each row
    // into its own strings.
    return Texts;
}

} // namespace glyvant

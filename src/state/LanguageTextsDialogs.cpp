#include "state/LanguageTexts.h"

namespace glyvant {
namespace {

constexpr LanguageText Texts[] = {
    // Options dialog, database page. IDS_2 takes the size already written
    // with one decimal and the locale's separators as %1.
    {"TfrmOptions", "IDS_2", "%1 KB", "%1 Ko"},
    {"TfrmOptions", "IDS_5", "Connected", "Connectée"},
    {"TfrmOptions", "IDS_6", "Not Connected", "Non connectée"},
    {"TfrmOptions", "IDS_7", "unknown", "inconnu"},

    // Tip of the day.
    {"TfrmTips", "Caption", "Tip of the Day", "Astuce du jour"},
    {"TfrmTips", "lblHeader.Caption", "Did you know...", "Le saviez-vous..."},
    {"TfrmTips", "btnNext.Caption", "&Next", "&Suivante"},
    {"TfrmTips", "btnClose.Caption", "&Close", "&Fermer"},
    {"TfrmTips", "chkShowTips.Caption", "&Show tips at startup", "&Afficher les astuces au démarrage"},
};

} // namespace

std::span<const LanguageText> DialogTexts()
{
    return Texts;
}

} // namespace glyvant

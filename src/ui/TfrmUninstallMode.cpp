/*
 * Connects the shared folder-mode dialog to the uninstall settings: the mode and folder are
 * preselected from them, Store writes the choice back, and a picked folder is saved at once.
 */
#include "ui/TfrmUninstallMode.h"

#include "state/ProgramSettings.h"

namespace glyvant {

TfrmUninstallMode::TfrmUninstallMode(ProgramSettings& settings, const LanguageTable& texts, QWidget* parent)
    : FolderModeDialog(texts, "TfrmUninstallMode", "grpUninstall", "BitBtn2", settings.UnInstallModeAsk, settings.UninstallFolder, parent),
      m_settings(settings)
{
}

void TfrmUninstallMode::Store()
{
    m_settings.UnInstallModeAsk = choice();
    m_settings.UninstallFolder = folder();
}

void TfrmUninstallMode::FolderPicked(const std::string& folder)
{
    m_settings.UninstallFolder = folder;
}

} // namespace glyvant

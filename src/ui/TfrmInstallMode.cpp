/*
 * Binds the shared folder-mode dialog to the install settings. The base dialog is preselected from
 * InstallModeAsk and InstallFolder, Store writes both back, and a folder picked in the dialog goes
 * into InstallFolder at once.
 */
#include "ui/TfrmInstallMode.h"

#include "state/ProgramSettings.h"

namespace glyvant {

TfrmInstallMode::TfrmInstallMode(ProgramSettings& settings, const LanguageTable& texts, QWidget* parent)
    : FolderModeDialog(texts, "TfrmInstallMode", "grpInstall", "BitBtn1", settings.InstallModeAsk, settings.InstallFolder, parent),
      m_settings(settings)
{
}

void TfrmInstallMode::Store()
{
    m_settings.InstallModeAsk = choice();
    m_settings.InstallFolder = folder();
}

void TfrmInstallMode::FolderPicked(const std::string& folder)
{
    m_settings.InstallFolder = folder;
}

} // namespace glyvant

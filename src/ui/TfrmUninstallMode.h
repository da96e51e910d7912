#pragma once

#include "ui/FolderModeDialog.h"

namespace glyvant {

struct ProgramSettings;

// "Uninstall Fonts": how to uninstall the selected fonts, asked when the setting
// says "ask every time". Preselected from and stored into UnInstallModeAsk and
// UninstallFolder.
class TfrmUninstallMode : public FolderModeDialog {
    Q_OBJECT

public:
    TfrmUninstallMode(ProgramSettings& settings, const LanguageTable& texts, QWidget* parent = nullptr);

protected:
    void Store() override;
    void FolderPicked(const std::string& folder) override;

private:
    ProgramSettings& m_settings;
};

} // namespace glyvant

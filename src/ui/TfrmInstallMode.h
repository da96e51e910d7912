#pragma once

#include "ui/FolderModeDialog.h"

namespace glyvant {

struct ProgramSettings;

// "Install Fonts": how to install the selected fonts, asked when the setting
// says "ask every time". Preselected from and stored into InstallModeAsk and
// InstallFolder.
class TfrmInstallMode : public FolderModeDialog {
    Q_OBJECT

public:
    TfrmInstallMode(ProgramSettings& settings, const LanguageTable& texts, QWidget* parent = nullptr);

protected:
    void Store() override;
    void FolderPicked(const std::string& folder) override;

private:
    ProgramSettings& m_settings;
};

} // namespace glyvant

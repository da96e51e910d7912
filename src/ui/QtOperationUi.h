#pragma once

#include "operations/OperationUi.h"

#include <QIcon>

#include <vector>

class QWidget;

namespace glyvant {

class LanguageTable;

// The font operations' dialogs as Qt shows them: message boxes with the
// described icons and buttons, the folder picker, a save dialog for the zip
// file, the install and uninstall dialogs and the status window, all modal
// over parent.
class QtOperationUi final : public OperationUi {
public:
    // typeIcons: TrueType, OpenType, Type 1, other, for the status window.
    QtOperationUi(QWidget* parent, const LanguageTable& texts, std::vector<QIcon> typeIcons = {});

    Answer Ask(const std::string& text, MessageIcon icon, MessageButtons buttons) override;
    std::optional<std::string> PickFolder(const std::string& title) override;
    std::optional<std::string> PickArchiveFile() override;
    bool ChooseInstallMode(ProgramSettings& settings) override;
    bool ChooseUninstallMode(ProgramSettings& settings) override;
    void ShowStatus(StatusRun& run, const std::string& caption, const std::string& title) override;
    void ShowFileProperties(const std::string& path) override;

    // The text our own properties box shows for a file.
    static std::string PropertiesText(const std::string& path, const LanguageTable& texts);

private:
    QWidget* m_parent;
    const LanguageTable& m_texts;
    std::vector<QIcon> m_typeIcons;
};

} // namespace glyvant

#pragma once

#include "operations/OperationKinds.h"

#include <optional>
#include <string>

namespace glyvant {

struct ProgramSettings;
class StatusRun;

// The dialogs the font operations need: message boxes, pickers, the two
// mode dialogs and the status window. The window passes the Qt one; tests
// pass a scripted one.
class OperationUi {
public:
    virtual ~OperationUi() = default;

    virtual Answer Ask(const std::string& text, MessageIcon icon, MessageButtons buttons) = 0;
    // The folder picker; nothing when cancelled.
    virtual std::optional<std::string> PickFolder(const std::string& title) = 0;
    // The zip file to write; nothing when cancelled.
    virtual std::optional<std::string> PickArchiveFile() = 0;
    // The install and uninstall dialogs, modal. On OK they have stored the
    // choice and the folder into settings and return true.
    virtual bool ChooseInstallMode(ProgramSettings& settings) = 0;
    virtual bool ChooseUninstallMode(ProgramSettings& settings) = 0;
    // The status window, modal; the run starts as soon as it is shown.
    virtual void ShowStatus(StatusRun& run, const std::string& caption, const std::string& title) = 0;
    // The file's properties, when no file manager showed them.
    virtual void ShowFileProperties(const std::string& path) = 0;
};

} // namespace glyvant

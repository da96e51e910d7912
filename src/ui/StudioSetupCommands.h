#pragma once

#include "studio/RecentSetups.h"
#include "studio/SetupFile.h"

#include <QObject>
#include <QString>

#include <functional>

namespace glyvant {

class TfrmMain;

// File > "Save Config File As...", "Open Config File..." and "Reopen Config
// File": the studio's look as a setup file, and the five files used most
// recently (newest first; the sub-menu is disabled while empty).
class StudioSetupCommands : public QObject {
    Q_OBJECT

public:
    explicit StudioSetupCommands(TfrmMain& window);

    // The questions asked, replaceable for tests. An empty path is a
    // cancelled dialog; the folder is where the dialog opens.
    struct Questions {
        std::function<QString(const QString& folder)> savePath;
        std::function<QString(const QString& folder)> openPath;
        std::function<bool(const QString& path)> overwrite; // IDS_758
        std::function<void(const QString& text)> message;
    };
    Questions Ask;

    // The look now, as a setup file holds it.
    StudioSetup CurrentSetup() const;
    const RecentSetups& recent() const { return m_recent; }

    void SaveConfigFile1Click();
    void OpenConfigFile1Click();
    void MRUManager1Click(const std::string& path);
    // Applies a setup file (Readfile); false, with a message, when it could
    // not be read, and then nothing changed.
    bool Readfile(const std::string& path);

private:
    void Remember(const std::string& path);
    void ShowRecentMenu();
    QString DialogFolder() const;

    TfrmMain& m_window;
    RecentSetups m_recent;
    std::string m_lastFile;
};

} // namespace glyvant

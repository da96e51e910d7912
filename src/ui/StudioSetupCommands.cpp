/*
 * Saves the studio's look, together with the preview colours, style toggles, font size and grid
 * size, to a setup file, opens such a file back into the window, and keeps a recent-files list
 * shown as a sub-menu. All dialogs and messages go through Ask, so each command follows the same
 * path whether a dialog or a test answers. A successful save or open records the path in
 * m_lastFile, which picks the folder the next dialog opens in, and hands it to Remember, which
 * stores the recent list and rebuilds the sub-menu. Readfile is the single place where a file is
 * applied; the recent menu calls it directly without remembering the path again.
 */
#include "ui/StudioSetupCommands.h"

#include "state/MainState.h"
#include "studio/StudioState.h"
#include "ui/FontViewPanel.h"
#include "ui/MainMenus.h"
#include "ui/StudioPage.h"
#include "ui/TfrmMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include <sys/stat.h>

namespace glyvant {

namespace {

// Converts to the local 8-bit file-name encoding, so the stat calls and the file writers get the
// bytes the file system uses; DisplayPath reverses this for dialogs and menu labels.
std::string FilePath(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

QString DisplayPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// True only for a regular file, with links followed; a folder or a broken link fails, so choosing
// one does nothing.
bool IsFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// lstat does not follow links, so a dangling link still counts as present and the overwrite
// question is still asked.
bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

StudioSetupCommands::StudioSetupCommands(TfrmMain& window) : QObject(&window), m_window(window)
{
    // If there is a newest recent path, it seeds the folder the first dialog opens in.
    m_recent = RecentSetups::Read(window.state().store());
    if (!m_recent.paths().empty())
        m_lastFile = m_recent.paths().front();

    Ask.savePath = [this](const QString& folder) {
        QFileDialog dialog(&m_window, QString(), folder, m_window.texts().Text("Setup.Filter"));
        dialog.setObjectName(QStringLiteral("SaveDialog2"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("gcf"));
        // IDS_758 is asked by Save itself.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // An accepted dialog with no selected file is treated like a cancel and gives an empty
        // string.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                      : QString();
    };
    Ask.openPath = [this](const QString& folder) {
        QFileDialog dialog(&m_window, QString(), folder, m_window.texts().Text("Setup.Filter"));
        dialog.setObjectName(QStringLiteral("OpenDialog2"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("gcf"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                      : QString();
    };
    // No is the default button, so pressing Enter keeps the existing file.
    Ask.overwrite = [this](const QString&) {
        return QMessageBox::warning(&m_window, m_window.windowTitle(), m_window.texts().Text(758),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };
    Ask.message = [this](const QString& text) { m_window.ShowWarning(text); };

    MainMenus& menus = window.menus();
    connect(menus.action(MainAction::SaveConfigFile1), &QAction::triggered, this,
            &StudioSetupCommands::SaveConfigFile1Click);
    connect(menus.action(MainAction::OpenConfigFile1), &QAction::triggered, this,
            &StudioSetupCommands::OpenConfigFile1Click);
    // Built once here, so the sub-menu shows the stored list, and is disabled when that list is
    // empty, before any command runs.
    ShowRecentMenu();
}

StudioSetup StudioSetupCommands::CurrentSetup() const
{
    MainState& state = m_window.state();
    const PreviewState& preview = state.Preview;
    StudioSetup setup;
    setup.look = m_window.studio()->Studio().Look;
    // The six colours come from the preview state and replace whatever colours the studio look
    // holds; Readfile writes them back to the preview in the same order.
    setup.look.colours = {preview.TextColor, preview.BackgroundColor, preview.Shadow1,
                          preview.Shadow2,   preview.Gradient1,       preview.Gradient2};
    setup.styles = preview.Toggles;
    setup.fontSize = preview.size();
    // currentIndex is -1 when the list has no current item, so it is clamped to 0 and a saved file
    // always holds a usable index.
    setup.gridSize = std::max(0, m_window.fontView()->gridSizeList()->currentIndex());
    return setup;
}

QString StudioSetupCommands::DialogFolder() const
{
    // For example, a last file of /home/u/setups/a.gcf opens dialogs in /home/u/setups; with no
    // last file they open in the home folder.
    if (!m_lastFile.empty())
        return QFileInfo(DisplayPath(m_lastFile)).absolutePath();
    return QDir::homePath();
}

void StudioSetupCommands::SaveConfigFile1Click()
{
    // Captured before the dialog opens, so the saved setup is the look at the moment of the click.
    const StudioSetup setup = CurrentSetup();
    const QString chosen = Ask.savePath(DialogFolder());
    if (chosen.isEmpty())
        return;
    const std::string path = FilePath(chosen);
    // The question is asked only for an existing path; answering No leaves the file, m_lastFile
    // and the recent list untouched.
    if (Exists(path) && !Ask.overwrite(chosen))
        return;
    const Status written = WriteSetupFile(path, setup, m_window.state().Language);
    if (!written) {
        Ask.message(QString::fromStdString(written.message()));
        return;
    }
    // Recorded only after a successful write, so a failed save keeps the old dialog folder.
    m_lastFile = path;
    Remember(path);
}

void StudioSetupCommands::OpenConfigFile1Click()
{
    const QString chosen = Ask.openPath(DialogFolder());
    if (chosen.isEmpty())
        return;
    const std::string path = FilePath(chosen);
    // A chosen path that is not a regular file is dropped without a message.
    if (!IsFile(path))
        return;
    if (Readfile(path))
        Remember(path);
}

void StudioSetupCommands::MRUManager1Click(const std::string& path)
{
    // A recent file that is gone is passed over silently.
    if (!IsFile(path))
        return;
    // The result is ignored: a failed read has already shown its message, and the path stays in
    // the recent list.
    Readfile(path);
}

bool StudioSetupCommands::Readfile(const std::string& path)
{
    MainState& state = m_window.state();
    // Nothing in the state changes until the read has succeeded, which is what lets a failure
    // leave everything as it was.
    const SetupRead read = ReadSetupFile(path, state.Language);
    if (!read.status) {
        Ask.message(QString::fromStdString(read.status.message()));
        return false;
    }
    m_lastFile = path;
    const StudioSetup& setup = read.setup;
    PreviewState& preview = state.Preview;
    const StudioColours& colours = setup.look.colours;
    preview.TextColor = colours.text;
    preview.BackgroundColor = colours.background;
    preview.Shadow1 = colours.shadow1;
    preview.Shadow2 = colours.shadow2;
    preview.Gradient1 = colours.gradient1;
    preview.Gradient2 = colours.gradient2;
    StudioPage* studio = m_window.studio();
    // The file's setup is merged into the current look; ShowLook then pushes that look to every
    // effect control without running their handlers.
    studio->Studio().Look = ApplySetup(setup, studio->Studio().Look);
    preview.Toggles = setup.styles;
    preview.SetSize(setup.fontSize);
    studio->ShowLook();
    QComboBox* grid = m_window.fontView()->gridSizeList();
    // Set only when the size differs, because setting it triggers the grid rebuild.
    if (grid->currentIndex() != setup.gridSize)
        grid->setCurrentIndex(setup.gridSize); // rebuilds the character grids
    m_window.fontView()->ShowPreviewState();   // buttons, size, and the screen update
    return true;
}

void StudioSetupCommands::Remember(const std::string& path)
{
    // When Add reports no change, neither the store nor the menu is touched.
    if (!m_recent.Add(path))
        return;
    // A failed write of the list is reported, but the menu is still rebuilt from the list held in
    // memory.
    if (const Status written = m_recent.Write(m_window.state().store()); !written)
        Ask.message(QString::fromStdString(written.message()));
    ShowRecentMenu();
}

void StudioSetupCommands::ShowRecentMenu()
{
    MainMenus& menus = m_window.menus();
    QMenu* menu = menus.menu(MainAction::ReopenConfigFile1);
    // Cleared first, so rebuilding after each change never doubles the items.
    menu->clear();
    for (const std::string& path : m_recent.paths()) {
        QString label = DisplayPath(path);
        label.replace(QLatin1Char('&'), QStringLiteral("&&")); // a "&" in a path is no mnemonic
        QAction* item = menu->addAction(label);
        // The path is captured by value, so each item reopens its own file even after m_recent
        // changes.
        connect(item, &QAction::triggered, this, [this, path] { MRUManager1Click(path); });
    }
    menus.action(MainAction::ReopenConfigFile1)->setEnabled(!m_recent.paths().empty());
}

} // namespace glyvant

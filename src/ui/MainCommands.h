#pragma once

#include <QObject>
#include <QString>

#include <string>

namespace glyvant {

class TfrmMain;
enum class MainAction : int;

// The handlers of the main window's menus and tool bar that are not part
// of its start, selection, scan and close sequences: panels, samples and
// colour schemes, clipboard, folders, tools, help and the commands whose
// windows come later.
class MainCommands : public QObject {
    Q_OBJECT

public:
    explicit MainCommands(TfrmMain& window);

    // The favourite folders after the fixed items of their menu.
    void BuildFavoritesMenu();

private:
    void Connect(MainAction action, void (MainCommands::*handler)());
    void Connect(MainAction action, std::function<void()> handler);

    void HideFontSelectionPanel1Click();
    void HideFontDetailPanel1Click();
    void FontCompare1Click();
    void WrapText1Click();
    void CopyFontListtoClipboard1Click();
    void CopyExtendedFontListtoclipboard1Click();
    void ExploreWindowsFontsFolder1Click();
    void UninstalledFolder1Click();
    void BrowseWindowsfontFolder1Click();
    void BrowseUninstalledFolder1Click();
    void browsefolder1Click();
    void FontRenamer1Click();
    void DuplicateFonts1Click();
    void ShowHelpFile1Click();
    void ViewReadmetxt1Click();
    void About1Click();
    void SelectAllFonts1Click();
    void InvertSelection1Click();
    void ExplorethisFolder1Click();
    void Properties1Click();
    // Opens a link or folder; a failure shows the invalid link warning.
    void Open(const std::string& target, bool folder);
    std::string HelpFile(const char* name) const;

    TfrmMain& m_window;
};

} // namespace glyvant

#pragma once

#include "platform/SettingsStore.h"
#include "state/WindowPlacement.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glyvant {

// Every setting the program keeps between runs, with its default. The
// main window reads them once at start and writes them once at close;
// during the run the window's state is the truth and these are only copied
// in and out. Reading never fails: a missing, damaged or impossible value
// gives the default, so a bad settings file never stops the program.
struct ProgramSettings {
    static constexpr const char* DefaultPreviewText = "ABC abc 123";
    // What a "PreviewTextU" that exists but cannot be read as text gives.
    static constexpr const char* UnreadablePreviewText = "ABCDabcd1234";
    static constexpr const char* DefaultCharSearch = "Euro";
    static constexpr const char* DefaultUnicodeString = "Duskmere Software";
    static constexpr const char* InstalledFolderName = "Installed";
    static constexpr const char* UninstalledFolderName = "Uninstalled";
    static constexpr int PrintTextCount = 3;

    int Language = 0;    // 0 English, 1 French, 2 German
    int PreviewSize = 1; // index of the preview-size box: "Medium"
    Rgb BGColor{255, 255, 255};
    Rgb TextColor{0, 0, 0};
    Rgb Shadow1{128, 128, 128};
    Rgb Shadow2{192, 192, 192};
    Rgb Gradient1{255, 0, 0};
    Rgb Gradient2{255, 255, 0};
    std::string UnicodeString = DefaultUnicodeString; // studio text
    std::string CharSearch = DefaultCharSearch;
    std::string PreviewTextU = DefaultPreviewText;
    bool ShowRotatedFonts = false;
    bool AskUninstall = true;
    bool SystemFonts = true;
    bool InstalledFonts = false;
    bool ShowPreviewBox = true;
    bool ShowColors = true;
    bool ShowToolbar = true;
    bool ShowNamePanel = true;
    bool ColorPicker = true;
    std::string UnicodeFont = "Arial";
    bool ShowInvalid = true;
    bool ShowTips = true;
    int InstallMode = 3;   // 0 leave, 1 fonts folder, 2 install folder, 3 ask
    int InstallModeAsk = 0;
    int UnInstallMode = 3; // 0 uninstall only, 1 delete, 2 move, 3 ask
    int UnInstallModeAsk = 0;
    bool FontCompare = false;
    bool Wraptext = false;
    bool CharDetail = true;
    int FontSize = 25;
    int LeftPanelSize = 350;
    std::vector<std::uint8_t> GridLayout; // header state of the font lists; empty: none
    std::string InstallFolder;   // Read fills in an existing folder
    std::string UninstallFolder;
    // "PrintText_1".."PrintText_3": read here, written by the print dialog.
    std::array<std::string, PrintTextCount> PrintTexts;

    std::vector<std::string> UnicodeStrings; // lines of the upper preview pane
    std::vector<std::string> Favorites;      // favourite browse folders

    WindowPlacement Window;

    ProgramSettings();
    bool operator==(const ProgramSettings&) const = default;

    // Everything, with the corrections made at start: a text colour equal
    // to the background becomes yellow; a blank preview text becomes the
    // default; an install or uninstall folder that does not exist becomes
    // the program folder's "Installed" or "Uninstalled", which is created.
    void Read(SettingsStore& store);

    // The close sequence as one write of the file: the pane lines and the
    // favourites into their own keys, then the Params values in a fixed
    // order (WrittenNames), then the window's own values. The print texts
    // are not written here.
    Status Write(SettingsStore& store) const;

    // The Params value names Write uses, in writing order.
    static const std::vector<std::string>& WrittenNames();

    // "PrintText_1" for index 0, and so on.
    static std::string PrintTextName(int index);

    // folder when it exists, else ProgramFolder()/subFolder, created when
    // missing.
    static std::string ExistingFolderOr(const std::string& folder, const std::string& subFolder);
};

} // namespace glyvant

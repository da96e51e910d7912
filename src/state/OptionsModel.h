#pragma once

#include "state/ProgramSettings.h"

#include <string>

namespace glyvant {

// What the options window edits, as its controls hold it.
struct OptionValues {
    // Settings page.
    int Language = 0; // 0 English, 1 French
    std::string UnicodeFont;
    bool ColorPicker = true;
    bool ShowToolbar = true;
    bool ShowNamePanel = true;
    // Installing and uninstalling pages.
    int InstallMode = 3;
    std::string InstallFolder;
    bool AskUninstall = true;
    int UnInstallMode = 3;
    std::string UninstallFolder;
    // View page.
    std::string PreviewText;
    bool InstalledFonts = false;
    bool SystemFonts = true;
    bool ShowRotatedFonts = false;
    bool ShowPreviewBox = true;
    bool ShowInvalid = true;
    bool ShowColors = true;
};

// What OK must do beyond storing the values, in this order.
struct OptionsEffects {
    bool rebuildInstalledList = false;
    bool repaintLists = false; // the browse and collection lists
    bool applyPreviewText = false;
    bool applyPreviewBox = false;
    // After "Show Invalid Truetype Fonts" changed: the browse folder is
    // scanned again and the open collection filled again, so that both
    // lists follow it as the installed list does.
    bool rescanLists = false;
    bool operator==(const OptionsEffects&) const = default;
};

// The options window without its widgets: the values filled from the
// settings, the marks of what changed at least once (a mark stays when the
// control is changed back), and OK.
class OptionsModel {
public:
    enum class Mark {
        ListLook,    // colour picker, tool bar, name panel, rotated fonts, colours
        Highlight,   // installed fonts highlighted
        PreviewText, // any edit of the preview text
        PreviewBox,  // the preview text box shown
        Invalid,     // fonts without a face name shown
    };

    static constexpr int LanguageCount = 2;
    static constexpr std::size_t PreviewTextLimit = 150;

    // previewText: the preview text as the window has it now.
    OptionsModel(const ProgramSettings& settings, const std::string& previewText);

    OptionValues Values;

    void Changed(Mark mark) { m_marks |= Bit(mark); }
    bool Marked(Mark mark) const { return (m_marks & Bit(mark)) != 0; }
    void ClearMarks() { m_marks = 0; }

    // A folder chosen with a browse button: when it exists it goes into its
    // box and into the settings at once, whatever the window does next.
    // Returns whether it was taken.
    bool PickFolder(ProgramSettings& settings, bool uninstallFolder, const std::string& folder);

    // OK: every value into settings, and what else must follow.
    OptionsEffects Store(ProgramSettings& settings) const;

private:
    static unsigned Bit(Mark mark) { return 1u << static_cast<unsigned>(mark); }

    unsigned m_marks = 0;
};

} // namespace glyvant

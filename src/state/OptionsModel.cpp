/*
 * Moves the options between ProgramSettings and the widget-free options window. The constructor
 * fills Values from the settings and the window's preview text. PickFolder writes a chosen folder
 * into Values and the settings at once. Store writes every value back and turns the change marks
 * into the follow-up work OK must do.
 */
#include "state/OptionsModel.h"

#include "platform/PathNames.h"

#include <algorithm>

namespace glyvant {

OptionsModel::OptionsModel(const ProgramSettings& settings, const std::string& previewText)
{
    OptionValues& v = Values;
    // German is kept in the settings but not offered: the list shows English.
    v.Language = settings.Language >= 0 && settings.Language < LanguageCount ? settings.Language : 0;
    v.UnicodeFont = settings.UnicodeFont;
    v.ColorPicker = settings.ColorPicker;
    v.ShowToolbar = settings.ShowToolbar;
    v.ShowNamePanel = settings.ShowNamePanel;
    v.InstallMode = settings.InstallMode;
    v.InstallFolder = settings.InstallFolder;
    v.AskUninstall = settings.AskUninstall;
    v.UnInstallMode = settings.UnInstallMode;
    v.UninstallFolder = settings.UninstallFolder;
    v.PreviewText = previewText;
    v.InstalledFonts = settings.InstalledFonts;
    v.SystemFonts = settings.SystemFonts;
    v.ShowRotatedFonts = settings.ShowRotatedFonts;
    v.ShowPreviewBox = settings.ShowPreviewBox;
    v.ShowInvalid = settings.ShowInvalid;
    v.ShowColors = settings.ShowColors;
}

bool OptionsModel::PickFolder(ProgramSettings& settings, bool uninstallFolder, const std::string& folder)
{
    // An empty name, or a path that is not an existing folder, is refused, and neither Values nor
    // the settings change.
    if (folder.empty() || !IsFolder(folder))
        return false;
    (uninstallFolder ? Values.UninstallFolder : Values.InstallFolder) = folder;
    (uninstallFolder ? settings.UninstallFolder : settings.InstallFolder) = folder;
    return true;
}

OptionsEffects OptionsModel::Store(ProgramSettings& settings) const
{
    const OptionValues& v = Values;
    settings.Language = v.Language;
    settings.UnicodeFont = v.UnicodeFont;
    settings.ColorPicker = v.ColorPicker;
    settings.ShowToolbar = v.ShowToolbar;
    settings.ShowNamePanel = v.ShowNamePanel;
    // Out-of-range modes are pulled into 0 to 3; for example, 5 is stored as 3 and -1 as 0.
    settings.InstallMode = std::clamp(v.InstallMode, 0, 3);
    settings.InstallFolder = v.InstallFolder;
    settings.AskUninstall = v.AskUninstall;
    settings.UnInstallMode = std::clamp(v.UnInstallMode, 0, 3);
    settings.UninstallFolder = v.UninstallFolder;
    // The edited text is stored in PreviewTextU.
    settings.PreviewTextU = v.PreviewText;
    settings.InstalledFonts = v.InstalledFonts;
    settings.SystemFonts = v.SystemFonts;
    settings.ShowRotatedFonts = v.ShowRotatedFonts;
    settings.ShowPreviewBox = v.ShowPreviewBox;
    settings.ShowInvalid = v.ShowInvalid;
    settings.ShowColors = v.ShowColors;

    OptionsEffects effects;
    // The Invalid mark asks for both a rebuild of the installed list and a rescan of the browse
    // and collection lists.
    effects.rebuildInstalledList = Marked(Mark::ListLook) || Marked(Mark::Invalid);
    effects.repaintLists = Marked(Mark::Highlight);
    effects.applyPreviewText = Marked(Mark::PreviewText);
    effects.applyPreviewBox = Marked(Mark::PreviewBox);
    effects.rescanLists = Marked(Mark::Invalid);
    return effects;
}

} // namespace glyvant

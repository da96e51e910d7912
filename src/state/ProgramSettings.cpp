/*
 * Loads and saves the program's persistent settings through a SettingsStore, mostly as values
 * under the Params key. Read resets the object and reads each value with a fallback, rejecting
 * out-of-range numbers and making a few corrections. Write runs the whole save inside one
 * BeginBatch/EndBatch pair. Every write is attempted, and the status returned is the first failure
 * among them. The name list in WrittenNames mirrors the order of Write's calls, and the window's
 * own values are delegated to WindowPlacement in both directions.
 */
#include "state/ProgramSettings.h"

#include "platform/XdgPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace glyvant {
namespace {

constexpr const char* Params = SettingsStore::kParams;

// Replaces a text colour that matches the background, so stored text is never invisible at start.
constexpr Rgb Yellow{255, 255, 0};

// Language indices run 0..2, so InRange accepts 0..LanguageCount - 1.
constexpr int LanguageCount = 3;
constexpr int PreviewSizeCount = 4;
constexpr int ModeCount = 4;    // the three ways and "ask"
constexpr int AskedCount = 3;   // what the dialog offers
// With SmallestFontSize and LargestFontSize as bounds, a stored size of 300 or 0 falls back to the
// default 25.
constexpr int SmallestFontSize = 1;
constexpr int LargestFontSize = 250;
constexpr int NarrowestLeftPanel = 200; // the splitter allows no less
constexpr int WidestLeftPanel = 32767;

// A missing value and an out-of-range value both give fallback. For example, InstallMode with
// range 0..3 and a stored 7 returns the default 3.
int InRange(SettingsStore& store, const char* name, int low, int high, int fallback)
{
    const int value = store.ReadInteger(Params, name, fallback);
    return value >= low && value <= high ? value : fallback;
}

// Blank in the sense of the preview text: nothing but spaces and control
// characters.
bool IsBlank(const std::string& text)
{
    // The cast keeps bytes of 0x80 and above as non-blank; as signed chars they would be negative
    // and count as blank. An empty string is blank, since all_of is true on an empty range.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// A value that is there but holds no text (a binary value, which is what a
// wrongly typed registry value becomes in this store) is a read error; a
// missing value is not.
std::string ReadWideTextOr(SettingsStore& store, const char* name, const std::string& missing,
                           const std::string& unreadable)
{
    // Checking HasValue first separates a value that is absent, which gives missing, from one that
    // exists but cannot be read, which gives ReadWideText's fallback unreadable.
    if (!store.HasValue(Params, name))
        return missing;
    return store.ReadWideText(Params, name, unreadable);
}

std::string ProgramSubFolder(const std::string& name)
{
    return xdg::ProgramFolder() + "/" + name;
}

Status Combine(const Status& first, const Status& next)
{
    // Keeps the earliest failure; a later error is dropped once one has been recorded.
    return first.ok() ? next : first;
}

} // namespace

// The defaults point at the program folder's subfolders without creating them; only
// ExistingFolderOr creates a folder.
ProgramSettings::ProgramSettings()
    : InstallFolder(ProgramSubFolder(InstalledFolderName)),
      UninstallFolder(ProgramSubFolder(UninstalledFolderName))
{
}

std::string ProgramSettings::PrintTextName(int index)
{
    // The stored names are 1-based: index 0 gives "PrintText_1" and index 2 gives "PrintText_3".
    return "PrintText_" + std::to_string(index + 1);
}

std::string ProgramSettings::ExistingFolderOr(const std::string& folder, const std::string& subFolder)
{
    // The error_code overloads report filesystem errors without throwing. A folder that cannot be
    // inspected counts as missing, so the fallback is used.
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error))
        return folder;
    const std::string fallback = ProgramSubFolder(subFolder);
    // A folder we cannot create shows up when it is used; start-up goes on.
    std::filesystem::create_directories(fallback, error);
    return fallback;
}

void ProgramSettings::Read(SettingsStore& store)
{
    *this = ProgramSettings();
    // Both the reset and this copy start from the constructor, so every read below falls back to
    // the same defaults a new object has.
    const ProgramSettings defaults;

    Language = InRange(store, "Language", 0, LanguageCount - 1, defaults.Language);
    PreviewSize = InRange(store, "PreviewSize", 0, PreviewSizeCount - 1, defaults.PreviewSize);
    BGColor = store.ReadColour(Params, "BGColor", defaults.BGColor);
    TextColor = store.ReadColour(Params, "TextColor", defaults.TextColor);
    // Compared only after both colours are read, so a stored white-on-white pair gives yellow text
    // on white.
    if (TextColor == BGColor)
        TextColor = Yellow;
    Shadow1 = store.ReadColour(Params, "Shadow1", defaults.Shadow1);
    Shadow2 = store.ReadColour(Params, "Shadow2", defaults.Shadow2);
    Gradient1 = store.ReadColour(Params, "Gradient1", defaults.Gradient1);
    Gradient2 = store.ReadColour(Params, "Gradient2", defaults.Gradient2);

    // Read as "Unicodestring", written as "UnicodeString": the same value.
    UnicodeString = store.ReadWideText(Params, "Unicodestring", defaults.UnicodeString);
    CharSearch = store.ReadWideText(Params, "CharSearch", DefaultCharSearch);
    // A missing value gives DefaultPreviewText and an unreadable one gives UnreadablePreviewText.
    // The blank check after it replaces only text made of spaces and control characters, including
    // the empty string.
    PreviewTextU = ReadWideTextOr(store, "PreviewTextU", DefaultPreviewText, UnreadablePreviewText);
    if (IsBlank(PreviewTextU))
        PreviewTextU = DefaultPreviewText;

    ShowRotatedFonts = store.ReadBool(Params, "ShowRotatedFonts", defaults.ShowRotatedFonts);
    AskUninstall = store.ReadBool(Params, "AskUninstall", defaults.AskUninstall);
    SystemFonts = store.ReadBool(Params, "SystemFonts", defaults.SystemFonts);
    InstalledFonts = store.ReadBool(Params, "InstalledFonts", defaults.InstalledFonts);
    ShowPreviewBox = store.ReadBool(Params, "ShowPreviewBox", defaults.ShowPreviewBox);
    ShowColors = store.ReadBool(Params, "ShowColors", defaults.ShowColors);
    ShowToolbar = store.ReadBool(Params, "ShowToolbar", defaults.ShowToolbar);
    ShowNamePanel = store.ReadBool(Params, "ShowNamePanel", defaults.ShowNamePanel);
    ColorPicker = store.ReadBool(Params, "ColorPicker", defaults.ColorPicker);
    UnicodeFont = store.ReadText(Params, "UnicodeFont", defaults.UnicodeFont);
    ShowInvalid = store.ReadBool(Params, "ShowInvalid", defaults.ShowInvalid);
    ShowTips = store.ReadBool(Params, "ShowTips", defaults.ShowTips);

    InstallMode = InRange(store, "InstallMode", 0, ModeCount - 1, defaults.InstallMode);
    InstallModeAsk = InRange(store, "InstallModeAsk", 0, AskedCount - 1, defaults.InstallModeAsk);
    UnInstallMode = InRange(store, "UnInstallMode", 0, ModeCount - 1, defaults.UnInstallMode);
    UnInstallModeAsk = InRange(store, "UnInstallModeAsk", 0, AskedCount - 1, defaults.UnInstallModeAsk);

    FontCompare = store.ReadBool(Params, "FontCompare", defaults.FontCompare);
    Wraptext = store.ReadBool(Params, "Wraptext", defaults.Wraptext);
    CharDetail = store.ReadBool(Params, "CharDetail", defaults.CharDetail);
    FontSize = InRange(store, "FontSize", SmallestFontSize, LargestFontSize, defaults.FontSize);
    // Below NarrowestLeftPanel the stored width is discarded, so a stored 150 gives the default
    // 350 rather than being raised to 200.
    LeftPanelSize = InRange(store, "LeftPanelSize", NarrowestLeftPanel, WidestLeftPanel, defaults.LeftPanelSize);
    // Read as "Gridlayout", written as "GridLayout".
    GridLayout = store.ReadLayout(Params, "Gridlayout");

    // An empty or vanished stored folder falls back to the program folder's "Installed", which is
    // created at this point.
    InstallFolder = ExistingFolderOr(store.ReadText(Params, "InstallFolder", ""), InstalledFolderName);
    UninstallFolder = ExistingFolderOr(store.ReadText(Params, "UninstallFolder", ""), UninstalledFolderName);
    // Print texts default to empty and are only read here; Write leaves them to whoever owns the
    // print dialog.
    for (int i = 0; i < PrintTextCount; ++i)
        PrintTexts[static_cast<std::size_t>(i)] = store.ReadWideText(Params, PrintTextName(i), "");

    // The pane lines and favourites live in their own keys, not under Params.
    UnicodeStrings = store.ReadList(SettingsStore::kUnicodeStrings);
    Favorites = store.ReadList(SettingsStore::kFavorites);

    // Window.Read resets the placement itself, so it does not depend on the reset above.
    Window.Read(store);
}

const std::vector<std::string>& ProgramSettings::WrittenNames()
{
    // Built once on first call and returned by reference. Its order must match the sequence of
    // calls in Write.
    static const std::vector<std::string> names = {
        "PreviewSize", "BGColor", "TextColor", "Gradient1", "Gradient2", "Shadow1", "Shadow2", "FontSize",
        "LeftPanelSize", "ShowRotatedFonts", "ShowInvalid", "ShowPreviewBox", "ShowColors", "ShowToolbar",
        "ShowNamePanel", "ColorPicker", "Language", "UnicodeFont", "SystemFonts", "InstalledFonts", "ShowTips",
        "AskUninstall", "PreviewTextU", "CharSearch", "InstallMode", "InstallModeAsk", "UnInstallMode",
        "UnInstallModeAsk", "GridLayout", "FontCompare", "Wraptext", "UninstallFolder", "InstallFolder",
        "UnicodeString", "CharDetail",
    };
    return names;
}

Status ProgramSettings::Write(SettingsStore& store) const
{
    // Every value below, including the window's, is written inside this one batch, and EndBatch is
    // reached even after a failure.
    store.BeginBatch();
    Status status = store.WriteList(SettingsStore::kUnicodeStrings, UnicodeStrings);
    status = Combine(status, store.WriteList(SettingsStore::kFavorites, Favorites));

    // Each helper captures status by reference and folds its write into it, so a failed write does
    // not stop the ones after it.
    const auto integer = [&](const char* name, int value) {
        status = Combine(status, store.WriteInteger(Params, name, value));
    };
    const auto boolean = [&](const char* name, bool value) {
        status = Combine(status, store.WriteBool(Params, name, value));
    };
    const auto colour = [&](const char* name, Rgb value) {
        status = Combine(status, store.WriteColour(Params, name, value));
    };
    const auto text = [&](const char* name, const std::string& value) {
        status = Combine(status, store.WriteText(Params, name, value));
    };
    const auto wideText = [&](const char* name, const std::string& value) {
        status = Combine(status, store.WriteWideText(Params, name, value));
    };

    // The order of WrittenNames.
    integer("PreviewSize", PreviewSize);
    colour("BGColor", BGColor);
    colour("TextColor", TextColor);
    colour("Gradient1", Gradient1);
    colour("Gradient2", Gradient2);
    colour("Shadow1", Shadow1);
    colour("Shadow2", Shadow2);
    integer("FontSize", FontSize);
    integer("LeftPanelSize", LeftPanelSize);
    boolean("ShowRotatedFonts", ShowRotatedFonts);
    boolean("ShowInvalid", ShowInvalid);
    boolean("ShowPreviewBox", ShowPreviewBox);
    boolean("ShowColors", ShowColors);
    boolean("ShowToolbar", ShowToolbar);
    boolean("ShowNamePanel", ShowNamePanel);
    boolean("ColorPicker", ColorPicker);
    integer("Language", Language);
    text("UnicodeFont", UnicodeFont);
    boolean("SystemFonts", SystemFonts);
    boolean("InstalledFonts", InstalledFonts);
    boolean("ShowTips", ShowTips);
    boolean("AskUninstall", AskUninstall);
    wideText("PreviewTextU", PreviewTextU);
    wideText("CharSearch", CharSearch);
    integer("InstallMode", InstallMode);
    integer("InstallModeAsk", InstallModeAsk);
    integer("UnInstallMode", UnInstallMode);
    integer("UnInstallModeAsk", UnInstallModeAsk);
    // The layout has no helper because it is the only value of its kind.
    status = Combine(status, store.WriteLayout(Params, "GridLayout", GridLayout));
    boolean("FontCompare", FontCompare);
    boolean("Wraptext", Wraptext);
    text("UninstallFolder", UninstallFolder);
    text("InstallFolder", InstallFolder);
    wideText("UnicodeString", UnicodeString);
    boolean("CharDetail", CharDetail);

    // The window's values go into the same batch after the settings.
    status = Combine(status, Window.Write(store));
    // The result of EndBatch is reported only when every earlier write succeeded.
    return Combine(status, store.EndBatch());
}

} // namespace glyvant

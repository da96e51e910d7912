#pragma once

namespace glyvant {

class CatalogueState;
class LanguageTable;
class OperationHost;
class OperationUi;
class PlatformServices;
struct ProgramSettings;

// Everything a font operation reads or changes, owned by the main window.
struct OperationContext {
    PlatformServices& platform;
    // Installed-font list, active names, browse records and counts, and
    // the preview's share: CurrentFont, the preview-only files, the active pane.
    CatalogueState& catalogue;
    ProgramSettings& settings; // modes, folders, AskUninstall
    const LanguageTable& texts;
    OperationUi& ui;
    OperationHost& host;
};

// The main window's message texts the operations show.
inline constexpr const char* kMainTexts = "TfrmMain";

// Line breaks inside message texts.
inline constexpr const char* kLineBreak = "\n";

} // namespace glyvant

#pragma once

#include "catalogue/BrowseScan.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "catalogue/InstalledFontsBuilder.h"
#include "catalogue/SortState.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/PlatformServices.h"
#include "platform/SettingsStore.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"
#include "studio/StudioState.h"
#include "view/PreviewState.h"
#include "view/TranslatedFontListModel.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyvant {

// The tabs of the left panel, by index.
enum class LeftTab : int { Installed = 0, Browse = 1, Collections = 2 };

// Everything the main window knows, without a widget: the catalogue, the
// preview, the settings, the font information cache, the system's services,
// the language table and the three font lists. The window owns one, binds
// its controls to it and calls it from its handlers; tests drive it
// directly.
class MainState {
public:
    struct Options {
        // Null: the real Linux services.
        std::unique_ptr<PlatformServices> platform;
        // Empty: the user's settings file.
        std::string settingsFile;
        // Empty: the cache file in the program folder.
        std::string cacheFile;
    };

    explicit MainState(Options options = {});
    ~MainState();
    MainState(const MainState&) = delete;
    MainState& operator=(const MainState&) = delete;

    PlatformServices& Platform() { return *m_platform; }
    SettingsStore& Store() { return m_store; }
    // Null when the cache could not be opened: everything works without it.
    FontCache* Cache() { return m_cache.get(); }

    TTrueTypeInfo Reader;
    CatalogueState Catalogue;
    PreviewState Preview{Catalogue};
    ProgramSettings Settings;
    LanguageTable Language;
    SortState Sort;
    // The image and effect studio: its look, picture and selection.
    StudioState Studio;
    // Set once the window began to close; long work stops at its next turn.
    bool Closing = false;

    InstalledFontsBuilder& Builder() { return m_builder; }
    FontFileReader& FileReader() { return m_fileReader; }
    BrowseScan& Scan() { return m_scan; }
    TranslatedFontListModel& Model(LeftTab tab);
    const TranslatedFontListModel& Model(LeftTab tab) const;

    // Start-up without widgets, after the cache was opened (silently
    // without one when that fails) by the constructor, in this order: the
    // settings with their start-up corrections and the interface language,
    // the installed list from the system, and the preview state and list
    // texts from the settings.
    void ReadSettings();
    void BuildInstalledList(Progress& progress = QuietProgress());
    void ApplySettings();
    // The installed view gets the installed list, sorted by name.
    void FillInstalledView();

    // Loads a font file, for this process only, so that its row can be
    // drawn; the model calls it the first time a pending row is drawn.
    bool LoadForDrawing(TGvFont& record);
    std::size_t LoadsForDrawing() const { return m_loadsForDrawing; }

    // A row of the browse or the collection list was selected: the preview
    // takes it, lets go of the font it loaded only for the active pane, and
    // the row's font is loaded to draw it when it waits for that. Returns
    // whether the preview shows the row now.
    bool SelectListFont(TGvFont& entry);

    // The list text of the example column changed: every view shows it.
    void SetListPreviewText(const std::string& text);

    // The studio's text, kept in Settings.UnicodeString: the character
    // search and the character maps append to it here, and the studio's edit
    // box follows StudioTextChanged. A surrogate code (or one past U+10FFFF)
    // has no UTF-8 form and is refused: false, nothing changes.
    bool AppendToStudioText(std::uint32_t code);
    std::function<void()> StudioTextChanged;

    // Close, the part without widgets. Drops the pane-only files and the
    // browse fonts the program loaded to draw them; frees the browse list.
    void ReleaseFonts();
    // Writes Settings as they are now (the window copied its state in).
    Status SaveSettings();

    // Panel 0 of the status bar for a tab in the interface language; nothing
    // while busy work is not at a multiple of ten.
    std::optional<std::string> StatusText(LeftTab tab, bool folderOrCollectionSelected, std::size_t selected,
                                          bool busy) const;

    // The records of a tab's list in list order.
    std::vector<const TGvFont*> ListRecords(LeftTab tab) const;
    // The first entry of a list whose FontName is name, or null.
    const TGvFont* FindInList(LeftTab tab, const std::string& name) const;

private:
    std::unique_ptr<PlatformServices> m_platform;
    SettingsStore m_store;
    std::string m_cacheFile;
    std::unique_ptr<FontCache> m_cache;
    InstalledFontsBuilder m_builder;
    FontFileReader m_fileReader;
    BrowseScan m_scan;
    TranslatedFontListModel m_installedModel;
    TranslatedFontListModel m_browseModel;
    TranslatedFontListModel m_collectionModel;
    std::size_t m_loadsForDrawing = 0;
};

} // namespace glyvant

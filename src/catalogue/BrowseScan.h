#pragma once

#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "platform/PlatformServices.h"

#include <cstddef>
#include <optional>
#include <string>

namespace glyvant {

class FontCache;
class SettingsStore;

// Fills the browse list from one folder: clears the old list (unloading the
// fonts that were loaded only to draw them), hands every matching file to the
// font file reader and sorts the result by name. The window calls Cancel()
// from "Cancel Find", which it can reach because the reader serves it every
// 20 files.
class BrowseScan {
public:
    // cache may be null; when given, the scan's new rows go in as one batch.
    BrowseScan(PlatformServices& platform, FontFileReader& reader, CatalogueState& state, FontCache* cache);

    struct Outcome {
        bool cancelled = false;
        std::size_t files = 0; // files handed to the reader
    };

    // serve is called before every 20th file; it may call Cancel() or return
    // false to stop. The entries found until then stay, sorted.
    Outcome Run(const std::string& root, bool recurse, const FontFileReader::ServeCaller& serve = {});
    void Cancel() { m_state.Scanning = false; }

    // Empties the browse list, last record first. The fonts this process
    // loaded to draw the rows go, except the ones previewed in a compare
    // pane, which are marked to go at the next change of selection.
    void ClearBrowseList();

private:
    PlatformServices& m_platform;
    FontFileReader& m_reader;
    CatalogueState& m_state;
    FontCache* m_cache;
    unsigned m_generation = 0;
};

// The folder the browse view opens with: the stored "BrowseFolder" when it
// still exists, else the home folder, else the current folder. Nothing when
// no folder was ever stored.
std::optional<std::string> DefaultBrowseFolder(SettingsStore& settings);

} // namespace glyvant

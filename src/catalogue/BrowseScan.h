#pragma once

#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "platform/PlatformServices.h"
#include "platform/Progress.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyvant {

class FontCache;
class SettingsStore;

// Fills the browse list from one folder: clears the old list (unloading the
// fonts that were loaded only to draw them), hands every matching file to the
// font file reader and sorts the result by name. "Cancel Find" raises the
// scan's cancel flag; the scan looks at it before and after every file.
class BrowseScan {
public:
    // cache may be null; when given, the scan's new rows go in as one batch.
    BrowseScan(PlatformServices& platform, FontFileReader& reader, CatalogueState& state, FontCache* cache);

    // While a scan runs, the reader's messages for the user (the font cache
    // failed) go to its progress as notes on this line, not to the reader's
    // own handler.
    static constexpr int kMessageLine = 1;

    struct Outcome {
        bool cancelled = false;
        std::size_t files = 0; // files handed to the reader
    };

    // The records a scan hands over as it reads them.
    using Found = std::unique_ptr<TGvFont>;

    // progress hears of the files read so far before every 20th file (done
    // of an unknown total). A cancel raised then, or at any time, ends the
    // scan once the file at hand is read; the entries found until then stay,
    // sorted. The caller resets cancel between scans.
    Outcome Run(const std::string& root, bool recurse, Progress& progress = QuietProgress(),
                const Cancel& cancel = NeverCancelled());

    // The reading part of a scan, for a thread of its own: walks root and
    // hands every record reader makes to progress, in walking order, with
    // the same reports and stopping points as Run. The files are counted in
    // the reader's state (readerState), whose browse list is not touched.
    static Outcome Find(FontFileReader& reader, CatalogueState& readerState, FontCache* cache,
                        const std::string& root, bool recurse, ItemProgress<Found>& progress, const Cancel& cancel);

    // Empties the browse list, last record first. The fonts this process
    // loaded to draw the rows go, except the ones previewed in a compare
    // pane, which are marked to go at the next change of selection.
    void ClearBrowseList();

private:
    PlatformServices& m_platform;
    FontFileReader& m_reader;
    CatalogueState& m_state;
    FontCache* m_cache;
};

// Sorts browse records by font name, keeping the walking order of equal names.
void SortBrowseRecords(std::vector<BrowseScan::Found>& records);

// The folder the browse view opens with: the stored "BrowseFolder" when it
// still exists, else the home folder, else the current folder. Nothing when
// no folder was ever stored.
std::optional<std::string> DefaultBrowseFolder(SettingsStore& settings);

} // namespace glyvant

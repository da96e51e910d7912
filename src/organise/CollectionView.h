#pragma once

#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "organise/TFontCollection.h"
#include "platform/PlatformServices.h"
#include "platform/Progress.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace glyvant {

// The records of the collection view: the members of the selected
// collection, each read through the font file reader (and the cache), in
// name order. It owns them; the view only points at them.
class CollectionView {
public:
    // Members between two reports to the progress (and so between two
    // looks at the stop request).
    static constexpr std::size_t kReportEvery = 20;

    CollectionView(PlatformServices& platform, FontFileReader& reader, CatalogueState& state);

    const std::vector<std::unique_ptr<TGvFont>>& Records() const { return m_records; }
    std::vector<TGvFont*> Entries() const;

    // Empties the view, last record first. Fonts this process loaded only to
    // draw their rows go, except the compare panes' preview fonts, which
    // are marked to go at the next change of selection. The count of
    // processed members starts again.
    void Clear();

    struct Outcome {
        bool stopped = false;
        std::size_t members = 0; // members handed to the reader
    };
    // Clears the view, then adds the members in order: progress hears of
    // the count before member 0, 20, 40 …, and a stop raised by then ends
    // the fill there; what was added stays. A member whose file is gone
    // stays as a row marked missing, under the name the collection keeps.
    // Then the rows are sorted by name.
    Outcome Fill(const TFontCollection& collection, Progress& progress = QuietProgress(),
                 const Cancel& cancel = NeverCancelled());

    // Drops the record of a member that left the collection or whose file
    // was deleted, unloading what was loaded only to draw it.
    void Release(const TGvFont* record);

private:
    std::unique_ptr<TGvFont> MissingRecord(const std::string& path, const std::string& name) const;
    // Unloads a record's font when the program loaded it only to draw it.
    void UnloadDrawn(const TGvFont& record);

    PlatformServices& m_platform;
    FontFileReader& m_reader;
    CatalogueState& m_state;
    std::vector<std::unique_ptr<TGvFont>> m_records;
    unsigned m_generation = 0;
};

} // namespace glyvant

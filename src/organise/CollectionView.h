#pragma once

#include "catalogue/CatalogueState.h"
#include "catalogue/FontCache.h"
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

    const std::vector<std::unique_ptr<TGvFont>>& records() const { return m_records; }
    std::vector<TGvFont*> entries() const;

    // Empties the view, last record first. Fonts this process loaded only to
    // draw their rows go, except the compare panes' preview fonts, which
    // are marked to go at the next change of selection. The count of
    // processed members starts again.
    void Clear();

    struct Outcome {
        bool stopped = false;
        std::size_t members = 0; // members handed to the reader
    };
    using Found = std::unique_ptr<TGvFont>;

    // Reads the members in order and hands each record to progress as it
    // is made: progress hears of the count before member 0, 20, 40 …, and a
    // stop raised by then ends the read there. A member whose file is gone
    // becomes a record marked missing, under the name the collection keeps.
    // The reader's messages go to progress. It touches only reader, facts
    // and cache (the reader's, null for none; new rows go in one batch), so
    // a job may run it on a thread of its own with those of that thread.
    static Outcome ReadMembers(FontFileReader& reader, CatalogueState& facts, FontCache* cache,
                               const TFontCollection& collection, ItemProgress<Found>& progress,
                               const Cancel& cancel = NeverCancelled());

    // Takes records a read handed over, in their order.
    void Append(std::vector<Found>& found);
    // Sorts the records by name.
    void Sort();

    // Clears the view, reads the members with the view's own reader and
    // keeps what was read, sorted by name; what a stop left stays.
    Outcome Fill(const TFontCollection& collection, Progress& progress = QuietProgress(),
                 const Cancel& cancel = NeverCancelled());

    // Drops the record of a member that left the collection or whose file
    // was deleted, unloading what was loaded only to draw it.
    void Release(const TGvFont* record);

private:
    // Unloads a record's font when the program loaded it only to draw it.
    void UnloadDrawn(const TGvFont& record);

    PlatformServices& m_platform;
    FontFileReader& m_reader;
    CatalogueState& m_state;
    std::vector<std::unique_ptr<TGvFont>> m_records;
};

} // namespace glyvant

#pragma once

#include "catalogue/BrowseScan.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/Progress.h"

#include <memory>
#include <optional>
#include <string>

namespace glyvant {

// The reading half of the window's folder scan (and of the collection list's
// fill), made to run on a thread of
// its own: it has its own table reader, its own connection to the font
// cache (SQLite connections are not shared between threads) and its own
// copy of what the file reader asks of the catalogue. So it shares nothing
// with the thread that shows the records it hands over.
//
// Use: TakeFacts on the thread that owns the catalogue while no scan runs,
// then Find on the scan's thread; never both at once.
class BrowseFinder {
public:
    // cacheFile empty: no cache, every file is read.
    explicit BrowseFinder(std::string cacheFile);
    ~BrowseFinder();
    BrowseFinder(const BrowseFinder&) = delete;
    BrowseFinder& operator=(const BrowseFinder&) = delete;

    // Copies what reading a file asks of the catalogue: the installed
    // fonts and their paths, the active and system names, the filter and
    // whether the cache has failed. The filter is called on the scan's
    // thread from then on.
    void TakeFacts(const CatalogueState& catalogue);

    struct Outcome : BrowseScan::Outcome {
        // The cache failed during this scan (its message went to progress).
        bool databaseProblem = false;
    };

    // Reads the font files of root (and below it with recurse) and hands
    // every record to progress as it is read; see BrowseScan::Find. The
    // cache is opened on the first scan, on the scan's thread.
    Outcome Find(const std::string& root, bool recurse, ItemProgress<BrowseScan::Found>& progress,
                 const Cancel& cancel);

    // Lets go of the cache connection, so that its file can be rebuilt or
    // replaced; the next Find opens it again. Not while a Find runs.
    void CloseCache();
    // The reader of the job's thread, for a job that reads given files (a
    // collection's members) with the facts taken; the cache is opened on
    // first use. On the job's thread only.
    FontFileReader& reader();
    CatalogueState& facts() { return m_facts; }
    // The reader's cache connection, null without one; after reader().
    FontCache* cache() { return m_cache.get(); }

private:
    std::string m_cacheFile;
    std::unique_ptr<FontCache> m_cache;
    TTrueTypeInfo m_tables;
    CatalogueState m_facts;
    // Made with the first scan, once the cache is open or known to fail.
    std::optional<FontFileReader> m_reader;
};

} // namespace glyvant

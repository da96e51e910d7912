#include "catalogue/BrowseFinder.h"

#include <utility>

namespace glyvant {

BrowseFinder::BrowseFinder(std::string cacheFile)
    : m_cacheFile(std::move(cacheFile))
{
}

BrowseFinder::~BrowseFinder() = default;

void BrowseFinder::TakeFacts(const CatalogueState& catalogue)
{
    // The reader asks the installed list only whether a name has a file.
    m_facts.InstalledFontList.Clear();
    for (std::size_t i = 0; i < catalogue.InstalledFontList.size(); ++i) {
        auto installed = std::make_unique<TGvFont>();
        installed->FontPath = catalogue.InstalledFontList.recordAt(i)->FontPath;
        m_facts.InstalledFontList.Add(catalogue.InstalledFontList.nameAt(i), std::move(installed));
    }
    m_facts.ActiveFontNames = catalogue.ActiveFontNames;
    m_facts.SystemFontNames = catalogue.SystemFontNames;
    m_facts.DatabaseProblem = catalogue.DatabaseProblem;
    m_facts.FilterActive = catalogue.FilterActive;
    m_facts.FilterNeedsFileInfo = catalogue.FilterNeedsFileInfo;
    m_facts.Filter = catalogue.Filter;
    m_facts.ShowRotatedFonts = catalogue.ShowRotatedFonts;
}

FontFileReader& BrowseFinder::reader()
{
    if (!m_reader) {
        // Like the window's own connection: without a cache that cannot be
        // opened, every file is simply read.
        if (!m_cacheFile.empty()) {
            auto cache = std::make_unique<FontCache>(m_cacheFile);
            if (cache->Open())
                m_cache = std::move(cache);
        }
        m_reader.emplace(m_tables, m_facts, m_cache.get());
    }
    return *m_reader;
}

BrowseFinder::Outcome BrowseFinder::Find(const std::string& root, bool recurse,
                                         ItemProgress<BrowseScan::Found>& progress, const Cancel& cancel)
{
    FontFileReader& fileReader = reader();
    const bool problemBefore = m_facts.DatabaseProblem;
    Outcome outcome;
    static_cast<BrowseScan::Outcome&>(outcome) =
        BrowseScan::Find(fileReader, m_facts, m_cache.get(), root, recurse, progress, cancel);
    outcome.databaseProblem = m_facts.DatabaseProblem && !problemBefore;
    return outcome;
}

void BrowseFinder::CloseCache()
{
    // The reader points at the connection: it goes first.
    m_reader.reset();
    m_cache.reset();
}

} // namespace glyvant

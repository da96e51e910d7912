#pragma once

#include "catalogue/CatalogueState.h"
#include "catalogue/FontCacheRow.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/PlatformServices.h"
#include "platform/Progress.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glyvant {

class FontCache;

// Title of the small window that shows the progress of a build.
inline constexpr const char* kReadingFontFilesTitle = "Glyvant : Reading Font Files";

// Builds the installed-font list from three sources: the font files of the
// system's font folders and the user's fonts folder, the names the system
// enumerates, and the fonts registry. Only fonts the system offers now are
// listed; names no file explains become records without a file.
class InstalledFontsBuilder {
public:
    // cache may be null. When given, TrueType and OpenType files whose size
    // and time still match their row are taken from it instead of read, and
    // the files read are stored; a cache that fails is left alone for the
    // rest of the build, and the build goes on reading.
    InstalledFontsBuilder(PlatformServices& platform, TTrueTypeInfo& reader, CatalogueState& state,
                          FontCache* cache = nullptr);

    // Start-up: the enumerated names, the folders, the registry names, then
    // the list itself. progress hears of the files read so far and the
    // expected count, for the progress window; done may pass that count,
    // since only ".ttf" files of the fonts folder are counted ahead.
    void Start(Progress& progress = QuietProgress());
    // Rebuilds the list from the files, keeping the enumerated and registry
    // names of the start: fonts other programs installed since then stay out
    // until the next start. The caller drops every pointer into the old list
    // first.
    void Refresh(Progress& progress = QuietProgress());

    // The names the system enumerates, TrueType and Type 1 faces by their
    // full name, others by their face name; each once.
    void BuildActiveFontNames();
    void GetFontDirs();
    void ReadRegistryFontNames();
    // ".ttf" files in the fonts folder and its sub-folders.
    std::size_t GetFontCount() const;
    void GetFontFiles(Progress& progress = QuietProgress());
    // One TrueType/OpenType file: listed when the system offers its full name
    // and no earlier file had it.
    void addFont(const std::string& folder, const std::string& name);
    // One Type 1 file whose metrics file exists.
    void addFont2(const std::string& folder, const std::string& name);
    // Records for the enumerated names no file explained. A name the folders
    // gave no file for takes the file the enumeration reported with it.
    void getotherFonts();
    // Files for records without one, through the fonts registry.
    void CheckMissingPaths();
    // The records the installed view shows, sorted by name. When the filter
    // needs what only a full read gives, TrueType and OpenType files are read
    // in full first, and fullRead hears of each such read.
    std::vector<TGvFont*> LoadFonts(const std::function<void()>& fullRead = {});
    // The part of LoadFonts that reads and tests: the positions of the
    // records the view shows, in their order, as facts (rotated names,
    // filter) ask. It touches only its arguments, so a job may run it on a
    // thread of its own with copies of the records and a table reader of
    // its own. progress hears of every full read; a stop ends it early.
    static std::vector<std::size_t> ShownRecords(const std::vector<const TGvFont*>& records,
                                                 const CatalogueState& facts, TTrueTypeInfo& reader,
                                                 Progress& progress = QuietProgress(),
                                                 const Cancel& cancel = NeverCancelled());

private:
    // The file and type flags of the face that first reported a name.
    struct EnumeratedFace {
        std::string faceName;
        std::string file;
        int typeFlags = 0;
    };

    // Fills a record of getotherFonts from the file its name was enumerated
    // with, as the folder scan would have: path, type and what the file tells.
    void TakeEnumeratedFile(const EnumeratedFace& face, TGvFont& record);
    void ScanFolder(const std::string& folder, const std::vector<std::string>& masks, bool type1,
                    std::size_t& done, std::size_t maximum, Progress& progress);
    // The outline files of folder, each taken from its cache row when the
    // row still matches the file, else read and stored.
    void ScanCachedFolder(const std::string& folder, std::size_t& done, std::size_t maximum, Progress& progress);
    // Reads one outline file; stores its row when stamp is given.
    void ReadOutlineFile(const std::string& path, const std::optional<FileStamp>& stamp);
    void AddFromRow(const std::string& path, CacheRow&& row);
    // Lists a record addFont made, under the rule of addFont.
    void AddOutlineRecord(std::unique_ptr<TGvFont> record);
    bool cacheUsable() const;
    void StoreRow(CacheRow row);
    void CacheFailed() { m_cacheFailed = true; }

    PlatformServices& m_platform;
    TTrueTypeInfo& m_reader;
    CatalogueState& m_state;
    FontCache* m_cache;
    bool m_cacheFailed = false;
    bool m_batchOpen = false;
    // While the files are scanned: the style bits of the last outline file,
    // read or taken from the cache, for the Type 1 records that follow.
    std::optional<std::uint16_t> m_lastSelection;
    // Folded enumerated name -> its first face, from the start.
    std::unordered_map<std::string, EnumeratedFace> m_enumerated;
};

// The raster font files of the fixed table, by enumerated name (compared
// exactly); "" for other names.
std::string RasterFontFile(const std::string& name);

// FontType for a face enumeration's type flags.
std::int16_t FontTypeForFaceFlags(int typeFlags);

// Sorts the installed view's entries by name, as LoadFonts hands them.
void SortInstalledEntries(std::vector<TGvFont*>& entries);

} // namespace glyvant

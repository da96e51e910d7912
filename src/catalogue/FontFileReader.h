#pragma once

#include "catalogue/CatalogueState.h"
#include "catalogue/FontCacheRow.h"
#include "catalogue/TGvFont.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/Status.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace glyvant {

class FontCache;

// Where the support address lives, so that it is changed in one place.
inline constexpr const char* kSupportAddress = "support@glyvant.org";

// Shown once when the font information cache fails, until it is repaired;
// reason says what failed and names the cache file.
std::string DatabaseProblemMessage(const std::string& reason);

// Turns one font file into a record for the browse view or a collection
// view. It asks the font information cache first and stores what it reads
// there; Type 1 files need their metrics file, raster files take the name
// they are given, everything else goes through the table reader.
class FontFileReader {
public:
    enum class View { Browse, Collection };

    using ShowMessage = std::function<void(const std::string& text)>;

    struct Result {
        // Nothing when the file gets no entry (a Type 1 file without metrics,
        // or a record the filter turned down).
        std::unique_ptr<TGvFont> record;
    };

    // What a caller that walks the folder knows already: the file's stamp
    // and, when it asked the cache for the whole folder, the row it found
    // for the file (null when there is none). A matching row's texts are
    // taken, not copied.
    struct Known {
        std::optional<FileStamp> stamp;
        bool rowLooked = false;
        CacheRow* row = nullptr;
    };

    // cache may be null: then nothing is looked up or stored.
    FontFileReader(TTrueTypeInfo& reader, CatalogueState& state, FontCache* cache);

    // Returns the handler it replaces.
    ShowMessage SetMessageHandler(ShowMessage showMessage) { return std::exchange(m_showMessage, std::move(showMessage)); }

    // name is used only for raster (.fon) files.
    Result AddFontbyPath(View view, const std::string& path, const std::string& name);
    Result AddFontbyPath(View view, const std::string& path, const std::string& name, const Known& known);

    // Marks the cache as failed and shows the message with the reason the
    // failure gives, unless it is marked already. A batch commit that fails
    // goes through here too.
    void ReportDatabaseProblem(const Status& failure);

private:
    Result AddFont(View view, const std::string& path, const std::string& name, const Known* known);
    std::unique_ptr<TGvFont> ReadType1(const std::string& path) const;
    std::unique_ptr<TGvFont> ReadRaster(const std::string& path, const std::string& name) const;
    std::unique_ptr<TGvFont> ReadSfnt(const std::string& path);
    void MarkAvailability(TGvFont& record) const;

    TTrueTypeInfo& m_reader;
    CatalogueState& m_state;
    FontCache* m_cache;
    ShowMessage m_showMessage;
};

} // namespace glyvant

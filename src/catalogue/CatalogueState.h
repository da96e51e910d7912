#pragma once

#include "catalogue/FontNameList.h"
#include "catalogue/FontRecordList.h"
#include "catalogue/TGvFont.h"
#include "fontinfo/TTrueTypeInfo.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glyvant {

// The filter's verdict on one record. lastRead holds what the table reader
// found in its most recent read, which the text and embedding conditions use.
// The window's folder scan calls a copy of it on the scan's own thread, so it
// must not touch anything the user interface changes.
using FilterTest = std::function<bool(const TGvFont& record, const TrueTypeValues& lastRead)>;

// The catalogue's share of the main window's state: the installed list, the
// names the system and the fonts registry offer, the browse list and the
// marks the reader and the scan keep. The window owns one and binds its
// views to it; nothing here is a widget.
class CatalogueState {
public:
    CatalogueState();

    FontRecordList InstalledFontList;
    FontNameList ActiveFontNames;
    FontNameList SystemFontNames;
    FontNameList RegistryFontNames;
    std::string FontsFolder;
    std::string FontsKey;

    // Records of the browse view, in view order; the view only points at them.
    std::vector<std::unique_ptr<TGvFont>> BrowseRecords;
    // The records the collection view shows now (owned by the collection
    // list), for the names the installed list must not take from them.
    std::function<std::vector<const TGvFont*>()> CollectionViewRecords;

    std::size_t BrowseFileCount = 0;
    std::size_t CollectionFileCount = 0;
    bool DatabaseProblem = false;

    bool FilterActive = false;
    bool FilterNeedsFileInfo = false;
    FilterTest Filter;

    bool ShowRotatedFonts = false;

    // What the preview shows, as far as the operations change it too: per
    // pane (1 upper, 2 lower) a font file loaded only for the preview and
    // the mark that it is to be unloaded at the next change of selection;
    // the record most recently selected; the pane it went to; and whether a
    // selection in a list reaches the preview now.
    std::string PreviewPath1;
    std::string PreviewPath2;
    bool PreviewUnload1 = false;
    bool PreviewUnload2 = false;
    TGvFont CurrentFont;
    int ActivePane = 1;
    bool ReactToSelection = true;

    bool Scanning = false;

    // The preview-only file of the active pane.
    std::string& ActivePreviewPath() { return ActivePane == 2 ? PreviewPath2 : PreviewPath1; }

    // The filter's verdict, or true while no filter test is set.
    bool FilterAccepts(const TGvFont& record, const TrueTypeValues& lastRead) const;
};

// The face names the program treats as the system's own, in their fixed order.
const std::vector<std::string>& SystemFaceNames();

} // namespace glyvant

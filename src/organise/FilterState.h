#pragma once

#include "catalogue/CatalogueState.h"
#include "catalogue/TGvFont.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "organise/FilterBoxes.h"

#include <array>
#include <cstdint>
#include <string>

namespace glyvant {

// The font filter: what the filter dialog sets, the rules that say whether
// it is in force, and the test of one record. It lives for the run and is
// never saved.
struct FilterState {
    enum Type { TrueType, OpenType, Type1, Raster, Vector, TypeCount };
    enum Embedding { Restricted, PreviewAndPrint, Editable, Installable, EmbeddingCount };

    std::uint32_t Codepages = kAllFilterCodepages; // stored bit order of TGvFont::Codepages
    bool CodepagesAny = true;                      // OR (true) or AND
    bool NoCodepage = true;                        // also fonts whose Codepages is 0
    std::uint32_t Unicodes1 = 0xFFFFFFFFu;         // range bits 0-31
    std::uint32_t Unicodes2 = 0xFFFFFFFFu;         // 32-63
    std::uint32_t Unicodes3 = 0xFFFFFFFFu;         // 64-95
    bool UnicodesAny = true;
    bool NoUnicode = true;
    std::uint32_t Families = kAllFilterFamilies; // bit n: FontFamily n
    std::uint32_t Styles = kAllFilterStyles;     // fsSelection bits
    bool NoStyle = true;                         // also fonts whose Style is 0
    std::array<bool, TypeCount> Types{true, true, true, true, true};
    std::array<bool, EmbeddingCount> Embeddings{true, true, true, true};
    // Looked for without regard to case; clearing keeps them.
    std::string Copyright, Trademark, Designer, Manufacturer, License, FontName;
    // Every non-empty text must be found (AND) instead of one (OR).
    bool TextsAll = false;
    bool NameDiff = false; // only fonts whose file name differs from the font name

    // From the options: records without a face name pass.
    bool ShowInvalid = true;

    // Derived by Update.
    bool NeedsFileInfo = false; // a criterion needs the file's own tables
    bool Differs = false;       // another criterion differs from its cleared value
    bool Active = false;        // NeedsFileInfo or Differs

    // The cleared state; the six texts and ShowInvalid stay.
    void Clear();
    // Derives NeedsFileInfo, Differs and Active from the criteria.
    void Update();
    // Whether the lists must put records to the test: a filter in force, or
    // invalid records to hide.
    bool applies() const { return Active || !ShowInvalid; }

    // Whether the record is shown. lastRead is the table reader's most
    // recent full read of the record's file, for the texts and the
    // embedding word; records of other formats (Type 1, raster, vector) and
    // missing files are tested against empty texts and an embedding word 0.
    bool Check(const TGvFont& record, const TrueTypeValues& lastRead) const;

    // The single conditions of Check, for the tests.
    bool ValidPasses(const TGvFont& record) const;
    bool EmbeddingPasses(std::uint16_t fsType) const;
    bool TextsPass(const TGvFont& record, const TrueTypeValues& values) const;
    bool CodepagesPass(std::uint32_t codepages) const;
    bool UnicodesPass(const TGvFont& record) const;
    bool TypePasses(std::int16_t fontType) const;
    bool NameDiffPasses(const TGvFont& record) const;
    bool FamilyPasses(std::int32_t family) const;
    bool StylePasses(std::uint16_t style) const;
};

// Makes the catalogue's list builders put their records to filter's test,
// as far as it applies now. The test keeps a copy of filter, so it may run
// on another thread; call this again after every change of the filter.
void InstallFilter(const FilterState& filter, CatalogueState& catalogue);

} // namespace glyvant

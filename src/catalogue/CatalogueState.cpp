#include "catalogue/CatalogueState.h"

namespace glyvant {

const std::vector<std::string>& SystemFaceNames()
{
    // Built once, on the first call, and shared by every caller. Its order is the order in which
    // the names enter SystemFontNames.
    static const std::vector<std::string> names = {
        "Arial", "Arial Black", "Comic Sans MS", "Courier", "Courier New", "Estrangelo Edessa",
        "Fixedsys", "Franklin Gothic Medium", "Georgia", "Impact", "Lucida Console", "Lucida Sans Italic",
        "Lucida Sans Unicode", "Microsoft Serif", "Microsoft Sans Serif", "Modern", "MS Serif",
        "MS Sans Serif", "Small Fonts", "System", "Palatino Linotype", "Roman", "Script", "Symbol",
        "Tahoma", "Terminal", "Times New Roman", "Trebuchet MS", "Tunga", "Verdana", "Webdings",
        "Wingdings", "Marlett",
    };
    return names;
}

CatalogueState::CatalogueState()
{
    // Every state starts with the system names already in place.
    for (const std::string& name : SystemFaceNames())
        SystemFontNames.Add(name);
    // Until the collection list sets its own function, this one reports an empty view, so callers
    // never call an empty std::function.
    CollectionViewRecords = [] { return std::vector<const TGvFont*>(); };
}

bool CatalogueState::FilterAccepts(const TGvFont& record, const TrueTypeValues& lastRead) const
{
    // An empty Filter accepts every record.
    return !Filter || Filter(record, lastRead);
}

} // namespace glyvant

#pragma once

#include "operations/OperationContext.h"
#include "operations/OperationKinds.h"

#include <string>
#include <utility>
#include <vector>

namespace glyvant {

struct TGvFont;

// "Load" and "Unload": the selected fonts go into the font table for this
// session, or out of it, without touching the fonts registry or the files.
// Fonts that could not be loaded or unloaded are named with the reason.
class LoadOperation {
public:
    explicit LoadOperation(const OperationContext& context);

    // everyEntry: the whole list, selected or not (a collection's Load and
    // Unload); else the selected entries.
    void Load(ListTab tab, bool everyEntry = false);
    void Unload(ListTab tab, bool everyEntry = false);

private:
    // False (after the message) for an entry without a file.
    bool HasFile(const TGvFont& record);
    void Finish(ListTab tab);
    void Report(const char* textKey, const std::vector<std::pair<const TGvFont*, std::string>>& failures);

    OperationContext m_context;
};

} // namespace glyvant

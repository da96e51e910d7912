#pragma once

#include "operations/OperationContext.h"
#include "operations/OperationKinds.h"

namespace glyvant {

struct TGvFont;

// "Load" and "Unload": the selected fonts go into the font table for this
// session, or out of it, without touching the fonts registry or the files.
class LoadOperation {
public:
    explicit LoadOperation(const OperationContext& context);

    void Load(ListTab tab);
    void Unload(ListTab tab);

private:
    // False (after the message) for an entry without a file.
    bool HasFile(const TGvFont& record);
    void Finish(ListTab tab);

    OperationContext m_context;
};

} // namespace glyvant

#pragma once

#include "operations/OperationContext.h"
#include "operations/OperationKinds.h"

namespace glyvant {

// "Copy Fonts", "Move Fonts" and "Archive Fonts": the selected fonts' files
// (with the metrics files of Type 1 fonts) go through the status window.
// After a move the lists follow the files (FollowMovedFiles).
class TransferOperation {
public:
    explicit TransferOperation(const OperationContext& context);

    void CopyOrMove(ListTab tab, bool move);
    void Archive(ListTab tab);

private:
    // False, after the message, when nothing is selected.
    bool HaveSelection(ListTab tab);

    OperationContext m_context;
};

} // namespace glyvant

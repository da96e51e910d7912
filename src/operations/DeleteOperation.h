#pragma once

#include "catalogue/ExampleText.h"
#include "operations/OperationContext.h"
#include "operations/OperationKinds.h"

#include <cstddef>

namespace glyvant {

struct TGvFont;

// "Delete": the files of the selected fonts of the browse or collections
// list are deleted from disk after a question, and their entries go.
class DeleteOperation {
public:
    explicit DeleteOperation(const OperationContext& context);

    // Runs only while "Delete" is enabled for the selection (exists tells
    // which files are there). Returns the number of fonts deleted.
    std::size_t Run(ListTab tab, const FileExists& exists = FileExistsOnDisk);

private:
    void Destroy(ListTab tab, TGvFont* record);

    OperationContext m_context;
};

} // namespace glyvant

#pragma once

#include "operations/OperationContext.h"
#include "operations/OperationKinds.h"

#include <cstddef>

namespace glyvant {

// "Install": the selected fonts of the browse or collections list are
// installed by the chosen mode, each added to the installed-font list.
class InstallOperation {
public:
    explicit InstallOperation(const OperationContext& context);

    // Returns the number of fonts installed.
    std::size_t Run(ListTab tab);

private:
    OperationContext m_context;
};

} // namespace glyvant

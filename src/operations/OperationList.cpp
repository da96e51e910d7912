#include "operations/OperationList.h"

#include <algorithm>

namespace glyvant {

bool OperationList::Contains(const TGvFont* record) const
{
    const std::vector<TGvFont*> entries = Entries();
    return std::find(entries.begin(), entries.end(), record) != entries.end();
}

} // namespace glyvant

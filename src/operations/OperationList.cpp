/*
 * Checks membership by a linear search of a fresh copy of entries().
 */
#include "operations/OperationList.h"

#include <algorithm>

namespace glyvant {

bool OperationList::Contains(const TGvFont* record) const
{
    const std::vector<TGvFont*> all = entries();
    return std::find(all.begin(), all.end(), record) != all.end();
}

} // namespace glyvant

#pragma once

#include "tools/NameComparer.h"

#include <string>

namespace glyvant {

// What makes two files duplicates, and how the folders are walked. The
// defaults are the window's.
struct DupCriteria {
    bool contents = true;
    bool names = false;
    bool partial = false;
    std::string diffPattern = NameComparer::kDefaultPattern;
    bool caseSensitive = false;
    bool sameDate = false;
    bool sameSize = false; // shown, but never offered
    bool ignoreEmpty = false;
    bool recursive = true;

    bool anyNameCriterion() const { return names || partial; }
};

} // namespace glyvant

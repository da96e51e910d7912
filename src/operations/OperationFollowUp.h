#pragma once

#include "operations/OperationContext.h"
#include "operations/OperationKinds.h"

#include <string>
#include <vector>

namespace glyvant {

class StatusRun;

// After an operation the lists show what it did, without a refresh.

// The names of the fonts selected in the list on tab, taken before an
// install or uninstall changes the lists.
std::vector<std::string> SelectedFontNames(const OperationContext& context, ListTab tab);

// Install or uninstall of these fonts: every browse and collection entry of
// one of the names takes its installed and active marks from the
// installed-font list and the active names, as a scan would give them.
void FollowInstalledMarks(const OperationContext& context, const std::vector<std::string>& names);

// A move: every entry whose file moved takes the new path (the metrics
// path too), and a browse entry whose new place the browse list does not
// cover leaves that list. The focus then goes to the entry after the first
// one that left.
void FollowMovedFiles(const OperationContext& context, const StatusRun& run);

} // namespace glyvant

#pragma once

#include <cstddef>
#include <string>

namespace glyvant {

// Texts of the list-count panel of the status bar, one per left tab.

// " 10 of 12 Fonts filtered.   1 Fonts selected."
std::string InstalledStatusText(std::size_t shown, std::size_t total, std::size_t selected);

// "" when no folder is selected, else " 3 of 5 Fonts.    1 Fonts selected."
std::string BrowseStatusText(bool folderSelected, std::size_t shown, std::size_t found, std::size_t selected);

// " No Collection Selected." when none is, else
// " 3 of 5 Fonts    1 Fonts selected."
std::string CollectionStatusText(bool collectionSelected, std::size_t shown, std::size_t processed,
                                 std::size_t selected);

// While a folder scan or a collection load runs, the counting text is
// rewritten only when count (files found, entries processed) is a multiple
// of 10, so that the panel does not slow the work down. Outside such work
// it is always rewritten.
bool StatusRefreshDue(bool busy, std::size_t count);

} // namespace glyvant

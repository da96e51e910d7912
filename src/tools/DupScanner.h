#pragma once

#include "tools/DupProgress.h"
#include "tools/TDupfile.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glyvant {

// Walks folders and collects the files whose names match the masks, with
// their sizes and dates. Entries are taken in name order (byte-wise), so a
// search gives the same result every time; names beginning with "." are
// skipped. A folder reached twice (through a symbolic link, or as a second
// start folder inside the first) is walked once, so links never loop and no
// file is found twice; folders that cannot be read are passed over.
class DupScanner {
public:
    DupScanner(DupProgress& progress, std::vector<std::string> masks, std::vector<TDupfile>& files);

    // Scans folder (no trailing "/", except the root), depth first when
    // recursive. Returns false once the search was stopped.
    bool Findlook(const std::string& folder, bool recursive);

    std::uint64_t FilesChecked() const { return m_checked; }
    std::uint64_t FilesFound() const { return m_found; }

private:
    bool Matches(const std::string& name) const;
    bool EnterFolder(const std::string& folder);
    // False when the file vanished or cannot be examined.
    bool AddFile(const std::string& path, const std::string& name);

    DupProgress& m_progress;
    std::vector<std::string> m_masks;
    std::vector<TDupfile>& m_files;
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_visited; // device, inode
    std::uint64_t m_checked = 0;
    std::uint64_t m_found = 0;
};

} // namespace glyvant

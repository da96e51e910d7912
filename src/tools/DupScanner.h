#pragma once

#include "platform/FileMasks.h"
#include "platform/FolderWalker.h"
#include "tools/DupProgress.h"
#include "tools/TDupfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyvant {

// Walks folders and collects the files whose names match the masks, with
// their sizes and dates. Entries are taken in name order (byte-wise), files
// and sub-folders together, so a search gives the same result every time;
// names beginning with "." are skipped. A folder reached twice (through a
// symbolic link, or as a second start folder inside the first) is walked
// once, so links never loop and no file is found twice; folders that cannot
// be read are passed over.
class DupScanner {
public:
    DupScanner(DupProgress& progress, std::vector<std::string> masks, bool recursive, std::vector<TDupfile>& files);
    DupScanner(const DupScanner&) = delete;
    DupScanner& operator=(const DupScanner&) = delete;

    // Scans folder (no trailing "/", except the root), depth first when
    // recursive. Returns false once the search was stopped.
    bool Findlook(const std::string& folder);

    std::uint64_t filesChecked() const { return m_checked; }
    std::uint64_t filesFound() const { return m_found; }

private:
    bool TakeFiles(const std::string& folder, std::span<const WalkedFile> files);
    void AddFile(const std::string& folder, const WalkedFile& file);

    DupProgress& m_progress;
    FileMasks m_masks;
    std::vector<TDupfile>& m_files;
    // One walker for all start folders: the folders it has seen stay known.
    FolderWalker m_walker;
    std::uint64_t m_checked = 0;
    std::uint64_t m_found = 0;
};

} // namespace glyvant

#pragma once

#include <cstdint>
#include <string>

namespace glyvant {

// One file the duplicate search found. Dates are days since 1899-12-30 in
// local time, in the two-second DOS form; 0 when the stamp is missing or has
// no DOS form.
struct TDupfile {
    std::string path; // folder + "/" + name
    std::string name; // the key the file list sorts and compares by
    std::uint64_t size = 0;
    double created = 0;
    double accessed = 0;
    double modified = 0;
    bool inSet = false;

    // The file's identity: one file reached under two names (a hard link, a
    // linked file) is never its own duplicate.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    // "$" + 8 hex digits once the whole file has been read; empty before.
    std::string contentKey;
    bool unreadable = false;
};

} // namespace glyvant

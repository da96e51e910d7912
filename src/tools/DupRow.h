#pragma once

#include <cstdint>
#include <string>

namespace glyvant {

// One row of the result list.
struct DupRow {
    std::string name;
    std::string folder; // without a trailing "/", except the root folder
    std::string path;
    int imageIndex = -1;
    std::string typeName;
    std::uint64_t size = 0;
    int setNumber = 0;
    double created = 0;
    double accessed = 0;
    double modified = 0;
    bool checked = false;
};

} // namespace glyvant

#pragma once

#include <cstdint>
#include <string>

class QLocale;

namespace glyvant {

// The state of the font information cache, as the options window shows it.
struct DatabaseInfo {
    std::string file;
    bool connected = false;
    std::int64_t records = -1;   // -1: unknown
    std::int64_t sizeBytes = -1; // -1: the file does not exist
};

// The four label texts: file, status, records, size.
struct DatabaseInfoText {
    std::string file;
    std::string status;
    std::string records;
    std::string size;
};

DatabaseInfoText DatabaseInfoTexts(const DatabaseInfo& info);
DatabaseInfoText DatabaseInfoTexts(const DatabaseInfo& info, const QLocale& locale);

} // namespace glyvant

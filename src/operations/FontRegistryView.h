#pragma once

#include "platform/Status.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glyvant {

class PlatformServices;

// The fonts registry as a list: every value with its data, the file that
// data names (a bare name lies in the fonts folder) and whether that file
// is there. Values whose file is gone can be removed.
class FontRegistryView {
public:
    struct Row {
        std::string valueName;
        std::string data;
        std::string file;
        bool present = false;
    };

    struct Removal {
        std::size_t removed = 0;
        std::vector<std::string> failures; // one message per value that stayed
    };

    explicit FontRegistryView(PlatformServices& platform);

    // Reads the registry again.
    const std::vector<Row>& Refresh();
    const std::vector<Row>& rows() const { return m_rows; }
    std::size_t missingCount() const;

    // Removes every value whose file is missing, then reads again.
    Removal RemoveMissing();


private:
    PlatformServices& m_platform;
    std::vector<Row> m_rows;
};

} // namespace glyvant

#pragma once

#include "platform/SettingsStore.h"

#include <cstdint>
#include <vector>

namespace glyvant {

// The palette entry nearest to a colour (squared RGB distance; the lowest
// index among equals), found among the few entries that can be nearest to
// anything in the colour's 8 x 8 x 8 cell. A cell's candidates are worked
// out the first time a colour falls in it.
class PaletteLookup {
public:
    // skip: an entry no colour is mapped to (-1: none).
    explicit PaletteLookup(std::vector<Rgb> palette, int skip = -1);

    std::uint8_t Nearest(int r, int g, int b);

private:
    static constexpr int CellBits = 3;
    static constexpr int CellsPerAxis = 256 >> CellBits;

    void FillCell(int cell);

    std::vector<Rgb> m_palette;
    int m_skip;
    std::vector<std::int32_t> m_cellStart; // into m_candidates; -1 until filled
    std::vector<std::uint16_t> m_cellCount;
    std::vector<std::uint8_t> m_candidates;
};

} // namespace glyvant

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

    std::uint8_t Nearest(int r, int g, int b)
    {
        Cell& cell = m_cells[static_cast<std::size_t>(((r >> CellBits) << 10) | ((g >> CellBits) << 5) | (b >> CellBits))];
        if (cell.start < 0)
            FillCell(cell, r, g, b);
        const Candidate* candidate = m_candidates.data() + cell.start;
        const Candidate* end = candidate + cell.count;
        if (candidate == end)
            return 0;
        // Distance and index in one key: the least key is the nearest entry,
        // the lowest index among equals; no branch to mispredict.
        std::uint32_t best = 0xFFFFFFFFu;
        for (; candidate != end; ++candidate) {
            const int dr = r - candidate->r;
            const int dg = g - candidate->g;
            const int db = b - candidate->b;
            const auto distance = static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
            const std::uint32_t key = (distance << 8) | candidate->index;
            best = key < best ? key : best;
        }
        return static_cast<std::uint8_t>(best);
    }

private:
    static constexpr int CellBits = 3;
    static constexpr int CellsPerAxis = 256 >> CellBits;

    struct Candidate {
        std::uint8_t r, g, b, index;
    };

    struct Cell {
        std::int32_t start = -1; // into m_candidates; -1 until filled
        std::int32_t count = 0;
    };

    // Fills the cell of the colour.
    void FillCell(Cell& cell, int r, int g, int b);

    int m_skip;
    // The palette one channel to an array, for the cells' sums.
    std::vector<std::int32_t> m_red, m_green, m_blue;
    std::vector<std::int32_t> m_least, m_greatest; // per entry, for the cell being filled
    std::vector<Cell> m_cells;
    std::vector<Candidate> m_candidates;
};

} // namespace glyvant

#include "studio/PaletteLookup.h"

#include <algorithm>
#include <limits>

namespace glyvant {

PaletteLookup::PaletteLookup(std::vector<Rgb> palette, int skip)
    : m_skip(skip),
      m_least(palette.size()),
      m_greatest(palette.size()),
      m_cells(CellsPerAxis * CellsPerAxis * CellsPerAxis)
{
    for (const Rgb& entry : palette) {
        m_red.push_back(entry.r);
        m_green.push_back(entry.g);
        m_blue.push_back(entry.b);
    }
}

// Built twice, for AVX2 and for any x86-64, chosen when loaded: the sums
// over the palette are wide integer work.
__attribute__((target_clones("avx2", "default"))) void PaletteLookup::FillCell(Cell& cell, int r, int g, int b)
{
    const int lowR = (r >> CellBits) << CellBits;
    const int lowG = (g >> CellBits) << CellBits;
    const int lowB = (b >> CellBits) << CellBits;
    const int span = (1 << CellBits) - 1;
    const int highR = lowR + span;
    const int highG = lowG + span;
    const int highB = lowB + span;
    // Per entry the least and the greatest squared distance to the cell.
    // Anything in the cell is at most `bound` from the entry whose farthest
    // point is nearest; an entry whose nearest point is farther than that
    // can never win, nor tie.
    const std::size_t entries = m_red.size();
    for (std::size_t i = 0; i < entries; ++i) {
        const int red = m_red[i];
        const int green = m_green[i];
        const int blue = m_blue[i];
        const int nearR = std::max(std::max(lowR - red, red - highR), 0);
        const int nearG = std::max(std::max(lowG - green, green - highG), 0);
        const int nearB = std::max(std::max(lowB - blue, blue - highB), 0);
        const int farR = std::max(red - lowR, highR - red);
        const int farG = std::max(green - lowG, highG - green);
        const int farB = std::max(blue - lowB, highB - blue);
        m_least[i] = nearR * nearR + nearG * nearG + nearB * nearB;
        m_greatest[i] = farR * farR + farG * farG + farB * farB;
    }
    if (m_skip >= 0 && static_cast<std::size_t>(m_skip) < entries) {
        m_least[static_cast<std::size_t>(m_skip)] = std::numeric_limits<std::int32_t>::max();
        m_greatest[static_cast<std::size_t>(m_skip)] = std::numeric_limits<std::int32_t>::max();
    }
    std::int32_t bound = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < entries; ++i)
        bound = std::min(bound, m_greatest[i]);
    cell.start = static_cast<std::int32_t>(m_candidates.size());
    for (std::size_t i = 0; i < entries; ++i) {
        if (m_least[i] > bound || static_cast<int>(i) == m_skip)
            continue;
        m_candidates.push_back({static_cast<std::uint8_t>(m_red[i]), static_cast<std::uint8_t>(m_green[i]),
                                static_cast<std::uint8_t>(m_blue[i]), static_cast<std::uint8_t>(i)});
    }
    cell.count = static_cast<std::int32_t>(m_candidates.size()) - cell.start;
}

} // namespace glyvant

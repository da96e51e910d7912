#include "studio/PaletteLookup.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace glyvant {

namespace {

int Square(int value)
{
    return value * value;
}

// The least and the greatest squared distance along one axis from a value
// to the values low..high.
std::pair<int, int> AxisDistances(int value, int low, int high)
{
    const int least = value < low ? low - value : value > high ? value - high : 0;
    const int greatest = std::max(std::abs(value - low), std::abs(value - high));
    return {Square(least), Square(greatest)};
}

} // namespace

PaletteLookup::PaletteLookup(std::vector<Rgb> palette, int skip)
    : m_palette(std::move(palette)),
      m_skip(skip),
      m_cellStart(CellsPerAxis * CellsPerAxis * CellsPerAxis, -1),
      m_cellCount(CellsPerAxis * CellsPerAxis * CellsPerAxis, 0)
{
}

void PaletteLookup::FillCell(int cell)
{
    const int low[3] = {(cell >> (2 * 5)) << CellBits, ((cell >> 5) & 31) << CellBits, (cell & 31) << CellBits};
    const int span = (1 << CellBits) - 1;
    // Anything in the cell is at most `bound` from the entry whose farthest
    // point is nearest; an entry whose nearest point is farther than that
    // can never win.
    int bound = std::numeric_limits<int>::max();
    std::vector<int> nearest(m_palette.size());
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        if (static_cast<int>(i) == m_skip)
            continue;
        const Rgb entry = m_palette[i];
        const auto [r0, r1] = AxisDistances(entry.r, low[0], low[0] + span);
        const auto [g0, g1] = AxisDistances(entry.g, low[1], low[1] + span);
        const auto [b0, b1] = AxisDistances(entry.b, low[2], low[2] + span);
        nearest[i] = r0 + g0 + b0;
        bound = std::min(bound, r1 + g1 + b1);
    }
    m_cellStart[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(m_candidates.size());
    std::uint16_t count = 0;
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        if (static_cast<int>(i) == m_skip || nearest[i] > bound)
            continue;
        m_candidates.push_back(static_cast<std::uint8_t>(i));
        ++count;
    }
    m_cellCount[static_cast<std::size_t>(cell)] = count;
}

std::uint8_t PaletteLookup::Nearest(int r, int g, int b)
{
    const int cell = ((r >> CellBits) << 10) | ((g >> CellBits) << 5) | (b >> CellBits);
    if (m_cellStart[static_cast<std::size_t>(cell)] < 0)
        FillCell(cell);
    const std::uint8_t* candidate = m_candidates.data() + m_cellStart[static_cast<std::size_t>(cell)];
    const std::uint8_t* end = candidate + m_cellCount[static_cast<std::size_t>(cell)];
    std::uint8_t best = candidate == end ? 0 : *candidate;
    int bestDistance = std::numeric_limits<int>::max();
    for (; candidate != end; ++candidate) {
        const Rgb entry = m_palette[*candidate];
        const int distance = Square(r - entry.r) + Square(g - entry.g) + Square(b - entry.b);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = *candidate;
        }
    }
    return best;
}

} // namespace glyvant

/*
 * Matches file names against wildcard masks. The list form asks each mask in turn through the
 * static two-argument Matches, which walks the name and the mask together and keeps a single
 * backtrack point.
 */
#include "platform/FileMasks.h"

#include <algorithm>

namespace glyvant {

namespace {

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

FileMasks::FileMasks(std::vector<std::string> masks) : m_masks(std::move(masks)) {}

bool FileMasks::Matches(std::string_view name) const
{
    return std::any_of(m_masks.begin(), m_masks.end(), [name](const std::string& mask) { return Matches(name, mask); });
}

bool FileMasks::Matches(std::string_view name, std::string_view mask)
{
    // The "." a name without one is matched with, past its end.
    const bool addedDot = name.find('.') == std::string_view::npos;
    // A name such as "README" is matched as "README.", length 7, with at() supplying the dot past
    // the end, so the "." of "*.*" has something to meet.
    const std::size_t length = name.size() + (addedDot ? 1 : 0);
    const auto at = [&](std::size_t i) { return i < name.size() ? name[i] : '.'; };
    // Greedy match with one backtrack point: the last "*" seen.
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t starName = 0;
    while (n < length) {
        if (m < mask.size() && mask[m] == '*') {
            starAt = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(at(n)))) {
            ++m;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // On a mismatch, the last star takes one more name byte and the mask resumes just
            // after that star. For example, "a*c" on "abbc" fails at n=1, retries from n=2, fails,
            // retries from n=3 and matches.
            m = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

} // namespace glyvant

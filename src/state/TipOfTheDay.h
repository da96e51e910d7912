#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace glyvant {

// The tips the tip-of-the-day dialog shows, and which one is showing.
// "Next" walks the fixed list in order and starts again after the last.
class TipOfTheDay {
public:
    static const std::vector<std::string>& Tips();

    explicit TipOfTheDay(std::size_t first = 0);

    std::size_t index() const { return m_index; }
    const std::string& current() const;
    const std::string& Next();

private:
    std::size_t m_index = 0;
};

} // namespace glyvant

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

// File-name masks such as "*.ttf": "*" stands for any run of bytes, "?" for
// one byte, ASCII letters match without regard to case, and a name without
// "." is matched as if it ended with ".", so "*.*" takes every file. A name
// matches the list when it matches one of its masks. No other character is
// special: a name with "[" or "\" is matched as it is.
class FileMasks {
public:
    FileMasks() = default; // matches nothing
    explicit FileMasks(std::vector<std::string> masks);

    bool Matches(std::string_view name) const;
    const std::vector<std::string>& masks() const { return m_masks; }

    static bool Matches(std::string_view name, std::string_view mask);

private:
    std::vector<std::string> m_masks;
};

} // namespace glyvant

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glyvant {

// Folds a name for comparisons that ignore case (Unicode case folding).
std::string FoldName(std::string_view name);

// A list of names in insertion order whose lookups ignore case and return
// the first match. Kept indexed, since the installed list asks it thousands
// of times while it is built.
class FontNameList {
public:
    std::size_t size() const { return m_names.size(); }
    bool empty() const { return m_names.empty(); }
    const std::string& at(std::size_t index) const { return m_names[index]; }
    const std::vector<std::string>& names() const { return m_names; }

    // Index of the first name equal to name without regard to case, or -1.
    long IndexOf(std::string_view name) const;
    bool Contains(std::string_view name) const { return IndexOf(name) >= 0; }

    void Add(std::string name);
    // Adds unless already present; returns whether it added.
    bool AddUnique(std::string name);
    // Removes the first match; returns whether there was one.
    bool Remove(std::string_view name);
    void RemoveAt(std::size_t index);
    void Clear();

private:
    void Reindex() const;

    std::vector<std::string> m_names;
    std::vector<std::string> m_folded; // FoldName of each entry, same order
    // Folded name -> first index. Rebuilt lazily after a removal from the
    // middle, so that removing many names in a row costs one rebuild.
    mutable std::unordered_map<std::string, std::size_t> m_first;
    mutable bool m_indexStale = false;
};

} // namespace glyvant

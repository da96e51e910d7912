/*
 * Keeps font names in insertion order, with a hash from each case-folded name to the index of its
 * first occurrence, so lookups ignore case. Add updates the hash directly. Removing any entry but
 * the last shifts indexes, so it only marks the hash stale, and the next IndexOf rebuilds the hash
 * from the folded copies in one pass.
 */
#include "catalogue/FontNameList.h"

#include <QString>

namespace glyvant {

std::string FoldName(std::string_view name)
{
    bool ascii = true;
    for (char c : name)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Non-ASCII names go through Qt case folding, which also folds letters beyond A-Z.
    if (!ascii) {
        const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        return text.toCaseFolded().toStdString();
    }
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

long FontNameList::IndexOf(std::string_view name) const
{
    if (m_names.empty())
        return -1; // nothing to fold the name for
    if (m_indexStale)
        Reindex();
    const auto found = m_first.find(FoldName(name));
    return found == m_first.end() ? -1 : static_cast<long>(found->second);
}

void FontNameList::Add(std::string name)
{
    std::string folded = FoldName(name);
    // While the hash is stale, Reindex adds this entry later.
    if (!m_indexStale)
        m_first.emplace(folded, m_names.size()); // keeps an earlier entry
    m_names.push_back(std::move(name));
    m_folded.push_back(std::move(folded));
}

bool FontNameList::AddUnique(std::string name)
{
    if (Contains(name))
        return false;
    Add(std::move(name));
    return true;
}

bool FontNameList::Remove(std::string_view name)
{
    const long index = IndexOf(name);
    if (index < 0)
        return false;
    RemoveAt(static_cast<std::size_t>(index));
    return true;
}

void FontNameList::RemoveAt(std::size_t index)
{
    if (index >= m_names.size())
        return;
    const bool wasLast = index + 1 == m_names.size();
    if (wasLast && !m_indexStale) {
        // No index moves; only the entry itself may have been a first match.
        const auto found = m_first.find(m_folded[index]);
        // The hash entry is erased only when it holds this entry's own index; an earlier duplicate
        // stays the first match.
        if (found != m_first.end() && found->second == index)
            m_first.erase(found);
    } else {
        m_indexStale = true;
    }
    m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(index));
    m_folded.erase(m_folded.begin() + static_cast<std::ptrdiff_t>(index));
}

void FontNameList::Clear()
{
    m_names.clear();
    m_folded.clear();
    m_first.clear();
    m_indexStale = false;
}

void FontNameList::Reindex() const
{
    m_first.clear();
    m_first.reserve(m_folded.size());
    for (std::size_t i = 0; i < m_folded.size(); ++i)
        m_first.emplace(m_folded[i], i);
    m_indexStale = false;
}

} // namespace glyvant

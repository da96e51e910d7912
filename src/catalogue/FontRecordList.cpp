/*
 * Keeps a case-insensitive name list and a vector of owned records in step, so the same index
 * addresses a name and its record; each change updates both.
 */
#include "catalogue/FontRecordList.h"

namespace glyvant {

TGvFont* FontRecordList::Find(std::string_view name) const
{
    const long index = m_names.IndexOf(name);
    return index < 0 ? nullptr : m_records[static_cast<std::size_t>(index)].get();
}

TGvFont* FontRecordList::Add(std::string name, std::unique_ptr<TGvFont> record)
{
    m_names.Add(std::move(name));
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void FontRecordList::RemoveAt(std::size_t index)
{
    TakeAt(index);
}

std::unique_ptr<TGvFont> FontRecordList::TakeAt(std::size_t index)
{
    // An index past the end changes nothing and hands back nullptr.
    if (index >= m_records.size())
        return nullptr;
    // The record is moved out before the erase, so the caller gets it instead of it being
    // destroyed.
    std::unique_ptr<TGvFont> record = std::move(m_records[index]);
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
    m_names.RemoveAt(index);
    return record;
}

void FontRecordList::Clear()
{
    m_names.Clear();
    m_records.clear();
}

} // namespace glyvant

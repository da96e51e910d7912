#pragma once

#include "catalogue/FontNameList.h"
#include "catalogue/TGvFont.h"

#include <memory>
#include <string>
#include <vector>

namespace glyvant {

// Names with the records they own, in insertion order; name lookups ignore
// case and return the first match. The installed-font list is one.
class FontRecordList {
public:
    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    const std::string& nameAt(std::size_t index) const { return m_names.at(index); }
    TGvFont* recordAt(std::size_t index) const { return m_records[index].get(); }

    long IndexOf(std::string_view name) const { return m_names.IndexOf(name); }
    // The record of the first entry named name, or nullptr.
    TGvFont* Find(std::string_view name) const;

    TGvFont* Add(std::string name, std::unique_ptr<TGvFont> record);
    void RemoveAt(std::size_t index);
    // Removes the entry and hands its record to the caller.
    std::unique_ptr<TGvFont> TakeAt(std::size_t index);
    void Clear();

private:
    FontNameList m_names;
    std::vector<std::unique_ptr<TGvFont>> m_records;
};

} // namespace glyvant

#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glyvant {

// An INI text held in memory: groups of "name=value" lines. Group and value
// names are compared without regard to case and keep the case they were last
// written with. Values are kept as stored text ("raw"); callers that know the
// type encode and decode them (EscapeText/UnescapeText for text).
//
// Parsing never fails: lines that are not a group header or "name=value" are
// dropped, so a damaged file still yields every readable value.
class IniDocument {
public:
    static IniDocument Parse(const std::string& text);
    std::string Serialise() const;

    bool HasGroup(const std::string& group) const;
    std::optional<std::string> RawValue(const std::string& group, const std::string& name) const;
    // Adds the value, or replaces one whose name differs at most in case
    // (the entry then takes the new name's case).
    void SetRawValue(const std::string& group, const std::string& name, const std::string& raw);
    bool Remove(const std::string& group, const std::string& name);
    // Names of a group's values in file order.
    std::vector<std::string> Names(const std::string& group) const;

    // Text <-> stored form: backslash escapes for the backslash, control
    // characters and the spaces at either end, so every text survives a
    // round trip through one line.
    static std::string EscapeText(const std::string& text);
    static std::string UnescapeText(const std::string& raw);

private:
    struct Entry {
        std::string name;
        std::string raw;
    };
    struct Group {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> index; // folded name -> entries position
    };

    std::optional<std::size_t> FindGroup(const std::string& group) const;
    Group& GroupFor(const std::string& group);
    static void Reindex(Group& group);
    static std::string EscapeName(const std::string& name);

    std::vector<Group> m_groups;
};

} // namespace glyvant

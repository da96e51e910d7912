/*
 * Parses INI text into ordered groups of name and raw-value entries, holds them in memory and
 * writes them back. Parse walks the text line by line, creating groups at headers and calling
 * SetRawValue for each pair. Serialise walks m_groups in order and escapes names with EscapeName.
 * Each group keeps its entries in file order plus an index from folded name to position, which
 * SetRawValue and Remove keep in step with the entries. Values pass through untouched, and
 * EscapeText and UnescapeText convert text to and from its one-line stored form.
 */
#include "platform/IniDocument.h"

#include "platform/HexDigits.h"
#include "platform/PathNames.h"

#include <string_view>

namespace glyvant {

namespace {

// Writes c as \x followed by two upper-case digits, high nibble first; UnescapeText reads either
// case back.
void AppendHexEscape(std::string& out, unsigned char c)
{
    out += "\\x";
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0x0F];
}

// Only spaces, tabs and carriage returns are trimmed, so a line ending in \r\n loses its \r here.
std::string_view Trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string IniDocument::EscapeText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Spaces at either end are escaped because Parse trims values, while inner spaces stay as
        // they are. For " a " the result is \x20a\x20, and a single space counts as both ends.
        const bool edge = (i == 0 || i + 1 == text.size());
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F || (edge && c == ' '))
            AppendHexEscape(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string IniDocument::UnescapeText(const std::string& raw)
{
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash as the last character has nothing to escape and is kept literally.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        const char next = raw[++i];
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else if (next == 'r') {
            out += '\r';
        } else if (next == 'x' && i + 2 < raw.size() && HexValue(raw[i + 1]) >= 0 && HexValue(raw[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(raw[i + 1]) * 16 + HexValue(raw[i + 2]));
            i += 2;
        } else {
            out += next; // "\\" and any unknown escape stand for the character itself
        }
    }
    return out;
}

std::string IniDocument::EscapeName(const std::string& name)
{
    // Escaping runs first, so the loop below sees backslashes already doubled, and a \x escape it
    // adds is not escaped again.
    std::string out = EscapeText(name);
    // A name must not contain the separator or look like a header or comment.
    std::string safe;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        // Only the first character can start a header or comment, since Parse trims a line and
        // then looks at its front. '=' is escaped everywhere, so the first '=' on a line is always
        // the separator.
        if (c == '=' || (i == 0 && (c == '[' || c == ';' || c == '#')))
            AppendHexEscape(safe, static_cast<unsigned char>(c));
        else
            safe += c;
    }
    return safe;
}

IniDocument IniDocument::Parse(const std::string& text)
{
    IniDocument document;
    std::string currentGroup;
    std::size_t start = 0;
    // Using <= lets a last line without a trailing newline be read. For "a=1\n" the loop also sees
    // one empty line at the end, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = Trimmed(std::string_view(text).substr(start, end - start));
        start = end + 1;

        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // A line starting with '[' but not ending with ']' is dropped, and the values after it
            // still go to the previous group.
            if (line.back() == ']' && line.size() >= 2) {
                currentGroup = UnescapeText(std::string(line.substr(1, line.size() - 2)));
                // Registering the group here keeps a header that has no values, so HasGroup sees
                // it and Serialise writes it back.
                document.GroupFor(currentGroup);
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        // A line without '=', or with nothing before it, is dropped rather than failing the parse.
        if (equals == std::string_view::npos || equals == 0)
            continue;
        const std::string name = UnescapeText(std::string(Trimmed(line.substr(0, equals))));
        const std::string raw(Trimmed(line.substr(equals + 1)));
        if (!name.empty())
            document.SetRawValue(currentGroup, name, raw);
    }
    return document;
}

std::string IniDocument::Serialise() const
{
    std::string out;
    for (const Group& group : m_groups) {
        // The unnamed group holds the values that come before any header and is skipped only when
        // empty; an empty named group is still written as a bare header.
        if (group.entries.empty() && group.name.empty())
            continue;
        if (!out.empty())
            out += '\n';
        if (!group.name.empty()) {
            // Appended piece by piece: "[" + text trips a false -Wrestrict in GCC 12.
            out += '[';
            out += EscapeName(group.name);
            out += "]\n";
        }
        for (const Entry& entry : group.entries)
            out += EscapeName(entry.name) + "=" + entry.raw + "\n";
    }
    return out;
}

std::optional<std::size_t> IniDocument::FindGroup(const std::string& group) const
{
    // A linear search over FoldCase forms, where the first matching group wins.
    const std::string folded = FoldCase(group);
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (FoldCase(m_groups[i].name) == folded)
            return i;
    return std::nullopt;
}

IniDocument::Group& IniDocument::GroupFor(const std::string& group)
{
    if (const auto found = FindGroup(group))
        return m_groups[*found];
    // The returned reference points into m_groups and stays valid only until another group is
    // added.
    m_groups.push_back(Group{group, {}, {}});
    return m_groups.back();
}

void IniDocument::Reindex(Group& group)
{
    group.index.clear();
    // This is needed after an erase, because every entry behind the removed one moves down a
    // place.
    for (std::size_t i = 0; i < group.entries.size(); ++i)
        group.index[FoldCase(group.entries[i].name)] = i;
}

bool IniDocument::HasGroup(const std::string& group) const
{
    return FindGroup(group).has_value();
}

std::optional<std::string> IniDocument::RawValue(const std::string& group, const std::string& name) const
{
    const auto found = FindGroup(group);
    if (!found)
        return std::nullopt;
    const Group& g = m_groups[*found];
    const auto it = g.index.find(FoldCase(name));
    if (it == g.index.end())
        return std::nullopt;
    return g.entries[it->second].raw;
}

void IniDocument::SetRawValue(const std::string& group, const std::string& name, const std::string& raw)
{
    Group& g = GroupFor(group);
    const std::string folded = FoldCase(name);
    const auto it = g.index.find(folded);
    if (it != g.index.end()) {
        // The entry is replaced in place: its position and index key stay, and only the stored
        // case and value change.
        g.entries[it->second] = Entry{name, raw};
        return;
    }
    g.entries.push_back(Entry{name, raw});
    g.index[folded] = g.entries.size() - 1;
}

bool IniDocument::Remove(const std::string& group, const std::string& name)
{
    const auto found = FindGroup(group);
    if (!found)
        return false;
    Group& g = m_groups[*found];
    const auto it = g.index.find(FoldCase(name));
    if (it == g.index.end())
        return false;
    // For entries a, b and c, removing a leaves b at 0 and c at 1, which Reindex then records.
    g.entries.erase(g.entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex(g);
    return true;
}

std::vector<std::string> IniDocument::Names(const std::string& group) const
{
    std::vector<std::string> names;
    if (const auto found = FindGroup(group))
        for (const Entry& entry : m_groups[*found].entries)
            names.push_back(entry.name);
    return names;
}

} // namespace glyvant

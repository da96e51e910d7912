/*
 * Turns typed settings into raw INI strings and back, reading through KeyFile's document and
 * making each write a Modify callback. Every typed reader fetches the raw value with Raw and
 * returns the caller's default when the value is absent or does not parse as its type. Text and
 * layouts share one value space, told apart by the "hex:" prefix, which EncodeText keeps text from
 * imitating. Lists are a "count" value plus numbered "item" values, and reading guards against a
 * count larger than the items actually stored.
 */
#include "platform/SettingsStore.h"

#include "platform/HexDigits.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <algorithm>
#include <charconv>

namespace glyvant {

namespace {

// Marks a Layout value; ReadText treats any raw value that starts with it as not text.
constexpr const char* kBinaryPrefix = "hex:";
constexpr const char* kCount = "count";

// rfind at position 0 tests only for a prefix, so "hex:" later in a value does not count.
bool IsBinary(const std::string& raw)
{
    return raw.rfind(kBinaryPrefix, 0) == 0;
}

// Only the first character is rewritten as an escape, so the stored form no longer begins with the
// prefix and IsBinary stops matching it.
std::string EncodeText(const std::string& text)
{
    std::string raw = IniDocument::EscapeText(text);
    // Keep text that happens to start like a binary value readable as text.
    if (IsBinary(raw))
        raw = "\\x68" + raw.substr(1);
    return raw;
}

std::string ItemName(std::size_t index)
{
    return "item" + std::to_string(index);
}

// The number k of a value named "item<k>" (any case), or 0.
std::int32_t ItemNumber(const std::string& name)
{
    // The fifth character must be 1 to 9, so "item0" and "item01" give 0 while "Item12" gives 12;
    // trailing junk such as "item3x" fails ParseInteger and gives 0.
    if (name.size() <= 4 || FoldCase(name.substr(0, 4)) != "item" || name[4] < '1' || name[4] > '9')
        return 0;
    return SettingsStore::ParseInteger(name.substr(4)).value_or(0);
}

} // namespace

// Delegates to the path constructor with the user's settings file.
SettingsStore::SettingsStore() : SettingsStore(xdg::SettingsFile()) {}

SettingsStore::SettingsStore(std::string path) : m_file(std::move(path)) {}

// Each byte becomes two characters from kHexDigits, high four bits first, in r, g, b order.
std::string SettingsStore::ColourText(Rgb colour)
{
    std::string text;
    for (std::uint8_t part : {colour.r, colour.g, colour.b}) {
        text += kHexDigits[part >> 4];
        text += kHexDigits[part & 0x0F];
    }
    return text;
}

// Each pair becomes high*16+low, so a pair whose digits are worth 1 and 10 gives 26; one bad digit
// rejects the whole colour.
std::optional<Rgb> SettingsStore::ParseColour(const std::string& text)
{
    if (text.size() != 6)
        return std::nullopt;
    std::uint8_t parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Rgb{parts[0], parts[1], parts[2]};
}

// A leading '+' is skipped. from_chars then rejects empty text, a lone "+", leading spaces,
// trailing characters such as "12x" and anything outside the int32 range, while "-5" is accepted.
std::optional<std::int32_t> SettingsStore::ParseInteger(const std::string& text)
{
    std::int32_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [next, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || next != end || begin == end)
        return std::nullopt;
    return value;
}

std::optional<std::string> SettingsStore::Raw(const std::string& key, const std::string& name)
{
    return m_file.Document().RawValue(key, name);
}

Status SettingsStore::WriteRaw(const std::string& key, const std::string& name, const std::string& raw)
{
    // Owns its values: a batch applies it again when it ends.
    return m_file.Modify([key, name, raw](IniDocument& document) { document.SetRawValue(key, name, raw); });
}

bool SettingsStore::HasKey(const std::string& key)
{
    return m_file.Document().HasGroup(key);
}

bool SettingsStore::HasValue(const std::string& key, const std::string& name)
{
    return Raw(key, name).has_value();
}

std::vector<std::string> SettingsStore::ValueNames(const std::string& key)
{
    return m_file.Document().Names(key);
}

// A number decides first, so "2" and "-1" read true and "0" false; then "true" and "false" in any
// case; anything else, such as "yes", gives the fallback.
bool SettingsStore::ReadBool(const std::string& key, const std::string& name, bool fallback)
{
    const auto raw = Raw(key, name);
    if (!raw)
        return fallback;
    if (const auto number = ParseInteger(*raw))
        return *number != 0;
    // Hand-edited files may say true/false.
    const std::string folded = FoldCase(*raw);
    if (folded == "true")
        return true;
    if (folded == "false")
        return false;
    return fallback;
}

std::int32_t SettingsStore::ReadInteger(const std::string& key, const std::string& name, std::int32_t fallback)
{
    const auto raw = Raw(key, name);
    if (!raw)
        return fallback;
    return ParseInteger(*raw).value_or(fallback);
}

Rgb SettingsStore::ReadColour(const std::string& key, const std::string& name, Rgb fallback)
{
    const auto raw = Raw(key, name);
    if (!raw)
        return fallback;
    return ParseColour(*raw).value_or(fallback);
}

// A value stored as a layout is not text and gives the fallback.
std::string SettingsStore::ReadText(const std::string& key, const std::string& name, const std::string& fallback)
{
    const auto raw = Raw(key, name);
    if (!raw || IsBinary(*raw))
        return fallback;
    return IniDocument::UnescapeText(*raw);
}

std::string SettingsStore::ReadWideText(const std::string& key, const std::string& name, const std::string& fallback)
{
    return ReadText(key, name, fallback);
}

// Needs the prefix and an even number of digits, and a single bad digit gives the whole fallback;
// a bare "hex:" reads as an empty byte list, not as the fallback.
std::vector<std::uint8_t> SettingsStore::ReadLayout(const std::string& key, const std::string& name,
                                                    const std::vector<std::uint8_t>& fallback)
{
    const auto raw = Raw(key, name);
    if (!raw || !IsBinary(*raw))
        return fallback;
    const std::string digits = raw->substr(std::char_traits<char>::length(kBinaryPrefix));
    if (digits.size() % 2 != 0)
        return fallback;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexValue(digits[i]);
        const int low = HexValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return fallback;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

// Stored as "1" or "0", which ReadBool reads back through ParseInteger.
Status SettingsStore::WriteBool(const std::string& key, const std::string& name, bool value)
{
    return WriteRaw(key, name, value ? "1" : "0");
}

Status SettingsStore::WriteInteger(const std::string& key, const std::string& name, std::int32_t value)
{
    return WriteRaw(key, name, std::to_string(value));
}

Status SettingsStore::WriteColour(const std::string& key, const std::string& name, Rgb value)
{
    return WriteRaw(key, name, ColourText(value));
}

Status SettingsStore::WriteText(const std::string& key, const std::string& name, const std::string& value)
{
    return WriteRaw(key, name, EncodeText(value));
}

Status SettingsStore::WriteWideText(const std::string& key, const std::string& name, const std::string& value)
{
    return WriteText(key, name, value);
}

// An empty vector is stored as just the prefix, which ReadLayout reads back as empty.
Status SettingsStore::WriteLayout(const std::string& key, const std::string& name, const std::vector<std::uint8_t>& value)
{
    std::string raw = kBinaryPrefix;
    for (std::uint8_t byte : value) {
        raw += kHexDigits[byte >> 4];
        raw += kHexDigits[byte & 0x0F];
    }
    return WriteRaw(key, name, raw);
}

// An absent value is reported as an error naming key\name. The check reads the current document
// before Modify runs.
Status SettingsStore::DeleteValue(const std::string& key, const std::string& name)
{
    if (!HasValue(key, name))
        return Status::Error("The setting \"" + key + "\\" + name + "\" does not exist");
    return m_file.Modify([key, name](IniDocument& document) { document.Remove(key, name); });
}

std::vector<std::string> SettingsStore::ReadList(const std::string& key)
{
    // A damaged count must not make us read billions of empty items: items
    // beyond the last one stored cannot be there.
    std::int32_t lastStored = 0;
    for (const std::string& name : ValueNames(key))
        lastStored = std::max(lastStored, ItemNumber(name));
    // A count of 1000000000 with item1 to item3 stored reads three items, and a negative or
    // missing count reads none. A missing item2 below the limit reads as empty text, as does an
    // item stored as a layout.
    const std::int32_t count = std::min(ReadInteger(key, kCount, 0), lastStored);
    std::vector<std::string> items;
    for (std::int32_t i = 1; i <= count; ++i)
        items.push_back(ReadText(key, ItemName(static_cast<std::size_t>(i)), ""));
    return items;
}

Status SettingsStore::WriteList(const std::string& key, const std::vector<std::string>& items)
{
    // Items are removed by the count found inside the callback, so any item values numbered above
    // that count stay in the group.
    return m_file.Modify([key, items](IniDocument& document) {
        // The count of the contents this change meets, which under another
        // writer may not be the one read before.
        const auto stored = document.RawValue(key, kCount);
        const std::int32_t oldCount = stored ? ParseInteger(*stored).value_or(0) : 0;
        for (const std::string& name : document.Names(key)) {
            const std::int32_t number = ItemNumber(name);
            if (number >= 1 && number <= oldCount)
                document.Remove(key, name);
        }
        // "count" goes last, after the items it counts.
        document.Remove(key, kCount);
        // New items are numbered from 1 and encoded as WriteText does, so ReadList reads them
        // back.
        for (std::size_t i = 0; i < items.size(); ++i)
            document.SetRawValue(key, ItemName(i + 1), EncodeText(items[i]));
        document.SetRawValue(key, kCount, std::to_string(items.size()));
    });
}

} // namespace glyvant

#pragma once

#include "platform/KeyFile.h"
#include "platform/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyvant {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// The program's settings: one INI group per settings key ("Params" and its
// sibling keys). Value names ignore case. Every reader takes a default that
// it returns for a missing, unreadable or wrongly typed value, so a damaged
// file never stops the program. Writes go to disk at once and atomically,
// keeping what other instances wrote meanwhile; wrap many of them in
// BeginBatch/EndBatch to write the file once. A file that is there but
// could not be read is never written over: writes fail naming it.
//
// Stored forms: Boolean "1"/"0" (any non-zero number reads true), Integer as
// decimal, Colour as six upper-case hex digits RRGGBB, Text and Wide text as
// escaped UTF-8 text, Layout as "hex:" followed by the bytes in hex.
class SettingsStore {
public:
    static constexpr const char* kParams = "Params";
    static constexpr const char* kUnicodeStrings = "Params.UnicodeStrings";
    static constexpr const char* kFavorites = "Params.Favorites";

    SettingsStore();                       // the user's settings file
    explicit SettingsStore(std::string path);

    const std::string& path() const { return m_file.path(); }

    bool HasKey(const std::string& key);
    bool HasValue(const std::string& key, const std::string& name);
    std::vector<std::string> ValueNames(const std::string& key);

    bool ReadBool(const std::string& key, const std::string& name, bool fallback);
    std::int32_t ReadInteger(const std::string& key, const std::string& name, std::int32_t fallback);
    Rgb ReadColour(const std::string& key, const std::string& name, Rgb fallback);
    std::string ReadText(const std::string& key, const std::string& name, const std::string& fallback);
    std::string ReadWideText(const std::string& key, const std::string& name, const std::string& fallback);
    std::vector<std::uint8_t> ReadLayout(const std::string& key, const std::string& name,
                                         const std::vector<std::uint8_t>& fallback = {});

    Status WriteBool(const std::string& key, const std::string& name, bool value);
    Status WriteInteger(const std::string& key, const std::string& name, std::int32_t value);
    Status WriteColour(const std::string& key, const std::string& name, Rgb value);
    Status WriteText(const std::string& key, const std::string& name, const std::string& value);
    Status WriteWideText(const std::string& key, const std::string& name, const std::string& value);
    Status WriteLayout(const std::string& key, const std::string& name, const std::vector<std::uint8_t>& value);
    Status DeleteValue(const std::string& key, const std::string& name);

    // Sibling-key lists: "count" and "item1" .. "item<count>". A missing item
    // reads as empty text; a missing or negative count as no items.
    std::vector<std::string> ReadList(const std::string& key);
    // Deletes "item1" .. "item<old count>", writes the new items and "count".
    Status WriteList(const std::string& key, const std::vector<std::string>& items);

    void BeginBatch() { m_file.BeginBatch(); }
    Status EndBatch() { return m_file.EndBatch(); }

    // "RRGGBB" with upper-case digits.
    static std::string ColourText(Rgb colour);
    // Exactly six hex digits, else nothing.
    static std::optional<Rgb> ParseColour(const std::string& text);
    static std::optional<std::int32_t> ParseInteger(const std::string& text);

private:
    std::optional<std::string> Raw(const std::string& key, const std::string& name);
    Status WriteRaw(const std::string& key, const std::string& name, const std::string& raw);

    KeyFile m_file;
};

} // namespace glyvant

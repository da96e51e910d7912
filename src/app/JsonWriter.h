#pragma once

#include <QJsonValue>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

// Writes one compact JSON document straight into a string, for the --json
// output of every command. Text is taken as UTF-8: bytes that are not UTF-8
// become U+FFFD, and every control character (C0, DEL, C1) is escaped, so
// the document is valid JSON and never drives a terminal. A path can also
// carry its exact bytes (Path), since a file name need not be UTF-8.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next value inside an object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view text);
    JsonWriter& Number(std::int64_t value);
    JsonWriter& Number(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // Any Qt JSON value, arrays and objects included.
    JsonWriter& Value(const QJsonValue& value);

    // key: text, and, when path is not UTF-8, key + "Bytes": the exact bytes
    // in Base64 (so "path" and "pathBytes"), so that two names that differ
    // only in such bytes stay apart.
    JsonWriter& Path(std::string_view key, std::string_view path);

    // key and value in one call.
    template <typename T>
    JsonWriter& Field(std::string_view key, const T& value)
    {
        Key(key);
        return Put(value);
    }

    // The document so far; complete once every object and array is ended.
    const std::string& text() const { return m_text; }
    // Writes out the text so far and goes on with an empty one, for a long
    // document that need not be held whole.
    void FlushTo(std::ostream& out);

private:
    void BeforeValue();
    // Whether a byte that is not UTF-8 had to be replaced.
    bool AppendString(std::string_view text);
    JsonWriter& Put(std::string_view text) { return String(text); }
    JsonWriter& Put(const std::string& text) { return String(text); }
    JsonWriter& Put(const char* text) { return String(text); }
    JsonWriter& Put(bool value) { return Bool(value); }
    JsonWriter& Put(int value) { return Number(static_cast<std::int64_t>(value)); }
    JsonWriter& Put(long value) { return Number(static_cast<std::int64_t>(value)); }
    JsonWriter& Put(long long value) { return Number(static_cast<std::int64_t>(value)); }
    JsonWriter& Put(unsigned value) { return Number(static_cast<std::int64_t>(value)); }
    JsonWriter& Put(unsigned long value) { return Number(static_cast<std::int64_t>(value)); }
    JsonWriter& Put(unsigned long long value) { return Number(static_cast<std::int64_t>(value)); }
    JsonWriter& Put(double value) { return Number(value); }
    JsonWriter& Put(const QJsonValue& value) { return Value(value); }

    std::string m_text;
    // Per open object or array: whether a value was written in it yet.
    std::vector<unsigned char> m_hasValue;
    bool m_afterKey = false;
};

} // namespace glyvant

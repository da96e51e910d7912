/*
 * Builds JSON text in one string by appending. Begin and End calls push and pop a per-level flag
 * that BeforeValue uses to place commas, and Key sets m_afterKey so the value that follows gets no
 * comma. Strings are escaped and checked as UTF-8 on the way in; Path adds a base64 copy when
 * bytes had to be replaced. FlushTo writes out the buffer and empties it.
 */
#include "app/JsonWriter.h"

#include "app/PlainText.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace glyvant {

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Needs neither an escape nor a UTF-8 check.
bool IsPlainAscii(unsigned char c)
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

void AppendUnicodeEscape(std::string& out, unsigned value)
{
    out += "\\u00";
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

} // namespace

// At the top level (empty stack) no comma is ever added. Inside [1,2], the first value only sets
// the flag and the second writes the ','.
void JsonWriter::BeforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasValue.empty()) {
        if (m_hasValue.back())
            m_text += ',';
        m_hasValue.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject()
{
    BeforeValue();
    m_text += '{';
    m_hasValue.push_back(false);
    return *this;
}

// Calls no BeforeValue and expects a matching BeginObject still open.
JsonWriter& JsonWriter::EndObject()
{
    m_text += '}';
    m_hasValue.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    BeforeValue();
    m_text += '[';
    m_hasValue.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    m_text += ']';
    m_hasValue.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    // Keys are the program's own names: copied at once when nothing in
    // them needs an escape.
    if (std::all_of(key.begin(), key.end(), [](char c) { return IsPlainAscii(static_cast<unsigned char>(c)); })) {
        m_text += '"';
        m_text.append(key);
        m_text.append("\":", 2);
    } else {
        AppendString(key);
        m_text += ':';
    }
    m_afterKey = true;
    return *this;
}

// Returns true when any byte was replaced by U+FFFD, which is what Path checks for.
bool JsonWriter::AppendString(std::string_view text)
{
    bool replaced = false;
    m_text += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Printable ASCII, most of any text, goes over in runs.
        std::size_t run = i;
        while (run < text.size() && IsPlainAscii(static_cast<unsigned char>(text[run])))
            ++run;
        if (run > i) {
            m_text.append(text.substr(i, run - i));
            i = run;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            m_text += "\\n";
            ++i;
        } else if (c == '\t') {
            m_text += "\\t";
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            AppendUnicodeEscape(m_text, c);
            ++i;
        } else if (c < 0x80) {
            m_text += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(text, i); length == 0) {
            // A byte that starts no valid UTF-8 sequence is replaced on its own, and scanning
            // resumes at the next byte.
            m_text += kReplacement;
            replaced = true;
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            AppendUnicodeEscape(m_text, static_cast<unsigned char>(text[i + 1])); // C1
            i += 2;
        } else {
            m_text.append(text.substr(i, length));
            i += length;
        }
    }
    m_text += '"';
    return replaced;
}

JsonWriter& JsonWriter::String(std::string_view text)
{
    BeforeValue();
    AppendString(text);
    return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t value)
{
    BeforeValue();
    m_text += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value)
{
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value))
        return Null();
    // Whole numbers below 9e15 print as integers (3.0 gives 3); any other value uses 17
    // significant digits, so it reads back as the same double.
    if (value == std::floor(value) && std::fabs(value) < 9.0e15)
        return Number(static_cast<std::int64_t>(value));
    BeforeValue();
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    m_text += text;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value)
{
    BeforeValue();
    m_text += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    BeforeValue();
    m_text += "null";
    return *this;
}

JsonWriter& JsonWriter::Value(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return Bool(value.toBool());
    case QJsonValue::Double:
        return Number(value.toDouble());
    case QJsonValue::String:
        return String(value.toString().toStdString());
    case QJsonValue::Array:
        BeginArray();
        for (const QJsonValue item : value.toArray())
            Value(item);
        return EndArray();
    case QJsonValue::Object: {
        BeginObject();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            Field(it.key().toStdString(), it.value());
        return EndObject();
    }
    default:
        return Null();
    }
}

void JsonWriter::FlushTo(std::ostream& out)
{
    out.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
    m_text.clear();
}

// Must be inside an object. BeforeValue clears the flag set by Key, and AppendString writes the
// value. If bytes were replaced, a second member, key + "Bytes", holds the original bytes in
// base64: "path" gets "pathBytes".
JsonWriter& JsonWriter::Path(std::string_view key, std::string_view path)
{
    Key(key);
    BeforeValue();
    if (AppendString(path)) {
        const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
        Field(std::string(key) + "Bytes", bytes.toBase64().toStdString());
    }
    return *this;
}

} // namespace glyvant

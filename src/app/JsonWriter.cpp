#include "app/JsonWriter.h"

#include "app/PlainText.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

namespace glyvant {

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

void AppendUnicodeEscape(std::string& out, unsigned value)
{
    out += "\\u00";
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

} // namespace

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
    AppendString(key);
    m_text += ':';
    m_afterKey = true;
    return *this;
}

void JsonWriter::AppendString(std::string_view text)
{
    m_text += '"';
    for (std::size_t i = 0; i < text.size();) {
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
            m_text += kReplacement;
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
    if (!std::isfinite(value))
        return Null();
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

JsonWriter& JsonWriter::Path(std::string_view key, std::string_view path)
{
    Field(key, path);
    if (!IsUtf8(path)) {
        const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
        Field(std::string(key) + "Bytes", bytes.toBase64().toStdString());
    }
    return *this;
}

} // namespace glyvant

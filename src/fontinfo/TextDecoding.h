#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace glyvant {

// Appends one code point as UTF-8; surrogates and values past U+10FFFF
// become U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

// Macintosh Roman bytes to UTF-8.
std::string DecodeMacRoman(std::span<const std::uint8_t> bytes);
// UTF-16 big-endian to UTF-8, up to the first NUL code unit or the end. An
// odd last byte is ignored; unpaired surrogates become U+FFFD.
std::string DecodeUtf16BE(std::span<const std::uint8_t> bytes);

} // namespace glyvant

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

// The character at 1-based position k sets bit (k mod 32): the last character
// sets bit 0, the first bit 1. Any character other than '0'/'1', or a length
// other than 32, gives 0.
std::uint32_t CodepageBits(std::string_view bits);
// The character at 1-based position k sets bit 32 - k (most significant first).
std::uint32_t RangeBits(std::string_view bits);
// 32 characters, most significant bit first: position 32 is bit 0.
std::string StyleBits(std::uint16_t value);

// The words, most significant first, as one "0"/"1" string of 32 characters each.
std::string BitString(std::initializer_list<std::uint32_t> wordsMostSignificantFirst);

// Names of the OS/2 weight and width classes; "" for other values.
std::string WeightClassName(std::uint16_t weightClass);
std::string WidthClassName(std::uint16_t widthClass);
// Name of one bit (0..63) of ulCodePageRange2:ulCodePageRange1.
std::string CodePageBitName(int bit);
// Names of the set bits in ascending bit order.
std::vector<std::string> CodePageNames(std::uint32_t range1, std::uint32_t range2);

} // namespace glyvant

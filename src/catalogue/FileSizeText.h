#pragma once

#include <cstdint>
#include <string>

class QLocale;

namespace glyvant {

// A byte count as kilobytes with one decimal and the locale's separators:
// "0.0 KB" for nothing, "0.1 KB" for any file smaller than that rounds to.
std::string FormatFileSize(std::uint64_t bytes);
std::string FormatFileSize(std::uint64_t bytes, const QLocale& locale);
// The number alone, for a window that puts its own unit after it.
std::string FormatKilobytes(std::uint64_t bytes, const QLocale& locale);

} // namespace glyvant

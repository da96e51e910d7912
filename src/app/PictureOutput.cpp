/*
 * Checks and parsing for the commands that write pictures: a test that an output name can be
 * created, the JSON name of each format, and strict number parsing. A number is taken only when
 * the whole text is consumed.
 */
#include "app/PictureOutput.h"

#include "app/PlainText.h"
#include "platform/PathNames.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace glyvant {

std::string PictureOutputProblem(const std::string& path)
{
    // A trailing slash names a folder, so it is refused before any file system check.
    if (path.empty() || path.back() == '/')
        return "needs a file name";
    if (IsFolder(path))
        return "is a folder";
    const std::string folder = ParentFolder(path);
    // An empty parent is not checked; otherwise the parent must already exist as a folder, since
    // nothing here creates it.
    if (!folder.empty() && !IsFolder(folder))
        return "cannot be made: " + PlainText(folder) + (PathExists(folder) ? " is not a folder" : " does not exist");
    return {};
}

const char* PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Ppm:
        return "ppm";
    case PictureFormat::Bmp:
        return "bmp";
    }
    // Reached only for a value outside the listed formats, which falls back to "gif".
    return "gif";
}

std::optional<double> PositiveNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Huge is fine; infinity, NaN and anything after the number are not.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return value;
}

std::optional<long> WholeNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Overflow (ERANGE) and trailing text are refused; strtol skips leading white space and takes
    // a sign, so " 12" and "-3" are accepted.
    if (end != text.c_str() + text.size() || errno == ERANGE)
        return std::nullopt;
    return value;
}

} // namespace glyvant

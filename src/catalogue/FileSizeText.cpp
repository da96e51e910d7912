#include "catalogue/FileSizeText.h"

#include <QLocale>

namespace glyvant {

std::string FormatFileSize(std::uint64_t bytes)
{
    return FormatFileSize(bytes, QLocale::system());
}

std::string FormatFileSize(std::uint64_t bytes, const QLocale& locale)
{
    return FormatKilobytes(bytes, locale) + " KB";
}

std::string FormatKilobytes(std::uint64_t bytes, const QLocale& locale)
{
    // Up to 103 bytes the quotient would round to 0.0 or just reach 0.1;
    // a file that is there shows at least 0.1.
    constexpr std::uint64_t kSmallestShownAsTenth = 103;
    double kilobytes = 0.0;
    if (bytes > kSmallestShownAsTenth)
        kilobytes = static_cast<double>(bytes) / 1024.0;
    else if (bytes > 0)
        kilobytes = 0.1;
    return locale.toString(kilobytes, 'f', 1).toStdString();
}

} // namespace glyvant

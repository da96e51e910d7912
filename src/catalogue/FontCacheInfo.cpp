/*
 * Turns cache state into the options window's label texts, using the system locale unless a locale
 * is passed in.
 */
#include "catalogue/FontCacheInfo.h"

#include "catalogue/FileSizeText.h"

#include <QLocale>

namespace glyvant {

DatabaseInfoText DatabaseInfoTexts(const DatabaseInfo& info)
{
    return DatabaseInfoTexts(info, QLocale::system());
}

DatabaseInfoText DatabaseInfoTexts(const DatabaseInfo& info, const QLocale& locale)
{
    DatabaseInfoText text;
    text.file = info.file;
    text.status = info.connected ? "Connected" : "Not Connected";
    // A count is shown only while connected and not negative; otherwise the label reads "unknown".
    text.records = info.connected && info.records >= 0 ? std::to_string(info.records) : "unknown";
    text.size = info.sizeBytes >= 0 ? FormatFileSize(static_cast<std::uint64_t>(info.sizeBytes), locale) : "unknown";
    return text;
}

} // namespace glyvant

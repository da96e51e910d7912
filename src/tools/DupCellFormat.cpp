/*
 * Turns a result row's fields into the texts of its cells in one locale. Text picks the formatter
 * by column. Sizes go through the locale's number form. Date stamps are split into a Julian day
 * and a second of the day, and the text of each day and each second is made once and kept in the
 * two mutable maps, so the const formatters fill them on first use. A stamp of 0 gives an empty
 * cell.
 */
#include "tools/DupCellFormat.h"

#include "tools/DupDates.h"
#include "tools/DupTexts.h"

#include <QDateTime>

namespace glyvant {

namespace {

// The locale's long time format without its time zone, which the lists of
// this program never show.
QString LongTimeFormat(const QLocale& locale)
{
    // Characters inside quotes are all kept, so a quoted literal 't' survives and only an unquoted
    // 't' (the zone) is dropped; the quote marks stay too, since the format still needs them.
    // Example: "HH:mm:ss t" becomes "HH:mm:ss " and is trimmed to "HH:mm:ss".
    QString format;
    bool quoted = false;
    for (const QChar c : locale.timeFormat(QLocale::LongFormat)) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            format += c;
    }
    return format.trimmed();
}

} // namespace

DupCellFormat::DupCellFormat() : DupCellFormat(QLocale::system()) {}

DupCellFormat::DupCellFormat(const QLocale& locale)
    : m_locale(locale), m_shortDate(locale.dateFormat(QLocale::ShortFormat)), m_longTime(LongTimeFormat(locale))
{
    // Group separators are forced on even where the locale would omit them, so 1536000 bytes read
    // "1,500.00 KB" in an English locale.
    m_locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
}

std::string DupCellFormat::Text(const DupRow& row, int column) const
{
    switch (column) {
    case DupColumnFilename: return row.name;
    case DupColumnFolder: return row.folder;
    case DupColumnSize: return SizeText(row.size);
    case DupColumnSetNumber: return std::to_string(row.setNumber);
    case DupColumnType: return row.typeName;
    case DupColumnModified: return DateTimeText(row.modified);
    case DupColumnAccessed: return DateText(row.accessed);
    case DupColumnCreated: return DateTimeText(row.created);
    default: return {};
    }
}

std::string DupCellFormat::SizeText(std::uint64_t size) const
{
    // Dividing as double keeps the fraction: 1536 bytes gives 1.5, shown as "1.50 KB".
    return (m_locale.toString(static_cast<double>(size) / 1024.0, 'f', 2) + QStringLiteral(" KB")).toStdString();
}

const std::string& DupCellFormat::DayText(qint64 julianDay) const
{
    // try_emplace adds an empty text only for a day not yet seen, and made says the text must
    // still be formatted; references to unordered_map elements stay valid across rehashing.
    auto [at, made] = m_days.try_emplace(julianDay);
    if (made)
        at->second = m_locale.toString(QDate::fromJulianDay(julianDay), m_shortDate).toStdString();
    return at->second;
}

const std::string& DupCellFormat::TimeText(int secondOfDay) const
{
    auto [at, made] = m_times.try_emplace(secondOfDay);
    if (made)
        at->second = m_locale.toString(QTime(0, 0).addSecs(secondOfDay), m_longTime).toStdString();
    return at->second;
}

std::string DupCellFormat::DateTimeText(double days) const
{
    // 0 is what DosDays gives for a missing stamp or one outside the DOS range.
    if (days == 0)
        return {};
    const DayAndSecond split = SplitDays(days);
    std::string text = DayText(split.julianDay);
    text += ' ';
    text += TimeText(split.second);
    return text;
}

std::string DupCellFormat::DateText(double days) const
{
    return days == 0 ? std::string() : DayText(SplitDays(days).julianDay);
}

} // namespace glyvant

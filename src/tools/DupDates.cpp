/*
 * Converts file time stamps into local-time day counts from 1899-12-30 in two-second steps, and
 * splits such a count back into a Julian day and a second of the day.
 */
#include "tools/DupDates.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace glyvant {

namespace {

// Adding this to a day count gives the Julian day number; subtracting goes the other way.
constexpr qint64 kJulianDayOfDayZero = 2415019; // 1899-12-30
constexpr int kSecondsPerDay = 86400;

} // namespace

double DosDays(std::int64_t seconds)
{
    if (seconds == 0)
        return 0;
    const std::time_t stamp = static_cast<std::time_t>(seconds);
    std::tm local {};
    if (localtime_r(&stamp, &local) == nullptr)
        return 0;
    const int year = local.tm_year + 1900;
    if (year < 1980 || year > 2107)
        return 0;
    const QDate date(year, local.tm_mon + 1, local.tm_mday);
    // DOS keeps seconds / 2; a leap second (60) has no place in it either.
    const int second = std::min(local.tm_sec, 59) / 2 * 2;
    const int timeOfDay = local.tm_hour * 3600 + local.tm_min * 60 + second;
    // Example: 2000-01-01 12:00:00 is Julian day 2451545, so 2451545 - 2415019 = 36526, plus 0.5
    // for noon.
    return static_cast<double>(date.toJulianDay() - kJulianDayOfDayZero)
           + static_cast<double>(timeOfDay) / kSecondsPerDay;
}

DayAndSecond SplitDays(double days)
{
    // floor keeps the day right for any fraction, and lround takes the nearest second of the
    // fraction: 36526.5 gives 43200.
    const double whole = std::floor(days);
    return {static_cast<qint64>(whole) + kJulianDayOfDayZero,
            static_cast<int>(std::lround((days - whole) * kSecondsPerDay))};
}

} // namespace glyvant

#pragma once

#include <QtGlobal>

#include <cstdint>

namespace glyvant {

// A file time stamp (seconds since the epoch) as days since 1899-12-30 in
// local time, cut to the two-second steps of the DOS date form. 0 for a
// stamp of 0 and for one the DOS form cannot hold (before 1980, after 2107).
double DosDays(std::int64_t seconds);

// Such a day count split into the Julian day and the second of that day.
struct DayAndSecond {
    qint64 julianDay;
    int second;
};
DayAndSecond SplitDays(double days);

} // namespace glyvant

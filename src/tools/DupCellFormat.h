#pragma once

#include "tools/DupRow.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace glyvant {

// The cell texts of the result list in one locale. A search can list
// thousands of rows whose stamps share few days: the locale's formats are
// looked up once and each day's and each time's text is made once.
class DupCellFormat {
public:
    DupCellFormat(); // the user's locale
    explicit DupCellFormat(const QLocale& locale);

    std::string Text(const DupRow& row, int column) const;

    // size / 1024 with two decimals and the locale's separators, + " KB".
    std::string SizeText(std::uint64_t size) const;
    // Short date + " " + long time (without a time zone); "" for 0.
    std::string DateTimeText(double days) const;
    // Short date only; "" for 0.
    std::string DateText(double days) const;

private:
    const std::string& DayText(qint64 julianDay) const;
    const std::string& TimeText(int secondOfDay) const;

    QLocale m_locale;
    QString m_shortDate;
    QString m_longTime;
    mutable std::unordered_map<qint64, std::string> m_days;
    mutable std::unordered_map<int, std::string> m_times;
};

} // namespace glyvant

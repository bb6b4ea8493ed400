/*
 * Validates dates and converts them to and from day counts. Both conversions use years starting in
 * March, which puts the leap day last, grouped into 400-year eras of 146097 days.
 */
#include "save/LocalDate.h"

namespace {

bool IsLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

int LocalDate::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A length of 0 makes IsValid refuse every day of such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool LocalDate::IsValid(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

// Howard Hinnant's days_from_civil, in 64 bits so that no field value can overflow.
std::int64_t LocalDate::DayNumber() const {
    std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, keeping yearOfEra in 0..399.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    std::int64_t m = month;
    // March 1 is day 0, so January 1 is (153 * 10 + 2) / 5 = 306.
    std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalDate LocalDate::FromDayNumber(std::int64_t dayNumber) {
    std::int64_t z = dayNumber + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t dayOfEra = z - era * 146097;
    // Takes out leap days before dividing: the era's last day, 146096, gives 145999 / 365 = 399,
    // not 400.
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    std::int64_t d = dayOfYear - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 are January and February of the next calendar year.
    std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    std::int64_t y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

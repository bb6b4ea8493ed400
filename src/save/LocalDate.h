#pragma once

#include <compare>
#include <cstdint>

// A day of the proleptic Gregorian calendar, as the local time zone names it.
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    // Years 1..9999, months 1..12, days that the month has.
    static bool IsValid(int year, int month, int day);
    static int DaysInMonth(int year, int month);

    // Days since 1970-01-01 (negative before it). Counting calendar days, not
    // hours, keeps a day one day long across daylight-saving changes.
    std::int64_t DayNumber() const;
    static LocalDate FromDayNumber(std::int64_t dayNumber);
    LocalDate AddDays(int days) const { return FromDayNumber(DayNumber() + days); }

    auto operator<=>(const LocalDate&) const = default;
};

#pragma once

#include <optional>

#include "save/LocalDate.h"

// The local date and time of day, read from the system clock, or a fixed
// reading that tests set.
class LocalClock {
public:
    struct Reading {
        LocalDate date;
        int secondOfDay = 0;  // 0..86399
    };

    static Reading Now();
    static LocalDate Today() { return Now().date; }

    // The whole days, truncated toward zero, from now to the start of
    // `date`: today 0, yesterday -1, 30 days ago -30, tomorrow 0 (less than a
    // whole day ahead, except at midnight itself), the day after tomorrow 1.
    static int DayDifference(const LocalDate& date);

    // Tests fix the clock; nothing returns it to the system clock.
    static void Fix(std::optional<Reading> reading);
};

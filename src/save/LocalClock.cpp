#include "save/LocalClock.h"

#include <ctime>

namespace {

std::optional<LocalClock::Reading>& Fixed() {
    static std::optional<LocalClock::Reading> fixed;
    return fixed;
}

}  // namespace

LocalClock::Reading LocalClock::Now() {
    if (Fixed()) return *Fixed();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
            local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec};
}

int LocalClock::DayDifference(const LocalDate& date) {
    Reading now = Now();
    auto days = date.DayNumber() - now.date.DayNumber();
    // From now to a midnight `days` calendar days away lies `days` days minus
    // the part of today already gone; truncating toward zero drops that part
    // for days in the past and takes one day off for days ahead.
    if (days > 0 && now.secondOfDay > 0) --days;
    return static_cast<int>(days);
}

void LocalClock::Fix(std::optional<Reading> reading) {
    Fixed() = reading;
}

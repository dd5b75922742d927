// Calendar arithmetic on stored dates.
#include <ctime>

#include "core/GameManager.h"

namespace {
std::tm makeTm(int year, int month, int day) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_isdst = 0;
    return fields;
}
}  // namespace

int GameManager::getDayDiff(int fromYear, int fromMonth, int fromDay, int toYear, int toMonth, int toDay) const {
    std::tm from = makeTm(fromYear, fromMonth, fromDay);
    std::tm to = makeTm(toYear, toMonth, toDay);
    // Converted as UTC: no time zone or daylight change can make the difference a part day.
    double seconds = std::difftime(timegm(&to), timegm(&from));
    return static_cast<int>(seconds / 86400.0);
}

// Time records (a server-clock moment as six integer entries of its UTC
// calendar fields), day differences, the gem price of finishing a timer and
// the campaign chest timer. Everything here is UTC: the device's time zone
// never moves a stored moment, a day difference or a chest.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

#include "base/Log.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"

using namespace engine;

std::tm make_tm(int year, int month, int day) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_isdst = 0;
    return fields;
}

namespace {

// Lowest and highest value a written record can hold, field by field of storeKey::kTimeRecordFields.
struct TimeField {
    int low, high;
};
// Day 0 is what a record never written reads as; 60 is a leap second.
const TimeField kTimeFields[] = {{0, 8099}, {0, 11}, {0, 31}, {0, 23}, {0, 59}, {0, 60}};
static_assert(std::size(kTimeFields) == std::size(storeKey::kTimeRecordFields));

// The decimal number in text[pos, pos + len), or 0 when there is none.
int numberAt(const std::string& text, size_t pos, size_t len) {
    if (text.size() < pos + len) return 0;
    return std::atoi(text.substr(pos, len).c_str());
}

std::string chestKey(int chapter) { return storeKey::kCampaignChestTime.nameOf(chapter); }

}  // namespace

void GameManager::saveTime(const char* key, std::time_t t) const {
    const std::string text = TolvaneServerManager::getStrFromTime(t);
    int values[6] = {};
    if (text.size() >= 19) {
        values[0] = numberAt(text, 0, 4) - 1900;
        values[1] = numberAt(text, 5, 2) - 1;
        values[2] = numberAt(text, 8, 2);
        values[3] = numberAt(text, 11, 2);
        values[4] = numberAt(text, 14, 2);
        values[5] = numberAt(text, 17, 2);
    }
    const std::string base = key;
    for (int i = 0; i < 6; ++i) storeKey::setField(base, storeKey::kTimeRecordFields[i], values[i]);
}

std::time_t GameManager::getSavedTime(const char* key) const {
    const std::string base = key;
    int values[6] = {};
    int present = 0;
    bool plausible = true;
    for (int i = 0; i < 6; ++i) {
        const char* field = storeKey::kTimeRecordFields[i];
        if (!storeKey::hasField(base, field)) continue;
        ++present;
        values[i] = storeKey::getField(base, field);
        if (values[i] < kTimeFields[i].low || values[i] > kTimeFields[i].high) plausible = false;
    }
    // A record is written whole; a part of one, or a field no calendar has,
    // reads like a record never written: far in the past.
    if ((present != 0 && present != 6) || !plausible) {
        log("time record %s: damaged; read as never saved", key);
        for (int& v : values) v = 0;
    }
    std::tm fields{};
    fields.tm_year = values[0];
    fields.tm_mon = values[1];
    fields.tm_mday = values[2];
    fields.tm_hour = values[3];
    fields.tm_min = values[4];
    fields.tm_sec = values[5];
    fields.tm_isdst = 0;
    return timegm(&fields);
}

int GameManager::getDayDiff(int fromYear, int fromMonth, int fromDay, int toYear, int toMonth, int toDay) const {
    std::tm from = make_tm(fromYear, fromMonth, fromDay);
    std::tm to = make_tm(toYear, toMonth, toDay);
    // Converted as UTC: no time zone or daylight change can make the difference a part day.
    double seconds = std::difftime(timegm(&to), timegm(&from));
    return static_cast<int>(seconds / 86400.0);
}

int GameManager::getGemForTimeLeft(int secondsLeft) const {
    struct Band {
        int below;  // the band holds times left below this
        float gemsPerHour;
        float extra;
    };
    static const Band kBands[] = {{120, 120, 1}, {1800, 100, 1}, {7200, 80, 1}, {36000, 60, 1}, {86400, 40, 1}};
    const float t = static_cast<float>(secondsLeft);
    for (const Band& band : kBands)
        if (secondsLeft < band.below) return static_cast<int>(t * band.gemsPerHour / 3600.0f + band.extra);
    return static_cast<int>(t * 30.0f / 3600.0f);
}

int GameManager::getTimeLeftForCampaignChest(int chapter) const {
    const std::string key = chestKey(chapter);
    const std::time_t taken = getSavedTime(key.c_str());
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const std::time_t now = server->getCurrentTimeT();
    if (now < 0) {
        // No chest opens on the device clock. The clock keeps one time request
        // in flight however often this is asked.
        server->getHttpTime();
        return kCampaignChestInterval;
    }
    const double left = static_cast<double>(taken) + kCampaignChestInterval - static_cast<double>(now);
    int result;
    if (left < static_cast<double>(std::numeric_limits<int>::min()))
        result = std::numeric_limits<int>::min();
    else if (left > static_cast<double>(std::numeric_limits<int>::max()))
        result = std::numeric_limits<int>::max();
    else
        result = static_cast<int>(left);
    if (result >= kCampaignChestInterval + 3601) {
        // Taken more than an hour "in the future" (the clock was set back): start again from now.
        saveTime(key.c_str(), now);
        return kCampaignChestInterval;
    }
    return result;
}

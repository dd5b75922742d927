// The server clock: the last server time anchored to the device clock, and
// the calendar helpers, all in UTC.
//
// Many callers ask for the time while the clock is not set (the campaign
// chest timers every poll), so only one time request is ever in flight, a
// failed one is retried with a growing delay while the clock is still unset,
// and asking again never unsets a clock that is already anchored.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "core/Scheduler.h"
#include "heroes/HeroPage.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpResponse.h"

using namespace engine;
using namespace engine::network;

namespace {

// Holds the replaceable time source, empty until setDeviceClock fills it; deviceNow tests it for
// emptiness on each call.
std::function<double()>& deviceClock() {
    static std::function<double()> clock;
    return clock;
}

const char* const kTimeRetryKey = "timeRetry";
// Retry delays in seconds; scheduleTimeRetry doubles from the first up to the maximum: 1, 2, 4, 8,
// 16, 32, 60, 60.
constexpr float kFirstRetryDelay = 1.0f;
constexpr float kMaxRetryDelay = 60.0f;

// The decimal number in text[pos, pos + len), or 0 when the text is shorter
// or holds no number there.
int numberAt(const std::string& text, size_t pos, size_t len) {
    // Checked first because substr throws when pos lies past the end of the text.
    if (text.size() < pos + len) return 0;
    return std::atoi(text.substr(pos, len).c_str());
}

// gmtime_r fills the caller's struct, so no result is shared between calls as with gmtime.
std::tm utcFields(std::time_t t) {
    std::tm fields{};
    gmtime_r(&t, &fields);
    return fields;
}

}  // namespace

// The clock must count in seconds, but its zero point is free, since only differences between two
// readings are used. Set it before the first anchor: startLocalTime and later readings have to
// come from the same source.
void TolvaneServerManager::setDeviceClock(std::function<double()> clock) { deviceClock() = std::move(clock); }

double TolvaneServerManager::deviceNow() {
    if (deviceClock()) return deviceClock()();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void TolvaneServerManager::getHttpTime() {
    if (_timeRequestInFlight) return;
    // A retry is already planned after a failure: it will ask.
    if (_timeRetryDelay > 0) return;
    _timeRequestInFlight = true;
    sendRootGet("time", &TolvaneServerManager::onHttpRequestCompleted);
}

// _timeRetryDelay above zero also marks a retry as planned, which makes getHttpTime return early;
// _timeBackoff remembers the last delay so that the next failure can double it.
void TolvaneServerManager::scheduleTimeRetry() {
    _timeBackoff = _timeBackoff <= 0 ? kFirstRetryDelay : std::min(_timeBackoff * 2, kMaxRetryDelay);
    _timeRetryDelay = _timeBackoff;
    Director::getInstance()->getScheduler()->schedule(
        [this](float) {
            // Must be zeroed before asking, or getHttpTime would take this retry as still pending
            // and send nothing.
            _timeRetryDelay = 0;
            getHttpTime();
        },
        this, 0, 0, _timeRetryDelay, kTimeRetryKey);
}

void TolvaneServerManager::onHttpRequestCompleted(HttpClient* client, HttpResponse* response) {
    // Cleared ahead of every exit, since a flag left set would block all later time requests.
    _timeRequestInFlight = false;
    log("time complete request http");
    HeroPage* heroPage = GameManager::getInstance()->heroPage;
    const bool heroPageWaits = heroPage && heroPage->isTimeRequestedForGacha;
    if (!response || !response->isSucceed()) {
        log("!isSucceed %s", response ? response->getErrorBuffer() : "no response");
        // With an anchored clock and no page waiting, a failure is dropped and the old anchor
        // keeps running.
        if (!timeEstablished || heroPageWaits) scheduleTimeRetry();
        return;
    }
    std::string text = response->getResponseDataString();
    // Cuts the text at its first zero byte, so the length checks in setTime count only what
    // precedes it.
    text = text.c_str();
    log("resposeData: %s", text.c_str());
    setTime(text);
    if (timeEstablished) _timeBackoff = 0;
    if (heroPageWaits) heroPage->onTimeRecievedForGacha();
}

void TolvaneServerManager::setTime(const std::string& text) {
    // Too short to hold a date: the previous anchor and timeEstablished stay as they were.
    if (text.size() < 10) return;
    month = numberAt(text, 5, 2);
    day = numberAt(text, 8, 2);
    receivedWebTimeT = getTimeTFromStr(text);
    // The server's yesterday, in UTC like every other calendar answer.
    receivedYesterdayTime = utcFields(receivedWebTimeT - 86400);
    // Pairs with receivedWebTimeT: getCurrentTimeT adds the device seconds passed since this
    // reading, so both must be set together.
    startLocalTime = deviceNow();
    timeEstablished = true;
}

// Goes through text so that both sources of server time anchor the clock by the same path.
void TolvaneServerManager::onServerTime(std::time_t serverTime) { setTime(getStrFromTime(serverTime)); }

// Returns -1 until the clock is anchored. Received 1000 at device time 50.0, read at 53.7, gives
// 1003.
std::time_t TolvaneServerManager::getCurrentTimeT() const {
    if (!timeEstablished) return -1;
    return static_cast<std::time_t>(static_cast<double>(receivedWebTimeT) + (deviceNow() - startLocalTime));
}

std::string TolvaneServerManager::getStrFromTime(std::time_t t) {
    // An unset clock (-1) therefore prints as 1970-01-01 00:00:00, and getDay, getMonth and
    // getYear answer 1, 1 and 1970.
    if (t < 0) t = 0;
    std::tm fields = utcFields(t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", fields.tm_year + 1900, fields.tm_mon + 1,
                  fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    return text;
}

// Reads fixed positions without checking separators or digits; isTimeText does that check. Text
// under 19 characters yields the last received server time.
std::time_t TolvaneServerManager::getTimeTFromStr(const std::string& text) const {
    if (text.size() < 19) return receivedWebTimeT;
    std::tm fields{};
    fields.tm_year = numberAt(text, 0, 4) - 1900;
    fields.tm_mon = numberAt(text, 5, 2) - 1;
    fields.tm_mday = numberAt(text, 8, 2);
    fields.tm_hour = numberAt(text, 11, 2);
    fields.tm_min = numberAt(text, 14, 2);
    fields.tm_sec = numberAt(text, 17, 2);
    fields.tm_isdst = 0;
    // timegm reads the fields as UTC, the inverse of utcFields; mktime would apply the device's
    // time zone.
    return timegm(&fields);
}

// Seconds until the next Sunday 00:00 UTC. Wednesday 12:00 is 302400 seconds into the week,
// leaving 302400; Sunday 00:00:00 exactly gives a full 604800, never 0.
int TolvaneServerManager::getTimeLeftToSunday() const {
    std::tm fields = utcFields(getCurrentTimeT());
    return 604800 - (fields.tm_wday * 86400 + fields.tm_hour * 3600 + fields.tm_min * 60 + fields.tm_sec);
}

// On an anchored clock this is 1 to 86400; midnight itself gives 86400.
int TolvaneServerManager::getTimeLeftToNewDay() const {
    return static_cast<int>(86400 - getCurrentTimeT() % 86400);
}

// Also refreshes the day member, which otherwise keeps the value from the last anchor.
int TolvaneServerManager::getDay() {
    day = numberAt(getStrFromTime(getCurrentTimeT()), 8, 2);
    return day;
}

int TolvaneServerManager::getMonth() {
    month = numberAt(getStrFromTime(getCurrentTimeT()), 5, 2);
    return month;
}

int TolvaneServerManager::getYear() const { return numberAt(getStrFromTime(getCurrentTimeT()), 0, 4); }

// These three return raw tm fields, fixed at the last anchor: the month runs from 0 to 11 and the
// year counts from 1900, unlike getMonth and getYear.
int TolvaneServerManager::getYesterdayDay() const { return receivedYesterdayTime.tm_mday; }
int TolvaneServerManager::getYesterdayMonth() const { return receivedYesterdayTime.tm_mon; }
int TolvaneServerManager::getYesterdayYear() const { return receivedYesterdayTime.tm_year; }

int TolvaneServerManager::getLastDayOfMonth(int monthNumber) {
    static const int kLongMonths[] = {1, 3, 5, 7, 8, 10, 12};
    if (monthNumber == 2) return 28;
    for (int m : kLongMonths)
        if (m == monthNumber) return 31;
    return 30;
}

int TolvaneServerManager::getMonthIndex(const std::string& name) {
    static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                                         "Nov", "Dec", "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug",
                                         "sep", "oct", "nov", "dec"};
    // The two spellings lie 12 apart, so "mar" at index 14 gives 14 % 12 + 1 = 3. Other
    // capitalisation, such as "MAR", gives -1.
    for (int i = 0; i < 24; ++i)
        if (name == kNames[i]) return i % 12 + 1;
    return -1;
}

// Checks the shape only, not the ranges: "2024-99-99 00:00:00" passes.
bool TolvaneServerManager::isTimeText(const std::string& text) {
    static const char kShape[] = "0000-00-00 00:00:00";
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
    }
    return true;
}

// Device zone's offset from UTC in seconds at t, positive to the east; -1 stands for now.
std::time_t tz_offset(std::time_t t) {
    if (t == -1) t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16] = {};
    if (std::strftime(text, sizeof text, "%z", &local) < 5) return 0;
    int hours = std::atoi(std::string(text, 3).c_str());
    // The sign is put before the minutes too: "-0330" gives -3 hours and -30 minutes, -12600 in
    // all.
    int minutes = std::atoi((std::string(1, text[0]) + std::string(text + 3, 2)).c_str());
    return static_cast<std::time_t>(hours) * 3600 + minutes * 60;
}

// EventPopup: the title's list of running events, opened as the popup
// "eventPopup" by the title's event button (only with the server clock set
// and online). A scroll view holds two banners cloned from the layout's
// templates: the monthly event (its hero by server month) and the mid-month
// event (the hero of the span from the 16th to the 15th), each counting down
// to its event's end once a second. A banner's click opens that event's own
// popup over the list. The templates stay where the layout keeps them, out
// of sight.
//
// Month and day are the server's at opening; the clock is read afresh each
// second. A lost connection closes the popup, with any event popup on it,
// at the next second.
#pragma once
#include <ctime>
#include <string>

#include "common/LayoutLookup.h"
#include "common/PageBase.h"

namespace engine {
class Sprite;
}

class EventPopup : public PageBase {
public:
    static constexpr float kListTickSeconds = 1.0f;
    static constexpr float kBannerX = 922;
    static constexpr float kBannerStep = 360;

    static EventPopup* create();
    EventPopup() = default;
    ~EventPopup() override = default;
    void update(float dt) override;
    bool init() override;

    void addMonthlyEvent();
    void onMonthlyEventClick();
    void onMidMonthEventClick();

    // The monthly banner's template in `month` (1-12), and the image its "imgIcon" shows ("" keeps the template's).
    static const char* monthlyBannerTemplate(int month);
    static const char* monthlyBannerImage(int month);
    // Seconds from `now` to the end of the month's last day, and to the end of the mid-month span
    // (the roulette's count: the 15th in the first half of the month, the 14th of the next month in the
    // second half), for the server `month` and `day` of a page opened at `openedAt`. The ends are fixed
    // by the opening's day, so a page left open past midnight counts on to them, and below zero past them.
    static int monthlySecondsLeft(int month, int day, std::time_t openedAt, std::time_t now);
    static int midMonthSecondsLeft(int month, int day, std::time_t openedAt, std::time_t now);

    engine::Sprite* sptBackground = nullptr;  // unused: the layout draws the page
    engine::Sprite* sptTitle = nullptr;       // unused
    engine::Node* layer = nullptr;            // the loaded "EventPopup" layout
    int month = 0;                            // server month (1-12) at opening
    int day = 0;                              // server day of the month at opening
    std::time_t openedAt = 0;                 // server time at opening

private:
    // "(time)" in the banner's countdown, or the banner hidden when its event is over.
    void showTimeLeft(const char* banner, int seconds);

    LayoutLookup _layout{"EventPopup"};
};

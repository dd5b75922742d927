// EventPagesTest: the title's event list and the monthly event popup, opened
// the way the title opens them (Title::showEventPopup, then the monthly
// banner's click) on a bare title page, over HomeBaseTest's loopback game
// server (a registered player whose record keeps what is saved), the asset
// pack's layouts and a server clock that moves only when a test moves it.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "../home_base/HomeBaseFixture.h"
#include "core/Scene.h"
#include "heroes/EventPopup.h"
#include "heroes/MonthlyEventPopup.h"
#include "support/BareTitle.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"

class EventPagesTest : public HomeBaseTest {
protected:
    void SetUp() override {
        HomeBaseTest::SetUp();
        server.setClock([this] { return std::time_t(clock); });
        tsm()->isOffline = false;
    }

    // The server clock (and the device's) at a UTC time text "YYYY-MM-DD HH:MM:SS".
    void at(const std::string& time) {
        const std::time_t t = tsm()->getTimeTFromStr(time);
        clock = double(t);
        tsm()->onServerTime(t);
    }
    // Noon on the 10th of `month` in 2026.
    void onTheTenthOf(int month) {
        char time[32];
        std::snprintf(time, sizeof time, "2026-%02d-10 12:00:00", month);
        at(time);
    }
    // Moves both clocks on and runs the frames of that time.
    void pass(double seconds) {
        clock += seconds;
        h.advance(seconds);
    }

    // A title page on screen (a new one each call: attendance counts once per title page).
    BareTitle* openTitle() {
        engine::Scene* scene = engine::Scene::create();
        title = BareTitle::create();
        scene->addChild(title);
        h.run(scene);
        gm->titleLayer = title;
        return title;
    }
    // The event list opened by the title, one frame run.
    EventPopup* openEvents() {
        if (!title) openTitle();
        title->showEventPopup();
        events = dynamic_cast<EventPopup*>(title->getChildByName("eventPopup"));
        h.frames(1);
        return events;
    }
    // The monthly event opened from the list's banner, one frame run.
    MonthlyEventPopup* openMonthly() {
        if (!events) openEvents();
        if (!events) return nullptr;
        events->onMonthlyEventClick();
        monthly = dynamic_cast<MonthlyEventPopup*>(events->getChildByName("monthlyEventPopup"));
        h.frames(1);
        return monthly;
    }

    engine::Node* in(engine::Node* root, const std::string& name) const {
        return root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
    }
    std::string textIn(engine::Node* root, const std::string& name) const {
        return LayoutLookup::nodeText(in(root, name));
    }
    engine::ui::ScrollView* listView() const {
        return dynamic_cast<engine::ui::ScrollView*>(in(events ? events->layer : nullptr, "sv"));
    }
    engine::Node* banner(const char* name) const {
        engine::ui::ScrollView* sv = listView();
        return sv ? sv->getChildByName(name) : nullptr;
    }
    // Row `i` (0-5) of the monthly event.
    engine::Node* row(int i) const {
        auto* sv = dynamic_cast<engine::ui::ScrollView*>(in(monthly ? monthly->layer : nullptr, "sv"));
        return sv ? sv->getChildByName("imgItem" + std::to_string(i)) : nullptr;
    }
    engine::ui::Widget* receiveOf(int i) const { return dynamic_cast<engine::ui::Widget*>(in(row(i), "btnReceive")); }
    engine::ui::Widget* accept() const {
        return dynamic_cast<engine::ui::Widget*>(in(monthly ? monthly->layer : nullptr, "btnAccept"));
    }
    std::string monthlyText(const std::string& name) const { return textIn(monthly ? monthly->layer : nullptr, name); }

    static int progress(int mission) { return storeKey::get(storeKey::kMonthlyEventProgress, mission); }
    static void setProgress(int mission, int value) { storeKey::set(storeKey::kMonthlyEventProgress, value, mission); }
    // Counters that belong to the server month now, so the popup keeps them.
    void keepCountersOfThisMonth() { storeKey::set(storeKey::kMonthlyEventMonth, tsm()->getMonth()); }
    // The gem saves ("gem=...") the server got since `from`.
    std::vector<std::string> gemSaves(size_t from = 0) {
        settle();
        std::vector<std::string> out;
        const std::vector<std::string> all = saves();
        for (size_t i = from; i < all.size(); ++i) {
            const std::string fields = fieldsOf(all[i]);
            if (fields.rfind("gem=", 0) == 0) out.push_back(fields);
        }
        return out;
    }

    BareTitle* title = nullptr;
    EventPopup* events = nullptr;
    MonthlyEventPopup* monthly = nullptr;
};

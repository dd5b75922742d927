// RewardsTest: the base page of the army screens' fixture (ArmyTest: the own
// base on the home_base ground, a loopback game server, a server clock the
// test moves, a fixed dice) with the daily loops' helpers: the popups by
// name, a rewarded video that the host plays on request, and the display
// refresh run after the clock has moved.
#pragma once
#include <string>

#include "../army/ArmyFixture.h"
#include "engine/platform/HostActivity.h"

class RewardsTest : public ArmyTest {
protected:
    static constexpr std::time_t kDay = 86400;
    // kStart is 6400 s before the next UTC midnight.
    static constexpr std::time_t kToMidnight = 6400;

    void SetUp() override {
        ArmyTest::SetUp();
        // The pack's texts: the tutorial's lines are typed byte by byte.
        LanguageManager::getInstance()->loadLanguageSheet();
        // Today has been seen already: the first refresh is no new day.
        storeKey::set(storeKey::kTodayInt, BattleHud::serverDayOfMonth(kStart));
    }
    void TearDown() override {
        engine::HostActivity::getInstance()->reset();
        ArmyTest::TearDown();
    }

    // The host has a video (or not) and counts the requests to play one.
    void setVideo(bool available) {
        using engine::HostArgs;
        using engine::HostValue;
        engine::HostActivity::getInstance()->setMethod("isVideoAvailable", "()Z",
                                                       [available](const HostArgs&) { return HostValue{available}; });
        engine::HostActivity::getInstance()->setMethod("showRewardedVideoAds", "()V", [this](const HostArgs&) {
            ++videosShown;
            return HostValue{};
        });
    }
    // The platform reports video `index` as watched; the base tick grants it.
    void videoWatched(int index) {
        gm->videoIndex = index;
        gm->isVideoDone = true;
        h.advance(0.2);
    }
    // The server clock moves by `seconds`; the once-a-second refresh runs.
    void passSeconds(double seconds) {
        clock += seconds;
        h.advance(1.1);
    }

    engine::Node* popup(const char* name) const { return base->getChildByName(name); }
    engine::Node* in(engine::Node* root, const std::string& name) const {
        return root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
    }
    engine::ui::Widget* widgetIn(engine::Node* root, const std::string& name) const {
        return dynamic_cast<engine::ui::Widget*>(in(root, name));
    }
    // The save bodies (identity left out) that arrived since the first `from`, in arrival order.
    std::vector<std::string> savesSince(size_t from) {
        const std::vector<std::string> all = arrived();
        return std::vector<std::string>(all.begin() + std::min(from, all.size()), all.end());
    }

    int videosShown = 0;
};

// RaidsTest: the base page (HomeBaseTest: the own base on the home_base
// ground, a loopback game server, a server clock moved by the test) with the
// game's seeded raid opponents on the server, a soldier in the deck, gold and
// gems to pay with, and helpers for the battle popup, the wait screen and the
// defence record.
#pragma once
#include <string>
#include <vector>

#include "../home_base/HomeBaseFixture.h"
#include "homebase/FindMatch.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "hud/HudLayer.h"
#include "server/RaidStore.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

class RaidsTest : public HomeBaseTest {
protected:
    static constexpr const char* kVillage = "7/0/14/15_6/0/6/8_9/0/20/8_";
    static constexpr int kGold = 500, kGems = 300;

    void SetUp() override {
        HomeBaseTest::SetUp();
        server.setClock([this] { return static_cast<std::time_t>(clock); });
        std::string error;
        seeded = server.raids().seed(std::string(MOSSBRAND_SOURCE_DIR) + "/server/seed/raid-opponents.txt", error);
        ASSERT_GT(seeded, 0) << error;
        engine::FileUtils::getInstance()->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/tilemap");
        gm->setCoin(kGold);
        gm->setGem(kGems);
    }

    // The base with one swordman in the deck.
    BattleHud* openRaidBase(const std::string& village = kVillage) {
        std::vector<UnitInfo> records = gm->getUnitListFromString("_1/0/17/12_");
        gm->saveBattleUnitDeck(records);
        storeKey::set(storeKey::kUnitDeckText, std::string("_1/0/17/12_"));
        return openBase(village);
    }
    // A seeded opponent's record by name.
    loopback::PlayerRecords::Record opponent(const std::string& name) {
        settle();
        for (int id = 1000; id < 1100; ++id) {
            loopback::PlayerRecords::Record r;
            if (server.players().find(std::to_string(id), r) && r.fields["name"] == name) return r;
        }
        return {};
    }
    std::string fieldOf(const std::string& id, const std::string& name) {
        settle();
        loopback::PlayerRecords::Record r;
        server.players().find(id, r);
        return r.fields[name];
    }

    engine::Node* popup(const char* name) const { return base ? base->getChildByName(name) : nullptr; }
    engine::Node* in(engine::Node* root, const std::string& name) const {
        return root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
    }
    // A tap on the button, through the touch dispatcher.
    void press(engine::Node* node) { tapWidget(node); }
    engine::Node* battlePopup() {
        base->onBattleClick();
        return popup(BattleHud::kBattlePopup);
    }
    // The wait screen on screen now, or null.
    static FindMatch* waitScreen() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<FindMatch*>(child)) return screen;
        return nullptr;
    }
    // Presses the popup's search and runs until the wait screen is up.
    FindMatch* search() {
        press(in(battlePopup(), "btnFindMatch"));
        h.framesUntil([] { return waitScreen() != nullptr; }, 10);  // the base's way out, on game time
        return waitScreen();
    }
    // The defence record popup, opened through the base's button once its top players have come.
    engine::Node* openDefenceRecord() {
        base->onDefenceRecordClick();
        harness::waitHeld([&] { return base->networkStateGetData == BattleHud::kReplyApplied; });
        h.advance(1.1);
        // The first opening explains the record over it; a tap on the shade closes the explanation.
        if (engine::Node* explanation = popup("bigWorkerTutorial")) tapWidget(explanation->getChildByName("imgShade"));
        return popup(BattleHud::kDefenceRecordPopup);
    }
    // Rows of a record scroll view (its visible clones), top first.
    std::vector<engine::Node*> rows(engine::Node* view) const {
        std::vector<engine::Node*> found;
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(view);
        if (!scroll) return found;
        for (engine::Node* child : scroll->getChildren())
            if (child->isVisible() && child->getName() == "imgTemplate") found.push_back(child);
        std::sort(found.begin(), found.end(),
                  [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
        return found;
    }
    // Waits for a request of `method` whose body starts with `prefix`; its body, or "" when none came.
    std::string requestStartingWith(const std::string& method, const std::string& prefix) {
        std::string found;
        harness::waitHeld([&] {
            for (const auto& request : server.requestsFor("/mb/" + method + "/"))
                if (request.body.rfind(prefix, 0) == 0) found = request.body;
            return !found.empty();
        });
        return found;
    }
    static bool isGrey(engine::Node* star) { return star && star->getColor().r < 200; }

    int seeded = 0;
};

// BattleTouchTest: a running campaign stage on the touch fixture map
// (tests/fixtures/battle_touch/stage9.tmx, 30 x 20 tiles: the player's castle
// and lumbermill, a gold mine and a row of trees in view, one enemy far off
// in a corner), with helpers that put real touches on the screen over world
// points and a recorder of the orders a multiplayer stage hands over.
#pragma once
#include <string>
#include <vector>

#include "game/battle_orders/BattleOrdersFixture.h"
#include "storage/FileUtils.h"
#include "support/Input.h"

class BattleTouchTest : public BattleOrdersTest {
public:
    // Added at the front before SetUp builds the stage (the harness made the search paths already).
    BattleTouchTest() { engine::FileUtils::getInstance()->addSearchPath("battle_touch", true); }

protected:
    static constexpr int kTouchStage = 9;
    int stageToPlay() const override { return kTouchStage; }

    // The screen point over a world point, and the reverse.
    engine::Vec2 screenOf(engine::Vec2 at) const { return at * world->layerScale + world->getPosition(); }
    engine::Vec2 worldOf(engine::Vec2 screen) const { return (screen - world->getPosition()) / world->layerScale; }
    // One finger down and up over a world point.
    void tapAt(engine::Vec2 at) { harness::tap(screenOf(at)); }
    void tapOn(EnemyBase* unit) { tapAt(unit->getPosition()); }
    // The view centred on a world point, clear of the HUD's corners.
    void centreOn(engine::Vec2 at) {
        world->moveScreen(-at * world->layerScale + engine::Vec2(world->size.width / 2, world->size.height / 2));
    }

    EnemyBase* firstOf(const engine::Vector<EnemyBase*>& list, int type) const {
        for (EnemyBase* unit : list)
            if (unit->unitType == type) return unit;
        return nullptr;
    }
    EnemyBase* mine() const { return firstOf(world->mutualArray, 11); }
    EnemyBase* tree() const { return firstOf(world->mutualArray, 22); }
    EnemyBase* castle() const { return firstOf(world->heroArray, 7); }
    EnemyBase* lumbermill() const { return firstOf(world->heroArray, 10); }
    // Open ground in the middle of the view, clear of the fixture's buildings.
    engine::Vec2 ground() const { return screenMiddle() + engine::Vec2(0, 150); }

    // Each own multiplay order as handed over: its record and the frame it was given at.
    struct HandedOrder {
        HMsg order;
        int frame;
    };
    std::vector<HandedOrder> handed;
    void recordOwnOrders() {
        world->ownOrderObserver = [this](const HMsg& order, int frame) { handed.push_back({order, frame}); };
    }
    std::vector<std::string> handedCodes() const {
        std::vector<std::string> codes;
        for (const HandedOrder& h : handed) codes.push_back(h.order.msgType);
        return codes;
    }
};

#include <gtest/gtest.h>

#include "common/CreateNode.h"
#include "common/PageBase.h"
#include "game/battle_setup/BattleSetupFixture.h"
#include "net/TolvaneServerManager.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

namespace {

class Page : public PageBase {
public:
    static Page* create() { return createNode<Page>(); }
};

// Pages that reach into a running battle world.
class WorldPagesTest : public BattleSetupTest {};

// The base hides the world under its full-screen popups; the last close shows it again.
TEST_F(WorldPagesTest, LastPopupClosedShowsAHiddenWorld) {
    engine::Scene* scene = build(0, 0);
    Page* page = Page::create();
    scene->addChild(page);
    page->addPopup(engine::Node::create());
    page->addPopup(engine::Node::create());
    world()->setVisible(false);
    page->closePopup();
    EXPECT_FALSE(world()->isVisible());
    page->closePopup();
    EXPECT_TRUE(world()->isVisible());
    world()->setVisible(false);
    page->closePopup();  // an empty stack still shows it
    EXPECT_TRUE(world()->isVisible());
}

// A popup page that closes itself is the last close too.
TEST_F(WorldPagesTest, PopupPageClosingItselfShowsAHiddenWorld) {
    engine::Scene* scene = build(0, 0);
    Page* page = Page::create();
    scene->addChild(page);
    Page* first = Page::create();
    Page* second = Page::create();
    page->addPopup(first);
    page->addPopup(second);
    world()->setVisible(false);
    first->closeThis();
    EXPECT_FALSE(world()->isVisible());
    second->closeThis();
    EXPECT_TRUE(world()->isVisible());
}

// A stored record becomes the player's object in the running world, with the
// statistics of its level and its timer counted on the server clock.
TEST_F(WorldPagesTest, RecordBecomesAMapObjectOfTheWorld) {
    EXPECT_EQ(gm()->getUnitFromData(UnitInfo{1, 2, 0, 100, 200, 0, 0}), nullptr);  // no world yet
    build(0, 0);
    TolvaneServerManager::destroyInstance();
    TolvaneServerManager::setDeviceClock([] { return 5000.0; });
    TolvaneServerManager::getInstance()->setTime("2026-06-01 10:00:00");
    const double now = double(TolvaneServerManager::getInstance()->getCurrentTimeT());
    UnitInfo record{1, 2, 0, 300, 250, now + 90, 1};
    Movable* unit = gm()->getUnitFromData(record);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->unitType, UnitType::kSwordman);
    EXPECT_EQ(unit->level, 2);
    EXPECT_EQ(unit->getName(), gm()->getUnitName(UnitType::kSwordman));
    EXPECT_EQ(unit->getPosition(), engine::Vec2(300, 250));
    EXPECT_EQ(unit->energy, gm()->getUnitHP(UnitType::kSwordman, 2));
    EXPECT_EQ(unit->maxEnergy, unit->energy);
    EXPECT_EQ(unit->ap, gm()->getUnitATT(UnitType::kSwordman, 2));
    EXPECT_DOUBLE_EQ(unit->buildingCompleteTime, now + 90);
    EXPECT_DOUBLE_EQ(unit->buildingCompleteTimeLeft, 90);
    EXPECT_TRUE(world()->unitsToCreateArray.contains(static_cast<EnemyBase*>(unit)));
    EXPECT_EQ(gm()->getUnitFromData(UnitInfo{}), nullptr);  // an empty slot makes nothing
    TolvaneServerManager::destroyInstance();
    TolvaneServerManager::setDeviceClock(nullptr);
}

}  // namespace

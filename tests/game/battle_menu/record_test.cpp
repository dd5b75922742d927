// The saved match record as the HUD writes it: the header, 21 values per
// object in list order with the view's seven decimals, truncated positions,
// queue places and no trailing comma; the extra record with the fog digits;
// a written record loaded back; the heads the slot lists read.
#include <ostream>
#include <string>

#include "battle/Fog.h"
#include "battle/SavedMatchRecord.h"
#include "game/battle_menu/BattleMenuFixture.h"
#include "ui/Button.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class SavedRecordTest : public BattleMenuTest {
protected:
    // The world with its header values set and its four lists emptied (the map's objects stay on it).
    void fixtureWorld() {
        ASSERT_TRUE(startStage(3));
        world->lastTick = 95;
        world->gold = 300;
        world->lumber = 200;
        world->setPosition(Vec2(-1187.5f, -640));
        // The lists must be cleared after this frame. Cleared earlier, they would be filled with
        // the map's objects by the next frame and these would turn up in the record.
        h.frames(1);  // the map's objects filed
        for (auto* list : {&world->heroArray, &world->mutualArray, &world->readyHeroArray, &world->enemyArray})
            list->clear();
    }
    // An object with every written field set.
    EnemyBase* object(int type, const char* frame, const char* name, int side, Vec2 at, bool building) {
        // The unit is placed at an ordinary spot and moved afterwards, so that `at` may also be
        // negative or fractional.
        EnemyBase* unit = place(type, side, Vec2(100, 100));
        unit->sptName = frame;
        unit->setName(name);
        unit->setPosition(at);
        unit->maxEnergy = 100;
        unit->energy = 40;
        unit->alliSide = side;
        unit->isBuilding = building;
        // -1 means that nothing is scheduled, and it is written to the record as such.
        unit->scheduledAttackTime = -1;
        unit->isAlli = false;
        unit->canFindTarget = true;
        unit->scheduledProductUnit = unit->scheduledProductUnitCount = unit->scheduledProductTime = -1;
        unit->isZombie = false;
        return unit;
    }
};

TEST_F(SavedRecordTest, TheRecordIsWrittenValueByValueInListOrder) {
    fixtureWorld();
    // Positions are cut towards zero: 412.9 becomes 412 and -3.7 becomes -3, where rounding down
    // would give -4.
    EnemyBase* sword = object(UnitType::kSwordman, "swordmanStand0.png", "", 0, Vec2(412.9f, -3.7f), false);
    EnemyBase* barracks = object(UnitType::kBarracks, "barracks.png", "Barracks", 3, Vec2(300, 320), true);
    // The unit, count and time are written as "2,3,20". The tags of the queued buttons follow in
    // five fixed places, the free ones filled with -1: "1,2,-1,-1,-1".
    barracks->scheduledProductUnit = 2;
    barracks->scheduledProductUnitCount = 3;
    barracks->scheduledProductTime = 20;
    for (int queued : {1, 2}) {
        ui::Button* button = ui::Button::create();
        button->setTag(queued);
        barracks->btns.pushBack(button);
    }
    EnemyBase* goblin = object(UnitType::kGoblin, "goblin.png", "gob", 1, Vec2(-50.2f, 70), false);
    // The zombie flag is the last of an object's 21 values and the attack time the tenth, so the
    // goblin's row shows that both ends are in place.
    goblin->isZombie = true;
    goblin->scheduledAttackTime = 12;
    // The ally waiting to join is written before the enemy, whatever the order of filing.
    world->enemyArray.pushBack(goblin);
    world->readyHeroArray.pushBack(barracks);
    world->heroArray.pushBack(sword);

    // Six header values, then one row per object: the hero, the ally waiting to join, the enemy.
    // An empty name still takes its place, as ",,", which keeps the later values in their columns.
    EXPECT_EQ(HudLayer::savedMatchText(*world, 3),
              "3,95,300,200,-1187.5000000,-640.0000000,"
              "1,swordmanStand0.png,100,40,,0,412,-3,false,-1,false,true,-1,-1,-1,-1,-1,-1,-1,-1,false,"
              "6,barracks.png,100,40,Barracks,3,300,320,true,-1,false,true,2,3,20,1,2,-1,-1,-1,false,"
              "25,goblin.png,100,40,gob,1,-50,70,false,12,false,true,-1,-1,-1,-1,-1,-1,-1,-1,true");
    world->heroArray.clear();
    world->readyHeroArray.clear();
    world->enemyArray.clear();
}

TEST_F(SavedRecordTest, AWorldWithoutObjectsWritesTheSixHeaderValuesAlone) {
    fixtureWorld();
    EXPECT_EQ(HudLayer::savedMatchText(*world, 3), "3,95,300,200,-1187.5000000,-640.0000000");
    world->setPosition(Vec2(0, 12.25f));
    // The stage comes from the argument and not from the world, so even -1 is written as given.
    EXPECT_EQ(HudLayer::savedMatchText(*world, -1), "-1,95,300,200,0.0000000,12.2500000");
}

TEST_F(SavedRecordTest, TheExtraRecordIsTheDifficultyAndOneDigitPerFogCell) {
    fixtureWorld();
    world->difficultyMode = HelloWorld::kEasyMode;
    // Every cell starts as never seen, written as 0, so only the three cells changed below stand
    // out: 3, 3 and, at the sixth place, 1.
    for (Fog* fog : world->fogArray) fog->appliedState = Fog::kNeverSeen;
    world->fogArray.at(0)->appliedState = 3;
    world->fogArray.at(1)->appliedState = 3;
    world->fogArray.at(5)->appliedState = 1;
    // The expected text below has 24 digits, which holds only for this number of cells.
    ASSERT_EQ(world->fogArray.size(), 24u);
    EXPECT_EQ(HudLayer::savedMatchExtraText(*world), "2,330001000000000000000000,");
    // The copy lets the cells be put back after the check without fog, where the digits are empty
    // but both commas remain.
    Vector<Fog*> cells = world->fogArray;
    world->fogArray.clear();
    EXPECT_EQ(HudLayer::savedMatchExtraText(*world), "2,,");
    world->fogArray = cells;
}

TEST_F(SavedRecordTest, ACommaOrQuoteInANameIsNotWritten) {
    fixtureWorld();
    // The record has no escaping: a comma kept in the name would shift every later value by one
    // column. The characters are dropped, so "a,b" becomes "ab".
    world->heroArray.pushBack(object(UnitType::kSwordman, "sword\"man.png", "a,b", 0, Vec2(10, 10), false));
    const std::string text = HudLayer::savedMatchText(*world, 3);
    EXPECT_NE(text.find(",swordman.png,100,40,ab,0,10,10,"), std::string::npos) << text;
    world->heroArray.clear();
}

// What the HUD writes the world's loader takes back: time, resources, the view's integer part,
// every object with its queue, the difficulty and the fog.
TEST_F(SavedRecordTest, AWrittenRecordLoadsBack) {
    ASSERT_TRUE(startStage(kFixtureStage, HelloWorld::kHardMode));
    world->lastTick = 80;
    world->gold = 300;
    world->lumber = 150;
    EnemyBase* barracks = place(UnitType::kBarracks, Movable::kPlayerSide, Vec2(625, 625));
    h.frames(1);
    // Set after the frame, because a running frame holds the camera inside the small map's edges
    // and would move this position.
    world->setPosition(Vec2(-1187.5f, -640));
    barracks->isBuildingComplete = true;
    barracks->queueUnit(1);
    barracks->queueUnit(2);
    world->fogArray.at(23)->appliedState = 2;
    hud->saveCurrentStageData(2);
    // The text and the object count are taken now, as `start` below replaces this world with the
    // loaded one.
    const std::string written = HudLayer::savedMatchText(*world, kFixtureStage);
    const size_t objects = world->heroArray.size() + world->mutualArray.size() + world->readyHeroArray.size() +
                           world->enemyArray.size();

    // Both have to be set before `start`, since the new world reads them while it is built.
    gm->isLoadingGame = true;
    gm->loadingSlot = 2;
    start(kFixtureStage, HelloWorld::kHardMode);
    ASSERT_TRUE(world);
    // One frame files the restored objects into the lists, which are counted below.
    h.frames(1);
    EXPECT_EQ(world->gold, 300);
    EXPECT_EQ(world->lumber, 150);
    EXPECT_GE(world->lastTick, 80);
    EXPECT_EQ(world->difficultyMode, HelloWorld::kHardMode);
    EXPECT_EQ(world->fogArray.at(23)->appliedState, Fog::kSeenBefore) << "seen, out of sight now";
    // The small fixture map holds the camera inside its edges; the reader's placing stands alone.
    SavedMatch read;
    std::string why;
    // The same text goes straight through the parser, with a minimal extra record, to see the
    // view's position before any camera limit: -1187.5 is read as -1187.
    ASSERT_TRUE(parseSavedMatch(written, "0,,", 0, read, why)) << why;
    EXPECT_EQ(read.layerX, -1187);
    EXPECT_EQ(read.layerY, -640);
    EXPECT_EQ(world->heroArray.size() + world->mutualArray.size() + world->readyHeroArray.size() +
                  world->enemyArray.size(),
              objects);
    EnemyBase* restored = nullptr;
    // The barracks is a new object after loading, so it is found by type and place. Exact
    // comparison works because 625 is whole and loses nothing in the record.
    for (EnemyBase* unit : world->heroArray)
        if (unit->unitType == UnitType::kBarracks && unit->getPosition() == Vec2(625, 625)) restored = unit;
    ASSERT_TRUE(restored) << written;
    ASSERT_EQ(restored->btns.size(), 2u);
    EXPECT_EQ(restored->btns.at(0)->getTag(), 1);
    EXPECT_EQ(restored->btns.at(1)->getTag(), 2);
}

TEST_F(SavedRecordTest, SavingTwiceIntoASlotKeepsOnlyTheSecondMatch) {
    ASSERT_TRUE(startStage(3));
    world->gold = 10;
    hud->saveCurrentStageData(0);
    world->gold = 20;
    world->difficultyMode = HelloWorld::kEasyMode;
    hud->saveCurrentStageData(0);
    EXPECT_EQ(slotData(0), HudLayer::savedMatchText(*world, 3));
    // `rfind` from position 0 finds the text only at the very start, so this checks that the extra
    // record begins with the easy difficulty of the second save.
    EXPECT_EQ(storeKey::get(storeKey::kSavedMatchExtra, 0).rfind("2,", 0), 0u);
    // A neighbouring slot stays unwritten.
    EXPECT_EQ(slotData(1), "");
}

struct HeadCase {
    const char* name;
    const char* data;
    const char* extra;
    bool used;
    int stage, time, difficulty;
    friend void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }
};
// The head parser works on two plain strings, so these cases need no battle world.
class SlotHeadTest : public ::testing::TestWithParam<HeadCase> {};

TEST_P(SlotHeadTest, TheHeadIsTheStageTheTimeAndTheDifficulty) {
    const HeadCase& c = GetParam();
    const SavedSlotHead head = parseSavedSlotHead(c.data, c.extra);
    EXPECT_EQ(head.used, c.used);
    EXPECT_EQ(head.stage, c.stage);
    EXPECT_EQ(head.gameTime, c.time);
    EXPECT_EQ(head.difficulty, c.difficulty);
}

// A stage of -1 is also what an unused head reports, so callers must go by `used`: "-1,30" is a
// used slot. A bad stage or time makes the whole head unused, and 9.5 is refused, not cut to 9. A
// bad difficulty merely falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Heads, SlotHeadTest,
    ::testing::Values(HeadCase{"units_never_parsed", "3,95,x,y,not,even,a,record", "0,33,", true, 3, 95, 0},
                      HeadCase{"hard", "12,600,1,2,0.0000000,0.0000000", "3,0000,", true, 12, 600, 3},
                      HeadCase{"zero_time", "0,0", "", true, 0, 0, 0},
                      HeadCase{"negative_stage", "-1,30", "2,,", true, -1, 30, 2},
                      HeadCase{"empty", "", "", false, -1, 0, 0},
                      HeadCase{"one_value", "3", "1,", false, -1, 0, 0},
                      HeadCase{"stage_not_a_number", "x3,95", "1,", false, -1, 0, 0},
                      HeadCase{"time_not_a_number", "3,9.5", "", false, -1, 0, 0},
                      HeadCase{"negative_time", "3,-5", "", false, -1, 0, 0},
                      HeadCase{"difficulty_out_of_range", "3,95", "9,", true, 3, 95, 0},
                      HeadCase{"difficulty_not_a_number", "3,95", "hard,", true, 3, 95, 0}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

}  // namespace

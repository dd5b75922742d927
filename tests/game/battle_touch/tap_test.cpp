// The tap interpreter through real touches: what a tap hits, ground moves and
// attack-moves in the double-tap window, attacks, gathering, load returns,
// select-same, the map's edge, the raid drop, the tutorial steps and a peer
// that has left.
#include <ostream>

#include "BattleTouchFixture.h"
#include "common/QuilLabel.h"
#include "render/SpriteFrameCache.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr const char* kTapSound = "pencilShort.wav";  // sound effect 7

// ---------------------------------------------------------------- the tap threshold

struct ThresholdCase {
    const char* name;
    float distance;  // from touch-down to touch-up, screen pixels
    bool isTap;
    friend void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }
};

class TapThresholdTest : public BattleTouchTest, public ::testing::WithParamInterface<ThresholdCase> {};

// 44 px is 1936 squared, 45 px 2025: the bound of 2000 lies between. A tap on the ground moves
// the selected soldier to where the finger left; a drag only pans.
TEST_P(TapThresholdTest, AReleaseInsideTheThresholdIsATapAndOutsideItADrag) {
    const ThresholdCase& c = GetParam();
    EnemyBase* soldier = own(UnitType::kSwordman, screenMiddle() + Vec2(-200, 0));
    world->selectUnit(soldier);
    const Vec2 from = screenOf(ground());
    const Vec2 to = from + Vec2(0, c.distance);
    harness::touchDown(0, from);
    harness::touchUp(0, to);
    EXPECT_EQ(soldier->unitAct == Movable::kActMove, c.isTap);
    if (c.isTap) {
        EXPECT_EQ(soldier->moveFlagPos, worldOf(to));
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, TapThresholdTest,
                         ::testing::Values(ThresholdCase{"44 px", 44, true}, ThresholdCase{"45 px", 45, false}),
                         NameOfCase());

// ---------------------------------------------------------------- hit tests

struct OverlapCase {
    const char* name;
    int firstZ, secondZ;
    int expected;  // 0: the unit listed first, 1: the second
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class OverlapTest : public BattleTouchTest, public ::testing::WithParamInterface<OverlapCase> {};

// Of two own units under the finger the one drawn on top is selected; of equal z-order the one
// earlier in the player's list.
TEST_P(OverlapTest, TheUnitOnTopIsSelected) {
    const OverlapCase& c = GetParam();
    EnemyBase* units[] = {own(UnitType::kSwordman, ground()), own(UnitType::kArcher, ground() + Vec2(5, 0))};
    units[0]->setLocalZOrder(c.firstZ);
    units[1]->setLocalZOrder(c.secondZ);
    tapAt(ground() + Vec2(2, 0));
    ASSERT_EQ(world->selectedArray.size(), 1u);
    EXPECT_EQ(world->selectedArray.front(), units[c.expected]);
}

INSTANTIATE_TEST_SUITE_P(Overlaps, OverlapTest,
                         ::testing::Values(OverlapCase{"second on top", 5, 9, 1}, OverlapCase{"first on top", 9, 5, 0},
                                           OverlapCase{"equal", 7, 7, 0}),
                         NameOfCase());

// A worker carrying gold stands over the mine: the tap is a tap on the mine, so the selected
// worker is sent there instead of the carrier being selected.
TEST_F(BattleTouchTest, AGoldCarrierOverAMineCountsAsTheMine) {
    EnemyBase* digger = own(UnitType::kWorker, ground());
    EnemyBase* carrier = own(UnitType::kWorker, mine()->getPosition());
    carrier->isCarryingGold = true;
    world->selectUnit(digger);
    centreOn(carrier->getPosition());
    tapOn(carrier);
    EXPECT_EQ(world->selectedArray.size(), 1u);
    EXPECT_EQ(world->selectedArray.front(), digger);
    EXPECT_EQ(digger->currentMine.get(), mine());
}

// ---------------------------------------------------------------- ground taps

TEST_F(BattleTouchTest, AMoveThenAttackMovesInsideTheWindowAndAPlainMoveAfterANewSelection) {
    EnemyBase* soldier = own(UnitType::kSwordman, screenMiddle() + Vec2(-200, 0));
    tapOn(soldier);
    ASSERT_EQ(world->selectedArray.size(), 1u);
    const Vec2 first = ground(), second = ground() + Vec2(100, 0), third = ground() + Vec2(200, 0);
    tapAt(first);
    EXPECT_EQ(soldier->unitAct, Movable::kActMove);
    EXPECT_EQ(soldier->moveFlagPos, first);
    h.frames(6);  // 0.1 s of the 0.3 s window
    tapAt(second);
    EXPECT_EQ(soldier->unitAct, Movable::kActAttackMove);
    EXPECT_EQ(soldier->attackDdangPos, second);
    // The window is not reset by the attack-move: the next tap in it is one too.
    h.frames(6);
    tapAt(third);
    EXPECT_EQ(soldier->attackDdangPos, third);
    EXPECT_NE(world->getChildByName("pointer"), nullptr);

    // A new selection closes the window: its first ground tap is a plain move.
    tapOn(soldier);
    tapAt(first);
    EXPECT_EQ(soldier->unitAct, Movable::kActMove);
    EXPECT_EQ(soldier->moveFlagPos, first);
    // Once the window has run out the next tap moves again.
    h.advance(0.4);
    tapAt(second);
    EXPECT_EQ(soldier->unitAct, Movable::kActMove);
    EXPECT_EQ(soldier->moveFlagPos, second);
}

// At speed 3 the window is 0.9 s of game time, which three steps a frame use up in 0.3 s.
TEST_F(BattleTouchTest, TheAttackMoveWindowGrowsWithTheGameSpeed) {
    world->gameSpeed = 3;
    EnemyBase* soldier = own(UnitType::kSwordman, screenMiddle() + Vec2(-200, 0));
    world->selectUnit(soldier);
    tapAt(ground());
    EXPECT_FLOAT_EQ(world->doubleClickTimerForAttackDdaing, 0.9f);
    h.frames(12);
    tapAt(ground() + Vec2(50, 0));
    EXPECT_EQ(soldier->unitAct, Movable::kActAttackMove);
}

struct EdgeCase {
    const char* name;
    Vec2 at;  // a world point on the map's border
    bool moves;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

class MapEdgeTest : public BattleTouchTest, public ::testing::WithParamInterface<EdgeCase> {};

// The outermost pixel column and row are no destination: the tap deselects.
TEST_P(MapEdgeTest, ATapOnTheEdgePixelDeselects) {
    const EdgeCase& c = GetParam();
    // The view at the map's lower left corner, 100 px inside the screen.
    world->moveScreen(Vec2(100, 300));
    EnemyBase* soldier = own(UnitType::kSwordman, Vec2(300, 600));
    world->selectUnit(soldier);
    tapAt(c.at);
    EXPECT_EQ(soldier->moveFlagPos == c.at, c.moves);
    EXPECT_EQ(world->selectedArray.empty(), !c.moves);
}

INSTANTIATE_TEST_SUITE_P(Edges, MapEdgeTest,
                         ::testing::Values(EdgeCase{"column 0", {0, 300}, false}, EdgeCase{"row 0", {300, 0}, false},
                                           EdgeCase{"column 1", {1, 300}, true}, EdgeCase{"row 1", {300, 1}, true}),
                         NameOfCase());

TEST_F(BattleTouchTest, AGroundTapWithoutAnOrderOnlyDeselects) {
    EnemyBase* barracks = own(UnitType::kBarracks, ground() + Vec2(-300, 0));
    world->selectUnit(barracks);
    tapAt(ground());
    EXPECT_TRUE(world->selectedArray.empty());
    EXPECT_FLOAT_EQ(world->doubleClickTimerForAttackDdaing, 0.3f);
}

// ---------------------------------------------------------------- own units and enemies

TEST_F(BattleTouchTest, ASecondTapSelectsEveryUnitOfTheTypeInTheViewOnly) {
    EnemyBase* tapped = own(UnitType::kSwordman, ground());
    EnemyBase* near = own(UnitType::kSwordman, ground() + Vec2(150, 0));
    EnemyBase* far = own(UnitType::kSwordman, ground() + Vec2(2000, 0));
    EnemyBase* archer = own(UnitType::kArcher, ground() + Vec2(-150, 0));
    ASSERT_FALSE(world->viewRect.containsPoint(far->getPosition()));
    tapOn(tapped);
    EXPECT_EQ(world->selectedArray.size(), 1u);
    tapOn(tapped);
    EXPECT_TRUE(world->selectedArray.contains(tapped));
    EXPECT_TRUE(world->selectedArray.contains(near));
    EXPECT_FALSE(world->selectedArray.contains(far));
    EXPECT_FALSE(world->selectedArray.contains(archer));
    // After the window a tap selects the one unit again.
    h.advance(0.4);
    tapOn(tapped);
    EXPECT_EQ(world->selectedArray.size(), 1u);
}

TEST_F(BattleTouchTest, ABuildingTappedTwiceIsSelectedAgainAloneWithItsDisassembleButton) {
    EnemyBase* farm = own(UnitType::kFarm, ground());
    own(UnitType::kFarm, ground() + Vec2(200, 0));
    tapOn(farm);
    tapOn(farm);
    ASSERT_EQ(world->selectedArray.size(), 1u);
    EXPECT_EQ(world->selectedArray.front(), farm);
    EXPECT_NE(hud->getChildByName("btnDisassemble"), nullptr);
}

struct EnemyTapCase {
    const char* name;
    int selectedType;  // -1: nothing selected
    bool attacks;
    friend void PrintTo(const EnemyTapCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyTapTest : public BattleTouchTest, public ::testing::WithParamInterface<EnemyTapCase> {};

// Units attack the enemy tapped; with nothing or a building selected the enemy becomes the selection.
TEST_P(EnemyTapTest, AttacksOrBecomesTheSelection) {
    const EnemyTapCase& c = GetParam();
    EnemyBase* foe = enemy(23, ground() + Vec2(300, 0));
    EnemyBase* mine = c.selectedType < 0 ? nullptr : own(c.selectedType, ground() + Vec2(-300, 0));
    if (mine) world->selectUnit(mine);
    tapOn(foe);
    if (c.attacks) {
        EXPECT_EQ(mine->target.get(), foe);
        EXPECT_TRUE(world->selectedArray.contains(mine));
    } else {
        ASSERT_EQ(world->selectedArray.size(), 1u);
        EXPECT_EQ(world->selectedArray.front(), foe);
    }
}

INSTANTIATE_TEST_SUITE_P(Selections, EnemyTapTest,
                         ::testing::Values(EnemyTapCase{"nothing", -1, false}, EnemyTapCase{"a barracks", 6, false},
                                           EnemyTapCase{"a swordman", 1, true}),
                         NameOfCase());

// ---------------------------------------------------------------- neutral objects and loads

TEST_F(BattleTouchTest, AWorkerSentToTheMineDigsWithAPickaxAndTheToastCountsTheGoldLeft) {
    EnemyBase* worker = own(UnitType::kWorker, ground());
    EnemyBase* soldier = own(UnitType::kSwordman, ground() + Vec2(30, 0));
    world->selectUnit(worker);
    world->selectUnit(soldier);
    EnemyBase* gold = mine();
    gold->energy = 1234;
    centreOn(gold->getPosition());
    LanguageManager::getInstance()->loadLanguageSheetFromString("key,english\r\ngold left,%d gold left\r\n");
    tapOn(gold);
    EXPECT_EQ(worker->currentMine.get(), gold);
    // The soldier walks up to the mine.
    EXPECT_EQ(soldier->moveFlagPos, gold->getApproachingPoint(soldier->getPosition()));
    // One pickax for the one worker, over the mine; gone once it has bounced.
    auto pickaxes = [&] {
        int n = 0;
        for (Node* child : world->getChildren())
            n += dynamic_cast<Sprite*>(child) && child->getLocalZOrder() == 100 &&
                 child->getPosition().x == gold->getPosition().x && child->getPositionY() > gold->getPositionY();
        return n;
    };
    EXPECT_EQ(pickaxes(), 1);
    EXPECT_EQ(soundsPlayed(kTapSound), 1);
    auto* toast = dynamic_cast<QuilLabel*>(hud->getChildByTag(HudLayer::kToastTag));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getString(), "1234 gold left");
    h.advance(0.8);
    EXPECT_EQ(pickaxes(), 0);
}

TEST_F(BattleTouchTest, OnlyTheFirstConversionOfTheGoldLeftTextTakesTheGold) {
    LanguageManager::getInstance()->loadLanguageSheetFromString(
        "key,english\r\ngold left,%d of %s gold %d left\r\n");
    own(UnitType::kWorker, ground());
    mine()->energy = 50;
    centreOn(mine()->getPosition());
    tapOn(mine());
    auto* toast = dynamic_cast<QuilLabel*>(hud->getChildByTag(HudLayer::kToastTag));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getString(), "50 of %s gold %d left");
}

TEST_F(BattleTouchTest, AWorkerSentToATreeCutsIt) {
    EnemyBase* worker = own(UnitType::kWorker, ground());
    world->selectUnit(worker);
    EnemyBase* wood = tree();
    ASSERT_NE(wood, nullptr);
    centreOn(wood->getPosition());
    tapOn(wood);
    EXPECT_EQ(worker->currentTree.get(), wood);
    EXPECT_EQ(hud->getChildByTag(HudLayer::kToastTag), nullptr);
}

struct LoadCase {
    const char* name;
    bool lumber;   // else gold
    int building;  // 7 castle, 10 lumbermill
    bool returns;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class LoadReturnTest : public BattleTouchTest, public ::testing::WithParamInterface<LoadCase> {};

// Lumber goes to a castle or a lumbermill, gold only to a castle; otherwise the building is selected.
TEST_P(LoadReturnTest, ACarrierTakesItsLoadToTheBuildingTapped) {
    const LoadCase& c = GetParam();
    EnemyBase* worker = own(UnitType::kWorker, ground());
    (c.lumber ? worker->isCarryingTree : worker->isCarryingGold) = true;
    world->selectUnit(worker);
    EnemyBase* place = c.building == 7 ? castle() : lumbermill();
    ASSERT_NE(place, nullptr);
    centreOn(place->getPosition());
    tapOn(place);
    if (c.returns) {
        EXPECT_EQ(worker->returningPlace.get(), place);
        EXPECT_EQ(worker->unitAct, c.lumber ? Movable::kActGatherTree : Movable::kActGatherGold);
        EXPECT_TRUE(c.lumber ? worker->isGatheringTree : worker->isGatheringGold);
        EXPECT_TRUE(world->selectedArray.contains(worker));
    } else {
        ASSERT_EQ(world->selectedArray.size(), 1u);
        EXPECT_EQ(world->selectedArray.front(), place);
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadReturnTest,
                         ::testing::Values(LoadCase{"lumber to the castle", true, 7, true},
                                           LoadCase{"lumber to the lumbermill", true, 10, true},
                                           LoadCase{"gold to the castle", false, 7, true},
                                           LoadCase{"gold to the lumbermill", false, 10, false}),
                         NameOfCase());

// ---------------------------------------------------------------- raid drop and a peer gone

TEST_F(BattleTouchTest, ARaidTapOnTheGroundBeforeTheDropDeselectsAndDropsTheDeck) {
    hud->isRaid = true;
    UnitInfo swordman;
    swordman.unitType = UnitType::kSwordman;
    hud->deckUnitList = {swordman};
    EnemyBase* foe = enemy(23, ground() + Vec2(-300, 0));
    // A tap on a unit drops nothing: the enemy becomes the selection.
    tapOn(foe);
    EXPECT_FALSE(hud->isRaidStarted);
    ASSERT_EQ(world->selectedArray.size(), 1u);
    tapAt(ground());
    EXPECT_TRUE(world->selectedArray.empty());
    EXPECT_TRUE(hud->isRaidStarted);
    h.frames(1);
    EXPECT_NE(firstOf(world->heroArray, 1), nullptr);
}

TEST_F(BattleTouchTest, ATapAfterThePeerHasLeftWinsTheBattle) {
    MultiplayManager* mm = MultiplayManager::getInstance();
    mm->enemyStateChanged = true;
    mm->enemyRace = 0;  // joined
    tapAt(ground());
    EXPECT_FALSE(mm->enemyStateChanged);
    EXPECT_FALSE(world->isGameEnded);
    mm->enemyStateChanged = true;
    mm->enemyRace = -1;  // quit
    tapAt(ground());
    EXPECT_TRUE(world->isGameEnded);
    EXPECT_FALSE(world->isGameOver);  // ended as a win
}

TEST_F(BattleTouchTest, ATapEndsTheArmedCommandAndEmptiesTheRing) {
    EnemyBase* barracks = own(UnitType::kBarracks, ground() + Vec2(-300, 0));
    world->selectUnit(barracks);
    world->selectCommand(HudLayer::kAttackCommand);
    ASSERT_EQ(ring()[0], HudLayer::kTrainSwordman);
    tapAt(ground());
    EXPECT_EQ(world->selectedCommand, HudLayer::kNoCommand);
    EXPECT_EQ(ring(), kEmptyRing);
}

TEST_F(BattleTouchTest, TapsDoNothingInTheHeroArena) {
    EnemyBase* soldier = own(UnitType::kSwordman, ground() + Vec2(-300, 0));
    world->selectUnit(soldier);
    world->gameMode = HelloWorld::kArenaOfSix;
    tapAt(ground());
    EXPECT_NE(soldier->unitAct, Movable::kActMove);
    EXPECT_EQ(world->selectedArray.size(), 1u);
}

// ---------------------------------------------------------------- the tutorial's steps

class TapTutorialTest : public BattleTouchTest {
protected:
    int stageToPlay() const override { return 0; }
    void SetUp() override {
        BattleTouchTest::SetUp();
        ASSERT_NE(hud->tutorialNode, nullptr);
        // The talk box's dimmer takes every touch while it shows.
        hud->tutorialNode->setVisible(false);
        hud->tutorialNode->removeChildByName("imgDimmer");
        hud->tutorialNode->removeChildByName("imgTalkBox");
        // The pack's sheet, whose frames the icon shows.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(MOSSBRAND_ASSETS_DIR) +
                                                                        "/res/MossbrandNV.plist");
    }
    bool iconShows(const char* frame) const {
        auto* icon = hud->tutorialNode->getChildByName<Sprite*>("sptIcon");
        return icon && icon->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
};

TEST_F(TapTutorialTest, TheFirstSelectionThenTheMineThenTheTreeMoveTheTutorialOn) {
    EnemyBase* worker = firstOf(world->heroArray, 0);
    ASSERT_NE(worker, nullptr);
    centreOn(worker->getPosition());
    tapOn(worker);
    EXPECT_EQ(hud->tutorialIndex, 1);
    EXPECT_TRUE(iconShows("handIcon.png"));

    hud->tutorialIndex = 3;
    world->selectUnit(worker);
    centreOn(mine()->getPosition());
    tapOn(mine());
    EXPECT_EQ(hud->tutorialIndex, 4);
    EXPECT_EQ(hud->talkText, LanguageManager::getInstance()->getText("tutorial 4"));
    EXPECT_TRUE(iconShows("tree2_0.png"));

    centreOn(tree()->getPosition());
    tapOn(tree());
    EXPECT_EQ(hud->tutorialIndex, 5);
    EXPECT_TRUE(iconShows("btnBuild.png"));
}

TEST_F(TapTutorialTest, AnyMapTapAtTheLastStepEndsTheTutorial) {
    hud->tutorialIndex = 11;
    tapAt(screenMiddle());
    EXPECT_TRUE(hud->tutorialEnded);
}

}  // namespace

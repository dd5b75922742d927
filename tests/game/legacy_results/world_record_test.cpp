// The action game's stage end as both worlds carry it: border arrows for
// objects out of view, the stars, star sum, mastery and coins a cleared stage
// banks, the coin save of an early exit, the end-of-move clean-up, and the
// editor world's area damage.
#include <climits>
#include <cmath>
#include <ostream>

#include "actions/Actions.h"
#include "battle/StageRecord.h"
#include "common/StoreKeys.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kPictureTag = 79;

class WorldRecordTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
        world->setPosition(Vec2::ZERO);
        world->setScale(1);
    }
    // An object to point at, standing at a world position, with its own tag.
    EnemyBase* indicate(Vec2 at, int tag) {
        EnemyBase* object = place(UnitType::kOrcAxe, 1, 1, Movable::kEnemySide);
        object->setPosition(at);
        object->setTag(tag);
        world->indicatedArray.pushBack(object);
        return object;
    }
    Sprite* arrowOf(int tag) const {
        for (Sprite* arrow : world->indicatorArray)
            if (arrow->getTag() == tag) return arrow;
        return nullptr;
    }
};

// Where the arrow of an object stands on the 800 x 480 screen (the view at the origin): on the top or
// bottom edge 15 inside the border, or on a side when the edge point lies beyond it.
struct ArrowCase {
    const char* label;
    Vec2 object;
    Vec2 arrow;
    friend void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.label; }
};
class BorderArrowTest : public WorldRecordTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(BorderArrowTest, EachObjectOutOfViewGetsAFiniteArrowOnTheBorder) {
    const ArrowCase& c = GetParam();
    EnemyBase* object = indicate(c.object, 7);
    Node* home = object->getParent();
    world->updateIndicators();
    ASSERT_EQ(world->indicatorArray.size(), 1u);
    Sprite* arrow = arrowOf(7);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(std::isfinite(arrow->getPosition().x) && std::isfinite(arrow->getPosition().y));
    EXPECT_NEAR(arrow->getPosition().x, c.arrow.x, 0.01f);
    EXPECT_NEAR(arrow->getPosition().y, c.arrow.y, 0.01f);
    EXPECT_TRUE(std::isfinite(arrow->getRotation()));
    EXPECT_EQ(arrow->getParent(), world->getParent());
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.5f);
    // The arrow shows a picture of the object turned back upright; the object itself stays on the map.
    Node* picture = arrow->getChildByTag(kPictureTag);
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getRotation(), -arrow->getRotation());
    EXPECT_EQ(object->getParent(), home);
    EXPECT_EQ(object->getPosition(), c.object);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, BorderArrowTest,
    ::testing::Values(ArrowCase{"leftAndLevel", Vec2(-200, 240), Vec2(15, 240)},
                      ArrowCase{"straightAbove", Vec2(400, 1000), Vec2(400, 465)},
                      ArrowCase{"straightBelow", Vec2(400, -500), Vec2(400, 15)},
                      ArrowCase{"rightAndLevel", Vec2(1500, 240), Vec2(785, 240)},
                      ArrowCase{"leftAndUpOnTheSide", Vec2(-200, 540), Vec2(15, 432.5f)},
                      ArrowCase{"rightAndDownOnTheEdge", Vec2(1000, -300), Vec2(650, 15)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WorldRecordTest, ArrowsFollowTheirObjectsAndAreRebuiltWhenOneComesBack) {
    EnemyBase* left = indicate(Vec2(-200, 240), 5);
    indicate(Vec2(400, 1000), 6);
    indicate(Vec2(400, 240), 8);  // in view: no arrow
    world->updateIndicators();
    ASSERT_EQ(world->indicatorArray.size(), 2u);
    Sprite* first = arrowOf(5);
    ASSERT_NE(first, nullptr);
    first->retain();
    // A second update moves the same arrows.
    left->setPosition(Vec2(-200, 540));
    world->updateIndicators();
    EXPECT_EQ(arrowOf(5), first);
    EXPECT_NEAR(first->getPosition().y, 432.5f, 0.01f);
    // The left object comes into view: every arrow is made anew in the same call, one for the other object.
    left->setPosition(Vec2(100, 100));
    world->updateIndicators();
    ASSERT_EQ(world->indicatorArray.size(), 1u);
    EXPECT_EQ(world->indicatorArray.front()->getTag(), 6);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
}

// The success sequence's stars: only a better count is stored, and the sum moves by the difference.
struct StarCase {
    const char* label;
    int storedBest, storedSum, stars;
    int bestAfter, sumAfter, masteryAfter;
    friend void PrintTo(const StarCase& c, std::ostream* os) { *os << c.label; }
};
class SuccessStarsTest : public WorldRecordTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(SuccessStarsTest, ABetterCountIsStoredWithTheSumAndThreeStarsAddMastery) {
    const StarCase& c = GetParam();
    gm->theme = 2;
    gm->currentStageIndex = 5;
    storeKey::set(storeKey::kStageStars, c.storedBest, 2, 5);
    storeKey::set(storeKey::kTotalStars, c.storedSum);
    world->starCount = c.stars;
    world->showSuccessLayer(0);
    EXPECT_TRUE(world->isGameOver);
    EXPECT_EQ(storeKey::get(storeKey::kStageStars, 2, 5), c.bestAfter);
    EXPECT_EQ(storeKey::get(storeKey::kTotalStars), c.sumAfter);
    EXPECT_EQ(storeKey::get(storeKey::kStageMastery, 2 * 24 + 5), c.masteryAfter);
    EXPECT_EQ(world->activityIndicator.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Replays, SuccessStarsTest,
                         ::testing::Values(StarCase{"firstClear", 0, 4, 2, 2, 6, 0},
                                           StarCase{"fewerStarsStoreNothing", 3, 9, 1, 3, 9, 0},
                                           StarCase{"asManyStoreNothing", 2, 9, 2, 2, 9, 0},
                                           StarCase{"threeStarsAddMastery", 1, 5, 3, 3, 7, 1},
                                           StarCase{"sumHeldAtTheIntTop", 0, INT_MAX - 1, 3, 3, INT_MAX, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(WorldRecordTest, MasteryStopsAtSevenAndTheStarSumReadsEveryTheme) {
    gm->theme = 0;
    gm->currentStageIndex = 1;
    storeKey::set(storeKey::kStageMastery, 7, 1);
    world->starCount = 3;
    world->showSuccessLayer(0);
    EXPECT_EQ(storeKey::get(storeKey::kStageMastery, 1), 7);
    storeKey::set(storeKey::kStageStars, 2, 6, 23);
    EXPECT_EQ(gm->getTotalStarCount(), 3 + 2);
}

// Coins reach the purse only below 691, by the success sequence and by the coin save alike.
struct CoinCase {
    int collected;
    bool banked;
};
class CoinCapTest : public WorldRecordTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinCapTest, CoinsBelowTheCapAreBanked) {
    const CoinCase& c = GetParam();
    gm->setCoin(100);
    world->collectedCoinCount = c.collected;
    world->showSuccessLayer(0);
    EXPECT_EQ(gm->getCoin(), c.banked ? 100 + c.collected : 100);
    world->saveCoinIfStarCollected();
    EXPECT_EQ(gm->getCoin(), c.banked ? 100 + 2 * c.collected : 100);
}

INSTANTIATE_TEST_SUITE_P(Cap, CoinCapTest,
                         ::testing::Values(CoinCase{0, true}, CoinCase{690, true}, CoinCase{691, false},
                                           CoinCase{5000, false}));

TEST_F(WorldRecordTest, TheCoinSaveAddsTheKillsWithinTheIntRange) {
    storeKey::set(storeKey::kTotalKills, 10);
    world->killCountForRecord = 4;
    world->saveCoinIfStarCollected();
    EXPECT_EQ(storeKey::get(storeKey::kTotalKills), 14);
    storeKey::set(storeKey::kTotalKills, INT_MAX - 1);
    world->saveCoinIfStarCollected();
    EXPECT_EQ(storeKey::get(storeKey::kTotalKills), INT_MAX);
}

TEST_F(WorldRecordTest, TheStageClearSettlesTheKillsAtTheGoal) {
    world->enemyMaxCount = 10;
    world->enemyKilledCount = 12;
    world->showStageClearLayer(false);
    EXPECT_EQ(world->enemyKilledCount, 10);
    world->enemyKilledCount = 7;
    world->showStageClearLayer(true);
    EXPECT_EQ(world->enemyKilledCount, 7);
}

TEST_F(WorldRecordTest, AMoveDoneTakesTheNodeAwayAndNullDoesNothing) {
    EditorWorld::spriteMoveDone(nullptr);
    Node* moved = Node::create();
    world->addChild(moved);
    moved->runAction(MoveBy::create(5, Vec2(10, 0)));
    EditorWorld::nodeMoveDone(moved);
    EXPECT_EQ(world->getChildren().contains(moved), false);
}

// The area damage walks the list as it was: every neighbour in reach dies, none is skipped.
TEST_F(WorldRecordTest, AreaDamageKillsEveryNeighbourInReachWithoutSkippingAny) {
    Vector<EnemyBase*> near;
    for (int i = 0; i < 4; ++i) {
        EnemyBase* enemy = place(UnitType::kOrcAxe, 10 + i, 10, Movable::kEnemySide);
        enemy->energy = 1;
        near.pushBack(enemy);
    }
    EnemyBase* far = place(UnitType::kOrcAxe, 18, 18, Movable::kEnemySide);
    far->energy = 1;
    EnemyBase* own = place(UnitType::kSwordman, 10, 11);
    own->energy = 1;
    h.frames(1);
    ASSERT_EQ(world->enemyArray.size(), 5u);
    const Vec2 centre = world->getPositionFromTileCoordinate(11, 10);
    world->splashDamage(centre, 200 * 200, 10, false, nullptr);
    for (EnemyBase* enemy : near) EXPECT_FALSE(world->enemyArray.contains(enemy));
    EXPECT_TRUE(world->enemyArray.contains(far));
    EXPECT_EQ(world->totalKillUnit, 4);
    EXPECT_TRUE(world->heroArray.contains(own));  // the player's side is not the target of the player's blow
}

}  // namespace

// What the editor world's objects give back: breakable objects against both
// sides' shots (the spread, immortal ones, debris and score), the reward
// rolls of a defeated unit, drops on the field, pick-up, and the saved
// weapon slots.
#include <cstdlib>
#include <ostream>

#include "EditorWorldFixture.h"
#include "common/StoreKeys.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The helpers file objects and shots by hand, so a test can drive one pass, such as
// destructableUpdate() or createRewards(), and check energy, lists and score. Outcomes that hang
// on rand() are pinned by calling srand() just before.
class EditorWorldRewardTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    // A breakable object of `kind` with `energy` at tile (x, y).
    EnemyBase* breakable(int energy, int kind, int x = 8, int y = 8) {
        EnemyBase* object = place(UnitType::kSwordman, x, y, Movable::kNeutralSide);
        world->unitsToCreateArray.eraseObject(object);
        object->energy = energy;
        object->secondTag = kind;
        world->destructableArray.pushBack(object);
        return object;
    }
    Movable* shot(int damage, Vec2 at, bool enemy = false) {
        return world->createMissile(0, damage, false, 10, 0, 0, at, enemy, "");
    }
};

// least and most are the exact ends that the 200 seeds must reach. Damage 9 stays 9; at 10 the
// percentage is cut to whole points, so 99 percent is 9.9 and counts as 9.
struct Spread {
    const char* label;
    int damage, least, most;
    friend void PrintTo(const Spread& s, std::ostream* os) { *os << s.label; }
};

class EditorWorldSpreadTest : public ::testing::WithParamInterface<Spread>, public EditorWorldRewardTest {};

TEST_P(EditorWorldSpreadTest, APlayersShotTakesItsDamageOrEightyToNinetyNinePercentOfIt) {
    const Spread& s = GetParam();
    // 200 shots of at most 99 take 19,800, so the object cannot break before the loop ends.
    EnemyBase* object = breakable(1000000, 0);
    // Both start inside the allowed range, at its opposite ends, so the final equalities fail if a
    // shot goes outside the range or if an end is never reached.
    int low = s.most, high = s.least;
    for (int seed = 1; seed <= 200; ++seed) {
        srand(unsigned(seed));
        const int before = object->energy;
        shot(s.damage, object->getPosition());
        world->destructableUpdate(0);
        const int taken = before - object->energy;
        low = std::min(low, taken);
        high = std::max(high, taken);
    }
    EXPECT_EQ(low, s.least);
    EXPECT_EQ(high, s.most);
    EXPECT_TRUE(world->heroMissileArray.empty());  // every shot spent
}

INSTANTIATE_TEST_SUITE_P(Damage, EditorWorldSpreadTest,
                         ::testing::Values(Spread{"nine", 9, 9, 9}, Spread{"ten", 10, 8, 9},
                                           Spread{"hundred", 100, 80, 99}),
                         [](const ::testing::TestParamInfo<Spread>& info) { return info.param.label; });

TEST_F(EditorWorldRewardTest, AnImmortalObjectTakesNoDamageButStillSpendsTheShot) {
    EnemyBase* object = breakable(30, 1);
    object->immortal = true;
    Movable* bolt = shot(50, object->getPosition(), true);
    bolt->retain();
    world->destructableUpdate(0);
    EXPECT_EQ(object->energy, 30);
    EXPECT_FALSE(world->enemyMissileArray.contains(bolt));
    EXPECT_EQ(bolt->getParent(), nullptr);
    bolt->release();
    // Enemy shots take a fixed 10.
    object->immortal = false;
    shot(50, object->getPosition(), true);
    world->destructableUpdate(0);
    EXPECT_EQ(object->energy, 20);
}

TEST_F(EditorWorldRewardTest, AKindFiveObjectBreaksIntoThreePiecesOfTheLastPictureAndScores) {
    EnemyBase* object = breakable(5, 5);
    object->retain();
    const Vec2 at = object->getPosition();
    // Nine is below the spread, so the loss is certain and larger than the object's 5 energy,
    // whatever rand() gives.
    shot(9, at);
    world->destructableUpdate(0);
    EXPECT_EQ(object->getParent(), nullptr);
    EXPECT_FALSE(world->destructableArray.contains(object));
    EXPECT_EQ(world->currentScore, 50);
    EXPECT_EQ(gm->totalDestroy, 1);
    EXPECT_EQ(gm->totalScore, 10);
    ASSERT_EQ(world->MovableCoinArray.size(), 3u);
    for (Movable* piece : world->MovableCoinArray) {
        EXPECT_EQ(piece->sptName, "destructable3_0.png");
        EXPECT_EQ(piece->getPosition(), at);
        EXPECT_FLOAT_EQ(piece->weight, 1.0f);
        EXPECT_FLOAT_EQ(piece->velocity.y, 250);
    }
    // A piece leaves the list after about three seconds but stays on its parent for about one
    // more. The pointer is therefore taken from the list and retained before time moves on.
    Movable* piece = world->MovableCoinArray.at(0);
    piece->retain();
    h.advance(3.1);
    EXPECT_TRUE(world->MovableCoinArray.empty());
    EXPECT_NE(piece->getParent(), nullptr);  // fading
    h.advance(1.1);
    EXPECT_EQ(piece->getParent(), nullptr);
    piece->release();
    object->release();
    // An enemy's shot breaks one without scoring.
    EnemyBase* second = breakable(10, 2, 12, 12);
    // Damage 1 is enough, as an enemy shot takes 10 from an object that has 10. The score and the
    // count stay at the values the first object left.
    shot(1, second->getPosition(), true);
    world->destructableUpdate(0);
    EXPECT_FALSE(world->destructableArray.contains(second));
    EXPECT_EQ(world->currentScore, 50);
    EXPECT_EQ(gm->totalDestroy, 1);
}

TEST_F(EditorWorldRewardTest, ExperienceComesOnlyWhenEveryRollFailsAndTheEmptySheetsDropNothing) {
    EnemyBase* unit = place(UnitType::kSwordman, 6, 6, Movable::kEnemySide);
    int given = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        // The three attempts' first rolls: each fails at 50 or more.
        srand(unsigned(seed));
        // Works out the rolls in advance. Stopping at the first success is harmless, as allFail is
        // then settled; when all fail, each attempt draws one number, so three draws in a row
        // match those createRewards() makes from the same seed.
        bool allFail = true;
        for (int i = 0; i < 3; ++i) allFail = allFail && rand() % 100 >= 50;
        ItemSheets::setHeroExp(0, 0);
        srand(unsigned(seed));
        world->createRewards(unit);
        EXPECT_EQ(ItemSheets::getHeroExp(0), allFail ? 10 : 0) << "seed " << seed;
        given += allFail;
    }
    // Makes sure the loop has met the case with experience at least once; with three even chances,
    // about one seed in eight gives it.
    EXPECT_GT(given, 0);
    EXPECT_TRUE(world->dropItemArray.empty());
}

TEST_F(EditorWorldRewardTest, ARolledDropLandsOnTheFieldAndGoesAfterSixSeconds) {
    EnemyBase* unit = place(UnitType::kSwordman, 6, 6, Movable::kEnemySide);
    // All three columns name the same item, so the drop is a potion whichever column is picked.
    ValueMap row{{"drop 0", Value("potion")}, {"drop 1", Value("potion")}, {"drop 2", Value("potion")}};
    world->unitStatTable["unit"] = Value(row);
    world->itemStatTable["potion"] = Value(ValueMap{{"sprite", Value("slash.png")}});
    // The first attempt whose first roll succeeds drops an item.
    int seed = 1;
    for (;; ++seed) {
        srand(unsigned(seed));
        if (rand() % 100 < 50) break;
    }
    // Testing the seed used up its first number, so it is set again and createRewards() starts
    // with that same successful roll.
    srand(unsigned(seed));
    world->createRewards(unit);
    ASSERT_FALSE(world->dropItemArray.empty());
    Node* drop = world->dropItemArray.at(0);
    EXPECT_EQ(drop->getName(), "potion");
    EXPECT_EQ(drop->getParent(), world->spriteBatch);
    h.advance(5.5);
    EXPECT_TRUE(world->dropItemArray.contains(drop));  // blinking
    h.advance(0.6);
    EXPECT_FALSE(world->dropItemArray.contains(drop));
}

TEST_F(EditorWorldRewardTest, PickingUpNeedsADropAndAnInventory) {
    harness::LogCapture log;
    EXPECT_FALSE(world->pickUpItem());
    Movable* drop = Movable::createMovable(20, 0, 0, "slash.png");
    drop->setName("potion");
    world->spriteBatch->addChild(drop);
    world->dropItemArray.pushBack(drop);
    // Now a drop is at hand, so the second refusal comes from the missing bag, and the item must
    // stay on the field.
    world->encounteredDropItem = drop;
    EXPECT_FALSE(world->pickUpItem());  // the editor's HUD has no bag
    EXPECT_TRUE(log.contains("no inventory"));
    EXPECT_TRUE(world->dropItemArray.contains(drop));
}

TEST_F(EditorWorldRewardTest, WeaponSlotsAreSearchedUpTo27AndReadWithinRange) {
    // The value comes before the slot: weapon 3 goes into slot 0 and -1, the mark of an empty
    // slot, into slot 1. As the result of a search, -1 means not found instead.
    storeKey::set(storeKey::kWeaponInSlot, 3, 0);
    storeKey::set(storeKey::kWeaponInSlot, -1, 1);
    EXPECT_EQ(ItemSheets::getSlotForWeapon(3), 0);
    EXPECT_EQ(ItemSheets::getSlotForWeapon(5), -1);
    EXPECT_EQ(ItemSheets::getSlotForWeapon(-1), 1);  // the first empty slot
    // Thirty stored weapons: the search stops after slot 26.
    for (int slot = 0; slot < 30; ++slot) storeKey::set(storeKey::kWeaponInSlot, slot < 27 ? 0 : 7, slot);
    // Slots 0 to 26 hold weapon 0 and slots 27 to 29 hold weapon 7, so weapon 7 is stored yet out
    // of the search's reach.
    EXPECT_EQ(ItemSheets::getSlotForWeapon(7), -1);
    EXPECT_EQ(ItemSheets::getSlotForWeapon(0), 0);
    harness::LogCapture log;
    storeKey::set(storeKey::kWeaponInSlot, 99, 4);
    EXPECT_EQ(ItemSheets::getWeaponAtSlot(4), -1);
    EXPECT_TRUE(log.contains("unknown weapon 99"));
}

}  // namespace

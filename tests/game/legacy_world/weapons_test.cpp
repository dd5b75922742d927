// The weapon row and the two treasure boxes: the table and its default for
// unknown ids, a change with an empty store, during a reload and between
// weapons, the row closed by addWeapon, recharging, the weapon box's ranges,
// the jewel's flag, index and prize, a bullet's end of flight, and one case on
// the battle world.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/StoreKeys.h"
#include "game/BattleWorldFixture.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "hud/HudLayer.h"
#include "render/Label.h"
#include "render/Sprite.h"

namespace {

using engine::Vec2;

// Checks how the weapon row moves bullet counts between the world's members, which hold those of
// the weapon in hand, and the key store, which holds the weapon and counts of each slot. A change
// writes the members back for the slot it leaves and loads those of the slot it enters, so the
// tests set members directly, change weapons and then read the store. The boxes build on this: a
// weapon box adds to the row or refills it, while a jewel box sets a stored flag and spawns a
// prize. The final test repeats the basics on the battle world.
bool stored(const std::string& key) { return storeKey::store()->hasKey(key); }

class WeaponRowTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    // A closed box on the map whose secondTag is `tag`.
    EnemyBase* box(int tag) {
        EnemyBase* unit = EnemyBase::createEnemy(17, 5, "destructable0.png", 0, 10);
        unit->secondTag = tag;
        // The jewel test depends on this height: its prize ends at y 318, 18 points above the box.
        unit->setPosition(Vec2(300, 300));
        world->spriteBatch->addChild(unit);
        return unit;
    }
};

TEST(WeaponTableTest, TheTableAndTheDefaultOfAnIdOutsideIt) {
    EXPECT_STREQ(GameManager::getWeaponImageFileName(0), "pistol.png");
    EXPECT_STREQ(GameManager::getWeaponImageFileName(17), "laserGun.png");
    EXPECT_STREQ(GameManager::getWeaponImageFileName(25), "laserCoin.png");
    EXPECT_EQ(WeaponRow::getMaxLoadedBulletCount(13), 100);
    EXPECT_EQ(WeaponRow::getMaxTotalBulletCount(13), 400);
    // A reserve of -1 is the pistol's special value, not a count; changes leave it out of the
    // store.
    EXPECT_EQ(WeaponRow::getMaxTotalBulletCount(0), -1);
    // A stored id of another game version: the pistol's picture, but 8 and 40 bullets.
    for (int unknown : {-1, 26, 1000}) {
        EXPECT_STREQ(GameManager::getWeaponImageFileName(unknown), "pistol.png");
        EXPECT_EQ(WeaponRow::getMaxLoadedBulletCount(unknown), 8);
        EXPECT_EQ(WeaponRow::getMaxTotalBulletCount(unknown), 40);
    }
}

TEST_F(WeaponRowTest, AChangeWithAnEmptyStoreOnlyMarksIsFired) {
    world->changeWeapon(0);
    EXPECT_TRUE(world->isFired);
    EXPECT_EQ(world->currentSlot, 0);
    // With no weapon in the row there is nothing to load, so the counts stay at -1 and the maximum
    // at 0, and no count is written for slot 0 either.
    EXPECT_EQ(world->loadedBulletCount, -1);
    EXPECT_EQ(world->totalBulletCount, -1);
    EXPECT_EQ(world->loadedBulletCountMax, 0);
    EXPECT_FALSE(stored("LoadedBulletCountAtSlot0"));
    EXPECT_FALSE(stored("BulletCountAtSlot0"));
}

TEST_F(WeaponRowTest, AChangeDuringAReloadIsIgnoredEntirely) {
    // Two weapons leave slot 1 in hand, so a change to slot 0 would show: the magazine limit would
    // go from weapon 3's 5 to weapon 2's 20.
    world->addWeapon(2);
    world->addWeapon(3);
    // A change sets isFired, so it is cleared first; left true, it could not show that the call
    // was ignored.
    world->isFired = false;
    world->isReloading = true;
    world->changeWeapon(0);
    EXPECT_FALSE(world->isFired);
    EXPECT_EQ(world->currentSlot, 1);
    EXPECT_EQ(world->loadedBulletCountMax, 5);
}

TEST_F(WeaponRowTest, AddWeaponOnAnEmptyRowFillsSlotZeroAndClosesTheRow) {
    world->addWeapon(2);
    EXPECT_EQ(ItemSheets::getWeaponAtSlot(0), 2);
    // The row ends at a stored -1. The key itself is checked before the value, so that a default
    // for a missing key cannot pass for the end mark.
    ASSERT_TRUE(stored("WeaponInSlot1"));
    EXPECT_EQ(ItemSheets::getWeaponAtSlot(1), -1);
    EXPECT_EQ(world->currentSlot, 0);
    EXPECT_EQ(world->loadedBulletCount, 20);
    EXPECT_EQ(world->loadedBulletCountMax, 20);
    EXPECT_EQ(world->totalBulletCount, 100);
    EXPECT_EQ(world->totalBulletCountMax, 100);
    world->addWeapon(9);  // the next one goes behind it
    EXPECT_EQ(ItemSheets::getSlotForWeapon(9), 1);
    EXPECT_EQ(world->currentSlot, 1);
}

TEST_F(WeaponRowTest, ThePistolsReserveIsNeverStoredByAChange) {
    world->addWeapon(0);
    EXPECT_EQ(world->totalBulletCount, -1);
    storeKey::set(storeKey::kBulletCountAtSlot, 99, 0);  // a marker the change must not overwrite
    world->loadedBulletCount = 7;  // three shots fired
    // Adding a weapon also switches to it, so this is the moment when slot 0's members are written
    // back.
    world->addWeapon(1);
    EXPECT_EQ(world->getTotalBulletCountAtSlot(0), 99);
    EXPECT_EQ(world->getLoadedBulletCountAtSlot(0), 7);  // the magazine is
    world->changeWeapon(0);
    EXPECT_EQ(world->loadedBulletCount, 7);
    // Weapon 1 has a real reserve, so leaving slot 1 stores its 24, unlike the pistol's.
    EXPECT_EQ(world->getTotalBulletCountAtSlot(1), 24);
}

TEST_F(WeaponRowTest, RechargeRefillsTheWeaponInHandAndAnotherSlotsStore) {
    world->addWeapon(2);
    world->addWeapon(3);
    world->changeWeapon(0);
    world->loadedBulletCount = 3;
    world->totalBulletCount = 40;
    world->recharge(0);  // only the members change; the change writes them back
    EXPECT_EQ(world->loadedBulletCount, 20);
    EXPECT_EQ(world->totalBulletCount, 100);
    // The store has held 20 since slot 0 was left with a full magazine; the 3 set above existed
    // only in the member.
    EXPECT_EQ(world->getLoadedBulletCountAtSlot(0), 20);
    // Slot 1 is not in hand, so its magazine is lowered in the store. Recharging it must refill
    // that and also make it the current slot, with weapon 3's 5 and 25 in the members.
    world->setLoadedBulletCountAtSlot(1, 1);
    world->recharge(1);
    EXPECT_EQ(world->currentSlot, 1);
    EXPECT_EQ(world->loadedBulletCount, 5);
    EXPECT_EQ(world->totalBulletCount, 25);
}

struct BoxCase {
    int level;
    std::set<int> weapons;  // what the six rolls give
};
// gtest prints this text for a failing case; without it the parameter would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const BoxCase& c) { return os << "level " << c.level; }

class WeaponBoxRangeTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(WeaponBoxRangeTest, EveryRollGivesAWeaponOfTheLevel) {
    // The roll is an argument and not drawn inside, so all outcomes can be listed; a set lets
    // rolls that give the same weapon fall together.
    std::set<int> given;
    for (int roll = 0; roll < WeaponRow::kBoxWeaponsPerLevel; ++roll)
        given.insert(WeaponRow::weaponForBox(GetParam().level, roll));
    EXPECT_EQ(given, GetParam().weapons);
}

// Levels 0 to 2 start at 6 x level + 1, so level 1 gives 7 to 12. Level 3 starts one later, at 20.
// Outside these levels the result is held at the nearest end, 25 for level 4 and 1 for level -1.
INSTANTIATE_TEST_SUITE_P(Levels, WeaponBoxRangeTest,
                         ::testing::Values(BoxCase{0, {1, 2, 3, 4, 5, 6}}, BoxCase{1, {7, 8, 9, 10, 11, 12}},
                                           BoxCase{2, {13, 14, 15, 16, 17, 18}},
                                           BoxCase{3, {20, 21, 22, 23, 24, 25}},  // never 19
                                           BoxCase{4, {25}}, BoxCase{-1, {1}}));

TEST_F(WeaponRowTest, AWeaponBoxAddsItsWeaponAndTheSameWeaponAgainRefillsIt) {
    srand(5);
    world->openWeapon(box(1));
    const int weapon = ItemSheets::getWeaponAtSlot(0);
    EXPECT_GE(weapon, 7);
    EXPECT_LE(weapon, 12);
    world->loadedBulletCount = 0;
    // The same seed repeats the roll of the first box, so the second one holds the same weapon;
    // the magazine was emptied above to make the refill visible.
    srand(5);
    world->openWeapon(box(1));
    EXPECT_EQ(ItemSheets::getWeaponAtSlot(1), -1);  // refilled, not added twice
    EXPECT_EQ(world->loadedBulletCount, WeaponRow::getMaxLoadedBulletCount(weapon));
}

TEST_F(WeaponRowTest, AJewelIsFlaggedRememberedAnnouncedAndRisesOutOfItsBox) {
    const auto before = world->spriteBatch->getChildrenCount();
    world->onjewelryBoxOpen(box(3));
    EXPECT_TRUE(storeKey::get(storeKey::kJewelCollected, 3));
    EXPECT_EQ(gm->collectedJewelIndex, 3);
    auto* message = dynamic_cast<engine::Label*>(hud->getChildByTag(GameManager::kDisposableMessageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), LanguageManager::getInstance()->getText("jewel collected"));
    ASSERT_EQ(world->spriteBatch->getChildrenCount(), before + 2);  // the box and its prize
    // The prize is added after the box, so it is looked for at the end of the child list.
    engine::Node* prize = world->spriteBatch->getChildren().back();
    EXPECT_EQ(prize->getLocalZOrder(), 1);
    EXPECT_EQ(prize->getOpacity(), 0);
    h.advance(1.0);
    EXPECT_EQ(prize->getOpacity(), 255);
    EXPECT_NEAR(prize->getPositionY(), 318, 0.5);
    // The prize is removed when its actions end, which could free it; the extra reference keeps it
    // valid for the parent check.
    prize->retain();
    h.advance(4.6);
    EXPECT_EQ(prize->getParent(), nullptr);
    prize->release();
}

TEST_F(WeaponRowTest, ABulletsEndOfFlightTakesItOutOfBothListsAndOffTheMap) {
    Movable* bullet = Movable::createMovable(15, 5, 0, "slash.png");
    world->spriteBatch->addChild(bullet);
    world->heroMissileArray.pushBack(bullet);
    world->customMovingArray.pushBack(bullet);
    // The lists and the batch give up the bullet during the call, so the test holds its own
    // reference until its checks are done.
    bullet->retain();
    world->fireBulletMoveDone(bullet);
    EXPECT_FALSE(world->heroMissileArray.contains(bullet));
    EXPECT_FALSE(world->customMovingArray.contains(bullet));
    EXPECT_EQ(bullet->getParent(), nullptr);
    bullet->release();
}

TEST_F(WeaponRowTest, TheLobbyEmptiesTheRowAndResetsTheRunTotals) {
    world->addWeapon(4);
    gm->totalKill = 9;
    gm->jewelryCollected = true;
    // Cleared so that the lobby's own setting of isFired can be seen.
    world->isFired = false;
    world->setLobby(nullptr);
    // An end mark in slot 0 means the whole row is empty.
    EXPECT_EQ(ItemSheets::getWeaponAtSlot(0), -1);
    EXPECT_TRUE(world->isFired);
    EXPECT_EQ(gm->totalKill, 0);
    // The time total restarts at 3600 and not at zero like the kills.
    EXPECT_FLOAT_EQ(gm->totalTime, 3600);
    EXPECT_FALSE(gm->jewelryCollected);
}

class BattleWeaponTest : public BattleWorldTest {};

TEST_F(BattleWeaponTest, TheBattleWorldKeepsTheSameRowAndAnnouncesJewelsOnItsHud) {
    ASSERT_TRUE(start(2));
    // A started battle world has no weapon in hand yet, which shows as -1 in both counts, as in
    // the editor world.
    EXPECT_EQ(world->loadedBulletCount, -1);
    EXPECT_EQ(world->totalBulletCount, -1);
    world->addWeapon(5);
    EXPECT_EQ(ItemSheets::getWeaponAtSlot(0), 5);
    EXPECT_EQ(world->loadedBulletCount, 10);
    EXPECT_EQ(world->totalBulletCount, 80);
    EnemyBase* jewelBox = EnemyBase::createEnemy(17, 5, "destructable0.png", 0, 10);
    jewelBox->secondTag = 1;
    world->batch->addChild(jewelBox);
    world->onjewelryBoxOpen(jewelBox);
    // Here the message must hang on the game manager's HUD layer; the editor test finds it on the
    // editor's hud.
    EXPECT_NE(gm->getHudLayer()->getChildByTag(GameManager::kDisposableMessageTag), nullptr);
    EXPECT_EQ(gm->collectedJewelIndex, 1);
}

}  // namespace

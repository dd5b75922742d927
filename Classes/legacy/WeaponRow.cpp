// The weapon table, the stored slot row and the two treasure boxes.
#include "legacy/WeaponRow.h"

#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/ItemSheets.h"
#include "battle/WorldPieces.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "legacy/LegacyHud.h"
#include "render/Sprite.h"
#include "units/Movable.h"

using namespace engine;

namespace {

// The magazine is what one loading holds and the reserve what is carried besides; a reserve of
// kNoReserve (-1) marks a weapon whose reserve is not counted.
struct Weapon {
    const char* picture;
    int magazine, reserve;
};
// A weapon's id is its index here, and the stored slots hold ids, so moving an entry changes what
// a saved row means. A new entry needs kWeaponCount raised with it, which also raises the highest
// weapon a box can give.
const Weapon kWeapons[WeaponRow::kWeaponCount] = {
    {"pistol.png", 10, WeaponRow::kNoReserve},
    {"magnum.png", 8, 24},
    {"uzi.png", 20, 100},
    {"rifle.png", 5, 25},
    {"fireBottler.png", 5, 30},
    {"antiBat.png", 10, 80},
    {"sniperRifle.png", 2, 10},
    {"rifleGrenade.png", 5, 25},
    {"crossBow.png", 8, 40},
    {"machineGun.png", 30, 100},
    {"striker.png", 4, 20},
    {"nifeThrower.png", 10, 50},
    {"ballShooter.png", 15, 75},
    {"flameThrower.png", 100, 400},
    {"rocketLauncher.png", 4, 12},
    {"bazooka.png", 2, 8},
    {"mattA4.png", 7, 35},
    {"laserGun.png", 150, 250},
    {"energyGun.png", 4, 20},
    {"guidedRocketLauncher.png", 3, 15},
    {"slugger.png", 10, 50},
    {"dragonRifle.png", 9, 45},
    {"sluggerNG.png", 9, 45},
    {"lightningGun.png", 5, 25},
    {"sharkGun.png", 4, 12},
    {"laserCoin.png", 150, 200},
};
// What an id outside the table gets.
const Weapon kUnknownWeapon = {"pistol.png", 8, 40};

// Both ends of the range are tested: a negative id, as an empty slot reads, and an id of 26 or
// more get the fallback entry, so the lookups built on this never index outside the table.
const Weapon& weaponOf(int weapon) {
    return weapon >= 0 && weapon < WeaponRow::kWeaponCount ? kWeapons[weapon] : kUnknownWeapon;
}

constexpr int kBoxSound = 2;
// The prize's sequence lasts 1 + 4 + 0.5 = 5.5 seconds; the 0.3 second fade-in runs beside the
// rise and adds nothing to it.
constexpr float kPrizeFadeIn = 0.3f, kPrizeRise = 1.0f, kPrizeStay = 4.0f, kPrizeFadeOut = 0.5f;
const Vec2 kPrizeLift(0, 18);
constexpr float kPrizeLightTime = 5.0f;
constexpr int kPrizeZ = 1;
// Box level 3 skips one weapon; the last weapon a box gives.
constexpr int kSkippingLevel = 3, kFirstBoxWeapon = 1, kLastBoxWeapon = WeaponRow::kWeaponCount - 1;

}  // namespace

const char* WeaponRow::getWeaponImageFileName(int weapon) { return weaponOf(weapon).picture; }
int WeaponRow::getMaxLoadedBulletCount(int weapon) { return weaponOf(weapon).magazine; }
int WeaponRow::getMaxTotalBulletCount(int weapon) { return weaponOf(weapon).reserve; }

void WeaponRow::setWeaponAtSlot(int slot, int weapon) { storeKey::set(storeKey::kWeaponInSlot, weapon, slot); }
int WeaponRow::getLoadedBulletCountAtSlot(int slot) { return storeKey::get(storeKey::kLoadedBulletCountAtSlot, slot); }
void WeaponRow::setLoadedBulletCountAtSlot(int slot, int count) {
    storeKey::set(storeKey::kLoadedBulletCountAtSlot, count, slot);
}
int WeaponRow::getTotalBulletCountAtSlot(int slot) { return storeKey::get(storeKey::kBulletCountAtSlot, slot); }
void WeaponRow::setTotalBulletCountAtSlot(int slot, int count) {
    storeKey::set(storeKey::kBulletCountAtSlot, count, slot);
}

// The members hold the live counts and the store only catches up at a change, so the old slot is
// saved before currentSlot moves and the new slot is read after it.
void WeaponRow::changeWeapon(int slot) {
    if (isReloading) return;
    isFired = true;
    if (ItemSheets::getWeaponAtSlot(slot) < 0) return;
    // A count of 0 is saved, so a weapon fired empty is still empty when it comes back; only a
    // negative count is left out.
    if (totalBulletCount >= 0) setTotalBulletCountAtSlot(currentSlot, totalBulletCount);
    if (loadedBulletCount >= 0) setLoadedBulletCountAtSlot(currentSlot, loadedBulletCount);
    currentSlot = slot;
    const int weapon = ItemSheets::getWeaponAtSlot(slot);
    totalBulletCountMax = getMaxTotalBulletCount(weapon);
    totalBulletCount = getTotalBulletCountAtSlot(slot);
    loadedBulletCount = getLoadedBulletCountAtSlot(slot);
    loadedBulletCountMax = getMaxLoadedBulletCount(weapon);
    // The HUD may be absent; the members are complete by now, so the change holds without it.
    if (LegacyHud* hud = weaponWorld().hud) {
        hud->setWeapon(weapon);
        hud->setBulletCount(loadedBulletCount, loadedBulletCountMax);
        hud->setTotalBulletCount(totalBulletCount, totalBulletCountMax);
    }
}

void WeaponRow::addWeapon(int weapon) {
    int slot = 0;
    while (slot < ItemSheets::kWeaponSlots && ItemSheets::getWeaponAtSlot(slot) >= 0) ++slot;
    if (slot >= ItemSheets::kWeaponSlots) {
        // Every slot the row can hold is taken (only a hand-edited store gets here): nothing to close it with.
        engine::log("WeaponRow::addWeapon: no empty slot for weapon %d; refused", weapon);
        return;
    }
    setWeaponAtSlot(slot, weapon);
    // This closes the row, so that an id left over in the next slot does not read as a weapon.
    // With slots 0 and 1 taken, the weapon goes to slot 2 and slot 3 is marked empty.
    setWeaponAtSlot(slot + 1, ItemSheets::kEmptySlot);
    // The full counts go into the store before changeWeapon, which loads the members from there.
    setLoadedBulletCountAtSlot(slot, getMaxLoadedBulletCount(weapon));
    setTotalBulletCountAtSlot(slot, getMaxTotalBulletCount(weapon));
    changeWeapon(slot);
}

void WeaponRow::recharge(int slot) {
    const int weapon = ItemSheets::getWeaponAtSlot(slot);
    // The weapon in hand has to be filled in the members: filling its stored counts would be
    // undone when changeWeapon saves the old members over them.
    if (slot == currentSlot) {
        // The change that follows writes these back into the slot.
        totalBulletCount = getMaxTotalBulletCount(weapon);
        loadedBulletCount = getMaxLoadedBulletCount(weapon);
    } else {
        // Another slot's counts exist only in the store, and changeWeapon reads them after saving
        // those of the weapon in hand.
        setTotalBulletCountAtSlot(slot, getMaxTotalBulletCount(weapon));
        setLoadedBulletCountAtSlot(slot, getMaxLoadedBulletCount(weapon));
    }
    changeWeapon(slot);
}

// With rolls of 0 to 5, level 0 gives weapons 1 to 6 and level 2 gives 13 to 18. Level 3 starts at
// 3 x 6 + 0 + 1 + 1 = 20, so weapon 19 comes out of no box, and ends at 25. From level 4 on the
// upper limit makes every roll 25, and the lower limit keeps the pistol, id 0, out.
int WeaponRow::weaponForBox(int level, int roll) {
    int weapon = level * kBoxWeaponsPerLevel + roll + 1;
    if (level == kSkippingLevel) weapon += 1;
    if (weapon > kLastBoxWeapon) weapon = kLastBoxWeapon;
    if (weapon < kFirstBoxWeapon) weapon = kFirstBoxWeapon;
    return weapon;
}

void WeaponRow::presentPrize(const char* frame, Vec2 at) {
    const WeaponWorld world = weaponWorld();
    Sprite* prize = Sprite::createWithSpriteFrameName(frame);
    Sprite* light = worldPieces::makeLightSpin(kPrizeLightTime);
    // Either piece may be null and is then skipped, so a missing picture still leaves the light.
    // Both start transparent at the box and rise by the same lift, which keeps them together.
    for (Sprite* piece : {prize, light}) {
        if (!piece) continue;
        piece->setOpacity(0);
        piece->setPosition(at);
        piece->runAction(FadeIn::create(kPrizeFadeIn));
    }
    if (prize) {
        // RemoveSelf ends the sequence, so nobody has to keep a pointer to the prize or take it
        // down.
        prize->runAction(Sequence::create(MoveBy::create(kPrizeRise, kPrizeLift), DelayTime::create(kPrizeStay),
                                          FadeOut::create(kPrizeFadeOut), RemoveSelf::create()));
        if (world.batch) world.batch->addChild(prize, kPrizeZ);
    }
    if (light) {
        light->runAction(MoveBy::create(kPrizeRise, kPrizeLift));
        if (world.layer) world.layer->addChild(light);
    }
}

void WeaponRow::onjewelryBoxOpen(Ref* box) {
    auto* unit = dynamic_cast<Movable*>(box);
    if (!unit) return;
    const int jewel = unit->secondTag;
    GameManager* gm = GameManager::getInstance();
    gm->showDisposableMessage(LanguageManager::getInstance()->getText("jewel collected"), weaponWorld().hudNode);
    // The longest int takes 11 characters, so the name needs at most 5 + 11 + 4 and the
    // terminator, 21 of the 32 bytes.
    char frame[32];
    std::snprintf(frame, sizeof frame, "jewel%d.png", jewel);
    presentPrize(frame, unit->getPosition());
    storeKey::set(storeKey::kJewelCollected, true, jewel);
    gm->collectedJewelIndex = jewel;
}

void WeaponRow::openWeapon(Ref* box) {
    auto* unit = dynamic_cast<Movable*>(box);
    if (!unit) return;
    GameManager::getInstance()->playSoundEffect(kBoxSound, 1.0f);
    const int weapon = weaponForBox(unit->secondTag, rand() % kBoxWeaponsPerLevel);
    presentPrize(getWeaponImageFileName(weapon), unit->getPosition());
    // The slot is looked up before anything is added: a weapon already in the row is refilled
    // where it is, so a box does not put the same weapon in two slots.
    const int slot = ItemSheets::getSlotForWeapon(weapon);
    if (slot < 0)
        addWeapon(weapon);
    else
        recharge(slot);
}

void WeaponRow::fireBulletMoveDone(Ref* bullet) {
    auto* shot = dynamic_cast<Movable*>(bullet);
    if (!shot) return;
    shot->retain();  // the lists may hold its last reference
    const WeaponWorld world = weaponWorld();
    if (world.heroMissiles) world.heroMissiles->eraseObject(shot);
    if (world.customMoving) world.customMoving->eraseObject(shot);
    // The actions are stopped while the retain above still keeps the bullet alive; the release at
    // the end may destroy it, so nothing may touch it after that.
    shot->stopAllActions();
    shot->removeFromParentAndCleanup(true);
    shot->release();
}

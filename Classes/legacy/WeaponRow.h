// WeaponRow: the action game's hero weapons, as both worlds carry them. The
// hero holds a row of slots in the settings store, each a weapon id with a
// magazine ("loaded") and a reserve ("total") count, the row closed by its
// first empty slot; the weapon in hand is mirrored in the members below. Two
// treasure boxes hand out prizes: the jewelry box a jewel, the weapon box a
// weapon of its level (a new one fills the next slot, one the hero already
// has is refilled).
//
// A world inherits this and says, through weaponWorld(), which HUD shows the
// weapon, where prizes and their light go and which lists hold the hero's
// bullets. Nothing in the game opens a box; the editor's number keys reach
// changeWeapon, which with an empty row only marks isFired.
#pragma once
#include "base/Geometry.h"
#include "base/Vector.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

class LegacyHud;
class Movable;

class WeaponRow {
public:
    static constexpr int kWeaponCount = 26;  // ids 0 to 25; any other id reads as the default weapon
    static constexpr int kPistol = 0;
    static constexpr int kNoReserve = -1;  // the pistol's reserve: it never runs dry, and is never stored
    static constexpr int kBoxWeaponsPerLevel = 6;

    // ---- the weapon in hand (the constructor's -1 counts are never stored)
    int currentSlot = 0;
    int loadedBulletCount = -1, loadedBulletCountMax = 0;
    int totalBulletCount = -1, totalBulletCountMax = 0;
    bool isReloading = false;  // weapon changes are refused meanwhile; nothing in the game sets it
    bool isFired = false;      // every accepted change attempt marks it

    // ---- the weapon table
    static const char* getWeaponImageFileName(int weapon);
    static int getMaxLoadedBulletCount(int weapon);
    static int getMaxTotalBulletCount(int weapon);

    // ---- the stored row; the weapon of a slot and a weapon's slot are ItemSheets' readers
    static void setWeaponAtSlot(int slot, int weapon);
    static int getLoadedBulletCountAtSlot(int slot);
    static void setLoadedBulletCountAtSlot(int slot, int count);
    static int getTotalBulletCountAtSlot(int slot);
    static void setTotalBulletCountAtSlot(int slot, int count);

    // Takes the slot's weapon in hand, the old one's counts stored first; nothing during a reload, and only
    // the isFired mark for an empty slot.
    void changeWeapon(int slot);
    // A new weapon, full, into the first empty slot (the next one closing the row), taken in hand.
    void addWeapon(int weapon);
    // Fills the slot's magazine and reserve and takes it in hand.
    void recharge(int slot);
    // The weapon of a box of `level`: level x 6 + 1 to 6, one more at level 3, within 1 to 25.
    static int weaponForBox(int level, int roll);
    // Box callbacks; `box` is the box's unit, its secondTag the jewel number or the box level.
    void onjewelryBoxOpen(engine::Ref* box);
    void openWeapon(engine::Ref* box);
    // A hero bullet's end of flight: out of its lists and off the map.
    void fireBulletMoveDone(engine::Ref* bullet);
    void reload() {}
    void playReloadingSoundLater(float) {}
    void refreshPlayerInfo(int, int) {}

protected:
    ~WeaponRow() = default;
    // What the row needs of its world.
    struct WeaponWorld {
        LegacyHud* hud = nullptr;            // shows the weapon and its counts
        engine::Node* hudNode = nullptr;     // the HUD as the parent of one-line messages
        engine::Node* batch = nullptr;       // prizes go here
        engine::Node* layer = nullptr;       // the world itself: the prizes' light goes here
        engine::Vector<Movable*>* heroMissiles = nullptr;
        engine::Vector<Movable*>* customMoving = nullptr;
    };
    virtual WeaponWorld weaponWorld() = 0;

private:
    // The prize rising out of a box with a light burst behind it.
    void presentPrize(const char* frame, engine::Vec2 at);
};

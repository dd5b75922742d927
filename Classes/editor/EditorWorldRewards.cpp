// What the editor world's objects give back when they go: breakable objects
// that shots break into debris, the reward rolls of a defeated unit (drops and
// experience), the drops on the field and their pick-up. Nothing breaks or
// dies while a map is edited, and with the editor's empty sheets no roll finds
// an item.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "editor/EditorWorldShots.h"
#include "legacy/Inventory.h"
#include "render/Label.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;
using editorShots::plusCapped;
using editorShots::shotBox;

namespace {

constexpr float kHeightReach = 50;
constexpr int kSpreadFrom = 10;
constexpr float kSpreadBase = 0.8f, kSpreadRange = 0.2f;
constexpr int kEnemyShotDamage = 10;
constexpr int kScorePerKind = 10, kScorePerDestroy = 10;
constexpr int kDebrisKind = 17, kDropKind = 20;
constexpr int kDebrisPieces = 3, kDebrisZ = 1, kDropZ = 5;
constexpr int kLastDebrisPicture = 3;
constexpr float kDebrisSpin = 300, kDebrisLife = 3, kFadeTime = 1;
constexpr int kSpinTag = 1;
constexpr int kDropRolls = 3, kDropAttempts = 3;
constexpr float kDropToss = 0.2f, kDropSpin = 0.3f, kDropLife = 5, kDropBlinkTime = 1, kEaseRate = 2;
constexpr int kDropBlinks = 3;
const Vec2 kPickUpFlight(60, -80);
constexpr float kPickUpTime = 0.1f;
const Vec2 kExpLabelOffset(0, 5);
constexpr int kExpLabelRise = 15;
constexpr float kExpLabelDelay = 0.2f;

}  // namespace

// Tests hero shots, then enemy shots, against breakable objects. Only hero shots earn score and
// totals. Used shots are collected and dropped at the end, because dropMissile erases from the
// lists walked here.
void EditorWorld::destructableUpdate(float) {
    if (isGameOver) return;
    GameManager* gm = GameManager::getInstance();
    Vector<Movable*> spent;

    // A broken object leaves its rewards and its place in the list.
    auto breakObject = [this](EnemyBase* object) {
        // The debris and rewards read the object's position, so they come before it leaves its
        // parent. The reference keeps it alive after the list lets go.
        object->retain();
        object->autorelease();
        destroyDestructable(object);
        createRewards(object);
        destructableArray.eraseObject(object);
        object->removeFromParentAndCleanup(true);
    };
    // The first object a shot meets, or null.
    auto firstMet = [this](Movable* shot, const Rect& box) -> EnemyBase* {
        // Takes the first match in list order, not the nearest object.
        for (size_t i = 0; i < destructableArray.size(); ++i) {
            EnemyBase* object = destructableArray.at(i);
            if (object->untouchable || std::fabs(object->getPositionY() - shot->getPositionY()) > kHeightReach)
                continue;
            if (box.intersectsRect(object->damageBoundingBox())) return object;
        }
        return nullptr;
    };

    for (Movable* shot : heroMissileArray) {
        // Hero shots meet objects with their whole bounding box, while enemy shots below use
        // shotBox.
        EnemyBase* object = firstMet(shot, shot->getBoundingBox());
        if (!object) continue;
        // The hit effect still needs the object's position after breakObject may have removed it.
        object->retain();
        if (!object->immortal) {
            int damage = shot->energy;
            // Damage below 10 is used as it is. From there on it varies: 20 becomes 16 plus 0 to
            // 3.
            if (damage >= kSpreadFrom)
                damage = int(kSpreadBase * float(damage)) + rand() % std::max(1, int(kSpreadRange * float(damage)));
            object->energy -= damage;
            if (object->energy <= 0) {
                // An object with secondTag 3 adds 30 points.
                currentScore += long(kScorePerKind) * object->secondTag;
                breakObject(object);
                gm->totalDestroy = plusCapped(gm->totalDestroy, 1);
                gm->totalScore = plusCapped(gm->totalScore, kScorePerDestroy);
            }
        }
        // Any hit uses up the shot, even on an immortal object. Unlike in missileUpdate, a
        // piercing shot is no exception.
        spent.pushBack(shot);
        runEffect(kHitBurstEffect, object->getPosition(), shot->getRotation() + 180);
        object->release();
    }

    for (Movable* shot : enemyMissileArray) {
        EnemyBase* object = firstMet(shot, shotBox(shot));
        if (!object) continue;
        object->retain();
        if (!object->immortal) {
            // Enemy shots take a fixed amount, whatever energy they carry.
            object->energy -= kEnemyShotDamage;
            if (object->energy <= 0) breakObject(object);
        }
        spent.pushBack(shot);
        runEffect(kSmallExplosionEffect, object->getPosition());
        object->release();
    }

    for (Movable* shot : spent) dropMissile(shot);
}

// Throws up debris and plays the explosion. A negative secondTag gives neither, and without a
// sprite batch only the explosion is left.
void EditorWorld::destroyDestructable(EnemyBase* object) {
    if (!object || object->secondTag < 0) return;
    char frame[40];
    // Higher kinds share the last debris picture: secondTag 5 uses "destructable3_0.png".
    std::snprintf(frame, sizeof frame, "destructable%d_0.png", std::min(object->secondTag, kLastDebrisPicture));
    for (int i = 0; i < kDebrisPieces && spriteBatch; ++i) {
        Movable* piece = Movable::createMovable(kDebrisKind, 0, 0, frame);
        if (!piece) continue;
        spriteBatch->addChild(piece, kDebrisZ);
        piece->setPosition(object->getPosition());
        piece->weight = 1.0f;
        // Sideways speed falls between -250 and 249, so the pieces scatter both ways while all
        // start upward at 250.
        const float vx = float(rand() % 500 - 250);
        piece->velocity = Vec2(vx, 250);
        Action* spin = RotateBy::create(1, rand() % 2 == 1 ? -kDebrisSpin : kDebrisSpin);
        spin->setTag(kSpinTag);
        piece->runAction(spin);
        piece->runAction(Sequence::create(DelayTime::create(kDebrisLife),
                                          CallFuncN::create([this](Node* n) { coinWaitDone(n); })));
        MovableCoinArray.pushBack(piece);
    }
    runEffect(kBigExplosionEffect, object->getPosition());
}

// Takes the node off the lists first, so nothing that walks them handles it during the one-second
// fade, then lets it remove itself.
void EditorWorld::coinWaitDone(Node* node) {
    if (!node) return;
    coinArray.eraseObject(node);
    if (auto* piece = dynamic_cast<Movable*>(node)) MovableCoinArray.eraseObject(piece);
    node->runAction(Sequence::create(FadeOut::create(kFadeTime), RemoveSelf::create()));
}

// Makes up to three separate drop attempts, then grants the experience. The unit must still have
// its position and name when this is called.
void EditorWorld::createRewards(EnemyBase* unit) {
    if (!unit) return;
    for (int attempt = 0; attempt < kDropAttempts; ++attempt) {
        int index = -1;
        for (int roll = 0; roll < kDropRolls; ++roll) {
            // The rolls succeed with 50, 40 and 30 percent, and the first failure ends the climb.
            // An attempt thus gives no item in about 50 percent of cases, index 0 in 30, index 1
            // in 14 and index 2 in 6.
            if (rand() % 100 >= 50 - 10 * roll) break;
            ++index;
        }
        if (index < 0) continue;
        const std::string name = getUnitDropItem(unit->getName(), index);
        // No item for the roll: the whole reward ends here, experience included.
        if (name.empty()) return;
        Movable* drop =
            Movable::createMovable(kDropKind, 0, 0, getItemSpriteName(getItemType(name), name).c_str());
        if (!drop) continue;
        drop->setPosition(unit->getPosition());
        drop->setName(name);
        // The item lands within -20 to 19 pixels of the unit on each axis.
        const float dx = float(rand() % 40 - 20), dy = float(rand() % 40 - 20);
        drop->runAction(EaseOut::create(MoveBy::create(kDropToss, Vec2(dx, dy)), kEaseRate));
        drop->runAction(EaseOut::create(RotateBy::create(kDropSpin, float(rand() % 360)), kEaseRate));
        if (spriteBatch) spriteBatch->addChild(drop, kDropZ);
        dropItemArray.pushBack(drop);
        // An item left alone lies for five seconds, blinks for one and is then removed.
        drop->runAction(Sequence::create(DelayTime::create(kDropLife), Blink::create(kDropBlinkTime, kDropBlinks),
                                         CallFuncN::create([this](Node* n) { removeItemFromField(n); })));
    }
    // Experience is added before the HUD reads level and maximum, so a level gained here shows at
    // once.
    addHeroExp(0, unit->rewardExp);
    if (EditorHud* hud = GameManager::getInstance()->getEditorHud())
        hud->setExp(getHeroLevel(0), getHeroExp(0), getMaxExp(getHeroLevel(0)));
    char text[32];
    std::snprintf(text, sizeof text, "EXP +%d", unit->rewardExp);
    showLabelFromPool(theMap, unit->getPosition() + kExpLabelOffset, text, kExpLabelRise, kExpLabelDelay);
}

// The node may be in either list, and the lists or the parent may hold its last reference, hence
// the retain around the removal.
void EditorWorld::removeItemFromField(Node* node) {
    if (!node) return;
    node->retain();
    dropItemArray.eraseObject(node);
    coinArray.eraseObject(node);
    node->removeFromParent();
    node->release();
}

// Moves the encountered item into the inventory and returns true only if that worked. On failure
// the item stays on the field and remains encountered, so the call can be repeated.
bool EditorWorld::pickUpItem() {
    Node* item = encounteredDropItem;
    if (!item) return false;
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    Inventory* bag = hud ? hud->inventory : nullptr;
    if (!bag) {
        log("EditorWorld::pickUpItem: no inventory to take \"%s\" into", item->getName().c_str());
        return false;
    }
    const std::string name = item->getName();
    const int kind = EditorHud::getInventoryTypeForItemType(getItemType(name));
    // Room is checked before anything changes, so a full inventory leaves the item where it lies.
    if (!bag->isSlotAvailableForThisItem(name, kind, 1)) {
        hud->showInstanceMessage("not enough inventory slot", 0);
        return false;
    }
    bag->addItem(name, kind);
    runEffect(kTwinkleEffect, item->getPosition());
    item->retain();
    // Off the list first, so the item no longer counts as a drop while its picture flies off for a
    // tenth of a second.
    dropItemArray.eraseObject(item);
    item->runAction(Sequence::create(EaseOut::create(MoveBy::create(kPickUpTime, kPickUpFlight), kEaseRate),
                                     RemoveSelf::create()));
    item->release();
    // Cleared so that a second call cannot add the same item again.
    encounteredDropItem = nullptr;
    return true;
}

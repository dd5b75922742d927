// Damage, retaliation, the energy bar, a building's fire and the healer's
// ordinary heal. Every loss of energy in a battle goes through getHitAndIsDead;
// the caller removes a dead object (HelloWorld::removeDeadUnit).
#include <algorithm>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "net/MultiplayManager.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Applies damage to a map object and draws the energy that is left. getHitAndIsDead subtracts the
// damage, has updateEnergy redraw the bar, may set a building on fire or turn the victim against
// its attacker, and reports a death in multiplayer. Its return value tells the caller whether the
// object is dead. The bar consists of three sprites in the world's batch, built when updateEnergy
// first finds a batch and resized and recoloured after that.
constexpr float kBarWidth = 37;
constexpr float kBarHeight = 12;
constexpr int kBarZ = 10000;

struct BarSprites {
    const char* content;
    const char* frame;
    const char* animation;
};
const BarSprites kBuildingBar = {"energyBarContentForBuilding.png", "energyBarFrame0ForBuilding.png",
                                 "energyBarFrameForBuilding"};
const BarSprites kUnitBar = {"energyBarContent.png", "energyBarFrame0.png", "energyBarFrame"};

// Fill colour by the share of energy left, the first row whose threshold is exceeded.
struct BarColour {
    float above;
    Color3B colour;
};
// Rows run from high to low because updateEnergy stops at the first match. A ratio of 0.5 fails
// 0.7 and takes the second row; 0.2 matches neither and keeps kBarLow.
const BarColour kBarColours[] = {{0.7f, Color3B(141, 254, 33)}, {0.3f, Color3B(244, 236, 5)}};
const Color3B kBarLow(244, 30, 5);
const Color3B kBarBack(38, 44, 52);

// Without a battle HUD there is no raid.
bool inRaid() {
    const HudLayer* hud = GameManager::getInstance()->getHudLayer();
    return hud && hud->isRaid;
}

}  // namespace

// An object already out of energy or marked dead returns true at once, so a late second hit
// subtracts nothing and reports no second death. Callers can therefore get true more than once for
// the same object.
bool Movable::getHitAndIsDead(int damage, Movable* attacker) {
    if (energy < 1 || isDead) return true;
    HelloWorld* w = GameManager::getInstance()->getWorld();
    GameManager* gm = GameManager::getInstance();

    // Energy may drop below zero: 30 energy hit for 40 leaves -10. That is why death is tested as
    // energy < 1 and the bar clamps its ratio.
    energy -= damage;
    updateEnergy();

    if (isBuilding && energy < maxEnergy / 2 && !isOnFire) {
        isOnFire = true;
        if (w && w->batch) {
            Sprite* fire = Sprite::createWithSpriteFrameName("fire0.png");
            fire->setName("sptFire");
            w->batch->addChild(fire);
            const Size size = getContentSize();
            fire->setPosition(getPosition() + Vec2(size.width / 6, size.height / 5));
            gm->runAnimation(fire, "fire", true, false);
            // The fire is a child of the batch, not of the building, so this list is what ties it
            // to the building.
            childrenSprite.push_back(fire);
        }
    }

    if (unitType != UnitType::kGoldMine) gm->playSoundEffect(4, w && w->isInScreen(getPosition()) ? 1.0f : 0.1f);

    Movable* current = target.get();
    if (w && attacker && attacker != current && !attacker->untouchable && !attacker->isDead && energy >= 1) {
        // With a target in hand and canRevengeAttack off, the victim turns only to an attacker of
        // strictly higher priority; a tie keeps the current target.
        const bool keepsTarget =
            current && !canRevengeAttack && w->getAttackPriority(attacker) <= w->getAttackPriority(current);
        if (!keepsTarget && w->canAttack(this, attacker) && unitAct != kActMove) {
            w->revengeAttack(this, attacker);
            UnreachableUnitList.clear();
        }
    }

    // goldTripStep takes its loads through this method too, so a mine shows the hit mark only in a
    // raid.
    if (w && (unitType != UnitType::kGoldMine || inRaid()))
        w->runEffect(HelloWorld::kHitMarkEffect, getPosition(), isTowardLeft ? 0.0f : 180.0f);

    // A missing attacker is sent as -1 for the id and both coordinates.
    if (w && w->isMultiplay && energy <= 0) {
        const int attackerID = attacker ? attacker->unitID : -1;
        const int x = attacker ? int(attacker->getPositionX()) : -1;
        const int y = attacker ? int(attacker->getPositionY()) : -1;
        if (isEnemy)
            MultiplayManager::getInstance()->killedUnit(unitID, attackerID, x, y);
        else
            MultiplayManager::getInstance()->deadUnit(unitID, attackerID, x, y);
    }
    return energy < 1;
}

void Movable::updateEnergy() {
    if (!energyBar) {
        HelloWorld* w = GameManager::getInstance()->getWorld();
        if (!w || !w->batch) return;
        const BarSprites& look = isBuilding ? kBuildingBar : kUnitBar;
        energyBarBack = Sprite::createWithSpriteFrameName(look.content);
        energyBarContent = Sprite::createWithSpriteFrameName(look.content);
        energyBar = Sprite::createWithSpriteFrameName(look.frame);
        w->batch->addChild(energyBarBack, kBarZ);
        w->batch->addChild(energyBarContent, kBarZ + 1);
        w->batch->addChild(energyBar, kBarZ + 2);
        energyBarBack->setColor(kBarBack);
        // The left anchor keeps the fill's left edge in place while its width shrinks, so the bar
        // empties towards the left.
        energyBarContent->setAnchorPoint(Vec2(0, 0.5f));
        GameManager::getInstance()->runAnimation(energyBar, look.animation, true, false);
        // A negative energyBarY means the height is not chosen yet; a value set beforehand is
        // kept.
        if (energyBarY < 0) {
            if (spine)
                energyBarY = 0.9f * spine->getBoundingBox().size.height;
            else if (isBuilding)
                energyBarY = w->imageScale * 60;
            else
                energyBarY = 0.9f * getBoundingBox().size.height;
        }
        energyBar->setPosition(getPosition() + Vec2(0, energyBarY));
        // 18.5 is half of kBarWidth, which puts the left-anchored fill exactly over the centred
        // background.
        energyBarContent->setPosition(energyBar->getPosition() + Vec2(-18.5f, 0));
        energyBarBack->setPosition(energyBar->getPosition());
        energyBar->setVisible(isVisible());
        energyBarContent->setVisible(isVisible());
        energyBarBack->setVisible(isVisible());
    }
    // The fill never draws wider than full or narrower than empty.
    const float ratio = maxEnergy > 0 ? std::clamp(float(energy) / float(maxEnergy), 0.0f, 1.0f) : 0.0f;
    const Rect rect = energyBarContent->getTextureRect();
    // The fill is cropped, not scaled: at ratio 0.5 it shows the left 18.5 of 37 units. The origin
    // stays the same, so repeated calls do not drift.
    energyBarContent->setTextureRect(Rect(rect.origin.x, rect.origin.y, ratio * kBarWidth, kBarHeight));
    Color3B colour = kBarLow;
    for (const BarColour& row : kBarColours) {
        if (ratio > row.above) {
            colour = row.colour;
            break;
        }
    }
    energyBarContent->setColor(colour);
}

void Movable::healNearFriend() {
    if (HelloWorld* w = GameManager::getInstance()->getWorld()) w->healHeroNearPoint(this, getPosition(), 100);
}

void Movable::visibleLater(float) { setVisible(true); }

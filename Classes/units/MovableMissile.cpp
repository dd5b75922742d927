// Missiles of ranged units: flown to where the target stood at the launch by
// engine actions (the arcs add to the main flight) and resolved on landing as
// a hit on the target or as area damage around the landing point.
#include <algorithm>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Launches missiles as Movables of their own and settles their hits. launchMissile finds the
// shooter's row in kMissiles, gives the missile its damage, side, target and shooter, and starts
// parallel actions for the straight flight, the arcs, spin and growth. When the flight ends,
// onMissileMoveDone removes the missile and applies the damage. Target and shooter are looked up
// again at that point, as either may have gone during the flight.
enum class Arc { None, SideAndUp, Up, UpInSkill };
// Yes turns the missile along its path during the flight, Aimed sets the angle once at launch, and
// No does neither.
enum class Turning { No, Yes, Aimed };

struct MissileKind {
    int unitType;
    const char* frame;
    float speed;        // pixels per second
    float skillFactor;  // damage factor in a skill swing (1: none)
    float skillScale;   // scale in a skill swing (0: the sprite's own)
    float plainScale;   // scale outside a skill swing (0: the sprite's own)
    // Degrees turned in total and the seconds this takes; 0 means no spin. growTo works the same
    // way as a final scale.
    float spin, spinTime;
    float growTo, growTime;
    Arc arc;
    // Shifts only the starting point; the missile still lands on the target's position.
    Vec2 offset;
    Turning turning;
};

// A unit type without a row here cannot shoot: launchMissile returns false for it.
const MissileKind kMissiles[] = {
    {2, "arrow.png", 1000, 1, 0, 0, 0, 0, 0, 0, Arc::SideAndUp, {0, 0}, Turning::Yes},
    {51, "arrow.png", 1000, 1, 0, 0, 0, 0, 0, 0, Arc::SideAndUp, {0, 0}, Turning::Yes},
    {12, "arrow.png", 1500, 1, 0, 0, 0, 0, 0, 0, Arc::None, {0, 100}, Turning::Aimed},
    {24, "spear.png", 1500, 1, 0, 0, 0, 0, 0, 0, Arc::SideAndUp, {0, 0}, Turning::Yes},
    {28, "spear.png", 1500, 1, 0, 0, 0, 0, 0, 0, Arc::None, {0, 0}, Turning::Aimed},
    {29, "spear.png", 1500, 1, 0, 0, 0, 0, 0, 0, Arc::None, {0, 0}, Turning::Aimed},
    {3, "boulder.png", 1000, 1, 0, 0, 720, 2, 1.5f, 0.5f, Arc::Up, {0, 0}, Turning::Yes},
    {4, "boulder.png", 1000, 1, 0, 0, 720, 2, 1.5f, 0.5f, Arc::Up, {0, 0}, Turning::Yes},
    {40, "fireBall0.png", 300, 1, 0, 0, 0, 0, 0, 0, Arc::None, {0, 0}, Turning::No},
    {61, "fireBall0.png", 600, 2, 2, 0, 0, 0, 0, 0, Arc::Up, {0, 0}, Turning::Yes},
    {67, "waterSplash0.png", 600, 1.8f, 1, 0.5f, 0, 0, 0, 0, Arc::Up, {0, 0}, Turning::Yes},
    {71, "werewolfFurball.png", 600, 1.8f, 1, 0.5f, 0, 0, 0, 0, Arc::Up, {0, 0}, Turning::Yes},
    {73, "heart.png", 600, 1.8f, 2, 1, 0, 0, 0, 0, Arc::UpInSkill, {0, 0}, Turning::No},
    {74, "present.png", 600, 2, 2, 0, 0, 0, 0, 0, Arc::None, {-70, 70}, Turning::No},
    {84, "flyingWorm.png", 600, 2, 2, 0, 0, 0, 0, 0, Arc::None, {0, 0}, Turning::No},
    {86, "babyMinoAxe.png", 600, 1.5f, 1.5f, 0, 1000, 1, 0, 0, Arc::Up, {0, 0}, Turning::Yes},
};

// Shooters whose missile explodes in a skill swing even though it otherwise hits one target.
const int kAreaInSkill[] = {UnitType::kHeroLadyWerewolf, UnitType::kHeroLadyBear, UnitType::kHeroParasite,
                            UnitType::kHeroBabyMino,     UnitType::kHeroGoblin,   UnitType::kHeroKerberos};

// Landing effect of an area missile by the shooter's type; any other shooter explodes.
struct LandingEffect {
    int unitType;
    int effect;
};
const LandingEffect kLandingEffects[] = {
    {UnitType::kWizard, HelloWorld::kFireBlastEffect},
    {UnitType::kHeroWizard, HelloWorld::kFireBlastEffect},
    {UnitType::kHeroSanta, HelloWorld::kFireBlastEffect},
    {UnitType::kHeroUndine, HelloWorld::kWaterSplashEffect},
    {UnitType::kHeroLadyWerewolf, HelloWorld::kTurnedCircleHitEffect},
    {UnitType::kHeroLadyBear, HelloWorld::kTurnedCircleHitEffect},
    {UnitType::kHeroBabyMino, HelloWorld::kTurnedCircleHitEffect},
};

// The radius is about 102 pixels, the square root of 10500.
constexpr int kAreaRadius = 10500;  // squared pixels

const MissileKind* findMissile(int type) {
    for (const MissileKind& kind : kMissiles) {
        if (kind.unitType == type) return &kind;
    }
    return nullptr;
}

int landingEffect(const Movable* shooter) {
    // Reached when the shooter has gone before its missile lands.
    if (!shooter) return HelloWorld::kFastExplosionEffect;
    for (const LandingEffect& entry : kLandingEffects) {
        if (entry.unitType == shooter->unitType) return entry.effect;
    }
    return HelloWorld::kFastExplosionEffect;
}

// Moves out by delta and back again, slowing towards the peak and speeding up after it. The sum is
// zero, so the arc bends the path without shifting the landing point.
ActionInterval* arcOut(float half, const Vec2& delta) {
    return Sequence::create(EaseOut::create(MoveBy::create(half, delta), 2), EaseIn::create(MoveBy::create(half, -delta), 2));
}

}  // namespace

bool Movable::launchMissile() {
    const MissileKind* kind = findMissile(unitType);
    Movable* t = target.get();
    HelloWorld* w = GameManager::getInstance()->getWorld();
    // Checked before the sound and the sprite, so a refused launch leaves no trace.
    if (!kind || !t || !w || !w->batch) return false;
    GameManager* gm = GameManager::getInstance();

    gm->playSoundEffect(6, w->isInScreen(getPosition()) ? 1.0f : 0.1f);
    // The fraction is cut off: ap 25 with factor 1.5 gives 37.
    const int damage = int(float(ap) * (isSkillOn ? kind->skillFactor : 1.0f));
    Movable* missile = Movable::createMovable(UnitType::kMissile, damage, 0, kind->frame);
    if (!missile) return false;
    // The missile's ap is the final damage with the skill factor included; landing uses it as it
    // is, even if the shooter's skill has ended by then.
    missile->ap = damage;
    missile->target = t;
    missile->attackTargetType = attackTargetType;
    if (isSkillOn && std::find(std::begin(kAreaInSkill), std::end(kAreaInSkill), unitType) != std::end(kAreaInSkill))
        missile->attackTargetType = Movable::kAreaTarget;
    missile->untouchable = true;
    missile->shooter = this;
    missile->isEnemy = isEnemy;
    // A scale of 0 in the table leaves the sprite's size alone. The row for type 67 shows 1 in a
    // skill swing and 0.5 outside it.
    if (isSkillOn && kind->skillScale > 0)
        missile->setScale(kind->skillScale);
    else if (!isSkillOn && kind->plainScale > 0)
        missile->setScale(kind->plainScale);
    if (kind->spin != 0) missile->runAction(RotateBy::create(kind->spinTime, kind->spin));
    if (kind->growTo > 0) missile->runAction(ScaleTo::create(kind->growTime, kind->growTo));
    w->batch->addChild(missile, 100);

    const Vec2 from = getPosition();
    const Vec2 to = t->getPosition();
    const float flight = from.distance(to) / kind->speed;
    // The arc grows with the flight time up to a cap. At speed 1000, a target 200 away gives 0.2 s
    // and height 120; one 500 away gives 0.5 s, where 300 is cut to 250.
    const float height = std::min(600.0f * flight, 250.0f);
    const float half = flight / 2;

    if (kind->arc == Arc::SideAndUp) {
        // The sideways arc bulges towards the side the shooter faces.
        const float side = isTowardLeft ? -1.0f : 1.0f;
        missile->runAction(arcOut(half, Vec2(height * side, 0)));
    }
    Vec2 offset = kind->offset;
    // Replaces the table's horizontal offset so that the missile starts on the side the shooter
    // faces.
    if (unitType == UnitType::kHeroSanta) offset.x = isFlippedX() ? 70.0f : -70.0f;
    bool turns = kind->turning != Turning::No;
    if (kind->turning == Turning::Aimed) {
        missile->setRotation(-90 - gm->getAngle(from, to));
    } else if (kind->arc == Arc::SideAndUp || kind->arc == Arc::Up ||
               (kind->arc == Arc::UpInSkill && isSkillOn)) {
        missile->runAction(arcOut(half, Vec2(0, height)));
        // A starting tilt. Kinds that turn have it replaced by updateMissileAngle during the
        // flight; the others keep it.
        missile->setRotation(isTowardLeft ? -45.0f : 45.0f);
        if (unitType == UnitType::kHeroLadyBear) {
            missile->setRotation(0);
            turns = false;
        }
    }
    if (turns) {
        missile->schedule([missile](float dt) { missile->updateMissileAngle(dt); }, 0.05f, "missileAngle");
        missile->updateMissileAngle(0);
    }
    missile->setPosition(from + offset);
    // Runs after setPosition because MoveTo starts from where the missile is at that moment. The
    // destination is fixed at launch and does not follow a moving target.
    missile->runAction(
        Sequence::create(MoveTo::create(flight, to), CallFunc::create([missile] { missile->onMissileMoveDone(); })));
    return true;
}

void Movable::updateMissileAngle(float) {
    // Zero means there is no earlier sample, so such a call only stores the position. Afterwards
    // the angle follows the step since the last call, which includes the arcs.
    if (lastMissilePosition != Vec2::ZERO) {
        setRotation(-90 - GameManager::getInstance()->getAngle(lastMissilePosition, getPosition()));
    }
    lastMissilePosition = getPosition();
}

void Movable::onMissileMoveDone() {
    // Removal from the parent may drop the last reference while this method still reads the
    // missile's fields; retain with autorelease keeps it alive until the pool is drained.
    retain();
    autorelease();
    removeFromParent();
    HelloWorld* w = GameManager::getInstance()->getWorld();
    if (!w) return;
    // A shooter that has gone from memory strikes as nobody in particular.
    Movable* from = shooter.get();
    if (attackTargetType == kAreaTarget) {
        w->runEffect(landingEffect(from), getPosition());
        // The side comes from the missile, so the blast still knows whom to hit when the shooter
        // is null.
        w->splashDamage(getPosition(), kAreaRadius, ap, isEnemy, from);
        return;
    }
    Movable* t = target.get();
    // The target may have died or left the map during the flight, and then the missile has no
    // effect. Its distance is not checked, so a living target that walked away is still hit.
    if (!t || t->energy < 1 || t->isDead || !t->getParent()) return;
    // getHitAndIsDead only reports the death; taking the object out of the battle is up to this
    // caller. A null shooter just means no retaliation.
    if (t->getHitAndIsDead(ap, from)) w->removeDeadUnit(dynamic_cast<EnemyBase*>(t));
}

// Hero skills: the aura around the hero from the swing to the hit, the timed
// skill effects at the skill target, the archer's arrow rain and the stronger
// skill hit; and the glow effects of a level-up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Starting and stopping must use the same key, or stopSkillAura would leave the timer running.
constexpr const char* kAuraKey = "skillAura";

// Decides what skillHit does: None deals no damage there, Area splashes around the skill target,
// and Single strikes that target alone.
enum class SkillHit { None, Area, Single };

// Per hero: when its skill effect shows (first delay, then `repeats` more after
// `interval` each), which effect, and the stronger hit of the skill swing.
struct HeroSkill {
    // The search key; findHeroSkill returns the first row that matches, so a second row for a type
    // would have no effect.
    int unitType;
    float firstDelay;  // negative: no effect schedule
    // Counts the showings after the first, so 3 means four in all.
    int repeats;
    float interval;
    int effectIndex;   // -1: none
    SkillHit hit;
    // Compare by square root: 100 is 10 pixels, 10500 about 102 and 14500 about 120.
    int radius;        // squared pixels, for area hits
    float factor;      // of the hero's ap
};

// Values are given by position, so a new field has to be added to all rows in the same place.
// Example: the spearman's effect shows after about 0.67 s and then three more times 0.13 s apart,
// at about 0.8, 0.93 and 1.07 s. A row may name an effect but have a negative delay; the index is
// then stored and nothing is scheduled.
const HeroSkill kHeroSkills[] = {
    {UnitType::kHeroOrc, 0.93999994f, 0, 0, 17, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroGoblin, 0.8333333f, 0, 0, 18, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroSpearman, 0.6666667f, 3, 0.13333334f, 21, SkillHit::None, 0, 0},
    {UnitType::kHeroLizardman, 1.3333334f, 0, 0, 19, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroArcher, 1.6f, 3, 0.06666667f, 21, SkillHit::None, 0, 0},
    {UnitType::kHeroWerewolf, 1.0f, 0, 0, 20, SkillHit::Area, 100, 3},
    {UnitType::kHeroMonk, 0.8f, 0, 0, 22, SkillHit::Area, 100, 3},
    {UnitType::kHeroFighter, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroBear, 1.0666667f, 0, 0, 25, SkillHit::Area, 100, 3},
    {UnitType::kHeroHealer, 1.1666666f, 0, 0, 26, SkillHit::None, 0, 0},
    {UnitType::kHeroKnight, 0.6333333f, 3, 0.13333334f, 21, SkillHit::None, 0, 0},
    {UnitType::kHeroElfSwordman, 1.5f, 0, 0, 24, SkillHit::Area, 100, 3},
    {UnitType::kHeroAssassin, 1.5f, 0, 0, 21, SkillHit::Single, 0, 6},
    {UnitType::kHeroLion, 0.6333333f, 2, 0.36666667f, 22, SkillHit::None, 0, 0},
    {UnitType::kHeroWizard, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroTanker, -1, 0, 0, -1, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroSkeleton, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroReaper, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroEnt, 1.0333333f, 0, 0, 27, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroSalamander, 1.0333333f, 0, 0, 18, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroUndine, -1, 0, 0, 29, SkillHit::None, 0, 0},
    {UnitType::kHeroCrazyWerewolf, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroCrazyBear, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroCrazyLion, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroLadyWerewolf, -1, 0, 0, 27, SkillHit::None, 0, 0},
    {UnitType::kHeroLadyLion, 0.56666666f, 0, 0, 16, SkillHit::Area, 14500, 2},
    {UnitType::kHeroLadyBear, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroSanta, -1, 0, 0, -1, SkillHit::None, 0, 0},
    {UnitType::kHeroRudolph, 0.8f, 0, 0, 22, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroSantadog, -1, 0, 0, -1, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroPenguin, 0.8333333f, 0, 0, 27, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroCatInBoots, 1.4333333f, 0, 0, 21, SkillHit::Single, 0, 4},
    {UnitType::kHeroMole, 0.96666664f, 0, 0, 22, SkillHit::Area, 10500, 1.5f},
    {UnitType::kHeroToyMouse, 1.8f, 0, 0, 16, SkillHit::Area, 14500, 2},
    {UnitType::kHeroSavageArcher, 1.0f, 3, 0.13333334f, 21, SkillHit::None, 0, 0},
    {UnitType::kHeroBatMonster, 1.4f, 0, 0, 16, SkillHit::Area, 14500, 2},
    {UnitType::kHeroMemeat, 1.3333334f, 0, 0, 27, SkillHit::None, 0, 0},
    {UnitType::kHeroParasite, 1.0666667f, 0, 0, 21, SkillHit::None, 0, 0},
    {UnitType::kHeroWatermelon, 1.0666667f, 0, 0, 16, SkillHit::Area, 14500, 2},
    {UnitType::kHeroBabyMino, 0.73333335f, 0, 0, 21, SkillHit::None, 0, 0},
    {UnitType::kHeroMino, 1.3f, 0, 0, 16, SkillHit::Area, 14500, 2},
    {UnitType::kHeroKerberos, 0.8f, 0, 0, 18, SkillHit::None, 0, 0},
    {UnitType::kHeroLamia, 0.6666667f, 0, 0, 30, SkillHit::Single, 0, 6},
    {UnitType::kHeroChunja, 0.9f, 0, 0, 22, SkillHit::None, 0, 0},
    {UnitType::kHeroGolem, 1.4333333f, 0, 0, 16, SkillHit::Area, 10500, 1.5f},
};

// Gives null for types that have no row; callers then skip the effect and the damage.
const HeroSkill* findHeroSkill(int type) {
    for (const HeroSkill& skill : kHeroSkills) {
        if (skill.unitType == type) return &skill;
    }
    return nullptr;
}

HelloWorld* world() { return GameManager::getInstance()->getWorld(); }

// A reference to an object that has died or left the map counts as absent.
Movable* present(Movable* object) {
    // Remains that are still shown fail the isDead test, and an object taken off the scene has no
    // parent. Effects and hits come some time after the skill starts, so both are tested again on
    // each use.
    if (!object || object->isDead || !object->getParent()) return nullptr;
    return object;
}

// The result may be null, so callers test it before setting anything on the sprite.
Sprite* burstSprite(Node* parent, const char* frame, const Vec2& position, int z) {
    return HelloWorld::addEffectSprite(parent, frame, position, z);
}

}  // namespace

// Starts the repeating aura, queues the hero's timed effects and, for the archer, launches the
// arrows. The skill target is fixed here: showSkillEffect and skillHit read skillTarget later, so
// a change of target during the swing does not redirect them.
void Movable::startSkillAuraAndSkillEffect(int index) {
    selectedSkillAura = index;
    skillTarget = target.get();
    // The first burst is drawn directly, as the timer's first call comes only after a full
    // interval.
    updateSkillAura();
    // Any running aura is removed first, so that a restart takes over the new interval and two
    // auras do not overlap.
    unschedule(kAuraKey);
    schedule([this](float) { updateSkillAura(); }, index == 0 ? 0.3f : 0.2f, kAuraKey);

    if (const HeroSkill* skill = findHeroSkill(unitType); skill && skill->effectIndex >= 0) {
        skillEffectIndex = skill->effectIndex;
        // A delay of 0 would still be scheduled; only a negative one leaves the effect out.
        if (skill->firstDelay >= 0) {
            std::vector<FiniteTimeAction*> steps;
            // Only the moment is fixed here. showSkillEffect looks up the target and its position
            // anew at each showing, so a repeated effect follows a moving target and stops
            // appearing once the target is gone.
            auto show = [this] { showSkillEffect(); };
            steps.push_back(DelayTime::create(skill->firstDelay));
            steps.push_back(CallFunc::create(show));
            for (int i = 0; i < skill->repeats; ++i) {
                steps.push_back(DelayTime::create(skill->interval));
                steps.push_back(CallFunc::create(show));
            }
            runAction(Sequence::createWithList(steps));
        }
    }

    // The arrows aim at the place where the target stands now and do not follow it.
    Movable* rainTarget = present(skillTarget.get());
    HelloWorld* w = world();
    if (unitType == UnitType::kHeroArcher && rainTarget && w) {
        const Vec2 at = rainTarget->getPosition();
        for (int i = 0; i < 4; ++i) {
            // From -50 to 49 pixels. Start and end share the same x, so each arrow falls straight
            // down over 200 pixels.
            const float x = float(rand() % 100 - 50);
            w->createMissile("heroArrow.png", "arrowBuried.png", at + Vec2(x, 200), at + Vec2(x, 0), 0.1f, ap,
                             isEnemy, -90, this, 2.8f + 0.06f * float(i));
        }
    }
}

// Draws one burst of the chosen aura, and is called again by the timer until stopSkillAura. Each
// burst makes new sprites that remove themselves when their actions end; without that they would
// pile up in the batch.
void Movable::updateSkillAura() {
    HelloWorld* w = world();
    if (!w || !w->batch) {
        log("world is not valied");
        return;
    }
    Node* batch = w->batch;
    // The unit of length for the aura: 50 pixels at scale 1, cut to a whole number.
    const float u = float(int(w->imageScale * 50));
    const Node* figure = spine ? static_cast<Node*>(spine) : this;
    const Rect box = figure->getBoundingBox();
    // An extent below 1 gives 0, because a remainder by zero is undefined. Otherwise the result is
    // a whole number below the extent: 50 gives 0 to 49.
    const auto randomIn = [](float extent) { return extent >= 1 ? float(rand() % int(extent)) : 0.0f; };
    const Vec2 base = getPosition();
    switch (selectedSkillAura) {
        case 0: {
            const Vec2 at(box.origin.x + randomIn(box.size.width), box.origin.y + randomIn(box.size.height));
            if (Sprite* spark = burstSprite(batch, "lightningAura0.png", at, 2)) {
                spark->setRotation(float(rand() % 360));
                HelloWorld::playEffectOnce(spark, "auraLightning");
            }
            break;
        }
        case 1: {
            // One of three columns, half a unit left, centre or half a unit right, at a height
            // between half a unit and one and a half.
            const Vec2 at = base + Vec2(float(rand() % 3 - 1) * u * 0.5f, u * 0.5f + randomIn(u));
            if (Sprite* flash = burstSprite(batch, "whiteCircle.png", at, 2)) {
                flash->runAction(Sequence::create(TintTo::create(0.02f, 0, 0, 0), TintTo::create(0.04f, 255, 255, 255),
                                                  TintTo::create(0.06f, 255, 233, 0), TintTo::create(0.08f, 255, 0, 0),
                                                  TintTo::create(0.04f, 166, 166, 166), DelayTime::create(0.18f),
                                                  FadeOut::create(0.14f), RemoveSelf::create()));
            }
            break;
        }
        case 2: {
            if (Sprite* ring = burstSprite(batch, "whiteBigCircle.png", base + Vec2(0, u * 0.5f), 2)) {
                ring->setColor(Color3B(12, 175, 239));
                ring->setOpacity(150);
                ring->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create()));
            }
            for (int i = 0; i < 3; ++i) {
                char frame[32];
                snprintf(frame, sizeof frame, "iceCrystalPart%d.png", rand() % 6);
                Sprite* shard = burstSprite(batch, frame, base + Vec2(randomIn(u) - u * 0.5f, randomIn(u)), 2);
                if (!shard) break;
                // Jump and shrinking run together for 0.3 s, and the separate sequence below
                // removes the shard after the same time. If one duration changes, the other must
                // too.
                shard->runAction(Spawn::create(JumpBy::create(0.3f, Vec2(randomIn(u) - u * 0.5f, 0), u * 0.5f, 1),
                                               ScaleTo::create(0.3f, 0.1f)));
                shard->runAction(Sequence::create(DelayTime::create(0.3f), RemoveSelf::create()));
            }
            break;
        }
        case 3: {
            if (Sprite* ring = burstSprite(batch, "whiteBigCircle.png", base + Vec2(0, u * 0.5f), 2)) {
                ring->setColor(Color3B(6, 129, 48));
                ring->runAction(Sequence::create(TintTo::create(0.1f, 121, 255, 137), FadeOut::create(0.1f),
                                                 RemoveSelf::create()));
            }
            break;
        }
        case 4: {
            for (int i = 0; i < 3; ++i) {
                // Spread over one unit to either side and up to two units above the hero's
                // position.
                const Vec2 at = base + Vec2(randomIn(2 * u) - u, randomIn(2 * u));
                Sprite* ball = burstSprite(batch, "yellowBall.png", at, 2);
                if (!ball) break;
                ball->setOpacity(0);
                ball->runAction(Sequence::create(FadeIn::create(0.05f), MoveBy::create(0.2f, Vec2(0, u * 0.5f)),
                                                 FadeOut::create(0.1f), RemoveSelf::create()));
            }
            break;
        }
        // An unknown index draws nothing, though the timer keeps running until it is stopped.
        default:
            break;
    }
}

// Ends only the aura timer. Sprites already drawn finish their own actions, and effects queued by
// startSkillAuraAndSkillEffect still come. stopNew calls this as well, so a stop also ends the
// aura.
void Movable::stopSkillAura() { unschedule(kAuraKey); }

// Plays the effect stored in skillEffectIndex. It needs a present skill target even where the
// effect is placed at the hero, so once the target is gone nothing shows, and case 26 does not
// heal either.
void Movable::showSkillEffect() {
    Movable* st = present(skillTarget.get());
    HelloWorld* w = world();
    if (!st || !w) return;
    const float s = w->imageScale;
    const Vec2 at = st->getPosition();
    const bool flipped = isFlippedX();
    switch (skillEffectIndex) {
        case 17:
            w->runEffect(HelloWorld::kLightningEffect, at);
            break;
        case 18:
            // The start point lies up and to one side of the target: to the right if the hero is
            // flipped, otherwise to the left.
            w->runEffect(HelloWorld::kFireBombEffect, at + Vec2(flipped ? 100.0f : -100.0f, 100) * s, 180);
            break;
        case 19: {
            if (!w->batch) break;
            for (int i = 0; i < 6; ++i) {
                char frame[32];
                snprintf(frame, sizeof frame, "iceCrystalPart%d.png", i);
                Sprite* shard = burstSprite(w->batch, frame, at, 5);
                if (!shard) break;
                // Six shards fly apart 60 degrees from each other. For i = 1 the angle is about
                // 1.047, which gives a move of about (30, 52) pixels at scale 1.
                const float angle = float(i) * 60 * 3.14f / 180;
                // Moving and fading are separate actions of equal length; the second removes the
                // shard just as the first ends.
                shard->runAction(MoveBy::create(0.4f, Vec2(60 * std::cos(angle), 60 * std::sin(angle)) * s));
                shard->runAction(Sequence::create(FadeOut::create(0.4f), RemoveSelf::create()));
            }
            if (Sprite* crystal = burstSprite(w->batch, "iceCrystal.png", at, 5)) {
                crystal->runAction(Sequence::create(DelayTime::create(0.3f), FadeOut::create(0.3f), RemoveSelf::create()));
            }
            break;
        }
        case 20:
            w->runEffect(HelloWorld::kBlueBiteEffect, at + Vec2(0, 50) * s, 180);
            break;
        case 21:
            // The archer's slash appears above the hero and points almost straight down, at -95 to
            // -86 degrees, like the falling arrows. For other heroes it lies on the target, at a
            // height shifted by -50 to 49, and turns with the hero's facing by up to 15 degrees
            // either way.
            if (unitType == UnitType::kHeroArcher) {
                const float r = float(rand() % 100 - 50);
                w->runEffect(HelloWorld::kBlueSlashEffect, getPosition() + Vec2(r, 100) * s, float(rand() % 10 - 95));
            } else {
                const float r = float(rand() % 100 - 50);
                w->runEffect(HelloWorld::kBlueSlashEffect, at + Vec2(0, r) * s,
                             (flipped ? 0.0f : 180.0f) + float(rand() % 30 - 15));
            }
            break;
        case 23:
            w->runEffect(HelloWorld::kFireSlashEffect, at + Vec2(0, 30) * s, 30 + float(rand() % 30));
            break;
        case 26:
            // Centred on the hero, not on the skill target, with ten times ap as the amount.
            w->healHeroesNearPoint(this, getPosition(), ap * 10, 3);
            break;
        case 30:
            w->showLaser(getPosition() + Vec2(flipped ? 20.0f : -20.0f, 70) * s, at);
            break;
        // Here the index from the table is passed on as the effect number, as with 16 or 22. A new
        // row without its own case therefore needs a number that runEffect knows.
        default:
            w->runEffect(skillEffectIndex, at + Vec2(0, 30) * s, 180);
            break;
    }
}

// The moment of the hit. It reads the target stored at the start of the skill and does nothing
// more if that target has died or left the map in the meantime.
void Movable::skillHit() {
    if (spine) stopSkillAura();
    Movable* st = present(skillTarget.get());
    HelloWorld* w = world();
    if (!st || !w) return;
    if (const HeroSkill* skill = findHeroSkill(unitType)) {
        // Fractions are cut off: ap 25 with factor 1.5 gives 37.
        const int damage = int(float(ap) * skill->factor);
        if (skill->hit == SkillHit::Area) {
            w->splashDamage(st->getPosition(), skill->radius, damage, isEnemy, this);
        } else if (skill->hit == SkillHit::Single && st->getHitAndIsDead(damage, this)) {
            w->removeDeadUnit(dynamic_cast<EnemyBase*>(st));
            // The fight with this target is over, so the hero goes back to any order still
            // pending.
            stopNew();
        }
    }
    // Reached by any hit on a present target, including heroes whose row says None.
    w->shakeScreenOnce();
}

// All sprites are made at once, where the unit stands at the call, and stay at opacity 0 until the
// delay has passed. A unit that walks on in the meantime leaves its glow behind.
void Movable::showEffect(int effect, float delay) {
    HelloWorld* w = world();
    if (!w || !w->batch) return;
    Node* batch = w->batch;
    const Vec2 at = getPosition();
    const Size size = getContentSize();
    // Wraps an action so that it waits, plays and then removes its sprite; each sprite below needs
    // its own wrapped action.
    const auto later = [delay](FiniteTimeAction* action) {
        return Sequence::create(DelayTime::create(delay), action, RemoveSelf::create());
    };
    switch (effect) {
        case 11:
            // Runs for -1 and 1, one wing to each side. The sign also sends each wing outward by 5
            // pixels while it rises by 15, and mirrors the left one.
            for (int side = -1; side <= 1; side += 2) {
                Sprite* wing = burstSprite(batch, "wing.png", at + Vec2(float(side) * size.width * 0.5f, 0), 100);
                if (!wing) break;
                if (side < 0) wing->setFlippedX(true);
                wing->setOpacity(0);
                wing->setScale(0.5f);
                wing->runAction(later(Sequence::create(
                    Spawn::create(MoveBy::create(0.1f, Vec2(float(side) * 5, 15)), ScaleTo::create(0.1f, 1),
                                  FadeIn::create(0.1f)),
                    FadeOut::create(0.3f))));
            }
            break;
        case 12:
            if (Sprite* glow = burstSprite(batch, "glowRect.png", at + Vec2(0, size.height * 0.5f), 100)) {
                glow->setOpacity(0);
                // Visible for 1.5 s after the delay: 0.2 growing and fading in, 1.0 held, 0.3
                // fading out.
                glow->runAction(later(Sequence::create(Spawn::create(ScaleTo::create(0.2f, 2.5f), FadeIn::create(0.2f)),
                                                       DelayTime::create(1.0f), FadeOut::create(0.3f))));
            }
            break;
        case 13:
            for (int i = 0; i < 18; ++i) {
                // The lower bound of 1 prevents a remainder by zero when the unit's content size
                // has no height.
                const Vec2 offset(float(rand() % 40 - 20), float(rand() % std::max(1, int(size.height))));
                Sprite* spark = burstSprite(batch, "glowParticle.png", at + offset, 100);
                if (!spark) break;
                spark->setOpacity(0);
                spark->runAction(later(Sequence::create(FadeIn::create(0.1f), MoveBy::create(0.3f, Vec2(0, 10)),
                                                        FadeOut::create(0.1f))));
            }
            break;
        case 14:
            for (int row = 0; row < 5; ++row) {
                for (int i = 0; i < 16; ++i) {
                    // Sixteen columns 3 pixels apart run from -24 to 21, and five rows from 0 to
                    // 12, which makes 80 sprites for one call.
                    const Vec2 offset(float(i * 3) - 24, float(row * 3));
                    Sprite* streak = burstSprite(batch, "glowParticle.png", at + offset, 100);
                    // Leaves only the current row; the next row tries again.
                    if (!streak) break;
                    streak->setOpacity(0);
                    streak->runAction(later(Sequence::create(FadeIn::create(0.05f), DelayTime::create(0.1f),
                                                             Spawn::create(MoveBy::create(0.05f, Vec2(0, 10)),
                                                                           FadeOut::create(0.05f)))));
                }
            }
            break;
        case 15:
            if (Sprite* flash = burstSprite(batch, "glowParticle.png", at, 100)) {
                flash->setOpacity(0);
                flash->runAction(later(Sequence::create(FadeIn::create(0.05f), FadeOut::create(0.1f))));
            }
            break;
        // Other effect numbers draw nothing.
        default:
            break;
    }
}

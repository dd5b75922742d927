// The attack cycle, missiles, hero skills, damage and the world's combat
// services, stepped as the game does: one frame of engine time (hit delays,
// flights and effects) followed by the world's unit pass (cool-downs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/NullAudioBackend.h"
#include "hud/HudLayer.h"
#include "net/MultiplayManager.h"
#include "storage/FileUtils.h"
#include "UnitWorld.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Frames of 1/60 s after which a timed action of `seconds` has run out.
int framesAfter(double seconds) { return int(std::ceil(seconds * 60.0 - 0.01)); }

// Fixture behind the tests here. It adds fixed-number fighters, immobile targets and counters for
// hits, sounds and missiles to the unit world. Tests write unit fields directly, so values set
// after fighter() or dummy() returns override what those helpers chose.
struct Combat : unittest::UnitWorld {
    void SetUp() override {
        UnitWorld::SetUp();
        loadMap(20, 20);
        FileUtils::getInstance()->addSearchPath("sounds");
        // The audio engine is a shared instance, so its recorded calls are emptied here. Otherwise
        // soundsPlayed() would also count what was played before the test body.
        AudioEngine::getInstance()->getNullBackend()->clearCalls();
    }

    // A unit that attacks on fixed numbers: no skill unless asked for.
    EnemyBase* fighter(int type, Vec2 pos, int side = 0) {
        // A skill rate of -1 is needed because a rate of 0 still yields a skill swing when the
        // roll comes out as zero. A cool-down of 0 lets the first step in reach start the swing,
        // and without revenge the unit keeps the target the test gave it.
        EnemyBase* u = unit(type, pos, side);
        u->skillRate = -1;
        u->attackCoolTime = 0;
        u->canRevengeAttack = false;
        return u;
    }
    // A target that stands still: out of the side lists, so no pass moves it.
    EnemyBase* dummy(Vec2 pos, int energy = 100000, int side = 1) {
        // The large default energy lets a target outlast long runs of hits, so energy differences
        // stay usable as a hit count. Passing a small energy makes a target that can die.
        EnemyBase* u = unit(1, pos, side);
        u->energy = u->maxEnergy = energy;
        u->canRevengeAttack = false;
        world->heroArray.eraseObject(u);
        world->enemyArray.eraseObject(u);
        return u;
    }
    // Writes the attack state straight into the unit instead of going through an order as move()
    // does, so target and state are complete before the next step. Tests mostly put both units on
    // one spot, so that no walking time enters the step counts.
    void engage(EnemyBase* attacker, EnemyBase* target) {
        attacker->target = target;
        attacker->unitAct = 3;
        attacker->forceAttackTarget = true;
    }
    // Steps `count` times; for each step in which the victim lost energy, the step number (1-based)
    // once per `ap` lost.
    std::vector<int> hitSteps(Movable* victim, int count, int ap) {
        // A step that costs 14 energy with an ap of 7 records its number twice, which is how two
        // hits in one frame stay visible. A remainder smaller than ap is dropped. The ap must be
        // above zero, or the inner loop would not end.
        std::vector<int> hits;
        for (int i = 1; i <= count; ++i) {
            const int before = victim->energy;
            step();
            for (int lost = before - victim->energy; lost >= ap; lost -= ap) hits.push_back(i);
        }
        return hits;
    }
    // Matches by substring, so a name prefix such as "att-sound1-" counts every variant of that
    // sound together.
    int soundsPlayed(const std::string& file) {
        int n = 0;
        for (const auto& call : AudioEngine::getInstance()->getNullBackend()->callsOf(NullAudioBackend::Op::Play))
            if (call.path.find(file) != std::string::npos) ++n;
        return n;
    }
    // Looks at direct children of the batch and skips those that are not a Movable. The pointers
    // are not retained, so a test that inspects a missile after its landing has to retain it
    // first. Callers use back() to pick the latest match when earlier missiles may still be there.
    std::vector<Movable*> missiles(const std::string& frame) {
        std::vector<Movable*> found;
        for (Node* child : world->batch->getChildren()) {
            auto* m = dynamic_cast<Movable*>(child);
            if (m && m->sptName == frame) found.push_back(m);
        }
        return found;
    }
};

// ---- attack cycle

TEST_F(Combat, MeleeUnitSwingsOnItsCoolDownAndHitsAfterItsDelay) {
    EnemyBase* swordman = fighter(1, centre(5, 5));
    swordman->ap = 7;
    swordman->attackCoolTimeMax = 1.01f;
    swordman->attackHappenTime = 0.41f;
    EnemyBase* target = dummy(centre(5, 5));
    engage(swordman, target);

    // First swing in the first step in reach, hits 0.41 s after each swing, swings 1.01 s apart.
    const std::vector<int> hits = hitSteps(target, 150, 7);
    // The swing itself takes step 1. The delay of 0.41 s is 24.6 frames, rounded up to 25, and the
    // interval of 1.01 s is 60.6, rounded up to 61. Hits are therefore due at steps 26, 87 and
    // 148, and the 150 steps end well before a fourth at 209.
    const int first = 1 + framesAfter(0.41);
    const int interval = framesAfter(1.01);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], first);
    EXPECT_EQ(hits[1], first + interval);
    EXPECT_EQ(hits[2], first + 2 * interval);
    EXPECT_EQ(swordman->unitActDetail, 3);
}

TEST_F(Combat, AMoveOrderBetweenSwingAndHitCancelsTheHit) {
    EnemyBase* swordman = fighter(1, centre(5, 5));
    swordman->attackHappenTime = 0.5f;
    EnemyBase* target = dummy(centre(5, 5));
    engage(swordman, target);
    step();
    // Both checks make sure a hit really is pending. Without them the test would also pass if no
    // swing had started.
    ASSERT_TRUE(swordman->isInAttackMotion);
    ASSERT_EQ(swordman->getNumberOfRunningActionsByTag(swordman->attackTag), 1);
    move(swordman, centre(12, 5));
    EXPECT_EQ(swordman->getNumberOfRunningActionsByTag(swordman->attackTag), 0);
    // One second is twice the hit delay of 0.5 s, so a hit that had survived the move order would
    // have landed by now.
    h.advance(1.0);
    EXPECT_EQ(target->energy, target->maxEnergy);
}

// Skill swings of heroes with a skill hit delay and three extra hits: the hits land at these
// times after the swing, and stopping by the attack tag ends exactly one of the two sequences.
struct ExtraHitCase {
    int type;
    // Must be in ascending order: the test compares it with hits gathered step by step and uses
    // the last entry as the length of the run. Equal entries mean two hits in the same step.
    std::vector<double> hitTimes;
    double nextSwingAfter;  // from the swing, cool-down 1.5 s
    bool aura;              // the hero's element starts an aura (and a shake at the skill hit)
};

class HeroSwing : public Combat, public ::testing::WithParamInterface<ExtraHitCase> {};

// Every hit is expected to cost the same 3 energy, the skill hit included, so the test tells the
// four hits apart by time and not by damage.
TEST_P(HeroSwing, SkillSwingGivesOneSkillHitAndThreeOrdinaryHits) {
    const ExtraHitCase& c = GetParam();
    EnemyBase* hero = fighter(c.type, centre(5, 5));
    hero->skillRate = 100;
    hero->ap = 3;
    hero->attackType = 0;
    hero->attackCoolTimeMax = 1.5f;
    EnemyBase* target = dummy(centre(5, 5));
    engage(hero, target);

    std::vector<int> expected;
    // Type 60 gives 38, 60, 82 and 82. The small allowance in framesAfter() matters here:
    // 1.3666667 s is a hair over 82 frames and would round up to 83 without it.
    for (double t : c.hitTimes) expected.push_back(framesAfter(t));
    step();  // the swing
    // Read right after the swing step, the cool-down still holds its full new value. For type 64
    // that is 1.5 plus 0.76666665 s, so its skill swing also postpones the next swing.
    EXPECT_NEAR(hero->attackCoolTime, c.nextSwingAfter, 1e-5);
    // A selectedSkillAura of -1 stands for no aura.
    EXPECT_EQ(hero->selectedSkillAura != -1, c.aura);
    std::vector<int> hits;
    bool shook = false;
    // Counting starts after the swing step, so i is the number of frames since the swing. That is
    // why no extra 1 is added here, unlike in the melee test, where the swing is itself a counted
    // step.
    for (int i = 1; i <= expected.back(); ++i) {
        const int before = target->energy;
        step();
        for (int lost = before - target->energy; lost >= 3; lost -= 3) hits.push_back(i);
        // Remembers the shake once seen, because an action on the world may have finished before
        // the last hit is due.
        shook = shook || world->getNumberOfRunningActions() > 0;
    }
    EXPECT_EQ(hits, expected);
    EXPECT_EQ(shook, c.aura);
}

TEST_P(HeroSwing, StoppingByTagEndsOneOfTheTwoSequences) {
    const ExtraHitCase& c = GetParam();
    EnemyBase* hero = fighter(c.type, centre(5, 5));
    hero->skillRate = 100;
    hero->ap = 3;
    hero->attackType = 0;
    EnemyBase* target = dummy(centre(5, 5));
    engage(hero, target);
    step();
    // Both sequences of the swing carry the tag 78, and one cancel removes one action with that
    // tag. The count goes 2, 1, 0, so ending the whole swing takes two calls.
    ASSERT_EQ(hero->getNumberOfRunningActionsByTag(78), 2);
    hero->cancelAttackSchedule();
    EXPECT_EQ(hero->getNumberOfRunningActionsByTag(78), 1);
    hero->cancelAttackSchedule();
    EXPECT_EQ(hero->getNumberOfRunningActionsByTag(78), 0);
}

// Each row runs through both HeroSwing tests. Times are seconds after the swing; the row for type
// 54, for instance, becomes frames 72, 80, 88 and 96. A new row needs ascending hit times and a
// cool-down worked out from the 1.5 s that the first test sets.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroSwing,
                         ::testing::Values(ExtraHitCase{60, {0.6333333, 1.0, 1.3666667, 1.3666667}, 1.5, true},
                                           ExtraHitCase{54, {1.2, 1.3333334, 1.4666667, 1.6}, 1.5, true},
                                           ExtraHitCase{63, {1.4, 1.5333333, 1.6666667, 1.8}, 1.5, false},
                                           ExtraHitCase{64, {0.8333333, 1.0, 1.1666667, 1.3333334},
                                                        1.5 + 0.76666665, false}));

TEST_F(Combat, ARollOfZeroMakesAnOrdinaryUnitsSwingASkillSwingThatChangesNothing) {
    EnemyBase* swordman = fighter(1, centre(5, 5));
    // Zero is the boundary case: the swing still rolls, and a roll of zero is enough to turn it
    // into a skill swing.
    swordman->skillRate = 0;
    swordman->ap = 4;
    swordman->attackHappenTime = 0.2f;
    EnemyBase* target = dummy(centre(5, 5));
    engage(swordman, target);
    // Fixes the random sequence, so the number of skill swings is repeatable with a given C
    // library.
    srand(0);
    int skillSwings = 0;
    for (int i = 0; i < 300; ++i) {
        // Each round starts afresh. The expired cool-down allows a swing at once, the cleared flag
        // keeps an earlier skill swing from being counted again, and the cancel at the end stops
        // pending hits from piling up. Calling attackUpdate() directly passes no engine time, so
        // no delayed hit lands in between.
        swordman->attackCoolTime = -1;
        swordman->isSkillOn = false;
        swordman->attackUpdate(0);
        if (swordman->isSkillOn) ++skillSwings;
        swordman->cancelAttackSchedule();
    }
    EXPECT_GT(skillSwings, 0);
    EXPECT_LT(skillSwings, 20);
    // The flag is all that a skill swing leaves behind on this unit type: no aura was chosen and
    // no skill target was stored.
    EXPECT_EQ(swordman->selectedSkillAura, -1);
    EXPECT_EQ(swordman->skillTarget.get(), nullptr);
}

TEST_F(Combat, NeutralTargetsAreDroppedExceptByTheWizard) {
    for (int type : {UnitType::kSwordman, UnitType::kWizard}) {
        EnemyBase* attacker = fighter(type, centre(5, 5));
        EnemyBase* tree = dummy(centre(5, 5), 100, 2);
        tree->alliSide = 2;
        // The order is forced on the attacker in both rounds, yet one attackUpdate() is enough for
        // the swordman to let go of a side 2 target while the wizard keeps it.
        engage(attacker, tree);
        attacker->attackUpdate(0);
        EXPECT_EQ(attacker->target.get() != nullptr, type == UnitType::kWizard) << type;
    }
}

TEST_F(Combat, GoblinBombRemovesItselfAndReportsItsDeathWithNothingInRange) {
    // Both tests that expect a death message switch multiplayer on first; the message list is then
    // read directly.
    world->isMultiplay = 1;
    EnemyBase* bomb = fighter(26, centre(5, 5), 1);
    EnemyBase* target = dummy(centre(15, 15), 100, 0);
    bomb->target = target;
    // Calls the blow itself, without swing or delay, so the removal and the report happen before
    // the next line.
    bomb->attack();
    EXPECT_TRUE(bomb->isDead);
    EXPECT_FALSE(world->enemyArray.contains(bomb));
    EXPECT_EQ(target->energy, 100);
    ASSERT_EQ(MultiplayManager::getInstance()->msgList.size(), 1u);
    const Msg& msg = MultiplayManager::getInstance()->msgList.front();
    EXPECT_EQ(msg.msgType, "8");
    EXPECT_EQ(msg.sourceIDs, std::to_string(bomb->unitID));
    // With no killer the first value is -1. A unit killed by an attacker reports that attacker's
    // ID in the same place, as the four-hit test shows.
    EXPECT_EQ(msg.value0, -1);
    EXPECT_EQ(soundsPlayed("explosionDoong"), 2);  // the blast and the bomb's own explosion
}

TEST_F(Combat, GoblinBombBlowsUpFromItsOwnSwing) {
    EnemyBase* bomb = fighter(26, centre(5, 5), 1);
    bomb->ap = 30;
    bomb->attackHappenTime = 0.2f;
    EnemyBase* target = dummy(centre(5, 5), 100, 0);
    EnemyBase* bystander = unit(1, centre(5, 5) + Vec2(60, 0), 0);
    bystander->energy = bystander->maxEnergy = 100;
    bystander->canRevengeAttack = false;
    // The blast takes the bomb out of its parent during the steps below. This reference keeps the
    // object alive for the checks and for the further steps, and is given back at the end.
    bomb->retain();
    engage(bomb, target);
    // One step for the swing and 12 frames for the 0.2 s delay.
    step(1 + framesAfter(0.2));
    EXPECT_TRUE(bomb->isDead);
    EXPECT_EQ(bomb->getParent(), nullptr);
    // The bystander was not the target and stood 60 px away, so losing 30 of its 100 shows that
    // the blow is an area blast and not a single hit.
    EXPECT_EQ(bystander->energy, 70);
    step(5);
    bomb->release();
}

// ---- missiles

TEST_F(Combat, CatapultBoulderArcsAndSplashesWhereTheTargetStood) {
    EnemyBase* catapult = fighter(3, centre(2, 10));
    catapult->attackType = 1;
    catapult->attackTargetType = 1;
    catapult->ap = 20;
    EnemyBase* target = unit(1, centre(2, 10) + Vec2(500, 0), 1);
    // The distances of 90 and 110 px bracket the edge of the blast: the first unit must be hurt
    // and the second must not.
    EnemyBase* near = unit(1, target->getPosition() + Vec2(0, 90), 1);
    EnemyBase* far = unit(1, target->getPosition() + Vec2(0, 110), 1);
    for (EnemyBase* e : {target, near, far}) e->canRevengeAttack = false;
    catapult->target = target;
    ASSERT_TRUE(catapult->launchMissile());
    std::vector<Movable*> boulders = missiles("boulder.png");
    ASSERT_EQ(boulders.size(), 1u);
    Movable* boulder = boulders.front();
    // Landing removes the boulder from its parent, and the test still has to read getParent()
    // afterwards.
    boulder->retain();

    // 500 px at 1000 px/s: half a second of flight, arc height 250 (600 x 0.5 capped).
    h.frames(15);
    EXPECT_NEAR(boulder->getPositionY(), centre(2, 10).y + 250, 1.0f);
    EXPECT_NEAR(boulder->getPositionX(), centre(2, 10).x + 250, 1.0f);
    EXPECT_NEAR(boulder->getScale(), 1.25f, 1e-4);  // growing to 1.5 in 0.5 s
    target->setPosition(target->getPosition() + Vec2(0, 300));  // walks off: the boulder still lands where it stood
    // Together with the first 15 this makes 29 of the 30 frames of flight. Nothing may be hurt
    // yet; the single frame that follows must bring both the landing and the damage.
    h.frames(14);
    EXPECT_EQ(near->energy, near->maxEnergy);
    h.frames(1);
    EXPECT_EQ(boulder->getParent(), nullptr);
    EXPECT_EQ(near->energy, near->maxEnergy - 20);
    EXPECT_EQ(far->energy, far->maxEnergy);
    EXPECT_EQ(target->energy, target->maxEnergy);
    boulder->release();
}

TEST_F(Combat, ArrowFollowsItsTargetAndTurnsAlongItsPath) {
    EnemyBase* archer = fighter(2, centre(2, 10));
    archer->attackType = 1;
    archer->ap = 9;
    EnemyBase* target = unit(1, centre(2, 10) + Vec2(400, 0), 1);
    target->canRevengeAttack = false;
    archer->target = target;
    ASSERT_TRUE(archer->launchMissile());
    Movable* arrow = missiles("arrow.png").front();
    // Facing right: the arrow starts turned 45 degrees and first turns with the third sample.
    EXPECT_FLOAT_EQ(arrow->getRotation(), 45);
    h.frames(3);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 45);
    h.frames(4);
    EXPECT_NE(arrow->getRotation(), 45);
    // The target is shifted 200 px while the arrow is in the air and must still lose the 9 energy.
    // The boulder is the opposite case, as it keeps to the point chosen at launch.
    target->setPosition(target->getPosition() + Vec2(0, 200));
    h.advance(0.5);
    EXPECT_EQ(target->energy, target->maxEnergy - 9);
}

// A watcher tower still being built swings at an enemy in reach but its hit
// does nothing: no arrow leaves it until it is finished.
TEST_F(Combat, ATowerUnderConstructionDoesNotShoot) {
    EnemyBase* tower = building(12, 8, 8, 0, "workerStand0.png");
    tower->skillRate = -1;
    tower->attackType = 1;
    tower->ap = 9;
    tower->isBuildingComplete = false;
    EnemyBase* target = dummy(tower->getPosition() + Vec2(150, 0));
    engage(tower, target);
    step(120);
    EXPECT_TRUE(missiles("arrow.png").empty());
    EXPECT_EQ(target->energy, target->maxEnergy);

    // The flag is the one thing changed between two runs of equal length. The hits in the second
    // run show that order, reach and cool-down were in place, so the earlier silence came from the
    // unfinished building.
    tower->isBuildingComplete = true;
    step(120);
    EXPECT_LT(target->energy, target->maxEnergy);
}

TEST_F(Combat, TargetThatDiesMidFlightIsNotHitAgain) {
    EnemyBase* archer = fighter(2, centre(2, 10));
    archer->attackType = 1;
    EnemyBase* target = unit(1, centre(2, 10) + Vec2(400, 0), 1);
    target->canRevengeAttack = false;
    archer->target = target;
    ASSERT_TRUE(archer->launchMissile());
    h.frames(5);
    // Taking all its energy makes the call report death, but taking the unit out of the world is a
    // separate call that the caller has to make. The kill count is read after both, so a second
    // removal by the arrow would show.
    ASSERT_TRUE(target->getHitAndIsDead(target->energy, nullptr));
    world->removeDeadUnit(target);
    const int kills = world->totalKillUnit;
    const int energy = target->energy;
    h.advance(1.0);
    EXPECT_EQ(world->totalKillUnit, kills);
    EXPECT_EQ(target->energy, energy);
    // The arrow must also finish its own flight and disappear when its target is gone.
    EXPECT_TRUE(missiles("arrow.png").empty());
}

TEST_F(Combat, WizardFireballFliesStraightAndExplodes) {
    EnemyBase* wizard = fighter(40, centre(2, 10));
    wizard->attackType = 1;
    wizard->attackTargetType = 1;
    wizard->ap = 5;
    EnemyBase* target = unit(1, centre(2, 10) + Vec2(150, 0), 1);
    target->canRevengeAttack = false;
    // Made as an ordinary neutral unit and then turned into a base tree by its type. Standing 10
    // px from the target, it can lose its 5 energy only through the explosion, since the fireball
    // is not aimed at it.
    EnemyBase* baseTree = dummy(target->getPosition() + Vec2(10, 0), 50, 2);
    baseTree->unitType = UnitType::kBaseTree;
    wizard->target = target;
    ASSERT_TRUE(wizard->launchMissile());
    Movable* ball = missiles("fireBall0.png").front();
    EXPECT_FLOAT_EQ(ball->getRotation(), 0);
    h.frames(15);
    // Halfway through the flight the ball is still at launch height, which rules out an arc.
    EXPECT_NEAR(ball->getPositionY(), centre(2, 10).y, 1e-3);
    h.frames(15);  // 150 px at 300 px/s
    EXPECT_EQ(target->energy, target->maxEnergy - 5);
    EXPECT_EQ(baseTree->energy, 45);
}

TEST_F(Combat, LadyBearThrowsAStraightHeartOrInASkillSwingABigExplodingArc) {
    for (bool skill : {false, true}) {
        EnemyBase* bear = fighter(73, centre(2, 10 + (skill ? 4 : 0)));
        bear->attackType = 1;
        bear->ap = 10;
        bear->isSkillOn = skill;
        EnemyBase* target = unit(1, bear->getPosition() + Vec2(300, 0), 1);
        target->canRevengeAttack = false;
        bear->target = target;
        ASSERT_TRUE(bear->launchMissile());
        Movable* heart = missiles("heart.png").back();
        EXPECT_FLOAT_EQ(heart->getRotation(), 0);
        EXPECT_FLOAT_EQ(heart->getScale(), skill ? 2.0f : 1.0f);
        EXPECT_EQ(heart->attackTargetType, skill ? 1 : 0);
        // A skill swing raises the missile's damage from 10 to 18, and its attackTargetType of 1
        // is the value the splashing catapult and wizard use above.
        EXPECT_EQ(heart->ap, skill ? 18 : 10);
        h.frames(15);
        // Halfway along, the skill heart must be more than 100 px off the straight line. For the
        // plain heart the bound of -1 is met by any distance, so its real check is the one below,
        // which wants it on the line.
        EXPECT_GT(std::fabs(heart->getPositionY() - bear->getPositionY()), skill ? 100.0f : -1.0f);
        if (!skill) {
            EXPECT_NEAR(heart->getPositionY(), bear->getPositionY(), 1e-3);
        }
        h.advance(0.5);
    }
}

TEST_F(Combat, MissileStartsByTypeAimedOffsetOrPlain) {
    struct Row {
        int type;
        const char* frame;
        Vec2 offset;
        bool aimed;
    };
    const Row rows[] = {{12, "arrow.png", {0, 100}, true},
                        {28, "spear.png", {0, 0}, true},
                        {74, "present.png", {-70, 70}, false},
                        {84, "flyingWorm.png", {0, 0}, false}};
    int y = 2;
    for (const Row& row : rows) {
        EnemyBase* shooter = fighter(row.type, centre(2, y));
        shooter->attackType = 1;
        EnemyBase* target = unit(1, centre(8, y + 2), 1);
        target->canRevengeAttack = false;
        shooter->target = target;
        ASSERT_TRUE(shooter->launchMissile()) << row.type;
        Movable* m = missiles(row.frame).back();
        EXPECT_EQ(m->getPosition(), shooter->getPosition() + row.offset) << row.type;
        // The picture of an aimed missile is turned by -90 minus the angle from shooter to target.
        // Rows that are not aimed must stay at 0. The angle is taken from the shooter's own
        // position, also where the missile starts offset from it.
        const float aimed = -90 - gm->getAngle(shooter->getPosition(), target->getPosition());
        EXPECT_FLOAT_EQ(m->getRotation(), row.aimed ? aimed : 0.0f) << row.type;
        // The shooters stand at rows 2, 6, 10 and 14, which leaves row 18 of the 20-row map for
        // the unit without a missile.
        y += 4;
    }
    EnemyBase* plain = fighter(5, centre(2, 18));  // ranged without a missile entry throws nothing
    plain->attackType = 1;
    plain->target = unit(1, centre(4, 18), 1);
    EXPECT_FALSE(plain->launchMissile());
}

TEST_F(Combat, TwoMissilesOnADyingUnitRemoveItOnce) {
    EnemyBase* target = unit(1, centre(10, 10), 1);
    target->energy = 5;
    target->canRevengeAttack = false;
    for (int i = 0; i < 2; ++i) {
        EnemyBase* archer = fighter(2, centre(4, 8 + i * 4));
        archer->attackType = 1;
        archer->ap = 9;
        archer->target = target;
        ASSERT_TRUE(archer->launchMissile());
    }
    h.advance(1.0);
    EXPECT_TRUE(target->isDead);
    // The first arrow takes the energy from 5 to -4. A second one that still counted would bring
    // it to -13 and could raise the kill count to 2.
    EXPECT_EQ(target->energy, -4);
    EXPECT_EQ(world->totalKillUnit, 1);
}

TEST_F(Combat, ComputerSkillMissileHitsOnlyTheFirstPlayerUnitUnderItsLandingPoint) {
    EnemyBase* first = unit(1, centre(8, 8), 0);
    EnemyBase* second = unit(1, centre(8, 8), 0);
    for (EnemyBase* u : {first, second}) u->canRevengeAttack = false;
    Movable* arrow =
        world->createMissile("heroArrow.png", "arrowBuried.png", centre(8, 8) + Vec2(0, 200), centre(8, 8), 0.1f, 12,
                             true, -90, nullptr, 0.5f);
    ASSERT_NE(arrow, nullptr);
    arrow->retain();
    EXPECT_EQ(arrow->getOpacity(), 0);
    // The arrow waits invisibly for 30 frames and then flies for 6, so it strikes at frame 36.
    // With no target unit given, the landing point decides who is hit, and of two units on the
    // same spot the one listed first takes all the damage.
    h.frames(framesAfter(0.5));
    EXPECT_EQ(arrow->getOpacity(), 255);
    h.frames(framesAfter(0.1));
    EXPECT_EQ(first->energy, first->maxEnergy - 12);
    EXPECT_EQ(second->energy, second->maxEnergy);
    EXPECT_NE(arrow->getParent(), nullptr);  // the arrival picture stays 1 s and fades 1 s
    h.advance(2.0);
    EXPECT_EQ(arrow->getParent(), nullptr);
    arrow->release();
}

// ---- area damage

TEST_F(Combat, SplashDamagesAtMostElevenUnitsInListOrderCountingThoseItCannotHurt) {
    EnemyBase* source = fighter(1, centre(1, 1));
    std::vector<EnemyBase*> enemies;
    // All fifteen stand within 14 px of the centre, so distance excludes none of them and the
    // limit alone decides who is spared.
    for (int i = 0; i < 15; ++i) {
        EnemyBase* e = unit(1, centre(10, 10) + Vec2(float(i), 0), 1);
        e->canRevengeAttack = false;
        enemies.push_back(e);
    }
    enemies[2]->isFlying = true;  // counted, but a melee source cannot hurt it
    enemies[0]->energy = 5;       // dies first; the walk goes on
    world->splashDamage(centre(10, 10), 10500, 10, false, source);
    EXPECT_TRUE(enemies[0]->isDead);
    EXPECT_EQ(enemies[2]->energy, enemies[2]->maxEnergy);
    for (int i = 1; i < 15; ++i) {
        if (i == 2) continue;
        // Indices 0 to 10 use up the eleven places. The flying unit at 2 takes one without being
        // hurt, so ten units really lose energy and those from 11 on keep theirs.
        EXPECT_EQ(enemies[i]->energy, enemies[i]->maxEnergy - (i < 11 ? 10 : 0)) << i;
    }
    EXPECT_EQ(soundsPlayed("explosionDoong"), 1);
    world->splashDamage(centre(0, 0), 100, 10, false, source);  // nothing in range: the sound still plays
    EXPECT_EQ(soundsPlayed("explosionDoong"), 2);
}

TEST_F(Combat, SplashWithoutAShooterStillStrikesButSparesBaseTrees) {
    EnemyBase* enemy = unit(1, centre(10, 10), 1);
    enemy->canRevengeAttack = false;
    // A flying unit is spared when the source is a melee unit. Without a source there is no such
    // restriction, so this one must be hit.
    enemy->isFlying = true;
    world->splashDamage(centre(10, 10), 10500, 10, false, nullptr);
    EXPECT_EQ(enemy->energy, enemy->maxEnergy - 10);
}

// ---- damage, retaliation, energy bar

TEST_F(Combat, FourHitsDownToDeathReportOnceAndAFifthChangesNothing) {
    world->isMultiplay = 1;
    EnemyBase* attacker = fighter(1, centre(3, 3));
    EnemyBase* victim = unit(1, centre(6, 6), 1);
    victim->energy = victim->maxEnergy = 100;
    victim->canRevengeAttack = false;
    // Energy is not held at zero: the fourth hit takes 10 down to -20, and it is the one that
    // makes the call return true.
    const int expected[] = {70, 40, 10, -20};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(victim->getHitAndIsDead(30, attacker), i == 3);
        EXPECT_EQ(victim->energy, expected[i]);
    }
    auto& sent = MultiplayManager::getInstance()->msgList;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().msgType, "8");
    EXPECT_EQ(sent.front().value0, attacker->unitID);
    // Positions travel in the message as whole numbers, with the fraction cut off.
    EXPECT_EQ(sent.front().value1, int(attacker->getPositionX()));
    EXPECT_EQ(sent.front().value2, int(attacker->getPositionY()));
    EXPECT_EQ(soundsPlayed("att-sound1-"), 4);

    const ssize_t children = world->batch->getChildrenCount();
    // A dead unit still answers true, but the hit leaves energy, messages, sounds and effects as
    // they were. A caller therefore cannot take true to mean that its own hit was the killing one.
    EXPECT_TRUE(victim->getHitAndIsDead(30, attacker));
    EXPECT_EQ(victim->energy, -20);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(soundsPlayed("att-sound1-"), 4);
    EXPECT_EQ(world->batch->getChildrenCount(), children);  // no hit effect either
}

TEST_F(Combat, ABuildingBurnsOnceBelowHalfItsEnergy) {
    EnemyBase* barracks = building(5, 4, 8, 1, "workerStand0.png");
    // The odd maximum pins the rule down. Half of 201 counts as 100, so 100 left is not yet below
    // it and 99 is; with a half of 100.5 the fire would start one hit too early.
    barracks->energy = barracks->maxEnergy = 201;
    barracks->canRevengeAttack = false;
    barracks->getHitAndIsDead(101, nullptr);
    EXPECT_EQ(barracks->energy, 100);
    EXPECT_FALSE(barracks->isOnFire);
    barracks->getHitAndIsDead(1, nullptr);
    EXPECT_TRUE(barracks->isOnFire);
    ASSERT_EQ(barracks->childrenSprite.size(), 1u);
    EXPECT_EQ(barracks->childrenSprite.front()->getName(), "sptFire");
    // Filling the energy up again without clearing isOnFire lets it fall below half a second time,
    // to 51, and no second fire may be added.
    barracks->energy = 201;
    barracks->getHitAndIsDead(150, nullptr);
    EXPECT_EQ(barracks->childrenSprite.size(), 1u);
}

TEST_F(Combat, GoldMineHitIsSilentAndShowsItsHitOnlyInARaid) {
    EnemyBase* mine = dummy(centre(7, 7), 1000, 2);
    mine->unitType = UnitType::kGoldMine;
    const ssize_t children = world->batch->getChildrenCount();
    // Creates the three nodes of the energy bar beforehand, so that later changes in the child
    // count can come only from hit effects.
    mine->updateEnergy();
    const ssize_t withBar = world->batch->getChildrenCount();
    EXPECT_EQ(withBar - children, 3);
    mine->getHitAndIsDead(40, nullptr);
    EXPECT_EQ(mine->energy, 960);
    EXPECT_EQ(world->batch->getChildrenCount(), withBar);

    HudLayer* hud = HudLayer::create();
    // create() returns an autoreleased object, so the test holds its own reference. The manager's
    // pointer is cleared before that reference is released, so that it does not outlive the layer.
    hud->retain();
    hud->isRaid = true;
    gm->setHudLayer(hud);
    mine->getHitAndIsDead(40, nullptr);
    EXPECT_EQ(world->batch->getChildrenCount(), withBar + 1);
    EXPECT_EQ(soundsPlayed("att-sound1-"), 0);
    gm->setHudLayer(nullptr);
    hud->release();
}

TEST_F(Combat, EnergyBarColourByShareLeft) {
    struct Row {
        int energy;
        Color3B colour;
        float width;
    };
    // Each colour changes just above its limit: 71 percent is green while exactly 70 is yellow,
    // and exactly 30 is already red. The full width is 37, and a negative energy gives a width of
    // 0 instead of a negative one.
    const Row rows[] = {{71, Color3B(141, 254, 33), 0.71f * 37},
                        {70, Color3B(244, 236, 5), 0.70f * 37},
                        {30, Color3B(244, 30, 5), 0.30f * 37},
                        {-5, Color3B(244, 30, 5), 0}};
    EnemyBase* u = dummy(centre(7, 7), 100, 0);
    for (const Row& row : rows) {
        u->energy = row.energy;
        u->updateEnergy();
        ASSERT_NE(u->energyBarContent, nullptr);
        EXPECT_EQ(u->energyBarContent->getColor(), row.colour) << row.energy;
        EXPECT_NEAR(u->energyBarContent->getTextureRect().size.width, row.width, 1e-3) << row.energy;
    }
}

TEST_F(Combat, RetaliationFollowsOrdersAndTargetPriority) {
    // An enemy attacking a building turns on a soldier that hits it, but not on a building.
    EnemyBase* tower = building(12, 12, 12, 0, "workerStand0.png");
    EnemyBase* otherTower = building(12, 16, 16, 0, "workerStand0.png");
    for (EnemyBase* b : {tower, otherTower}) b->attackType = 1;
    EnemyBase* raider = unit(1, centre(4, 4), 1);
    // Target and attack state are set by hand so the raider is already busy with a building. Each
    // hit below costs 1 energy, so no one dies and only the change of mind is tested.
    raider->target = tower;
    raider->unitAct = 3;
    raider->unitActDetail = 3;
    raider->canRevengeAttack = true;
    EnemyBase* soldier = unit(1, centre(5, 4), 0);
    soldier->target = raider;
    otherTower->target = raider;

    raider->getHitAndIsDead(1, otherTower);
    EXPECT_EQ(raider->target.get(), tower);  // a building is no more urgent than a building
    EXPECT_EQ(raider->unitAct, 3);
    raider->getHitAndIsDead(1, soldier);
    // The raider does not simply swap its target: it moves to another order, whose destination is
    // the place where the soldier stood.
    EXPECT_EQ(raider->unitAct, 2);  // the help call sends it (and its friends) at the soldier
    EXPECT_EQ(raider->attackFlagPos, soldier->getPosition());

    // Under a move order a unit does not react.
    EnemyBase* walker = unit(1, centre(4, 6), 0);
    move(walker, centre(10, 6));
    // Revenge is switched on, so the running move order is the only thing that can hold the walker
    // back.
    walker->canRevengeAttack = true;
    walker->getHitAndIsDead(1, raider);
    EXPECT_EQ(walker->unitAct, 1);
}

// ---- healing

TEST_F(Combat, HealsGoToDamagedFriendsInRangeInListOrder) {
    EnemyBase* healer = fighter(56, centre(10, 10));
    EnemyBase* full = unit(1, centre(10, 10), 0);
    EnemyBase* hurt = unit(1, centre(10, 10), 0);
    EnemyBase* edge = unit(1, centre(10, 10) + Vec2(std::sqrt(100000.0f), 0), 0);
    EnemyBase* hurt2 = unit(1, centre(11, 10), 0);
    for (EnemyBase* f : {full, hurt, edge, hurt2}) f->energy = f->maxEnergy = 1000;
    // The heal will be 100, so a shortage of 30 tests the cap at full energy and a shortage of 500
    // tests the full amount.
    hurt->energy = hurt->maxEnergy - 30;
    hurt2->energy = hurt2->maxEnergy - 500;
    edge->setPosition(Vec2(centre(10, 10).x + 316.2278f, centre(10, 10).y));
    edge->energy = edge->maxEnergy - 10;

    // Serves a single friend. The undamaged one is passed over and does not use up the heal, and
    // the next in the list gets it although a later one lacks far more.
    world->healHeroNearPoint(healer, healer->getPosition(), 100);
    EXPECT_EQ(full->energy, full->maxEnergy);
    EXPECT_EQ(hurt->energy, hurt->maxEnergy);  // exactly the 30 it missed
    EXPECT_EQ(hurt2->energy, hurt2->maxEnergy - 500);

    hurt->energy -= 10;
    // Serves up to three. The friend at the edge comes before hurt2 in the list, so being out of
    // range must skip it without ending the walk. The range is compared as a squared distance of
    // 100000, about 316.23 px.
    world->healHeroesNearPoint(healer, healer->getPosition(), 100, 3);
    EXPECT_EQ(hurt->energy, hurt->maxEnergy);
    EXPECT_EQ(hurt2->energy, hurt2->maxEnergy - 400);
    EXPECT_EQ(edge->energy, edge->maxEnergy - 10);  // at (or beyond) the radius: not healed
}

TEST_F(Combat, HealerSkillHealsThreeFriendsByTenTimesItsAttackAndItsHitHealsNothingMore) {
    EnemyBase* healer = fighter(56, centre(10, 10));
    healer->attackType = 1;
    healer->attackRange = 1000000;
    healer->skillRate = 100;
    healer->ap = 20;
    // Ten seconds of cool-down keep a second swing out of the roughly 131 steps run here.
    healer->attackCoolTimeMax = 10;
    std::vector<EnemyBase*> friends;
    for (int i = 0; i < 4; ++i) {
        EnemyBase* f = unit(1, centre(10, 11), 0);
        f->energy = 1;
        f->maxEnergy = 1000;
        friends.push_back(f);
    }
    EnemyBase* target = dummy(centre(13, 10));
    engage(healer, target);
    // These 70 steps include the swing, so only 69 frames of the delay have passed and no one may
    // be healed yet. The next step completes the 70.
    step(framesAfter(1.1666666));
    int healed = 0;
    for (EnemyBase* f : friends) healed += f->energy == 1 ? 0 : 1;
    EXPECT_EQ(healed, 0);
    step();
    // Ten times the ap of 20 on top of 1 energy is 201. The fourth friend, last in the list, gets
    // nothing.
    for (EnemyBase* f : friends) healed += f->energy == 201 ? 1 : 0;
    EXPECT_EQ(healed, 3);
    // Long enough for the swing's remaining actions to run; the last friend's energy of 1 then
    // shows that they add no further heal.
    step(60);
    EXPECT_EQ(friends[3]->energy, 1);
    EXPECT_FALSE(healer->isSkillOn);
}

// ---- skills

TEST_F(Combat, ArcherHeroRainsFourArrowsInsteadOfItsHit) {
    EnemyBase* archer = fighter(51, centre(4, 10));
    archer->attackType = 1;
    archer->attackRange = 1000000;
    archer->skillRate = 100;
    archer->attackCoolTimeMax = 10;
    archer->ap = 6;
    EnemyBase* target = dummy(centre(10, 10));
    engage(archer, target);
    step();
    std::vector<Movable*> arrows = missiles("heroArrow.png");
    ASSERT_EQ(arrows.size(), 4u);
    for (Movable* arrow : arrows) {
        EXPECT_EQ(arrow->getOpacity(), 0);
        EXPECT_LE(std::fabs(arrow->getPositionX() - target->getPositionX()), 50.0f);
        EXPECT_FLOAT_EQ(arrow->getPositionY(), target->getPositionY() + 200);
    }
    // They show 2.8, 2.86, 2.92 and 2.98 s after the swing (the first step).
    int stepsSinceSwing = 0;
    for (int i = 0; i < 4; ++i) {
        // The counter carries on from one arrow to the next, giving 168, 172, 176 and 179 steps.
        // The bound of 400 ends the loop if an arrow fails to appear, and the check below then
        // reports it.
        while (arrows[i]->getOpacity() == 0 && stepsSinceSwing < 400) {
            step();
            ++stepsSinceSwing;
        }
        EXPECT_EQ(stepsSinceSwing, framesAfter(2.8 + 0.06 * i)) << i;
    }
    EXPECT_TRUE(missiles("arrow.png").empty());  // no ordinary missile in a skill swing
}

TEST_F(Combat, CatInBootsSkillHitKillsItsSkillTargetEvenAfterTheTargetChanged) {
    EnemyBase* cat = fighter(78, centre(5, 5));
    cat->skillRate = 100;
    cat->ap = 10;
    EnemyBase* first = unit(1, centre(5, 5), 1);
    first->energy = first->maxEnergy = 40;
    first->canRevengeAttack = false;
    EnemyBase* second = dummy(centre(5, 5));
    engage(cat, first);
    step();
    EXPECT_NEAR(cat->attackCoolTime, 2.1666667f, 1e-5);
    // The change comes after the swing and before its hit. The skill must stay with the unit it
    // chose at the swing, while the ordinary hit follows the current target.
    cat->target = second;
    step(framesAfter(1.4666667));
    // An ordinary hit of 10 would leave 30 of the 40 energy, so this death can only come from the
    // skill.
    EXPECT_TRUE(first->isDead);
    EXPECT_FALSE(world->enemyArray.contains(first));
    EXPECT_EQ(second->energy, second->maxEnergy - 10);  // the skill killed the first; the hit goes to the target
}

TEST_F(Combat, WerewolfSkillHitAlsoStrikesAnEnemyStandingOnItsTarget) {
    EnemyBase* wolf = fighter(52, centre(5, 5));
    wolf->skillRate = 100;
    wolf->ap = 10;
    EnemyBase* target = unit(1, centre(5, 5), 1);
    EnemyBase* beneath = unit(1, centre(5, 5), 1);
    for (EnemyBase* e : {target, beneath}) {
        e->energy = e->maxEnergy = 1000;
        e->canRevengeAttack = false;
        e->monitoringDistance = 0;  // they stand and take it
        e->unitAct = 0;             // no stepping aside from the crowd either
        e->setPosition(centre(5, 5));
    }
    engage(wolf, target);
    step(1 + framesAfter(1.1));
    // The skill strikes both units for three times the ap of 10. The target then also takes the
    // ordinary hit, which is why it loses 40 and the other 30.
    EXPECT_EQ(beneath->energy, 1000 - 30);
    EXPECT_EQ(target->energy, 1000 - 30 - 10);
    EXPECT_EQ(world->getNumberOfRunningActions(), 1);  // the screen shakes once
}

// ---- removal of the dead

TEST_F(Combat, RemovalTakesTheDeadOutOfTheWorldOnce) {
    EnemyBase* spear = unit(24, centre(6, 6), 1);
    spear->retain();
    spear->getHitAndIsDead(spear->energy, nullptr);
    // Draws the energy bar before the removal, so the later check for null shows that it was taken
    // down.
    spear->updateEnergy();
    world->removeDeadUnit(spear);
    // The second call on a unit already dead must change nothing, or the kill count would reach 2.
    world->removeDeadUnit(spear);
    EXPECT_TRUE(spear->isDead);
    EXPECT_EQ(world->totalKillUnit, 1);
    EXPECT_FALSE(world->enemyArray.contains(spear));
    EXPECT_EQ(spear->energyBar, nullptr);
    EXPECT_EQ(spear->getLocalZOrder(), -100000);
    ASSERT_NE(spear->getParent(), nullptr);  // a corpse for 3 s, fading for 3 s
    // Just past the 6 s of corpse and fading; the reference taken at the start keeps the unit
    // readable after its parent lets go.
    h.advance(6.1);
    EXPECT_EQ(spear->getParent(), nullptr);
    spear->release();
}

TEST_F(Combat, KillingTheLastBuildingLosesAStageThatStartedWithBuildings) {
    world->isBuildingExistWhenStartTheGame = true;
    EnemyBase* castle = building(7, 4, 8, 0, "workerStand0.png");
    // A living soldier remains, so the defeat below comes from the lost building alone.
    unit(1, centre(10, 10), 0);
    castle->getHitAndIsDead(castle->energy, nullptr);
    world->removeDeadUnit(castle);
    EXPECT_TRUE(world->isGameOver);
    EXPECT_FALSE(world->isOccupied(castle->buildingStartCoordinate));
}

TEST_F(Combat, WithoutStartingBuildingsTheBattleGoesOnWhileAFighterLives) {
    EnemyBase* worker = unit(0, centre(10, 10), 0);
    // An attackType of 2 marks a unit that does not count as a fighter when the end of the battle
    // is decided.
    worker->attackType = 2;
    EnemyBase* first = unit(1, centre(11, 10), 0);
    EnemyBase* second = unit(1, centre(12, 10), 0);
    first->getHitAndIsDead(first->energy, nullptr);
    world->removeDeadUnit(first);
    // One fighter is still alive here; after its death the surviving worker does not keep the
    // battle going.
    EXPECT_FALSE(world->isGameOver);
    second->getHitAndIsDead(second->energy, nullptr);
    world->removeDeadUnit(second);
    EXPECT_TRUE(world->isGameOver);  // a worker cannot fight on
}

// ---- effects

TEST_F(Combat, EffectsWithoutAPictureDrawNothingAndOthersRemoveThemselves) {
    const ssize_t before = world->batch->getChildrenCount();
    world->runEffect(6, centre(5, 5));
    world->runEffect(9, centre(5, 5));
    EXPECT_EQ(world->batch->getChildrenCount(), before);
    world->runEffect(15, centre(5, 5));
    ASSERT_EQ(world->batch->getChildrenCount(), before + 1);
    EXPECT_FLOAT_EQ(world->batch->getChildren().back()->getRotation(), 0);
    world->runEffect(16, centre(5, 5));
    // Effect 15 accounts for one node and effect 16 for the other seven, and all eight must be
    // gone 0.6 s later.
    EXPECT_EQ(world->batch->getChildrenCount(), before + 8);
    h.advance(0.6);
    EXPECT_EQ(world->batch->getChildrenCount(), before);
}

}  // namespace

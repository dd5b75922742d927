// The state hash of a match: what moves it and what leaves it alone.
#include <cmath>
#include <functional>
#include <ostream>

#include "battle/StateHash.h"
#include "game/BattleWorldFixture.h"

using namespace engine;

namespace {

struct HashCase {
    const char* name;
    std::function<void(HelloWorld&, EnemyBase& own, EnemyBase& tree)> change;
    // True for state that both devices must share, false for what may differ between them without
    // the match being out of step.
    bool moves;
    friend void PrintTo(const HashCase& c, std::ostream* os) { *os << c.name; }
};

// Puts one unit on each side and a neutral tree at fixed places, so every change has something to
// act on and the two sides hash differently when their order is swapped.
class StateHashFixture : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        startMatch(2);
        own = place(1, 0, Vec2(125, 125));
        place(1, 1, Vec2(525, 325));
        tree = place(22, Movable::kNeutralSide, Vec2(325, 125));
        h.frames(1);
        // The felled_tree case erases the tree from this list and would change nothing if the tree
        // were not in it yet.
        ASSERT_TRUE(world->mutualArray.contains(tree));
    }
    EnemyBase* own = nullptr;
    EnemyBase* tree = nullptr;
};

class StateHashTest : public StateHashFixture, public ::testing::WithParamInterface<HashCase> {};

TEST_P(StateHashTest, MovesExactlyWithTheSharedState) {
    const uint32_t before = battleStateHash(*world, world->hostIsOwn);
    // Hashing must not alter what it reads: a draw from simRandom, for example, would move the
    // second result.
    EXPECT_EQ(battleStateHash(*world, world->hostIsOwn), before);  // no hidden input
    // No frame runs between the two hashes, so a difference can come only from this change.
    GetParam().change(*world, *own, *tree);
    const uint32_t after = battleStateHash(*world, world->hostIsOwn);
    if (GetParam().moves)
        EXPECT_NE(after, before);
    else
        EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StateHashTest,
    ::testing::Values(
        HashCase{"position_by_one_bit",
                 [](HelloWorld&, EnemyBase& u, EnemyBase&) {
                     // Steps to the next larger float, which near 125 is only about 0.0000076
                     // away. A hash that rounded positions to whole pixels would miss it.
                     u.setPositionX(std::nextafter(u.getPositionX(), 1e9f));
                 },
                 true},
        HashCase{"energy", [](HelloWorld&, EnemyBase& u, EnemyBase&) { u.energy -= 1; }, true},
        HashCase{"order", [](HelloWorld&, EnemyBase& u, EnemyBase&) { u.unitAct = Movable::kActMove; }, true},
        HashCase{"order_stage",
                 [](HelloWorld&, EnemyBase& u, EnemyBase&) { u.unitActDetail = Movable::kWorkingAtTarget; }, true},
        HashCase{"target", [](HelloWorld&, EnemyBase& u, EnemyBase& t) { u.target = &t; }, true},
        HashCase{"load", [](HelloWorld&, EnemyBase& u, EnemyBase&) { u.isCarryingTree = true; }, true},
        HashCase{"felled_tree", [](HelloWorld& w, EnemyBase&, EnemyBase& t) { w.mutualArray.eraseObject(&t); },
                 true},
        HashCase{"tree_energy", [](HelloWorld&, EnemyBase&, EnemyBase& t) { t.energy -= 1; }, true},
        HashCase{"a_draw_of_the_generator", [](HelloWorld& w, EnemyBase&, EnemyBase&) { w.simRandom.next(); }, true},
        HashCase{"the_frame", [](HelloWorld& w, EnemyBase&, EnemyBase&) { ++w.gameFrameTimer; }, true},
        HashCase{"visibility", [](HelloWorld&, EnemyBase& u, EnemyBase&) { u.setVisible(!u.isVisible()); }, false},
        HashCase{"camera", [](HelloWorld& w, EnemyBase&, EnemyBase&) { w.setPosition(w.getPosition() + Vec2(40, 30)); },
                 false},
        HashCase{"an_effect",
                 [](HelloWorld& w, EnemyBase& u, EnemyBase&) { w.runEffect(HelloWorld::kHitMarkEffect, u.getPosition()); },
                 false},
        HashCase{"resources",
                 [](HelloWorld& w, EnemyBase&, EnemyBase&) {
                     // Gold and lumber stay out of the hash, so two devices holding different
                     // amounts still agree.
                     w.addGold(500);
                     w.addLumber(300);
                 },
                 false},
        HashCase{"a_look", [](HelloWorld&, EnemyBase& u, EnemyBase&) { u.setOpacity(20); }, false}),
    [](const ::testing::TestParamInfo<HashCase>& info) { return std::string(info.param.name); });

// The host's side and the guest's are hashed in that order on both devices: the guest's view
// (its own units in the player's list) gives the host's hash.
class HashSideOrderTest : public StateHashFixture {};

// Swapping the two lists imitates the guest's device, where the host's units are in enemyArray.
// Passing false must then pick that list first and give the same value as before.
TEST_F(HashSideOrderTest, BothDevicesHashTheHostsSideFirst) {
    const uint32_t asHost = battleStateHash(*world, true);
    std::swap(world->heroArray, world->enemyArray);
    EXPECT_EQ(battleStateHash(*world, false), asHost);
    // Shows that the order counts: with the flag left at true the guest's units would be hashed
    // first, and the two devices would disagree over equal worlds.
    EXPECT_NE(battleStateHash(*world, true), asHost);
    // Puts the lists back so that the fixture is torn down with each side in its own list.
    std::swap(world->heroArray, world->enemyArray);
}

}  // namespace

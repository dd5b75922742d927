// The map's cover layer and the decorations of finished buildings.
#include <algorithm>
#include <vector>

#include "game/BattleWorldFixture.h"
#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Checks two kinds of scenery in a running battle: the cover layer of stage 7, whose opacity and
// draw order change by a direct call or by the game step, and the nodes that a finished building
// gains. The building tests place a building, run two frames to let it settle, then call the
// world's finishing methods themselves and compare child nodes from before and after.
class CoverTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        FileUtils::getInstance()->addSearchPath("world3");  // stage7.tmx: stage2 with a cover layer
    }
};

TEST_F(CoverTest, EveryCoverTileTakesTheOpacityAndTheLayerMovesOverOrUnderTheUnits) {
    start(7);
    TMXLayer* cover = world->stageCover;
    ASSERT_TRUE(cover);
    const Vec2 tiles[] = {Vec2(0, 0), Vec2(1, 1), Vec2(11, 6)};
    // The opaque value stands in the middle, so the layer has to drop from order 100 to 1 and then
    // climb back.
    for (int opacity : {167, 255, 40}) {
        world->setStageCoverOpacity(opacity);
        for (const Vec2& t : tiles) {
            ASSERT_TRUE(cover->getTileAt(t));
            EXPECT_EQ(cover->getTileAt(t)->getOpacity(), opacity);
        }
        EXPECT_EQ(cover->getLocalZOrder(), opacity == 255 ? 1 : 100) << opacity;
    }
    EXPECT_FALSE(cover->getTileAt(Vec2(5, 5)));  // empty cells get no sprite
}

TEST_F(CoverTest, TheStepMakesACoverWithATopLeftTileSeeThrough) {
    start(7);
    h.frames(1);
    EXPECT_TRUE(world->isStageCoverTransparent);
    EXPECT_EQ(world->stageCover->getTileAt(Vec2(0, 0))->getOpacity(), 167);
    EXPECT_EQ(world->stageCover->getLocalZOrder(), 100);
}

// The children a node has now, each held alive, so that none of their addresses can go to a node made
// later: a child not among them is a new one.
class HeldChildren {
public:
    // Copies the pointers out of the parent's list, which goes on changing, and takes one
    // reference on each node.
    explicit HeldChildren(Node* parent) : nodes_(parent->getChildren().begin(), parent->getChildren().end()) {
        for (Node* node : nodes_) node->retain();
    }
    ~HeldChildren() {
        for (Node* node : nodes_) node->release();
    }
    // A copy would hold the same pointers without references of its own, and its destructor would
    // release them a second time.
    HeldChildren(const HeldChildren&) = delete;
    HeldChildren& operator=(const HeldChildren&) = delete;

    // Counts by address, not by difference in size: with a and b held and b and c there now, the
    // result is 1, although the parent still has two children.
    size_t newIn(Node* parent) const {
        size_t n = 0;
        for (Node* child : parent->getChildren())
            if (std::find(nodes_.begin(), nodes_.end(), child) == nodes_.end()) ++n;
        return n;
    }

private:
    std::vector<Node*> nodes_;
};

class FarmSmokeTest : public BattleWorldTest {};

TEST_F(FarmSmokeTest, AFinishedFarmSmokesEveryOnePointSevenSeconds) {
    start(2);
    EnemyBase* farm = place(UnitType::kFarm, 0, Vec2(300, 200));
    h.frames(2);
    world->setAfterBuildingProcess(farm);
    EXPECT_EQ(farm->smokePoint, farm->getPosition() + Vec2(-18, 110) * world->imageScale);
    EXPECT_TRUE(farm->isScheduled(&Movable::makingSmoke));
    Node* parent = farm->getParent();
    const HeldChildren before(parent);
    h.advance(1.6);
    EXPECT_EQ(before.newIn(parent), 0u);
    // In all 1.75 s have passed, just beyond the first 1.7 s; the next advance ends at 3.45 s,
    // just beyond the second at 3.4 s.
    h.advance(0.15);
    EXPECT_EQ(before.newIn(parent), 1u);
    h.advance(1.7);
    EXPECT_EQ(before.newIn(parent), 2u);
}

struct DecoCase {
    int unitType;
    size_t decorations;
};
class DecoTest : public BattleWorldTest, public ::testing::WithParamInterface<DecoCase> {};

TEST_P(DecoTest, FlagsAndPropellersGoOnTheirBuildingsOnly) {
    const DecoCase c = GetParam();
    start(2);
    EnemyBase* building = place(c.unitType, 0, Vec2(300, 200));
    h.frames(2);
    // Counted after the two frames, so that only children added by the call below enter the
    // difference.
    const size_t before = building->getChildrenCount();
    world->addDecoToBuilding(building);
    EXPECT_EQ(building->getChildrenCount() - before, c.decorations);
    EXPECT_FALSE(building->isScheduled(&Movable::makingSmoke));
}

INSTANTIATE_TEST_SUITE_P(Types, DecoTest,
                         ::testing::Values(DecoCase{UnitType::kCastle, 1}, DecoCase{UnitType::kAirport, 1},
                                           DecoCase{UnitType::kBarracks, 0}));

}  // namespace

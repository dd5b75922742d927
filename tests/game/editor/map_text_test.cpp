// The user map text the editor writes: the worked examples byte for byte,
// and maps painted at random (fixed seeds) read back by the battle world's
// reader with the same objects and occupancy record.
#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "EditorFixture.h"
#include "battle/UserMapText.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class EditorMapTextTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_NE(open(kShippedTemplate), nullptr);
        h.frames(1);
    }
    EnemyBase* enemy(int type, int x, int y, int act, int minutes) {
        EnemyBase* unit = world->createUnit(type, 1, false, world->getPositionFromTileCoordinate(x, y),
                                            EditorWorld::getUnitName(type), 1, EditorWorld::getSpriteNameForUnit(type));
        unit->unitAct = act;
        unit->scheduledAttackTime = minutes;
        return unit;
    }
};

TEST_F(EditorMapTextTest, AnEmptyMapIsOneRunOfFreeTiles) { EXPECT_EQ(world->buildMapText(), "70/70_0/4900____"); }

TEST_F(EditorMapTextTest, WritesTheWorkedExampleByteForByte) {
    world->brushTile(1, Vec2(0, 1));    // a tree
    world->brushTile(2, Vec2(10, 12));  // a gold mine, 3 x 3
    world->brushTile(3, Vec2(5, 6));    // a swordman of the player
    enemy(23, 40, 30, 3, 2);            // an orc axe attacking after 2 minutes
    h.frames(1);
    const std::string text = world->buildMapText();
    EXPECT_EQ(text, "70/70_0/1|49/1|0/710|48/3|0/67|48/3|0/67|48/3|0/4045_1/5/6|__23/3/2/40/30|_11/10/12|");
    EXPECT_EQ(text.size(), 84u);
}

TEST_F(EditorMapTextTest, ATreeOnTheFirstTileStartsWithTheEmptyRun) {
    world->brushTile(1, Vec2(0, 0));
    h.frames(1);
    EXPECT_EQ(world->buildMapText().rfind("70/70_0/0|49/1|0/4899_", 0), 0u);
}

TEST_F(EditorMapTextTest, AnEnemysMinutesAreWrittenAsTheyAre) {
    enemy(24, 3, 4, 0, 2);
    enemy(25, 5, 6, 3, -1);  // never given a time
    h.frames(1);
    UserMap map;
    std::string why;
    ASSERT_TRUE(parseUserMap(world->buildMapText(), Size(70, 70), map, why)) << why;
    ASSERT_EQ(map.objects.size(), 2u);
    EXPECT_EQ(map.objects[0].minutes, 2);
    EXPECT_EQ(map.objects[1].minutes, -1);
    EXPECT_NE(world->buildMapText().find("_24/0/2/3/4|25/3/-1/5/6|_"), std::string::npos);
}

// One object as the text records it.
using Entry = std::tuple<int, int, int, int, int, int>;  // section, type, x, y, act, minutes

std::vector<Entry> entriesOf(const UserMap& map) {
    std::vector<Entry> out;
    for (const UserMap::Object& o : map.objects) out.emplace_back(o.section, o.type, o.x, o.y, o.act, o.minutes);
    std::sort(out.begin(), out.end());
    return out;
}

class EditorRandomMapTest : public EditorMapTextTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(EditorRandomMapTest, IsReadBackByTheBattleReaderWithTheSameObjects) {
    std::mt19937 random(GetParam());
    auto draw = [&random](int below) { return int(random() % unsigned(below)); };
    for (int i = 0; i < 120; ++i) world->brushTile(1 + draw(EditorWorld::kBrushCount), Vec2(float(draw(70)), float(draw(70))));
    for (int i = 0; i < 15; ++i) {
        const int type = 23 + draw(5);
        enemy(type, draw(70), draw(70), draw(2) * 3, draw(10) - 1);
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = world->getPositionFromTileCoordinate(draw(70), draw(70));
        world->createUnit(UnitType::kSwordman, 3, false, at, "swordman", 1, "swordmanStand0.png");
    }
    h.frames(1);

    const UserMap written = world->getUserMap();
    UserMap read;
    std::string why;
    ASSERT_TRUE(parseUserMap(world->buildMapText(), Size(70, 70), read, why)) << why;
    EXPECT_EQ(read.width, 70);
    EXPECT_EQ(read.height, 70);
    EXPECT_EQ(read.deco, written.deco);
    EXPECT_EQ(entriesOf(read), entriesOf(written));
    // Every object of the side lists is in the text except the trees, which live in the deco runs.
    size_t objects = world->heroArray.size() + world->readyHeroArray.size() + world->enemyArray.size();
    for (EnemyBase* unit : world->mutualArray) objects += unit->unitType != UnitType::kMapTree;
    EXPECT_EQ(read.objects.size(), objects);
    EXPECT_FALSE(world->heroArray.empty());
    EXPECT_FALSE(world->readyHeroArray.empty());
    // The deco record as the layer holds it, column by column.
    for (int x = 0; x < 70; ++x)
        for (int y = 0; y < 70; ++y) ASSERT_EQ(read.deco[size_t(x * 70 + y)], decoAt(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditorRandomMapTest, ::testing::Values(1u, 39u, 2024u));

}  // namespace

// Loading a map text into the editor (the shipped 70 x 70 template): a saved
// slot comes back in the first frame of the new editor and saves to the same
// text; the reading of trees, enemies and buildings; malformed texts refused
// whole with nothing placed.
#include <ostream>
#include <random>

#include "EditorFixture.h"
#include "common/StoreKeys.h"
#include "render/Label.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class EditorLoadTest : public EditorShippedTest {
protected:
    // Hands a text to the open editor; its next step reads it.
    void load(const std::string& text) {
        gm->loadMapData = text;
        h.frames(1);
    }
    // Saves the open map into slot 2 and loads the slot through the menu into a new editor.
    std::string saveAndReload() {
        const std::string text = world->buildMapText();
        storeKey::set(storeKey::kMapSlotText, text, 2);
        hud->selectedMenuSlot = 2;
        hud->loadMap();
        h.frames(1);  // the new scene replaces the old one at the end of this frame
        hud = gm->getEditorHud();
        world = hud ? hud->world : nullptr;
        h.frames(1);  // its first step reads the text and files what it placed
        return text;
    }
    bool showsMapDataError() const {
        auto* message = hud->getChildByName<Label*>("lblInstanceMessage");
        return message && message->getString() == "Map data error";
    }
    size_t listed() const {
        return world->heroArray.size() + world->readyHeroArray.size() + world->enemyArray.size() +
               world->mutualArray.size() + world->unitsToCreateArray.size();
    }
};

TEST_F(EditorLoadTest, ASavedSlotComesBackInTheFirstFrameAndSavesTheSameText) {
    EnemyBase* ally = world->brushTile(4, Vec2(21, 55));
    EnemyBase* axe = world->brushTile(15, Vec2(25, 50));
    world->brushTile(3, Vec2(20, 55));
    world->brushTile(8, Vec2(30, 40));   // castle
    world->brushTile(2, Vec2(40, 40));   // gold mine
    world->brushTile(21, Vec2(50, 10));  // bunker
    for (int y = 0; y < 5; ++y) world->brushTile(1, Vec2(10, float(y)));
    world->brushTile(1, Vec2(31, 41));  // a tree on the castle's footprint
    h.frames(1);
    hud->changeAlliSide(ally, Movable::kWaitingAlly);
    hud->changeAlliSide(axe, Movable::kEnemySide);
    axe->unitAct = Movable::kActAttack;
    axe->scheduledAttackTime = 2;
    // A tree no brush may paint, as a template plants one.
    world->createTree(world->getPositionFromTileCoordinate(69, 69));

    const std::string text = saveAndReload();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(gm->loadMapData.empty());
    EXPECT_EQ(world->heroArray.size(), 3u);
    EXPECT_EQ(world->readyHeroArray.size(), 1u);
    EXPECT_EQ(world->enemyArray.size(), 1u);
    EXPECT_EQ(world->buildMapText(), text);
    // And once more: a loaded map loads to the same text.
    EXPECT_EQ(saveAndReload(), text);
    EXPECT_EQ(world->buildMapText(), text);
}

class EditorRandomLoadTest : public EditorLoadTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(EditorRandomLoadTest, APaintedMapSavesTheSameTextAfterLoading) {
    std::mt19937 random(GetParam());
    auto draw = [&random](int below) { return int(random() % unsigned(below)); };
    for (int i = 0; i < 80; ++i)
        world->brushTile(1 + draw(EditorWorld::kBrushCount), Vec2(float(draw(70)), float(draw(70))));
    h.frames(1);
    const std::string text = saveAndReload();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->buildMapText(), text);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditorRandomLoadTest, ::testing::Values(3u, 40u, 2025u));

TEST_F(EditorLoadTest, RunsOfTreesArePlantedColumnByColumn) {
    load("70/70_0/0|49/3|0/4897_____");
    ASSERT_EQ(world->mutualArray.size(), 3u);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(decoAt(0, y), 49);
        EXPECT_EQ(world->placedArray[y][0], EditorWorld::kTreeBrush);
        EXPECT_NE(taggedAt(0, y), nullptr);
    }
    EXPECT_EQ(decoAt(0, 3), 0);
    EXPECT_EQ(decoAt(1, 0), 0);
}

TEST_F(EditorLoadTest, AnEnemyKeepsItsOrderAndMinutes) {
    load("70/70_0/4900___23/3/2/10/20|_");
    ASSERT_EQ(world->enemyArray.size(), 1u);
    EnemyBase* axe = world->enemyArray.at(0);
    EXPECT_EQ(axe->unitType, UnitType::kOrcAxe);
    EXPECT_EQ(axe->alliSide, Movable::kEnemySide);
    EXPECT_EQ(axe->getTag(), 1410);
    EXPECT_EQ(axe->unitAct, Movable::kActAttack);
    EXPECT_EQ(axe->scheduledAttackTime, 2);
    EXPECT_EQ(axe->getPosition(), world->getPositionFromTileCoordinate(10, 20));
    EXPECT_EQ(axe->getName(), "worker");
    EXPECT_EQ(world->placedArray[20][10], 0) << "loaded objects get no brush entry";
}

TEST_F(EditorLoadTest, ABuildingMarksItsFootprintFromItsFirstTile) {
    load("70/70_0/4900_7/5/5|____");
    ASSERT_EQ(world->heroArray.size(), 1u);
    EnemyBase* castle = world->heroArray.at(0);
    EXPECT_TRUE(castle->isBuilding);
    EXPECT_EQ(castle->buildingStartCoordinate, Vec2(5, 5));
    EXPECT_EQ(castle->getPosition(), world->getPositionFromTileCoordinate(5, 5) + Vec2(75, -50));
    for (int x = 4; x <= 9; ++x)
        for (int y = 4; y <= 8; ++y) EXPECT_EQ(decoAt(x, y), x >= 5 && x <= 8 && y >= 5 && y <= 7 ? 48 : 0);
}

// Texts the battle's reader refuses, or of another size than the template: nothing is placed.
struct BadText {
    const char* label;
    const char* text;
    friend void PrintTo(const BadText& c, std::ostream* os) { *os << c.label; }
};

class EditorBadTextTest : public EditorLoadTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(EditorBadTextTest, IsRefusedWholeWithNothingPlaced) {
    harness::LogCapture logs;
    load(GetParam().text);
    EXPECT_TRUE(gm->loadMapData.empty());
    EXPECT_EQ(objectCount(), 0);
    EXPECT_EQ(listed(), 0u);
    for (int x = 0; x < 70; ++x)
        for (int y = 0; y < 70; ++y) ASSERT_EQ(decoAt(x, y), 0) << x << "," << y;
    EXPECT_TRUE(showsMapDataError());
    EXPECT_TRUE(logs.contains("map text refused"));
    // The editor goes on with the bare template: it saves.
    EXPECT_EQ(world->buildMapText(), "70/70_0/4900____");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditorBadTextTest,
    ::testing::Values(BadText{"five_sections", "70/70_0/4900_1/5/5|__"},
                      BadText{"size_of_one_field", "70_0/4900_____"},
                      BadText{"smaller_map", "20/20_0/400_____"},
                      BadText{"larger_map", "71/70_0/4970_____"},
                      BadText{"run_of_one_field", "70/70_49|0/4900_____"},
                      BadText{"runs_short", "70/70_49/3|0/4000_1/5/5|____"},
                      BadText{"runs_long", "70/70_0/4901_____"},
                      BadText{"entry_of_two_fields", "70/70_0/4900_1/5|____"},
                      BadText{"enemy_of_four_fields", "70/70_0/4900___23/3/2/10|_"},
                      BadText{"unit_off_the_map", "70/70_0/4900_1/70/5|____"},
                      BadText{"footprint_off_the_map", "70/70_0/4900_7/68/5|____"},
                      BadText{"letters", "70/70_0/4900_a/b/c|____"},
                      BadText{"minutes_past_the_bound", "70/70_0/4900___23/3/121/10/20|_"}));

}  // namespace

// Building placement: the template's snap and cells, blocked tiles (trees,
// soil, the map's edge), the price and prerequisite checks of a build
// command, the check again when the worker arrives, and the build order.
#include <ostream>

#include "BattleOrdersFixture.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kTreeGid = 49, kRockGid = 141;

class PlacementTest : public BattleOrdersTest {
protected:
    // The template moved so that its anchor tile is (x, y), checked as a drag does.
    void placeTemplateAt(int x, int y) {
        world->buildingTemplate->setPosition(world->getPositionFromTileCoordinate(x, y) - Vec2(25, 24));
        world->checkBuildingTemplate();
        ASSERT_EQ(world->buildingTemplateCoordinate, Vec2(float(x), float(y)));
    }
    Color3B cellColour(int tag) const { return world->buildingTemplate->getChildByTag(tag)->getColor(); }
    const Color3B kRed{255, 0, 0}, kGreen{0, 255, 0};
};

TEST_F(PlacementTest, TheTemplateSnapsNearTheMiddleWithOneCellPerFootprintTile) {
    world->setPosition(Vec2(-317, -211));
    world->createBuildingTemplate(7, "castle.png");
    Node* templ = world->buildingTemplate;
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->getParent(), world);
    EXPECT_EQ(templ->getLocalZOrder(), 10);
    EXPECT_EQ(templ->getTag(), 7);
    EXPECT_EQ(templ->getName(), "castle.png");
    EXPECT_EQ(templ->getContentSize(), Size(4, 3));
    // ((size / 2 - layer position) x image scale), snapped down to 100 and one pixel below.
    const float x = (world->size.width / 2 + 317) * world->imageScale;
    const float y = (world->size.height / 2 + 211) * world->imageScale;
    EXPECT_FLOAT_EQ(templ->getPositionX(), x - float(int(x) % 100));
    EXPECT_FLOAT_EQ(templ->getPositionY(), y - float(int(y) % 100) - 1);
    for (int i = 0; i < 12; ++i) {
        auto* cell = dynamic_cast<Sprite*>(templ->getChildByTag(i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->getPosition(), Vec2(float(i % 4 * 50), float(i / 4 * 50))) << i;
        EXPECT_EQ(cell->getBoundingBox().size, Size(50, 50));
        EXPECT_EQ(cell->getOpacity(), 150);
    }
    EXPECT_EQ(templ->getChildByTag(12), nullptr);
    EXPECT_EQ(world->buildingTemplateSize, Size(4, 3));
}

struct CellCase {
    const char* name;
    int anchorX, anchorY;  // a 3 x 2 farm
    int gid;               // 49 on the deco layer or 141 on the soil layer at (blockX, blockY); 0 none
    int blockX, blockY;
    int redCell;  // -1: all green; 99: the cells of a column off the map
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
};

class TemplateCellTest : public PlacementTest, public ::testing::WithParamInterface<CellCase> {};

// Cell i covers column anchor x + i mod 3 and row anchor y - 1 - i div 3; only that cell turns red.
TEST_P(TemplateCellTest, TurnsRedExactlyOverBlockedTiles) {
    const CellCase& c = GetParam();
    if (c.gid == kTreeGid) world->setTileGID(world->decoLayer, kTreeGid, Vec2(float(c.blockX), float(c.blockY)));
    if (c.gid == kRockGid) world->setTileGID(world->soilLayer, kRockGid, Vec2(float(c.blockX), float(c.blockY)));
    // A unit on a free tile blocks nothing.
    own(1, world->getPositionFromTileCoordinate(c.anchorX, c.anchorY - 1));
    world->createBuildingTemplate(9, "farm.png");
    placeTemplateAt(c.anchorX, c.anchorY);
    for (int i = 0; i < 6; ++i) {
        const bool offMap = c.redCell == 99 && float(c.anchorX + i % 3) >= world->mapSize.width;
        const bool red = i == c.redCell || offMap;
        EXPECT_EQ(cellColour(i), red ? kRed : kGreen) << "cell " << i;
    }
    EXPECT_EQ(world->isBuildingReadyToBuild, c.redCell < 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, TemplateCellTest,
                         ::testing::Values(CellCase{"free", 5, 10, 0, 0, 0, -1},
                                           CellCase{"tree", 5, 10, kTreeGid, 6, 8, 4},
                                           CellCase{"soil", 5, 10, kRockGid, 7, 9, 2},
                                           CellCase{"right edge", 18, 10, 0, 0, 0, 99}),
                         NameOfCase());

TEST_F(PlacementTest, AFootprintOffTheMapIsRefusedOnArrivalAndOccupiesNothing) {
    world->gold = world->lumber = 5000;
    // A farm anchored in the top row: its two rows would lie above the map.
    EXPECT_EQ(world->buildTheBuilding(9, 4, 0, 3, 2, "farm.png", Movable::kPlayerSide, false), nullptr);
    EXPECT_EQ(world->buildTheBuilding(9, 19, 10, 3, 2, "farm.png", Movable::kPlayerSide, false), nullptr);
    EXPECT_EQ(world->gold, 5000);
    // A tree in the top row of the footprint blocks it too.
    world->setTileGID(world->decoLayer, kTreeGid, Vec2(12, 10));
    EXPECT_EQ(world->buildTheBuilding(9, 10, 12, 3, 2, "farm.png", Movable::kPlayerSide, false), nullptr);
    world->setTileGID(world->decoLayer, 0, Vec2(12, 10));
    // Inside the map the same farm stands on rows y - 2 .. y - 1.
    EnemyBase* farm = world->buildTheBuilding(9, 10, 12, 3, 2, "farm.png", Movable::kPlayerSide, false);
    ASSERT_NE(farm, nullptr);
    EXPECT_FALSE(farm->isBuildingComplete);
    for (int x = 10; x <= 12; ++x)
        for (int y = 10; y <= 11; ++y) EXPECT_EQ(world->getTileGIDAt(world->decoLayer, Vec2(float(x), float(y))), 48);
    EXPECT_EQ(farm->getPosition(), Vec2(10 * 50 + 75, float((world->mapHeight / 50 - 12) * 50 + 50)));
    EXPECT_EQ(world->gold, 4600);
    EXPECT_EQ(world->lumber, 4800);
}

TEST_F(PlacementTest, AnEnemyWorkerBuildsForFree) {
    world->gold = world->lumber = 0;
    EnemyBase* farm = world->buildTheBuilding(9, 10, 12, 3, 2, "farm.png", Movable::kEnemySide, true);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->alliSide, Movable::kEnemySide);
    EXPECT_EQ(world->gold, 0);
}

struct BuildCase {
    const char* name;
    int type;
    int gold, lumber;
    int prerequisiteType;      // an own object of this type stands (under construction); -1 none
    const char* refusal;       // the language key shown; null: the template is made
    bool priceRefusal;         // on the price panel (else a toast)
    friend void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }
};

class TryBuildingTest : public PlacementTest, public ::testing::WithParamInterface<BuildCase> {};

// Gold, then lumber, then the building the type needs; a lumbermill still being built counts.
TEST_P(TryBuildingTest, ChecksPricesThenThePrerequisite) {
    const BuildCase& c = GetParam();
    world->gold = c.gold;
    world->lumber = c.lumber;
    if (c.prerequisiteType >= 0) own(c.prerequisiteType, screenMiddle() + Vec2(-400, 0))->isBuildingComplete = false;
    const bool started = world->tryBuilding(c.type);
    EXPECT_EQ(started, c.refusal == nullptr);
    EXPECT_EQ(world->buildingTemplate != nullptr, c.refusal == nullptr);
    EXPECT_EQ(world->gold, c.gold) << "nothing is paid when the placement starts";
    EXPECT_EQ(soundsPlayed(kNotEnoughSound), c.refusal ? 1 : 0);
    const std::string text = c.refusal ? LanguageManager::getInstance()->getText(c.refusal) : "";
    if (c.refusal && c.priceRefusal) {
        EXPECT_TRUE(hud->priceInfo->isVisible());
        EXPECT_EQ(dynamic_cast<QuilLabel*>(hud->priceInfo->getChildByName("lblDescription"))->getString(), text);
        EXPECT_FALSE(hud->priceInfo->getChildByName("lblFood")->isVisible()) << "buildings use no food";
    }
    auto* toast = dynamic_cast<QuilLabel*>(hud->getChildByTag(HudLayer::kToastTag));
    if (c.refusal && !c.priceRefusal) {
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->getString(), text);
    }
    if (!c.refusal) {
        EXPECT_NE(hud->getChildByName("btnCancelBuilding"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, TryBuildingTest,
    ::testing::Values(BuildCase{"paid exactly", 9, 400, 200, -1, nullptr, false},
                      BuildCase{"short of gold", 9, 399, 0, -1, "not enough gold", true},
                      BuildCase{"short of lumber", 9, 400, 199, -1, "not enough lumber", true},
                      BuildCase{"factory without lumbermill", 8, 5000, 5000, -1, "build lumbermill first", false},
                      BuildCase{"factory beside an unfinished lumbermill", 8, 5000, 5000, 10, nullptr, false},
                      BuildCase{"airport without lumbermill", 5, 5000, 5000, 6, "build lumbermill first", false},
                      BuildCase{"temple without orc barracks", 41, 5000, 5000, -1, "build orc barracks first", false},
                      BuildCase{"troll house beside orc barracks", 43, 5000, 5000, 42, nullptr, false},
                      BuildCase{"poor and without lumbermill", 8, 10, 10, -1, "not enough gold", true}),
    NameOfCase());

// Money is checked when a template is placed and again when its worker arrives: two farms
// ordered with the money for one give one farm, and the second worker builds nothing.
TEST_F(PlacementTest, OfTwoOrderedFarmsOnlyTheOneWhoseWorkerArrivesFirstIsPaidFor) {
    world->gold = 400;
    world->lumber = 200;
    EXPECT_TRUE(world->tryBuilding(9));
    EXPECT_TRUE(world->tryBuilding(9));
    EnemyBase* first = own(0, world->getPositionFromTileCoordinate(4, 12));
    EnemyBase* second = own(0, world->getPositionFromTileCoordinate(12, 12) + Vec2(0, 300));
    world->setWorkerToBuild(first, 9, 4, 12);
    world->setWorkerToBuild(second, 9, 12, 12);
    EXPECT_EQ(world->buildingTemplateSize, Size(3, 2));
    EXPECT_EQ(second->builderCoordinate, Vec2(12, 12));
    auto farms = [this] {
        int n = 0;
        for (EnemyBase* unit : world->heroArray) n += unit->unitType == UnitType::kFarm;
        return n;
    };
    const int farmsBefore = farms();
    for (int i = 0; i < 600 && (first->isGoingToBuild || second->isGoingToBuild); ++i) h.frames(1);
    ASSERT_FALSE(first->isGoingToBuild);
    ASSERT_FALSE(second->isGoingToBuild);
    h.frames(2);
    EXPECT_EQ(farms(), farmsBefore + 1);
    EXPECT_EQ(world->gold, 0);
    EXPECT_EQ(world->lumber, 0);
    EXPECT_EQ(world->getTileGIDAt(world->decoLayer, Vec2(12, 11)), 0) << "the second site stays free";
}

TEST_F(PlacementTest, TheCancelButtonEndsThePlacementAndEachStartMakesOneOfItsOwn) {
    world->gold = world->lumber = 5000;
    world->tryBuilding(9);
    world->tryBuilding(6);
    int buttons = 0;
    for (Node* child : hud->getChildren()) buttons += child->getName() == "btnCancelBuilding";
    EXPECT_EQ(buttons, 2);
    Node* button = hud->getChildByName("btnCancelBuilding");
    EXPECT_EQ(button->getPosition(), Vec2(hud->size.width / 2, button->getContentSize().height / 2 + 20));
    world->selectCommand(HudLayer::kBuildPage);
    hud->onCancelBuildingClick();
    EXPECT_EQ(world->buildingTemplate, nullptr);
    EXPECT_EQ(world->selectedCommand, HudLayer::kNoCommand);
    hud->onCancelBuildingClick();
    EXPECT_EQ(hud->getChildByName("btnCancelBuilding"), nullptr);
}

}  // namespace

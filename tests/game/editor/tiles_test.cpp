// The editor's tile grid on the shipped 70 x 70 template: tile geometry at
// corners and borders, footprints on the deco layer at the map's edges, the
// path grid, the camera and scroll clamps, the minimap frame at two window
// ratios and which minimap drawing a newly filed object redraws.
#include <ostream>

#include "EditorFixture.h"
#include "render/DrawNode.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

class EditorTilesTest : public EditorTest {
protected:
    EditorTilesTest() : EditorTest(2368, 1334) {}
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_NE(open(kShippedTemplate), nullptr);
    }
};

struct TileCase {
    Vec2 position;
    Vec2 tile;
};

TEST_F(EditorTilesTest, TileCentresAndTilesOfPositionsAtCornersAndBorders) {
    EXPECT_EQ(world->getPositionFromTileCoordinate(0, 0), Vec2(25, 3475));
    EXPECT_EQ(world->getPositionFromTileCoordinate(69, 69), Vec2(3475, 25));
    const TileCase cases[] = {
        {{25, 3475}, {0, 0}},    {{3475, 25}, {69, 69}},  {{0, 3500}, {0, 0}},
        // On a border: the tile to the right and, vertically, the tile whose top edge it lies on.
        {{50, 3450}, {1, 1}},    {{49.9f, 3450.1f}, {0, 0}},
        // Outside the map the tiles are outside too; nothing clamps them.
        {{-1, 100}, {-1, 68}},   {{100, -1}, {2, 70}},    {{3500, 100}, {70, 68}},
    };
    for (const TileCase& c : cases)
        EXPECT_EQ(world->getCoordinateFromPosition(c.position), c.tile) << c.position.x << "," << c.position.y;
    EXPECT_TRUE(world->isInGrid(0, 0));
    EXPECT_TRUE(world->isInGrid(69, 69));
    EXPECT_FALSE(world->isInGrid(70, 0));
    EXPECT_FALSE(world->isInGrid(0, -1));
    EXPECT_EQ(world->tileTag(Vec2(3, 2)), 143);
    EXPECT_EQ(world->tileOfTag(143), Vec2(3, 2));
}

TEST_F(EditorTilesTest, FootprintsMarkAndClearOnlyTilesOfTheMap) {
    const Vec2 at = world->getPositionFromTileCoordinate(10, 10);
    world->setOccupy(at, 4, 3, true);
    for (int x = 9; x <= 14; ++x)
        for (int y = 9; y <= 13; ++y)
            EXPECT_EQ(decoAt(x, y), x >= 10 && x <= 13 && y >= 10 && y <= 12 ? 48 : 0) << x << "," << y;
    world->setOccupy(at, 4, 3, false);
    for (int x = 10; x <= 13; ++x)
        for (int y = 10; y <= 12; ++y) EXPECT_EQ(decoAt(x, y), 0);

    // Reaching past the last column and row writes only the tiles inside.
    world->setOccupy(world->getPositionFromTileCoordinate(68, 68), 4, 3, true);
    EXPECT_EQ(decoAt(68, 68), 48);
    EXPECT_EQ(decoAt(69, 69), 48);
    EXPECT_EQ(decoAt(70, 68), 0);
}

TEST_F(EditorTilesTest, ThePathGridMarksTreesAndBuildingsAsBlocking) {
    world->brushTile(1, Vec2(5, 5));   // a tree
    world->brushTile(8, Vec2(20, 20));  // a castle
    world->resetPathState();
    EXPECT_EQ(gm->tileState[5][5], 111);
    EXPECT_EQ(gm->tileState[23][22], 111);
    EXPECT_EQ(gm->tileState[6][5], 101);
    EXPECT_EQ(gm->tileState[69][69], 101);
}

TEST_F(EditorTilesTest, MoveScreenClampsTheCamera) {
    world->moveScreen(Vec2(100, 700));
    EXPECT_EQ(world->getPosition(), Vec2(0, 600));
    world->moveScreen(Vec2(-99999, -99999));
    EXPECT_EQ(world->getPosition(), Vec2(2368 - 3500, 1334 - 3500));
    EXPECT_EQ(world->viewRect, Rect(3500 - 2368, 3500 - 1334, 2368, 1334));
}

TEST_F(EditorTilesTest, ScrollFlagsMoveThirtyPixelsAFrameAndStopAtTheEdges) {
    world->moveScreen(Vec2(-100, -40));
    world->isMapMoveDown = true;
    h.frames(1);
    EXPECT_EQ(world->getPosition(), Vec2(-100, -10));
    h.frames(1);
    EXPECT_EQ(world->getPosition(), Vec2(-100, 0));  // not up to the 600 moveScreen allows
    world->isMapMoveDown = false;

    world->moveScreen(Vec2(2368 - 3500 + 40, 0));
    world->isMapMoveUp = world->isMapMoveRight = true;  // diagonally, both axes each frame
    h.frames(1);
    EXPECT_EQ(world->getPosition(), Vec2(2368 - 3500 + 10, -30));
    h.frames(1);
    EXPECT_EQ(world->getPosition(), Vec2(2368 - 3500, -60));
    world->isMapMoveUp = world->isMapMoveRight = false;

    world->isMapMoveLeft = true;
    h.frames(200);
    EXPECT_EQ(world->getPositionX(), 0);
}

// The minimap frame and the top row of the HUD move right on windows flatter than 700 / 1334.
struct WindowCase {
    const char* label;
    float width, height;
    float frameX, menuButtonX;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.label; }
};

class EditorMiniMapFrameTest : public EditorTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    EditorMiniMapFrameTest() : EditorTest(GetParam().width, GetParam().height) {}
};

TEST_P(EditorMiniMapFrameTest, SitsByTheWindowRatio) {
    const WindowCase& c = GetParam();
    open(kShippedTemplate);
    EXPECT_EQ(world->miniMapStartPos, Vec2(c.frameX, 20));
    for (DrawNode* node : {world->drawMiniMapFrame, world->drawMiniMapForNonMoving, world->drawMiniMapForMoving}) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), hud);
        EXPECT_EQ(node->getPosition(), Vec2(c.frameX, 20));
    }
    EXPECT_EQ(world->drawMiniMapFrame->getLocalZOrder(), 100);
    EXPECT_EQ(world->drawMiniMapForMoving->getLocalZOrder(), 102);
    auto* box = hud->getChildByName<ui::ImageView*>("miniMapBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), Vec2(c.frameX - 20, 0));
    EXPECT_EQ(box->getContentSize(), Size(445, 445));
    // The 70 x 70 map fills the whole 400 x 400 frame.
    EXPECT_FLOAT_EQ(world->miniMapScale, 400.0f / 3500.0f);
    EXPECT_FLOAT_EQ(world->miniMapBit, 400.0f / 70.0f);
    EXPECT_EQ(world->miniMapDrawStartPos, Vec2(0, 0));
    EXPECT_FLOAT_EQ(world->miniMapWidth, 400);
    EXPECT_FLOAT_EQ(world->miniMapHeight, 400);
    auto* menu = hud->getChildByName<ui::Button*>("btnMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPositionX(), c.menuButtonX);
}

INSTANTIATE_TEST_SUITE_P(Windows, EditorMiniMapFrameTest,
                         ::testing::Values(WindowCase{"design_2368x1334", 2368, 1334, 20, 327},
                                           WindowCase{"flat_2400x1200", 2400, 1200, 120, 427}));

// Fill colours of the squares a drawing holds.
std::vector<Color4F> fills(const DrawNode* node) {
    std::vector<Color4F> colours;
    for (const DrawNode::Primitive& p : node->getPrimitives())
        if (p.filled) colours.push_back(p.fillColor);
    return colours;
}

TEST_F(EditorTilesTest, AFiledUnitRedrawsTheMovingMinimapAndABuildingTheStaticOne) {
    h.frames(1);
    world->halfSecTimer = 100;  // keep the half-second redraw out of the way
    world->drawMiniMapForMoving->clear();
    world->drawMiniMapForNonMoving->clear();
    world->brushTile(5, Vec2(30, 30));  // a worker
    h.frames(1);
    EXPECT_EQ(fills(world->drawMiniMapForMoving).size(), 1u);
    EXPECT_TRUE(world->drawMiniMapForNonMoving->getPrimitives().empty());

    world->drawMiniMapForMoving->clear();
    world->brushTile(8, Vec2(10, 10));  // a castle of the player's side
    h.frames(1);
    EXPECT_TRUE(world->drawMiniMapForMoving->getPrimitives().empty());
    const std::vector<DrawNode::Primitive>& squares = world->drawMiniMapForNonMoving->getPrimitives();
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0].fillColor, Color4F(0, 1, 0, 1));
    // Four tiles wide, centred on the castle.
    const Vec2 centre = world->miniMapDrawStartPos + world->heroArray.back()->getPosition() * world->miniMapScale;
    EXPECT_NEAR(squares[0].points[0].x, centre.x - 2 * world->miniMapBit, 1e-3);

    // The half-second redraw brings the worker and the white view rectangle back.
    world->halfSecTimer = 0.01f;
    h.frames(1);
    EXPECT_EQ(fills(world->drawMiniMapForMoving).size(), 1u);
    EXPECT_EQ(world->drawMiniMapForMoving->getPrimitives().size(), 2u);
}

TEST_F(EditorTilesTest, TreesAreDrawnFromTheOccupancyRecord) {
    world->brushTile(1, Vec2(2, 3));
    h.frames(1);
    world->updateMiniMapForNonMoving();
    ASSERT_EQ(fills(world->drawMiniMapForNonMoving).size(), 1u);
    // A tree whose deco mark is gone is not drawn.
    world->setDecoGid(Vec2(2, 3), 0);
    world->updateMiniMapForNonMoving();
    EXPECT_TRUE(world->drawMiniMapForNonMoving->getPrimitives().empty());
}

}  // namespace

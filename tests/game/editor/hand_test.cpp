// The hand tool on the shipped 70 x 70 template (2368 x 1334 screen): a tap
// selects (circle, option buttons), a tap on empty ground deselects, a double
// tap selects a group by type and side, and a drag of the selected object
// settles it on a tile: units trade brush entries and places, buildings,
// mines and trees take their footprint and marks along or go back.
#include <ostream>

#include "EditorFixture.h"
#include "support/Input.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class EditorHandTest : public EditorShippedTest {
protected:
    void SetUp() override {
        EditorShippedTest::SetUp();
        hud->onLeftMenuClick(hud->menuArray.at(EditorHud::kHand));
    }
    EnemyBase* paint(int brush, int x, int y) {
        EnemyBase* object = world->brushTile(brush, Vec2(float(x), float(y)));
        h.frames(1);
        return object;
    }
    // Taps a tile and lets the double-tap window pass.
    void select(int x, int y) {
        harness::tap(onScreen(x, y));
        h.advance(0.4);
    }
    Node* circle() const { return world->getChildByName("sptSelectedCircle"); }
    Node* option(const char* name) const { return hud->getChildByName(name); }
    // An option button stands in view once it has slid up.
    bool inView(const char* name) const {
        Node* button = option(name);
        return button && button->getPositionY() > 0;
    }
    int entry(int x, int y) const { return world->placedArray[y][x]; }
};

TEST_F(EditorHandTest, ATapSelectsAndATapOnEmptyGroundDeselects) {
    EnemyBase* unit = paint(3, 20, 55);
    select(20, 55);
    EXPECT_EQ(hud->selectedUnitForEditDetail.get(), unit);
    ASSERT_NE(circle(), nullptr);
    EXPECT_EQ(circle()->getPosition(), unit->getPosition());
    // The two option buttons stand 40 points apart, 20 above the bottom edge.
    Node* detail = option("btnDetail");
    Node* duplicate = option("btnDuplicate");
    ASSERT_TRUE(detail && duplicate);
    const Size d = detail->getContentSize(), c = duplicate->getContentSize();
    EXPECT_EQ(detail->getPosition(), Vec2(1184 - d.width / 2 - 20, d.height / 2 + 20));
    EXPECT_EQ(duplicate->getPosition(), Vec2(1184 + c.width / 2 + 20, c.height / 2 + 20));

    select(30, 55);
    EXPECT_EQ(hud->selectedUnitForEditDetail.get(), nullptr);
    EXPECT_EQ(circle(), nullptr);
    EXPECT_EQ(detail->getPosition(), Vec2(1184, -d.height));
    EXPECT_EQ(duplicate->getPosition(), Vec2(1184, -c.height));
}

TEST_F(EditorHandTest, ADoubleTapSelectsEveryUnitOfItsTypeOnItsSide) {
    EnemyBase* first = paint(3, 20, 55);
    EnemyBase* second = paint(3, 22, 55);
    EnemyBase* enemy = paint(3, 24, 55);
    paint(4, 26, 55);  // an archer
    hud->changeAlliSide(enemy, Movable::kEnemySide);
    harness::tap(onScreen(20, 55));
    harness::tap(onScreen(20, 55));
    h.advance(0.4);
    ASSERT_EQ(hud->selectedUnitGroup.size(), 2u);
    EXPECT_TRUE(hud->selectedUnitGroup.contains(first));
    EXPECT_TRUE(hud->selectedUnitGroup.contains(second));
    EXPECT_EQ(hud->circleListForSelectedGroup.size(), 2u);
    EXPECT_NE(circle(), nullptr);
    EXPECT_TRUE(inView("btnDetail"));
    EXPECT_FALSE(inView("btnDuplicate")) << "a group is not duplicated";
    // Later than 0.3 s a tap is single again.
    select(20, 55);
    EXPECT_TRUE(hud->selectedUnitGroup.empty());
    EXPECT_TRUE(hud->circleListForSelectedGroup.empty());
}

// What a tap on each kind of object shows.
struct KindCase {
    const char* label;
    int brush;
    bool detail, duplicate;
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label; }
};

class EditorHandKindTest : public EditorHandTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EditorHandKindTest, SelectsWithTheOptionsOfItsKind) {
    const KindCase& c = GetParam();
    world->brushTile(c.brush, Vec2(20, 55));
    h.frames(1);
    select(20, 55);
    ASSERT_NE(hud->selectedUnitForEditDetail.get(), nullptr);
    ASSERT_NE(circle(), nullptr);
    EXPECT_EQ(inView("btnDetail"), c.detail);
    EXPECT_EQ(inView("btnDuplicate"), c.duplicate);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorHandKindTest,
                         ::testing::Values(KindCase{"tree", 1, false, false}, KindCase{"gold_mine", 2, false, false},
                                           KindCase{"castle", 8, true, false}, KindCase{"swordman", 3, true, true}));

TEST_F(EditorHandTest, ADropTradesEntriesAndPlacesWithTheUnitThere) {
    EnemyBase* a = paint(3, 20, 55);
    EnemyBase* b = paint(4, 23, 55);
    select(20, 55);
    harness::drag(0, onScreen(20, 55), onScreen(23, 55), 6);
    EXPECT_EQ(a->getPosition(), world->getPositionFromTileCoordinate(23, 55));
    EXPECT_EQ(a->getTag(), 23 + 55 * 70);
    EXPECT_EQ(b->getPosition(), world->getPositionFromTileCoordinate(20, 55));
    EXPECT_EQ(b->getTag(), 20 + 55 * 70);
    EXPECT_EQ(entry(20, 55), 4);
    EXPECT_EQ(entry(23, 55), 3);
    EXPECT_EQ(soundsPlayed(kDragSound), 1);
    // The circle followed the drop.
    ASSERT_NE(circle(), nullptr);
    EXPECT_EQ(circle()->getPosition(), a->getPosition());
}

TEST_F(EditorHandTest, ADropOnAnEmptyTileCarriesTheEntryAlong) {
    EnemyBase* a = paint(3, 20, 55);
    select(20, 55);
    harness::drag(0, onScreen(20, 55), onScreen(25, 57) + Vec2(10, -10), 6);
    EXPECT_EQ(a->getPosition(), world->getPositionFromTileCoordinate(25, 57));
    EXPECT_EQ(entry(20, 55), 0);
    EXPECT_EQ(entry(25, 57), 3);
    EXPECT_EQ(taggedAt(25, 57), a);
}

TEST_F(EditorHandTest, ADraggedBuildingTakesItsFootprintAlong) {
    EnemyBase* castle = paint(8, 20, 50);  // 4 x 3 tiles
    ASSERT_NE(castle, nullptr);
    select(20, 50);
    // A tap on it moves nothing, though its block is of even width.
    const Vec2 painted = castle->getPosition();
    select(20, 50);
    EXPECT_EQ(castle->getPosition(), painted);

    harness::drag(0, onScreen(20, 50), onScreen(20, 50) + Vec2(100, -100), 6);
    EXPECT_EQ(castle->buildingStartCoordinate, Vec2(22, 52));
    EXPECT_EQ(castle->getPosition(), world->getPositionFromTileCoordinate(22, 52) + Vec2(75, -50));
    EXPECT_EQ(castle->getTag(), 22 + 52 * 70);
    for (int x = 20; x < 26; ++x)
        for (int y = 50; y < 55; ++y)
            EXPECT_EQ(decoAt(x, y), x >= 22 && y >= 52 ? 48 : 0) << x << "," << y;
    EXPECT_EQ(entry(20, 50), 0);
    EXPECT_EQ(entry(22, 52), 8);
    EXPECT_NE(world->buildMapText().find("_7/22/52|"), std::string::npos) << world->buildMapText();
}

TEST_F(EditorHandTest, ADraggedTreeTakesItsMarkAlong) {
    paint(1, 20, 55);
    EnemyBase* tree = taggedAt(20, 55);
    ASSERT_NE(tree, nullptr);
    select(20, 55);
    harness::drag(0, onScreen(20, 55), onScreen(22, 56), 6);
    EXPECT_EQ(taggedAt(22, 56), tree);
    EXPECT_EQ(decoAt(20, 55), 0);
    EXPECT_EQ(decoAt(22, 56), 49);
    EXPECT_EQ(entry(22, 56), 1);
}

TEST_F(EditorHandTest, ACancelledDragPutsTheUnitBack) {
    EnemyBase* a = paint(3, 20, 55);
    select(20, 55);
    const Vec2 start = a->getPosition();
    harness::touchDown(0, onScreen(20, 55));
    harness::touchMove(0, onScreen(20, 55) + Vec2(80, 10));
    EXPECT_NE(a->getPosition(), start) << "the unit follows the finger";
    harness::touchCancel(0, onScreen(20, 55) + Vec2(80, 10));
    EXPECT_EQ(a->getPosition(), start);
    EXPECT_EQ(taggedAt(20, 55), a);
    EXPECT_EQ(entry(20, 55), 3);
    EXPECT_EQ(soundsPlayed(kDragSound), 0);
}

// Drops that cannot be carried out: the object goes back to where it stood, its marks and entries unchanged.
struct RefusedCase {
    const char* label;
    int brush, x, y;      // the dragged object
    int otherBrush, ox, oy;  // what stands in the way (0: nothing)
    Vec2 by;              // the drag, in points
    Vec2 camera;          // the camera during the drag
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }
};

class EditorRefusedDropTest : public EditorHandTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(EditorRefusedDropTest, PutsTheObjectBack) {
    const RefusedCase& c = GetParam();
    world->moveScreen(c.camera);
    EnemyBase* object = world->brushTile(c.brush, Vec2(float(c.x), float(c.y)));
    if (!object) object = taggedAt(c.x, c.y);  // a tree
    ASSERT_NE(object, nullptr);
    if (c.otherBrush) world->brushTile(c.otherBrush, Vec2(float(c.ox), float(c.oy)));
    h.frames(1);
    const Vec2 before = object->getPosition();
    const std::string text = world->buildMapText();
    select(c.x, c.y);
    ASSERT_EQ(hud->selectedUnitForEditDetail.get(), object);
    harness::drag(0, onScreen(c.x, c.y), onScreen(c.x, c.y) + c.by, 6);
    EXPECT_EQ(object->getPosition(), before);
    EXPECT_EQ(object->getTag(), c.x + c.y * 70);
    EXPECT_EQ(entry(c.x, c.y), c.brush);
    EXPECT_EQ(world->buildMapText(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, EditorRefusedDropTest,
    ::testing::Values(
        RefusedCase{"castle_onto_a_castle", 8, 20, 50, 8, 26, 50, Vec2(150, 0), Vec2::ZERO},
        RefusedCase{"castle_onto_a_unit", 8, 20, 50, 3, 25, 51, Vec2(100, 0), Vec2::ZERO},
        RefusedCase{"castle_past_the_last_column", 8, 64, 50, 0, 0, 0, Vec2(100, 0), Vec2(-1132, 0)},
        RefusedCase{"tree_onto_a_tree", 1, 20, 55, 1, 22, 55, Vec2(100, 0), Vec2::ZERO},
        RefusedCase{"unit_onto_a_tree", 3, 20, 55, 1, 22, 55, Vec2(100, 0), Vec2::ZERO},
        RefusedCase{"unit_onto_a_castle", 3, 20, 55, 8, 22, 55, Vec2(100, 0), Vec2::ZERO},
        RefusedCase{"unit_below_the_map", 3, 20, 69, 0, 0, 0, Vec2(0, -200), Vec2(0, 600)}));

}  // namespace

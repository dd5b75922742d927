// The unit detail popup and duplication on the shipped 70 x 70 template:
// side changes list a unit once (a copy not yet filed too), stance and
// minute rules for a unit and its group, the group's name, the ring search
// for a copy's tile (its order, what counts as taken, the map's edges), the
// copy of a loaded unit, and a group member erased.
#include <cstdio>
#include <ostream>
#include <vector>

#include "EditorFixture.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Drives the editor's world and HUD by direct calls instead of touches. A test paints units with a
// brush, selects one by its tile, then opens the popup or duplicates it, and reads the result from
// the unit's fields, the world's side lists and the popup's widgets. The selection is shared state
// in the HUD, so it has to come before showEditDetail or onDuplicateClick, and the popup has to be
// open before its buttons are looked up and handed to the click handlers. The parameterised suites
// run the same path over sides, minute texts and occupied tiles.
class EditorDetailTest : public EditorShippedTest {
protected:
    // The side is changed after the frame in which the unit was painted, and no frame follows, so
    // a caller sees the lists just as changeAlliSide left them. The result is null when the brush
    // returns no unit, and the side change is then skipped.
    EnemyBase* paint(int brush, int x, int y, int side = Movable::kPlayerSide) {
        EnemyBase* unit = world->brushTile(brush, Vec2(float(x), float(y)));
        h.frames(1);
        if (unit && side != Movable::kPlayerSide) hud->changeAlliSide(unit, side);
        return unit;
    }
    // Selects through the HUD directly, so no double-tap timing is involved. With group set, the
    // other units like the one on the tile join the selection.
    void select(int x, int y, bool group = false) {
        hud->showOptions(world->getPositionFromTileCoordinate(x, y), group);
    }
    Node* popup() const { return hud->getChildByName("editDetail"); }
    ui::Widget* find(const char* name) const { return ui::Helper::seekWidgetByName(popup(), name); }
    // A missing widget, or one that is not a text, gives "(none)", so a comparison fails with a
    // readable value instead of reading through a null pointer.
    std::string textOf(const char* name) const {
        auto* text = dynamic_cast<ui::Text*>(find(name));
        return text ? text->getString() : "(none)";
    }
    // How many of the four side lists hold the unit, counting repeats.
    int listings(EnemyBase* unit) const {
        // The comparison adds 0 or 1 per entry. A unit left in its old list as well as the new one
        // gives 2 and a lost unit gives 0, so expecting 1 rules out both.
        int n = 0;
        for (const auto* list : {&world->heroArray, &world->readyHeroArray, &world->enemyArray, &world->mutualArray})
            for (EnemyBase* u : *list) n += u == unit;
        return n;
    }
};

struct SideCase {
    const char* label;
    const char* button;
    int side;
    // GoogleTest finds this friend by argument type and prints the label for a failing case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const SideCase& c, std::ostream* os) { *os << c.label; }
};

class EditorSideTest : public EditorDetailTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(EditorSideTest, ListsTheUnitOnceInItsNewSide) {
    const SideCase& c = GetParam();
    // Starting as a waiting ally makes the player and enemy cases real changes, while the ally
    // case clicks the side the unit already has, which must not list it a second time.
    EnemyBase* unit = paint(3, 20, 55, Movable::kWaitingAlly);
    select(20, 55);
    hud->showEditDetail();
    ASSERT_NE(popup(), nullptr);
    hud->onDetailSideClick(find(c.button));
    // Frames pass before the count, so an entry filed late by the frame update would show up as a
    // second listing.
    h.frames(2);
    EXPECT_EQ(unit->alliSide, c.side);
    EXPECT_EQ(unit->isEnemy, c.side == Movable::kEnemySide);
    EXPECT_EQ(listings(unit), 1);
    // The waiting ally is the fall-through case: its list is readyHeroArray, not heroArray.
    const auto& list = c.side == Movable::kPlayerSide  ? world->heroArray
                       : c.side == Movable::kEnemySide ? world->enemyArray
                                                       : world->readyHeroArray;
    EXPECT_TRUE(list.contains(unit));
    EXPECT_EQ(find("pnlUnit")->isVisible(), c.side == Movable::kEnemySide);
    EXPECT_EQ(find(c.button)->getColor(), Color3B::GREEN);
}

INSTANTIATE_TEST_SUITE_P(Sides, EditorSideTest,
                         ::testing::Values(SideCase{"player", "btnHero", Movable::kPlayerSide},
                                           SideCase{"ally", "btnAlly", Movable::kWaitingAlly},
                                           SideCase{"enemy", "btnEnemy", Movable::kEnemySide}));

TEST_F(EditorDetailTest, AGroupIsNamedWithItsSizeAndChangesSideTogether) {
    // Three units of one brush and one side, so that selecting the first as a group takes in all
    // of them; the number in the popup's name is that group size.
    std::vector<EnemyBase*> men = {paint(3, 20, 55), paint(3, 22, 55), paint(3, 24, 55)};
    select(20, 55, true);
    hud->showEditDetail();
    EXPECT_EQ(textOf("lblName"), "Swordman(3)");
    hud->onDetailSideClick(find("btnEnemy"));
    EXPECT_EQ(world->enemyArray.size(), 3u);
    EXPECT_TRUE(world->heroArray.empty());
    for (EnemyBase* man : men) EXPECT_EQ(listings(man), 1);
}

TEST_F(EditorDetailTest, AnEnemysPopupShowsItsStanceAndMinutes) {
    EnemyBase* axe = paint(15, 20, 55, Movable::kEnemySide);
    // Stance and time are written straight to the unit before the popup opens, so the text and
    // colours checked below have to come from the unit and not from an earlier click.
    axe->unitAct = Movable::kActAttack;
    axe->scheduledAttackTime = 7;
    select(20, 55);
    hud->showEditDetail();
    EXPECT_EQ(textOf("lblName"), "Orc Axe");
    EXPECT_TRUE(find("pnlUnit")->isVisible());
    EXPECT_TRUE(find("pnlAttack")->isVisible());
    EXPECT_EQ(find("btnAttack")->getColor(), Color3B::GREEN);
    EXPECT_EQ(find("btnStay")->getColor(), Color3B::WHITE);
    EXPECT_EQ(textOf("lblMin"), "7");
    EXPECT_EQ(listings(axe), 1);
}

TEST_F(EditorDetailTest, TheStanceAppliesToTheGroupAndAttackersGetAMinute) {
    std::vector<EnemyBase*> axes = {paint(15, 20, 55, Movable::kEnemySide), paint(15, 22, 55, Movable::kEnemySide),
                                    paint(15, 24, 55, Movable::kEnemySide)};
    // Only the third axe has a time before the group is told to attack. The click must therefore
    // leave 1, 1 and 4: the minimum of one minute fills in the unset times and does not overwrite
    // the 4.
    axes[2]->scheduledAttackTime = 4;
    select(20, 55, true);
    hud->showEditDetail();
    hud->onDetailEnemyActionClick(find("btnAttack"));
    for (EnemyBase* axe : axes) EXPECT_EQ(axe->unitAct, Movable::kActAttack);
    EXPECT_EQ(axes[0]->scheduledAttackTime, 1);
    EXPECT_EQ(axes[1]->scheduledAttackTime, 1);
    EXPECT_EQ(axes[2]->scheduledAttackTime, 4) << "a time already set is kept";
    EXPECT_TRUE(find("pnlAttack")->isVisible());
    // Going back to the idle stance must hide the minute panel again, though the units are still
    // enemies.
    hud->onDetailEnemyActionClick(find("btnStay"));
    for (EnemyBase* axe : axes) EXPECT_EQ(axe->unitAct, Movable::kActIdle);
    EXPECT_FALSE(find("pnlAttack")->isVisible());
    EXPECT_EQ(find("btnStay")->getColor(), Color3B::GREEN);
}

// The time buttons count from the text shown; nothing below 0 or past the 120 minutes a map may wait.
struct MinuteCase {
    const char* shown;
    const char* button;
    int minutes;
    friend void PrintTo(const MinuteCase& c, std::ostream* os) { *os << c.shown << " " << c.button; }
};

class EditorMinuteTest : public EditorDetailTest, public ::testing::WithParamInterface<MinuteCase> {};

TEST_P(EditorMinuteTest, CountFromTheShownTextWithinTheirBounds) {
    const MinuteCase& c = GetParam();
    EnemyBase* a = paint(15, 20, 55, Movable::kEnemySide);
    EnemyBase* b = paint(15, 22, 55, Movable::kEnemySide);
    select(20, 55, true);
    hud->showEditDetail();
    // Attacking first gives both units a time of 1, which differs from most of the texts set next.
    hud->onDetailEnemyActionClick(find("btnAttack"));
    // Only the label is changed, not the units. With "5" shown and the units at 1, btnDown must
    // give 4; counting from the units would give 0. At the ends, "0" down stays 0 and "120" up
    // stays 120.
    dynamic_cast<ui::Text*>(find("lblMin"))->setString(c.shown);
    hud->onDetailEnemyActionTimeClick(find(c.button));
    EXPECT_EQ(textOf("lblMin"), std::to_string(c.minutes));
    EXPECT_EQ(a->scheduledAttackTime, c.minutes);
    EXPECT_EQ(b->scheduledAttackTime, c.minutes);
}

INSTANTIATE_TEST_SUITE_P(Minutes, EditorMinuteTest,
                         ::testing::Values(MinuteCase{"0", "btnDown", 0}, MinuteCase{"1", "btnDown", 0},
                                           MinuteCase{"5", "btnDown", 4}, MinuteCase{"0", "btnUp", 1},
                                           MinuteCase{"119", "btnUp", 120}, MinuteCase{"120", "btnUp", 120}));

// ---------------------------------------------------------------- duplicating

TEST_F(EditorDetailTest, ACopyKeepsTheSideStanceAndTimeAndIsListedOnce) {
    EnemyBase* axe = paint(15, 20, 55, Movable::kEnemySide);
    axe->unitAct = Movable::kActAttack;
    axe->scheduledAttackTime = 3;
    select(20, 55);
    hud->onDuplicateClick();
    // (21, 56) is offset (1, 1) from the original, the first tile tried. The copy carries its
    // tile's tag at once, before any frame has run.
    EnemyBase* copy = taggedAt(21, 56);
    ASSERT_NE(copy, nullptr);
    // The frame gives the world its chance to file the copy, so a copy listed both on duplication
    // and in the update would count 2.
    h.frames(1);
    EXPECT_EQ(copy->unitType, UnitType::kOrcAxe);
    EXPECT_EQ(copy->alliSide, Movable::kEnemySide);
    EXPECT_TRUE(copy->isEnemy);
    EXPECT_EQ(copy->unitAct, Movable::kActAttack);
    EXPECT_EQ(copy->scheduledAttackTime, 3);
    EXPECT_EQ(listings(copy), 1);
    EXPECT_EQ(world->enemyArray.size(), 2u);
    // In the saved record 23 is the orc axe's type, the third field is the attack minute, and
    // 21/56 is the copy's tile.
    EXPECT_NE(world->buildMapText().find("23/3/3/21/56|"), std::string::npos);
}

TEST_F(EditorDetailTest, ACopyOfAPlayerUnitIsListedOnceInTheHeroList) {
    paint(3, 20, 55);
    select(20, 55);
    hud->onDuplicateClick();
    h.frames(1);
    // An assertion rather than an expectation, because at(1) below needs a second entry; the copy
    // comes after the original.
    ASSERT_EQ(world->heroArray.size(), 2u);
    EXPECT_EQ(listings(world->heroArray.at(1)), 1);
}

// What stands around the unit decides where its copy goes: ring 1 from (1, 1) round to (0, 1), then ring 2.
enum class Block { kEntry, kTree, kObject };
// Tiles are given as offsets from home so that one test body serves the middle of the map and its
// corners. The block kind says by which of three separate marks the taken tiles are occupied.
struct RingCase {
    const char* label;
    int homeX, homeY;
    std::vector<Vec2> taken;  // offsets from home
    Block block;
    Vec2 expected;  // offset of the copy
    friend void PrintTo(const RingCase& c, std::ostream* os) { *os << c.label; }
};

// Tile y grows down the screen, so this order starts at the lower right and runs
// counter-clockwise. With all eight taken, the search goes on at (1, 2), not at the corner (2, 2).
const std::vector<Vec2> kRingOne = {{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}};

class EditorRingTest : public EditorDetailTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(EditorRingTest, ACopyTakesTheFirstFreeTile) {
    const RingCase& c = GetParam();
    paint(3, c.homeX, c.homeY);
    for (const Vec2& offset : c.taken) {
        const Vec2 tile(float(c.homeX) + offset.x, float(c.homeY) + offset.y);
        switch (c.block) {
            // The brush table is indexed row first, [y][x]. Only the entry is written and no
            // object is made, so the search must respect the entry by itself.
            case Block::kEntry: world->placedArray[int(tile.y)][int(tile.x)] = 27; break;
            // Only the decoration layer is marked here; there is neither a brush entry nor an
            // object on the tile.
            case Block::kTree: world->setDecoGid(tile, EditorWorld::kTreeGid); break;
            case Block::kObject: {
                // Made without a brush, as a loaded unit is, so the brush table still holds
                // nothing for this tile.
                EnemyBase* loaded = world->createUnit(UnitType::kSwordman, 0, false,
                                                      world->getPositionFromTileCoordinate(int(tile.x), int(tile.y)),
                                                      "worker", 1, "swordmanStand0.png");
                // The tag ties the unit to its tile as x + y * 70, so (21, 56) is 3941. It is what
                // lets the tile be recognised as taken.
                loaded->setTag(world->tileTag(tile));
                break;
            }
        }
    }
    // Counted after the blocking objects are in place, so the difference of one is the copy alone.
    const int before = objectCount();
    select(c.homeX, c.homeY);
    hud->onDuplicateClick();
    EXPECT_EQ(objectCount(), before + 1);
    EnemyBase* copy = taggedAt(c.homeX + int(c.expected.x), c.homeY + int(c.expected.y));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->unitType, UnitType::kSwordman);
}

// In the bottom right corner (70, 70), (70, 69) and (70, 68) lie off the map, so the fourth
// offset, (0, -1), is the first usable one. In the top left corner only three neighbours exist;
// with those taken the copy lands in ring 2.
INSTANTIATE_TEST_SUITE_P(
    Rings, EditorRingTest,
    ::testing::Values(RingCase{"all_free", 20, 55, {}, Block::kEntry, Vec2(1, 1)},
                      RingCase{"first_painted", 20, 55, {{1, 1}}, Block::kEntry, Vec2(1, 0)},
                      RingCase{"first_a_tree", 20, 55, {{1, 1}}, Block::kTree, Vec2(1, 0)},
                      RingCase{"first_a_loaded_object", 20, 55, {{1, 1}}, Block::kObject, Vec2(1, 0)},
                      RingCase{"seven_taken", 20, 55, {{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}},
                               Block::kEntry, Vec2(0, 1)},
                      RingCase{"surrounded", 20, 55, kRingOne, Block::kEntry, Vec2(1, 2)},
                      RingCase{"bottom_right_corner", 69, 69, {}, Block::kEntry, Vec2(0, -1)},
                      RingCase{"top_left_corner_surrounded", 0, 0, {{1, 1}, {1, 0}, {0, 1}}, Block::kEntry,
                               Vec2(1, 2)}));

TEST_F(EditorDetailTest, NoFreeTileMeansNoCopy) {
    paint(3, 20, 55);
    // Only empty entries are filled, so the painted unit keeps its own brush entry while every
    // other tile becomes taken.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x)
            if (world->placedArray[y][x] == 0) world->placedArray[y][x] = 27;
    select(20, 55);
    // The capture has to exist before the click, or the message would be missed.
    harness::LogCapture logs;
    hud->onDuplicateClick();
    EXPECT_EQ(objectCount(), 1);
    EXPECT_TRUE(logs.contains("no free tile"));
}

TEST_F(EditorDetailTest, ACopyOfALoadedUnitIsOfItsTypeAndLeavesLoadedNeighboursAlone) {
    // An orc axe on (20, 55) and a swordman on (21, 56), its first ring tile; loaded objects have no brush entry.
    gm->loadMapData = "70/70_0/4900_1/21/56|__23/3/2/20/55|_";
    // The map text is picked up by the frame update, so the lists are filled only after this
    // frame.
    h.frames(1);
    ASSERT_EQ(world->enemyArray.size(), 1u);
    ASSERT_EQ(world->heroArray.size(), 1u);
    // Kept to compare identity later: the tile must still hold this same object, not a new one of
    // any type.
    EnemyBase* neighbour = taggedAt(21, 56);
    select(20, 55);
    hud->onDuplicateClick();
    h.frames(1);
    EXPECT_EQ(taggedAt(21, 56), neighbour);
    // The swordman's tile is skipped although it has no brush entry, which leaves (1, 0), the
    // second offset of the ring.
    EnemyBase* copy = taggedAt(21, 55);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->unitType, UnitType::kOrcAxe);
    EXPECT_EQ(copy->scheduledAttackTime, 2);
    EXPECT_EQ(world->enemyArray.size(), 2u);
}

TEST_F(EditorDetailTest, AnErasedMemberLeavesTheGroupWithItsCircle) {
    paint(3, 20, 55);
    paint(3, 22, 55);
    paint(3, 24, 55);
    select(20, 55, true);
    ASSERT_EQ(hud->selectedUnitGroup.size(), 3u);
    // The group and its circles run in paint order: the middle one goes.
    Sprite* middle = hud->circleListForSelectedGroup.at(1);
    // Erasing drops the circle from the list and from its parent, which could free it. The extra
    // reference keeps the sprite alive until getParent has been read, and the release below
    // balances it.
    middle->retain();
    world->eraseTile(Vec2(22, 55));
    EXPECT_EQ(hud->selectedUnitGroup.size(), 2u);
    EXPECT_EQ(hud->circleListForSelectedGroup.size(), 2u);
    EXPECT_EQ(middle->getParent(), nullptr);
    middle->release();
    hud->showEditDetail();
    // A side change after the erasure must reach just the two members left, so the enemy list ends
    // at 2.
    hud->onDetailSideClick(find("btnEnemy"));
    EXPECT_EQ(world->enemyArray.size(), 2u);

    // Erasing the selected unit ends the selection.
    world->eraseTile(Vec2(20, 55));
    // The selected unit was the one on (20, 55), so erasing the middle member left the selection
    // standing, while this erasure clears the unit, the group and both kinds of circle, even
    // though another member is still on the map.
    EXPECT_EQ(hud->selectedUnitForEditDetail.get(), nullptr);
    EXPECT_TRUE(hud->selectedUnitGroup.empty());
    EXPECT_TRUE(hud->circleListForSelectedGroup.empty());
    EXPECT_EQ(world->getChildByName("sptSelectedCircle"), nullptr);
}

}  // namespace

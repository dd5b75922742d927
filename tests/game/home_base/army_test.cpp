// The army on the base: the inventory and the deck (from its text and from
// its record keys) read at load and written back whole, food, the deck's
// figures on the map, and the heroes: placed on their saved tiles, or walking
// from the castle when they have none, their tiles kept and "heropos" sent only
// when a tile changed.
#include <ostream>

#include "HomeBaseFixture.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

std::string at(std::time_t t) { return std::to_string(static_cast<long long>(t)); }

struct ArmyCase {
    const char* name;
    const char* inventory;    // stored inventory text ("{T}": an upgrade's end)
    const char* deck;         // stored deck text, read when `deckFromText`
    bool deckFromText;        // the record is stale: the deck comes from its text, not its keys
    const char* inventoryOut;  // the inventory text the load writes back
    const char* deckOut;       // the deck text after the load
    size_t inventoryCount;
    std::vector<Vec2> figures;  // where the deck's figures stand
    const char* logged;         // a refusal the load logs, or null
};
void PrintTo(const ArmyCase& c, std::ostream* os) { *os << c.name; }

std::string withEnd(const char* text) {
    std::string s = text;
    for (size_t at = s.find("{T}"); at != std::string::npos; at = s.find("{T}"))
        s.replace(at, 3, std::to_string(HomeBaseTest::kStart + 30));
    return s;
}

class ArmyStringTest : public HomeBaseTest, public ::testing::WithParamInterface<ArmyCase> {};

// The stored army comes back as records and figures, and is written back as it was read.
TEST_P(ArmyStringTest, IsReadIntoRecordsAndWrittenBackWhole) {
    const ArmyCase& c = GetParam();
    storeKey::set(storeKey::kUnitInventoryText, withEnd(c.inventory));
    if (c.deckFromText) {
        storeKey::set(storeKey::kUnitDeckText, std::string(c.deck));
        storeKey::set(storeKey::kBattleDataInvalidate, true);
        gm->isBattleDataLoadComplete = true;  // fetched already in this run: loaded at once
    } else {
        std::vector<UnitInfo> keys = gm->getUnitListFromString(c.deck);
        gm->saveBattleUnitDeck(keys);
        storeKey::set(storeKey::kUnitDeckText, std::string("_kept_"));
    }
    harness::LogCapture log;
    ASSERT_TRUE(openBase("7/1/14/15_"));
    EXPECT_EQ(base->inventoryCountMax, 52);
    EXPECT_EQ(base->unitInfoListInventory.size(), c.inventoryCount);
    EXPECT_EQ(storeKey::get(storeKey::kUnitInventoryText), withEnd(c.inventoryOut));
    EXPECT_TRUE(storeKey::get(storeKey::kDeckSaveReturnToIndividualSystem));
    EXPECT_EQ(storeKey::get(storeKey::kUnitDeckText), c.deckOut);
    ASSERT_EQ(base->unitsDeck.size(), c.figures.size());
    ASSERT_EQ(base->unitInfoListDeck.size(), c.figures.size());
    for (size_t i = 0; i < c.figures.size(); ++i) {
        Movable* figure = base->unitsDeck.at(i);
        EXPECT_EQ(figure->getPosition(), c.figures[i]) << i;
        EXPECT_EQ(figure->unitType, base->unitInfoListDeck[i]->unitType) << "figure and record are one soldier";
        EXPECT_NE(figure->getParent(), nullptr) << "on the map";
    }
    if (c.logged) {
        EXPECT_GE(log.count(c.logged), 1);
    }
    // The deck's keys hold the deck as loaded, whichever form it came from.
    EXPECT_EQ(gm->getBattleUnitDeck().size(), c.figures.size());
}

std::string sixtyRecords() {
    std::string text = "_";
    for (int i = 0; i < 60; ++i) text += std::to_string(1 + i % 3) + "/0/-1/-1/0/0_";
    return text;
}
const std::string kSixty = sixtyRecords();

INSTANTIATE_TEST_SUITE_P(
    Armies, ArmyStringTest,
    ::testing::Values(
        // An idle archer and a swordman upgrading; the deck's keys hold a soldier on tile (3, 4) from the top.
        ArmyCase{"InventoryAndDeckFromKeys", "_2/0/-1/-1/0/0_1/2/-1/-1/{T}/1_", "_1/0/3/4_", false,
                 "_2/0/-1/-1/0/0_1/2/-1/-1/{T}/1_", "_kept_", 2, {Vec2(175, 1275)}, nullptr},
        // The text form: tiles times 50 from the bottom, or a doubled point halved.
        ArmyCase{"DeckFromItsText", "_", "_1/0/3/4_2/1/700/800_", true, "_", "_1/0/3/4_2/1/700/800_", 0,
                 {Vec2(150, 200), Vec2(350, 400)}, nullptr},
        // More than the capacity (52 at castle level 1): nobody is dropped, in the list or the text.
        ArmyCase{"BeyondTheCapacityNobodyIsLost", kSixty.c_str(), "_", false, kSixty.c_str(), "_kept_", 60, {},
                 nullptr},
        // Records that hold no soldier are skipped with a line; the others stay in order.
        ArmyCase{"RecordsOfNoSoldier", "_2/0/-1/-1/0/0_-1/0/-1/-1/0/0_3/1/-1/-1/0/0_", "_", false,
                 "_2/0/-1/-1/0/0_3/1/-1/-1/0/0_", "_kept_", 2, {}, "holds no unit"},
        // A deck tile far off the map comes back onto it.
        ArmyCase{"DeckOffTheMap", "_", "_1/0/99/-50_", true, "_", "_1/0/99/-50_", 0, {Vec2(1100, 500)}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Food: the castle feeds 8 and each farm 6 while idle or upgrading; a deck of a catapult and a troll eats 9.
TEST_F(HomeBaseTest, FoodComesFromTheVillageAndGoesToTheDeck) {
    std::vector<UnitInfo> deck = gm->getUnitListFromString("_3/0/3/4_27/0/5/4_");
    gm->saveBattleUnitDeck(deck);
    storeKey::set(storeKey::kUnitInventoryText, std::string("_4/0/-1/-1/0/0_"));
    ASSERT_TRUE(openBase("7/0/14/15_9/0/4/4_9/0/8/4/" + at(kStart + 1) + "/1_"));
    EXPECT_EQ(base->getFoodMax(), 20);
    EXPECT_EQ(base->getFoodInUse(), 9) << "the inventory eats nothing";
    object(UnitType::kFarm, 1)->unitState = Movable::kStateBeingBuilt;
    EXPECT_EQ(base->getFoodMax(), 14);
}

// A deck figure that walks has its tile kept once everyone has stopped; the deck is not sent.
TEST_F(HomeBaseTest, DeckFiguresKeepTheirTileOnceTheyStop) {
    std::vector<UnitInfo> deck = gm->getUnitListFromString("_1/0/3/4_");
    gm->saveBattleUnitDeck(deck);
    ASSERT_TRUE(openBase("7/0/14/15_"));
    ASSERT_EQ(base->unitsDeck.size(), 1u);
    EnemyBase* soldier = dynamic_cast<EnemyBase*>(base->unitsDeck.at(0));
    Vector<EnemyBase*> troop;
    troop.pushBack(soldier);
    world->moveTo(troop, world->getPositionFromTileCoordinate(20, 4));
    h.advance(1.1);
    EXPECT_TRUE(base->isAnybodyMoving);
    EXPECT_EQ(storeKey::get(storeKey::kUnitDeckText), "") << "nothing is kept while it walks";
    h.advance(30);
    EXPECT_FALSE(base->isAnybodyMoving);
    EXPECT_EQ(storeKey::get(storeKey::kUnitDeckText), "_1/0/20/4_");
    ASSERT_EQ(gm->getBattleUnitDeck().size(), 1u);
    EXPECT_EQ(gm->getBattleUnitDeck()[0].x, 20);
    settle();
    for (const std::string& body : saves()) EXPECT_EQ(body.find("deck="), std::string::npos) << body;
}

class HeroTest : public HomeBaseTest {
protected:
    void heroDeck(const std::string& text) {
        std::vector<UnitInfo> heroes = gm->getUnitListFromString(text);
        gm->saveHeroDeck(heroes);
    }
    std::vector<std::string> heroposSaves() {
        settle();
        std::vector<std::string> found;
        for (const std::string& body : saves())
            if (body.find("heropos=") != std::string::npos) found.push_back(fieldsOf(body));
        return found;
    }
};

// A hero with a saved tile stands there whatever its record says; one without walks from the castle,
// 10 points apart per hero, and its tile is kept and sent once it stops.
TEST_F(HeroTest, HeroesStandOnTheirSavedTileOrWalkFromTheCastle) {
    heroDeck("_47/103/9/9_52/201/-1/-1_");
    storeKey::set(storeKey::kHeroPosX, 3, 0);
    storeKey::set(storeKey::kHeroPosY, 4, 0);
    ASSERT_TRUE(openBase("7/0/14/15_"));
    ASSERT_EQ(base->unitsHeroDeck.size(), 2u);
    ASSERT_EQ(base->unitInfoListHeroDeck.size(), 2u);
    Movable* placed = base->unitsHeroDeck.at(0);
    Movable* walker = base->unitsHeroDeck.at(1);
    EXPECT_EQ(placed->getPosition(), Vec2(175, 1275));
    EXPECT_EQ(placed->level, 3);
    EXPECT_EQ(base->unitInfoListHeroDeck[0]->rank, 1);
    EXPECT_EQ(walker->getPosition(), base->castlePos + Vec2(-200 + 10, -200));
    EXPECT_TRUE(base->isAnybodyMoving);
    const Vec2 tile = world->getCoordinateFromPosition(walker->getPosition());
    h.advance(3);
    EXPECT_FALSE(base->isAnybodyMoving);
    EXPECT_EQ(storeKey::get(storeKey::kHeroPosX, 1), int(tile.x));
    EXPECT_EQ(storeKey::get(storeKey::kHeroPosY, 1), int(tile.y));
    EXPECT_EQ(storeKey::get(storeKey::kHeroPosX, 0), 3) << "the placed hero keeps its tile";
    const auto sent = heroposSaves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "heropos=_3/4_" + std::to_string(int(tile.x)) + "/" + std::to_string(int(tile.y)) + "_");
    EXPECT_EQ(record()["heropos"], sent[0].substr(8));

    // Nothing moved: the tiles are kept again and nothing is sent.
    base->updateHeroPosSaveData();
    EXPECT_EQ(heroposSaves().size(), 1u);
    // Loaded again, both stand on their kept tiles and nobody walks.
    ASSERT_TRUE(openBase("7/0/14/15_"));
    EXPECT_FALSE(base->isAnybodyMoving);
    EXPECT_EQ(world->getCoordinateFromPosition(base->unitsHeroDeck.at(1)->getPosition()), tile);
}

// A hero-deck place that makes no figure takes no index: figures, records and saved tiles stay one hero each.
TEST_F(HeroTest, APlaceWithoutAHeroKeepsTheListsAligned) {
    heroDeck("_-1/0/-1/-1_52/201/2/2_");
    storeKey::set(storeKey::kHeroPosX, 5, 0);
    storeKey::set(storeKey::kHeroPosY, 6, 0);
    ASSERT_TRUE(openBase("7/0/14/15_"));
    ASSERT_EQ(base->unitsHeroDeck.size(), 1u);
    ASSERT_EQ(base->unitInfoListHeroDeck.size(), 1u);
    EXPECT_EQ(base->unitInfoListHeroDeck[0]->unitType, UnitType::kHeroWerewolf);
    EXPECT_EQ(world->getCoordinateFromPosition(base->unitsHeroDeck.at(0)->getPosition()), Vec2(5, 6));
}

}  // namespace

// The hero record and the item sheets both worlds carry: the experience
// curve at its jumps, experience capped at the top level, a gain over several
// levels, stored values out of range, level-ups on the world's hero, the
// sheet readers (which never add a row) and the equipment getters.
#include <climits>
#include <ostream>

#include "EditorWorldFixture.h"
#include "battle/HelloWorld.h"
#include "common/StoreKeys.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

struct Curve {
    int level, needed;
};

class ItemSheetsCurveTest : public ::testing::TestWithParam<Curve> {};

TEST_P(ItemSheetsCurveTest, TheCurveGivesTheExperienceToLeaveALevel) {
    EXPECT_EQ(ItemSheets::getMaxExp(GetParam().level), GetParam().needed) << "level " << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(Levels, ItemSheetsCurveTest,
                         ::testing::Values(Curve{0, 30}, Curve{9, 300}, Curve{10, 330}, Curve{11, 1607},
                                           Curve{29, 24593}, Curve{30, 25870}, Curve{39, 82255},
                                           Curve{40, 395930}, Curve{50, 703640},
                                           Curve{INT_MAX, INT_MAX}));  // kept within the int range

class EditorWorldHeroTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
    }
    void setMaxLevel(int level) {
        world->evolutionTable["0"] = Value(ValueMap{{"max level", Value(std::to_string(level))}});
    }
};

TEST_F(EditorWorldHeroTest, WithoutASheetExperienceStopsOneShortOfTheFirstThreshold) {
    const int expected[] = {10, 20, 29, 29};
    for (int stored : expected) {
        world->addHeroExp(0, 10);
        EXPECT_EQ(ItemSheets::getHeroExp(0), stored);
    }
    EXPECT_EQ(ItemSheets::getHeroLevel(0), 0);
}

TEST_F(EditorWorldHeroTest, OneGainClimbsSeveralLevelsPastTheMaximum) {
    setMaxLevel(5);
    ItemSheets::setHeroLevel(0, 4);
    world->addHeroExp(0, 400);  // 400 - 150 = 250 >= 180, then 70 left
    EXPECT_EQ(ItemSheets::getHeroLevel(0), 6);
    EXPECT_EQ(ItemSheets::getHeroExp(0), 70);
}

TEST_F(EditorWorldHeroTest, ALevelUpRefillsTheWorldsHeroAndSkipsWithoutOne) {
    setMaxLevel(10);
    world->addHeroExp(0, 30);  // no hero: the record moves all the same
    EXPECT_EQ(ItemSheets::getHeroLevel(0), 1);
    EnemyBase* unit = place(UnitType::kSwordman, 5, 5);
    unit->energy = 3;
    world->hero = unit;
    world->addHeroExp(0, 60);
    EXPECT_EQ(ItemSheets::getHeroLevel(0), 2);
    EXPECT_EQ(unit->maxEnergy, 60);
    EXPECT_EQ(unit->energy, 60);
}

TEST_F(EditorWorldHeroTest, StoredLevelsAndGainsAreKeptWithinRange) {
    storeKey::set(storeKey::kHeroLevel, -7, 0);
    storeKey::set(storeKey::kHeroExp, -50, 0);
    EXPECT_EQ(ItemSheets::getHeroLevel(0), 0);
    EXPECT_EQ(ItemSheets::getHeroExp(0), 0);
    // The largest gain climbs within the bound and leaves what is left of it, never a wrapped number.
    setMaxLevel(INT_MAX);
    world->addHeroExp(0, INT_MAX);
    const int level = ItemSheets::getHeroLevel(0);
    EXPECT_GT(level, 40);
    EXPECT_LE(level, ItemSheets::kMostLevelsAGain);
    EXPECT_GE(ItemSheets::getHeroExp(0), 0);
    EXPECT_LT(ItemSheets::getHeroExp(0), ItemSheets::getMaxExp(level));
    // At the top, a gain that would pass the int limit stops one short of the threshold.
    setMaxLevel(0);
    ItemSheets::setHeroExp(0, INT_MAX - 5);
    world->addHeroExp(0, 100);
    EXPECT_EQ(ItemSheets::getHeroExp(0), ItemSheets::getMaxExp(level) - 1);
}

// A bare holder of the sheets, as either world carries them.
struct Sheets : ItemSheets {};

TEST(ItemSheetsTest, EmptySheetsAnswerNotFound) {
    harness::Harness h;
    Sheets s;
    EXPECT_EQ(s.getItemType("sword"), ItemSheets::kNoItem);
    EXPECT_EQ(s.getItemType(""), ItemSheets::kNoItem);
    EXPECT_EQ(s.getWeaponStat("sword", "ap"), 0);
    EXPECT_EQ(s.getUnitStat("orc", "hp"), -1);
    EXPECT_EQ(s.getItemStat("sword", "sprite"), "");
    EXPECT_EQ(s.getItemPrice(7, "sword"), -1);
    EXPECT_EQ(s.getItemSpriteName(7, "sword"), "");
    EXPECT_EQ(s.getHeroMaxLevel(0), 0);
    EXPECT_EQ(ItemSheets::getHeroAP(5), 10);
    EXPECT_EQ(ItemSheets::getHeroMaxHP(3), 60);
    EXPECT_TRUE(s.weaponStatTable.empty() && s.unitStatTable.empty() && s.evolutionTable.empty());
}

TEST(ItemSheetsTest, ReadersFindTheFirstSheetAndNeverAddARow) {
    harness::Harness h;
    Sheets s;
    s.weaponStatTable["axe"] = Value(ValueMap{{"ap", Value("12")}, {"price", Value(40)}});
    s.shieldStatTable["axe"] = Value(ValueMap{{"gp", Value(3)}});
    s.shieldStatTable["buckler"] = Value(ValueMap{{"gp", Value("4")}, {"sprite", Value("buckler.png")}});
    s.itemStatTable["potion"] = Value(ValueMap{{"ability", Value(1)}});
    s.unitStatTable["orc"] = Value(ValueMap{{"hp", Value(80)}, {"drop 1", Value("potion")}});
    EXPECT_EQ(s.getItemType("axe"), ItemSheets::kWeaponItem);  // the weapon sheet is searched first
    EXPECT_EQ(s.getItemType("buckler"), ItemSheets::kShieldItem);
    EXPECT_EQ(s.getItemType("potion"), ItemSheets::kUsableItem);
    EXPECT_EQ(s.getWeaponStat("axe", "ap"), 12);
    EXPECT_EQ(s.getWeaponStat("axe", "dp"), 0);
    EXPECT_EQ(s.getShieldStat("buckler", "gp"), 4);
    EXPECT_EQ(s.getShieldStat("", "gp"), 0);
    EXPECT_EQ(s.getItemPrice(ItemSheets::kWeaponItem, "axe"), 40);
    EXPECT_EQ(s.getItemPrice(ItemSheets::kWeaponItem, "club"), -1);
    EXPECT_EQ(s.getItemStat("buckler", "sprite"), "buckler.png");
    EXPECT_EQ(s.getItemStat(ItemSheets::kShieldItem, "buckler", "hp"), "");
    EXPECT_EQ(s.getUnitStat("orc", "hp"), 80);
    EXPECT_EQ(s.getUnitStat("orc", "ap"), -1);
    EXPECT_EQ(s.getUnitDropItem("orc", 1), "potion");
    EXPECT_EQ(s.getUnitDropItem("orc", 0), "");
    EXPECT_EQ(s.weaponStatTable.size(), 1u);
    EXPECT_EQ(s.shieldStatTable.size(), 2u);
    EXPECT_EQ(s.unitStatTable.size(), 1u);
    EXPECT_EQ(s.weaponStatTable["axe"].asValueMap().size(), 2u);
    // Hero 0's shield gives every slot its guard.
    ItemSheets::setHeroShield(0, "buckler");
    EXPECT_EQ(s.getHeroGP(3), 4);
}

TEST(ItemSheetsTest, TheHeroGetterDefaultsTheWeaponToASwordThePlainOneToNothing) {
    harness::Harness h;
    EXPECT_EQ(ItemSheets::getHeroWeapon(0), "sword");
    EXPECT_EQ(ItemSheets::getWeapon(0), "");
    EXPECT_EQ(ItemSheets::getHeroShoes(0), "");
    ItemSheets::setHeroWeapon(0, "axe");
    ItemSheets::setHeroHelmet(0, "cap");
    EXPECT_EQ(ItemSheets::getHeroWeapon(0), "axe");
    EXPECT_EQ(ItemSheets::getWeapon(0), "axe");
    EXPECT_EQ(ItemSheets::getHelmet(0), "cap");
    EXPECT_EQ(ItemSheets::getHeroHelmet(0), "cap");
}

TEST(ItemSheetsTest, TheBattleWorldCarriesTheSameSheets) {
    harness::Harness h;
    HelloWorld* world = HelloWorld::create();
    ASSERT_NE(world, nullptr);
    world->retain();
    EXPECT_EQ(world->getItemType("sword"), ItemSheets::kNoItem);
    world->helmetStatTable["cap"] = Value(ValueMap{{"dp", Value(2)}});
    EXPECT_EQ(world->getHelmetStat("cap", "dp"), 2);
    EXPECT_EQ(world->getItemType("cap"), ItemSheets::kHelmetItem);
    world->release();
}

}  // namespace

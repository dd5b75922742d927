/*
 * Checks what the game manager answers for a unit or building id, with expected values written out
 * as literals. The first test compares whole rows for chosen ids, the second sweeps the id range
 * for footprints, and the last two cover hero data and the skeletons built from it. The fixture
 * resets the game around each test, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameCoreFixture.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/UnitType.h"

TEST_F(GameCoreTest, CatalogueEdgeIds) {
    struct Case {
        int id;
        const char* name;
        bool building;
        float w, h;
        int food, attack, hp, element;
        const char* spine;
    };
    // Ids 13, 92, -1 and the smallest int expect the same worker values (attack 5, 60 hit points),
    // which is the answer for an id without an entry of its own. Id 0 is a worker too, but costs 1
    // food and has attack 3, so the two can't be confused. The smallest int is written as a
    // subtraction because 2147483648 doesn't fit in an int.
    const Case cases[] = {
        {-1, "worker", false, 1, 1, 0, 5, 60, 0, ""},
        {0, "worker", false, 1, 1, 1, 3, 60, 0, ""},
        {7, "castle", true, 4, 3, 0, 5, 4000, 0, ""},
        {13, "worker", false, 1, 1, 0, 5, 60, 0, ""},
        {22, "worker", false, 1, 1, 0, 5, 20, 0, ""},
        {29, "orc hq", true, 4, 3, 0, 18, 2000, 0, ""},
        {32, "castle", true, 1, 1, 0, 5, 4000, 0, ""},
        {33, "orc hq", true, 1, 1, 0, 5, 2000, 0, ""},
        {46, "barbecue", true, 3, 2, 0, 5, 400, 0, ""},
        {47, "hero orc", false, 1, 1, 0, 25, 550, 2, "orc"},
        {56, "hero healer", false, 1, 1, 0, 5, 60, 5, "healer"},
        {91, "hero golem", false, 1, 1, 0, 5, 60, 3, "golem"},
        {92, "worker", false, 1, 1, 0, 5, 60, 0, ""},
        {-2147483647 - 1, "worker", false, 1, 1, 0, 5, 60, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(gm()->getUnitName(c.id), c.name);
        EXPECT_EQ(gm()->isThisBuilding(c.id), c.building);
        EXPECT_EQ(gm()->getBuildingOccupySize(c.id), engine::Size(c.w, c.h));
        EXPECT_EQ(gm()->getFoodUseForUnit(c.id), c.food);
        EXPECT_EQ(gm()->getUnitAP(c.id), c.attack);
        EXPECT_EQ(gm()->getUnitMaxHP(c.id), c.hp);
        EXPECT_EQ(gm()->getElement(c.id), c.element);
        EXPECT_EQ(gm()->getSpineFileName(c.id), c.spine);
    }
}

// Every id, not a sample: the buildings' footprints as the build menu and the
// placement template draw them, and 1 x 1 (not a building) for every other id.
TEST_F(GameCoreTest, EveryBuildingHasItsFootprintAndEveryOtherIdOneTile) {
    struct Footprint {
        std::vector<int> ids;
        float w, h;
    };
    // Ids 32 and 33 are listed although they take one tile: they must still count as buildings,
    // which size alone wouldn't show.
    const Footprint buildings[] = {
        {{7, 29}, 4, 3}, {{5, 6, 8, 10, 11, 41, 43}, 3, 3}, {{9, 46}, 3, 2}, {{12, 28, 42}, 2, 2}, {{32, 33}, 1, 1}};
    // Runs one id past each end, so the fallback is covered as well.
    for (int id = -1; id <= UnitType::kLast + 1; ++id) {
        SCOPED_TRACE(id);
        engine::Size expected(1, 1);
        bool building = false;
        for (const Footprint& f : buildings)
            if (std::find(f.ids.begin(), f.ids.end(), id) != f.ids.end()) {
                expected = engine::Size(f.w, f.h);
                building = true;
            }
        EXPECT_EQ(gm()->getBuildingOccupySize(id), expected);
        EXPECT_EQ(gm()->isThisBuilding(id), building);
    }
}

TEST_F(GameCoreTest, HeroSkillsSkinsAndRankColours) {
    EXPECT_EQ(gm()->getHeroSkillRate(56, 4), 47);
    EXPECT_EQ(gm()->getHeroSkillRate(78, 2), 26);
    EXPECT_EQ(gm()->getHeroSkillRate(47, 0), 10);
    EXPECT_EQ(gm()->getSpineFileName(69), "bear");
    EXPECT_EQ(gm()->getHeroSkinName(69), "crazy_bear");
    EXPECT_EQ(gm()->getHeroSkinName(57), "");
    int skins = 0;
    for (int id = 47; id <= 91; ++id) {
        // Searching backwards from position 0 can match only at the start, so 0 means the name
        // begins with "hero ".
        EXPECT_EQ(gm()->getUnitName(id).rfind("hero ", 0), 0u) << id;
        EXPECT_FALSE(gm()->getSpineFileName(id).empty()) << id;
        EXPECT_GE(gm()->getElement(id), 1) << id;
        // Adds 1 for a hero with a skin name: 69 counts, 57 does not.
        skins += !gm()->getHeroSkinName(id).empty();
    }
    EXPECT_EQ(skins, 6);
    // Indexed by rank. Ranks 0 and 5 are white, as are the out-of-range ranks 7 and -1 below.
    const engine::Color3B colours[] = {{255, 255, 255}, {57, 211, 205}, {0, 180, 241},
                                       {255, 148, 183}, {179, 22, 135}, {255, 255, 255}};
    for (int rank = 0; rank < 6; ++rank) EXPECT_EQ(gm()->getRankColor(rank), colours[rank]) << rank;
    EXPECT_EQ(gm()->getRankColor(7), engine::Color3B(255, 255, 255));
    EXPECT_EQ(gm()->getRankColor(-1), engine::Color3B(255, 255, 255));
}

TEST_F(GameCoreTest, HeroSkeletonsFromTheAssetPack) {
    h.useAssetPack();
    // The fixture adds only the sounds folder, so the skeleton folder has to be added here.
    engine::FileUtils::getInstance()->addSearchPath("spine");
    for (int id = 47; id <= 91; ++id) {
        engine::SkeletonAnimation* spine = gm()->getHeroSpine(id);
        ASSERT_NE(spine, nullptr) << id;
        EXPECT_FALSE(spine->isPlaceholder()) << id;
        EXPECT_EQ(spine->getName(), gm()->getSpineFileName(id));
        EXPECT_EQ(spine->getJsonFile(), gm()->getSpineFileName(id) + ".json");
        std::string skin = gm()->getHeroSkinName(id);
        // A hero without a skin name, such as 57, must wear the skin called "default".
        EXPECT_EQ(spine->getSkin(), skin.empty() ? "default" : skin) << id;
        EXPECT_TRUE(spine->findAnimation("idle") && spine->findAnimation("skill")) << id;
    }
    // The loop compares the skeleton with the manager's own names, so a wrong name used in both
    // places would pass there; these literals catch it.
    engine::SkeletonAnimation* bear = gm()->getHeroSpine(69);
    EXPECT_EQ(bear->getJsonFile(), "bear.json");
    EXPECT_EQ(bear->getSkin(), "crazy_bear");
    // Not a hero: no skeleton file, a placeholder figure rather than a crash.
    engine::SkeletonAnimation* none = gm()->getHeroSpine(5);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isPlaceholder());
}

// The hero arena: line-up with reserves, one hero entering per step when a
// place frees, and the start countdown that holds the step.
#include <string>
#include <vector>

#include "game/BattleWorldFixture.h"
#include "hud/HudLayer.h"
#include "ui/Text.h"
#include "storage/UserDefault.h"

using namespace engine;

namespace {

class ArenaTest : public BattleWorldTest {
protected:
    // A hero deck of `types` (-1 leaves a place empty) and the opponent's deck text.
    void startArena(int mode, const std::vector<int>& types, const std::string& opponent) {
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("KEY_UNITS_HERO_DECK_COUNT", int(types.size()));
        for (size_t i = 0; i < types.size(); ++i) {
            const std::string key = "KEY_UNITS_HERO_DECK_FORMAT_" + std::to_string(i);
            store->setIntegerForKey(key + "_unitType", types[i]);
            store->setIntegerForKey(key + "_levelAndRank", 1);
        }
        TolvaneServerManager::getInstance()->pvpTargetData = opponent;
        gm->nextScene = 1;
        start(1, mode);
        world->setPvpMode(mode);
    }
};

TEST_F(ArenaTest, SixHeroArenaLinesUpTheDeckWithReservesAndGaps) {
    startArena(6, {47, 48, -1, 49, 50, 51, 52, 53}, "60/1_61/1__62/1_");
    EXPECT_EQ(world->gameMode, 6);
    ASSERT_EQ(world->heroList.size(), 6u);
    ASSERT_EQ(world->heroListToCreate.size(), 1u);
    EnemyBase* reserve = world->heroListToCreate.at(0);
    EXPECT_FALSE(reserve->isVisible());
    EXPECT_FALSE(world->unitsToCreateArray.contains(reserve));
    const float h = world->mapSize.height;
    // Deck entry 3 keeps place 3 (the empty entry 2 leaves a gap); entry 7 starts the second column.
    EXPECT_EQ(world->heroList.at(2)->getPosition(), Vec2(875, (h - 23) * 50 + 25));
    EXPECT_EQ(world->heroList.at(2)->getTag(), 3);
    EXPECT_EQ(reserve->getPosition(), Vec2(800, (h - 21) * 50 + 25));
    EXPECT_TRUE(world->heroList.at(0)->isFlippedX());
    // Opponent: empty pieces take no place, but the tag keeps the piece number.
    ASSERT_EQ(world->enemyHeroList.size(), 3u);
    EXPECT_EQ(world->enemyHeroList.at(2)->getPosition(), Vec2(1125, (h - 22) * 50 + 25));
    EXPECT_EQ(world->enemyHeroList.at(2)->getTag(), 3);
}

TEST_F(ArenaTest, ReserveEntersInTheFirstStepAfterAPlaceFrees) {
    startArena(6, {47, 48, 49, 50, 51, 52, 53, 54}, "60/1_");
    gm->getHudLayer()->pvpTimeLeftToStart = 0;
    h.frames(3);
    EXPECT_EQ(world->heroListToCreate.size(), 2u);
    world->heroList.erase(0);
    h.frames(1);
    EXPECT_EQ(world->heroList.size(), 6u);
    EXPECT_EQ(world->heroListToCreate.size(), 1u);
    EXPECT_TRUE(world->heroList.back()->isVisible());
    h.frames(1);
    EXPECT_TRUE(world->heroArray.contains(world->heroList.back()));
}

TEST_F(ArenaTest, CountdownHoldsTheStepUntilBattleAndThenHides) {
    startArena(6, {47}, "60/1_");
    HudLayer* hud = gm->getHudLayer();
    hud->pvpTimeLeftToStart = 4;
    std::vector<std::string> shown;
    ui::Text* count = hud->lblPvpCount;
    ASSERT_NE(count, nullptr);
    count->setString("4");
    for (int i = 0; i < harness::framesFor(4.2); ++i) {
        h.frames(1);
        if (count->isVisible() && (shown.empty() || shown.back() != count->getString()))
            shown.push_back(count->getString());
        if (hud->pvpTimeLeftToStart > 1.0f) {
            EXPECT_FLOAT_EQ(world->gameTimer, 0);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "Battle!"}));
    EXPECT_FALSE(count->isVisible());
    EXPECT_GT(world->gameTimer, 0.5f);
}

}  // namespace

// Training: the refusals in their order with the price panel and the refusal
// sound, payment at queueing, the queue of five, and the command icons.
#include <ostream>

#include "BattleOrdersFixture.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Puts units into a building's training queue through tryCreateUnit and checks what was paid,
// queued or refused. The call takes only a unit type, so the building has to be selected first;
// stock and food are set on world beforehand. A queued unit appears in the building's btns, while
// a price or food refusal appears on the HUD's price panel with a sound. The icon tests stand
// apart: they compare the sprite from getSpriteForIcon with the plain frame it is cut from.
struct TrainCase {
    const char* name;
    int building, type;
    int gold, lumber, foodInUse, foodMax;
    const char* refusal;  // null: queued
    friend void PrintTo(const TrainCase& c, std::ostream* os) { *os << c.name; }
};

class TrainingTest : public BattleOrdersTest, public ::testing::WithParamInterface<TrainCase> {};

// Gold, then lumber, then food, each stopping the rest; a unit that passes is paid as it queues.
TEST_P(TrainingTest, RefusesInOrderAndPaysWhenItQueues) {
    const TrainCase& c = GetParam();
    EnemyBase* building = own(c.building, screenMiddle());
    world->selectUnit(building);
    world->gold = c.gold;
    world->lumber = c.lumber;
    world->foodInUse = c.foodInUse;
    world->foodMax = c.foodMax;
    world->tryCreateUnit(c.type);
    EXPECT_EQ(soundsPlayed(kNotEnoughSound), c.refusal ? 1 : 0);
    if (c.refusal) {
        // A refusal must leave no trace: nothing queued and neither resource touched, even when
        // gold sufficed and only lumber or food fell short.
        EXPECT_TRUE(building->btns.empty());
        EXPECT_EQ(world->gold, c.gold);
        EXPECT_EQ(world->lumber, c.lumber);
        ASSERT_TRUE(hud->priceInfo->isVisible());
        EXPECT_EQ(dynamic_cast<QuilLabel*>(hud->priceInfo->getChildByName("lblDescription"))->getString(),
                  LanguageManager::getInstance()->getText(c.refusal));
        // Whichever resource ran short, the panel quotes the unit's own food use and gold price.
        auto* food = dynamic_cast<QuilLabel*>(hud->priceInfo->getChildByName("lblFood"));
        EXPECT_EQ(food->getString(), std::to_string(gm->getFoodUseForUnit(c.type)));
        EXPECT_EQ(dynamic_cast<QuilLabel*>(hud->priceInfo->getChildByName("lblGold"))->getString(),
                  std::to_string(world->getGoldPriceForUnit(c.type)));
    } else {
        ASSERT_EQ(building->btns.size(), 1u);
        // The queue entry's tag carries the unit type, which tells what is being trained.
        EXPECT_EQ(building->btns.front()->getTag(), c.type);
        EXPECT_EQ(world->gold, c.gold - world->getGoldPriceForUnit(c.type));
        EXPECT_EQ(world->lumber, c.lumber - world->getLumberPriceForUnit(c.type));
        EXPECT_FALSE(hud->priceInfo->isVisible());
    }
}

// The limits are inclusive: 200 gold and 150 lumber pass, 199 or 149 don't. Rows short of two
// things at once pin the order, since only the first shortage is named. With 10 of 11 food in use
// a swordman still fits, but a troll doesn't.
INSTANTIATE_TEST_SUITE_P(
    Training, TrainingTest,
    ::testing::Values(TrainCase{"exact price", 6, 2, 200, 150, 0, 5, nullptr},
                      TrainCase{"short of gold and lumber", 6, 2, 199, 0, 0, 5, "not enough gold"},
                      TrainCase{"short of lumber", 6, 2, 200, 149, 0, 5, "not enough lumber"},
                      TrainCase{"short of lumber and food", 6, 2, 200, 149, 5, 5, "not enough lumber"},
                      TrainCase{"a troll over the food left", 43, 27, 5000, 5000, 10, 11, "not enough food"},
                      TrainCase{"a swordman within the food left", 6, 1, 5000, 5000, 10, 11, nullptr},
                      TrainCase{"food exactly used up", 42, 26, 5000, 5000, 5, 10, nullptr}),
    NameOfCase());

// Queued units use no food yet, so five fit whatever the food left; a sixth costs nothing.
TEST_F(BattleOrdersTest, AQueueTakesFiveAndASixthCostsNothing) {
    EnemyBase* barracks = own(UnitType::kBarracks, screenMiddle());
    world->selectUnit(barracks);
    world->gold = 5000;
    world->lumber = 5000;
    world->foodInUse = 0;
    world->foodMax = 1;
    // foodInUse stays 0 throughout the loop, so each call passes against a maximum of 1; counting
    // queued units would stop the loop early.
    for (int i = 0; i < 5; ++i) world->tryCreateUnit(1);
    ASSERT_EQ(barracks->btns.size(), 5u);
    EXPECT_EQ(world->gold, 5000 - 5 * 300);
    // The 3500 gold left would pay for another at 300, so a lack of gold can't be what turns the
    // sixth away.
    world->tryCreateUnit(1);
    EXPECT_EQ(barracks->btns.size(), 5u);
    EXPECT_EQ(world->gold, 5000 - 5 * 300);
    EXPECT_FALSE(hud->priceInfo->isVisible()) << "a full queue says nothing";
    EXPECT_EQ(soundsPlayed(kNotEnoughSound), 0);
}

TEST_F(BattleOrdersTest, TrainingWithNothingSelectedIsRefusedAndCostsNothing) {
    world->gold = 5000;
    // Gold is plentiful, so only the empty selection can stop this call, and it must do so before
    // anything is paid.
    world->tryCreateUnit(1);
    EXPECT_EQ(world->gold, 5000);
}

struct IconCase {
    int type;
    const char* frame;  // the sprite frame, or the image file of the fallback
    // The texture rectangle's size at image scale 0.5; below zero: that many times the frame's
    // own width or height; 0 x 0: the frame's own rectangle.
    float cropWidth, cropHeight;
    bool propeller;
    Vec2 shift;  // of the rectangle's origin
    friend void PrintTo(const IconCase& c, std::ostream* os) { *os << "type " << c.type; }
};

class IconTest : public BattleOrdersTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, IsItsFrameCutToTheButtonAtScaleTwo) {
    const IconCase& c = GetParam();
    // The crop sizes in the table hold for this scale, so it is set before the icon is made.
    world->imageScale = 0.5f;
    Sprite* icon = world->getSpriteForIcon(c.type);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), 2.0f);
    // An uncut sprite of the same picture serves as the yardstick; the golem hero's comes from an
    // image file instead of a sprite frame.
    Sprite* plain = c.type == UnitType::kHeroGolem ? Sprite::create(c.frame) : Sprite::createWithSpriteFrameName(c.frame);
    const Rect frame = plain->getTextureRect();
    if (c.cropWidth == 0 && c.cropHeight == 0) {
        EXPECT_EQ(icon->getTextureRect(), frame);
    } else {
        const Size whole = plain->getContentSize();
        // For the farm row, 115 is taken as it stands and -0.5 means half the frame's height: a
        // frame 200 high gives 115 x 100.
        const Size expected(c.cropWidth < 0 ? whole.width * -c.cropWidth : c.cropWidth,
                            c.cropHeight < 0 ? whole.height * -c.cropHeight : c.cropHeight);
        EXPECT_EQ(icon->getTextureRect().size, expected);
        EXPECT_EQ(icon->getContentSize(), expected);
        // A frame may lie anywhere in its texture, so the shift is measured from the frame's own
        // origin and not from zero.
        EXPECT_EQ(icon->getTextureRect().origin, frame.origin + c.shift);
    }
    EXPECT_EQ(icon->getChildrenCount() == 1, c.propeller);
    if (c.propeller) {
        // The propeller is a child, so this position is in the icon's own space, before the scale
        // of 2 applies.
        EXPECT_EQ(icon->getChildren().front()->getPosition(), Vec2(67, 88));
    }
}

// The rows have no name field, so NameOfCase is left out and PrintTo identifies a row by its type.
INSTANTIATE_TEST_SUITE_P(Icons, IconTest,
                         ::testing::Values(IconCase{1, "swordmanStand0.png", 0, 0, false, {}},
                                           IconCase{7, "castle.png", 115, 105, false, {0, 25}},
                                           IconCase{29, "hq.png", 115, 105, false, {0, 25}},
                                           IconCase{9, "farm.png", 115, -0.5f, false, {0, 25}},
                                           IconCase{6, "barracks.png", 115, -1, false, {}},
                                           IconCase{12, "watcherTower.png", -1, 105, false, {}},
                                           IconCase{3, "catapult0.png", 80, -1, false, {10, 0}},
                                           IconCase{5, "airport.png", -1, 100, true, {}},
                                           IconCase{91, "hh.png", 0, 0, false, {}}));

}  // namespace

// The command ring: each command's look, captions that overflow, the hexagon
// at any zoom, what a tap on each kind of command does to the ring, the back
// page, the price panel, and a worker and a barracks played through taps on
// the real buttons.
#include <cmath>
#include <ostream>

#include "BattleOrdersFixture.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Searches below the slot's own root, since the six slots hold parts with the same names.
ui::Text* caption(HudLayer* hud, int slot) {
    return dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(hud->commandButton(slot), "lbl"));
}
Node* part(HudLayer* hud, int slot, const char* name) { return ui::Helper::seekNodeByName(hud->commandButton(slot), name); }

// One slot takes four commands in a row, so each setMenu must also clear what the one before it
// left: icon, caption and prices.
TEST_F(BattleOrdersTest, ATrainCommandShowsItsIconCaptionAndPricesAndAnEmptySlotHides) {
    hud->setMenu(2, HudLayer::kTrainSwordman);
    EXPECT_TRUE(hud->commandButton(2)->isVisible());
    EXPECT_EQ(slotButton(2)->getTag(), HudLayer::kTrainSwordman);
    EXPECT_EQ(caption(hud, 2)->getString(), LanguageManager::getInstance()->getText("swordman"));
    EXPECT_TRUE(caption(hud, 2)->isVisible());
    EXPECT_EQ(dynamic_cast<ui::Text*>(part(hud, 2, "lblGold"))->getString(), "300");
    EXPECT_EQ(dynamic_cast<ui::Text*>(part(hud, 2, "lblLumber"))->getString(), "0");
    // The lumber price of 0 still shows with its picture; the price panel, by contrast, hides its
    // rows of zero.
    for (const char* name : {"lblGold", "lblLumber", "imgGold", "imgLumber", "imgResourceBack", "imgTitleBack"})
        EXPECT_TRUE(part(hud, 2, name)->isVisible()) << name;
    Node* icon = slotButton(2)->getChildByName("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), 2.0f);

    // An order shows its picture and nothing else; the icon of the last command is gone.
    hud->setMenu(2, HudLayer::kStopCommand);
    EXPECT_EQ(slotButton(2)->getChildByName("icon"), nullptr);
    EXPECT_EQ(slotButton(2)->getNormalFile(), "btnStop.png");
    EXPECT_FALSE(caption(hud, 2)->isVisible());
    EXPECT_FALSE(part(hud, 2, "lblGold")->isVisible());

    // An id outside the table: a blank button, nothing on it.
    hud->setMenu(2, 77);
    EXPECT_TRUE(hud->commandButton(2)->isVisible());
    EXPECT_EQ(slotButton(2)->getNormalFile(), "uiBox.png");
    EXPECT_FALSE(part(hud, 2, "imgTitleBack")->isVisible());

    hud->setMenu(2, HudLayer::kNoCommand);
    EXPECT_FALSE(hud->commandButton(2)->isVisible());
}

struct CaptionCase {
    const char* name;
    const char* text;
    bool wraps;
    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
};

class CaptionTest : public BattleOrdersTest, public ::testing::WithParamInterface<CaptionCase> {};

// A caption wider than its backdrop wraps into the larger area over a double-height backdrop,
// and says so in the log; a short one keeps one line.
TEST_P(CaptionTest, WrapsOnlyWhenWiderThanItsBackdrop) {
    storeKey::set(storeKey::kSelectedLanguage, 0);  // English
    // The sheet gives the swordman's caption the text of the case, so it has to be loaded before
    // setMenu looks the caption up.
    LanguageManager::getInstance()->loadLanguageSheetFromString(std::string("key,english\r\nswordman,") +
                                                                GetParam().text + "\r\n");
    harness::LogCapture log;
    hud->setMenu(0, HudLayer::kTrainSwordman);
    ui::Text* text = caption(hud, 0);
    const Size back = part(hud, 0, "imgTitleBack")->getContentSize();
    EXPECT_FLOAT_EQ(back.width, 238.28f);
    if (GetParam().wraps) {
        EXPECT_FLOAT_EQ(back.height, 99.12f);
        EXPECT_EQ(text->getContentSize(), Size(322.82f, 217.05f));
        EXPECT_TRUE(log.contains(std::string("size overflow ") + GetParam().text));
    } else {
        EXPECT_FLOAT_EQ(back.height, 49.56f);
        EXPECT_LE(text->getContentSize().width, 238.28f);
        EXPECT_FALSE(log.contains("size overflow"));
    }
    // The next caption is sized anew.
    hud->setMenu(0, HudLayer::kTrainArcher);
    // This matters after the long caption: the slot is reused, and its backdrop has to go from
    // 99.12 back to 49.56.
    EXPECT_FLOAT_EQ(part(hud, 0, "imgTitleBack")->getContentSize().height, 49.56f);
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionTest,
                         ::testing::Values(CaptionCase{"short", "Sword", false},
                                           CaptionCase{"long", "A swordman of the old kingdom's guard", true}),
                         NameOfCase());

struct ZoomCase {
    float layerScale;
    friend void PrintTo(const ZoomCase& c, std::ostream* os) { *os << "zoom " << c.layerScale; }
};

class RingLayoutTest : public BattleOrdersTest, public ::testing::WithParamInterface<ZoomCase> {};

// Slot i stands at angle -(60 i - 120) degrees, int(270 / zoom) world units from 40 above the
// point, at scale 1 / zoom: the same hexagon of 270 pixels on the screen at every zoom. The ring's
// middle is the screen's at each zoom, where it is not moved in from an edge.
TEST_P(RingLayoutTest, LaysAHexagonThatKeepsItsScreenSize) {
    const float zoom = GetParam().layerScale;
    // Both are set because one is the number the ring sizes itself by and the other transforms the
    // world's nodes. Were they to differ, the expected radius and the conversion below would
    // belong to different zooms.
    world->layerScale = zoom;
    world->setScale(zoom);
    const engine::Size view = engine::Director::getInstance()->getVisibleSize();
    // Takes the screen's middle into the space of the buttons' parent, then goes 40 down, since
    // the hexagon's middle lies 40 above the point given to arrangeMenu. This keeps the ring clear
    // of the edges, where it would be moved in.
    const Vec2 at = hud->commandButton(0)->getParent()->convertToNodeSpace(
                        engine::Director::getInstance()->getVisibleOrigin() + Vec2(view.width / 2, view.height / 2)) -
                    Vec2(0, 40);
    for (int i = 0; i < HudLayer::kMenuSlots; ++i) hud->setMenu(i, i < 3 ? HudLayer::kStopCommand : -1);
    hud->arrangeMenu(at);
    // The buttons start transparent and fade in while they spread; the 0.3 seconds below are
    // enough for both to end.
    EXPECT_EQ(hud->commandButton(0)->getOpacity(), 0);
    h.advance(0.3);
    // The cut to int comes before the scaling: zoom 2 gives 135, and zoom 1.3 gives 207 from
    // 207.69, which is 269.1 pixels on the screen.
    const float r = float(int(270 / zoom));
    for (int i = 0; i < HudLayer::kMenuSlots; ++i) {
        Node* button = hud->commandButton(i);
        // Slot 0 stands at 120 degrees, slot 1 at 60, slot 2 at 0, and so on clockwise to slot 5
        // at -180. The 3.14 must stay: with a fuller pi the y of slot 5 would be off by about 0.33
        // at radius 207, far over the 0.01 allowed.
        const float a = -(60.0f * float(i) - 120.0f) * 3.14f / 180.0f;
        EXPECT_NEAR(button->getPositionX(), at.x + r * std::cos(a), 0.01f) << i;
        EXPECT_NEAR(button->getPositionY(), at.y + 40 + r * std::sin(a), 0.01f) << i;
        EXPECT_FLOAT_EQ(button->getScale(), 1 / zoom) << i;
        EXPECT_EQ(button->getLocalZOrder(), 1000);
        EXPECT_EQ(button->getOpacity(), 255);
        EXPECT_EQ(button->isVisible(), i < 3) << "a hidden slot moves but stays hidden";
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, RingLayoutTest, ::testing::Values(ZoomCase{2.0f}, ZoomCase{1.3f}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) {
                             // Test names take letters, digits and underscores, so the zoom is
                             // multiplied by ten to lose its point: 2.0 becomes "zoom20".
                             return "zoom" + std::to_string(int(info.param.layerScale * 10));
                         });

struct ClickCase {
    const char* name;
    int workerType;
    int command;  // put in slot 0 and tapped
    int gold, lumber;
    bool lumbermill;  // an own lumbermill stands
    bool ringEmptied;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class CommandClickTest : public BattleOrdersTest, public ::testing::WithParamInterface<ClickCase> {};

// Orders and successful builds empty the ring; pages, training and refused builds leave it;
// a template being placed goes whatever the command.
TEST_P(CommandClickTest, EmptiesTheRingOnlyAfterAnOrderOrAStartedBuilding) {
    const ClickCase& c = GetParam();
    world->gold = c.gold;
    world->lumber = c.lumber;
    if (c.lumbermill) own(UnitType::kLumberMill, screenMiddle() + Vec2(-500, -300));
    EnemyBase* worker = own(c.workerType, screenMiddle());
    world->selectUnit(worker);
    world->createBuildingTemplate(UnitType::kFarm, "farm.png");
    Node* earlier = world->buildingTemplate;
    ASSERT_NE(earlier, nullptr);
    // The tap takes the template off its parent, which may free it. The extra reference keeps
    // `earlier` valid for the getParent check and is given back right after.
    earlier->retain();
    // Comes after selectUnit, which fills the ring itself and would overwrite slot 0. `before` is
    // then read with the command in place.
    hud->setMenu(0, c.command);
    const Slots before = ring();
    tapSlot(0);
    EXPECT_EQ(earlier->getParent(), nullptr) << "the template of the earlier placement is removed";
    earlier->release();
    if (c.ringEmptied)
        EXPECT_EQ(ring(), kEmptyRing);
    else
        EXPECT_EQ(ring(), before);
}

// The farm and factory cases come in pairs that differ in one thing: 5000 or 100 lumber for the
// farm, a lumbermill or none for the factory. Id 77 does nothing to the ring, yet the template
// still goes.
INSTANTIATE_TEST_SUITE_P(
    Clicks, CommandClickTest,
    ::testing::Values(ClickCase{"stop", 0, HudLayer::kStopCommand, 5000, 5000, false, true},
                      ClickCase{"move", 0, HudLayer::kMoveCommand, 5000, 5000, false, true},
                      ClickCase{"train", 0, HudLayer::kTrainSwordman, 5000, 5000, false, false},
                      ClickCase{"farm paid for", 0, HudLayer::kBuildFarm, 5000, 5000, false, true},
                      ClickCase{"farm without lumber", 0, HudLayer::kBuildFarm, 5000, 100, false, false},
                      ClickCase{"factory without lumbermill", 0, HudLayer::kBuildFactory, 5000, 5000, false, false},
                      ClickCase{"factory with lumbermill", 0, HudLayer::kBuildFactory, 5000, 5000, true, true},
                      ClickCase{"unknown id", 0, 77, 5000, 5000, false, false}),
    NameOfCase());

TEST_F(BattleOrdersTest, BackFromABuildPageShowsTheTwoPagesAndDisarms) {
    EnemyBase* worker = own(UnitType::kOrcWorker, screenMiddle());
    world->selectUnit(worker);
    // Opens the advanced page without a tap: 28 and 29 are its buildings, and 31 in slot 5 is the
    // way back.
    world->onBuildingBetterClick();
    ASSERT_EQ(ring(), (Slots{28, 29, -1, -1, -1, 31}));
    ASSERT_EQ(world->selectedCommand, HudLayer::kAdvancedBuildPage);
    EXPECT_FALSE(part(hud, 5, "imgResourceBack")->isVisible()) << "back has no price";
    EXPECT_TRUE(part(hud, 1, "imgResourceBack")->isVisible());
    tapSlot(5);
    EXPECT_EQ(ring(), (Slots{4, 5, -1, -1, -1, -1}));
    EXPECT_EQ(world->selectedCommand, HudLayer::kNoCommand);
    ASSERT_NE(hud->rightBottomPanelForCampaign, nullptr);
    EXPECT_TRUE(ui::Helper::seekNodeByName(hud->rightBottomPanelForCampaign, "ndMission")->isVisible());
    EXPECT_FALSE(ui::Helper::seekNodeByName(hud->rightBottomPanelForCampaign, "ndInfo")->isVisible());
}

TEST_F(BattleOrdersTest, PricePanelShowsOnlyRowsAboveZeroAndEachCallRestartsItsThreeSeconds) {
    Node* panel = hud->priceInfo;
    ASSERT_NE(panel, nullptr);
    // The three numbers are gold, lumber and food, in that order, as the rows checked below show.
    hud->showPriceInfo("not enough lumber", 0, 150, 0);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getScale(), 0.8f);
    auto* description = dynamic_cast<QuilLabel*>(panel->getChildByName("lblDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->isVisible());
    EXPECT_FALSE(panel->getChildByName("lblGold")->isVisible());
    EXPECT_FALSE(panel->getChildByName("sptGold")->isVisible());
    EXPECT_TRUE(panel->getChildByName("lblLumber")->isVisible());
    EXPECT_TRUE(panel->getChildByName("sptLumber")->isVisible());
    EXPECT_FALSE(panel->getChildByName("lblFood")->isVisible());
    h.advance(2.0);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    hud->showPriceInfo("", 300, 0, 1);
    EXPECT_FALSE(description->isVisible());
    EXPECT_TRUE(panel->getChildByName("lblFood")->isVisible());
    // Now 4.5 seconds after the first call and 2.5 after the second: the first call's timer would
    // have hidden the panel at 3. The next 0.6 makes 3.1 and passes the second call's limit.
    h.advance(2.5);
    EXPECT_TRUE(panel->isVisible()) << "the second call restarted the three seconds";
    h.advance(0.6);
    EXPECT_FALSE(panel->isVisible());
}

// Played as a player would: a worker selected, the build page opened and a farm started through
// taps on the ring's buttons; then a barracks selected and a swordman trained with a tap.
TEST_F(BattleOrdersTest, AWorkerStartsAFarmAndABarracksTrainsThroughTapsOnTheRing) {
    world->gold = 2000;
    world->lumber = 1000;
    world->foodMax = 10;
    EnemyBase* worker = own(UnitType::kWorker, screenMiddle());
    world->selectUnit(worker);
    ASSERT_EQ(ring(), (Slots{4, 5, -1, -1, -1, -1}));
    tapSlot(0);
    EXPECT_EQ(ring(), (Slots{11, 12, 13, 14, 15, 31}));
    EXPECT_EQ(world->selectedCommand, HudLayer::kBuildPage);
    // Slot 1 holds id 12, the farm; 31 in slot 5 is the way back, as on the advanced page.
    tapSlot(1);
    ASSERT_NE(world->buildingTemplate, nullptr);
    EXPECT_EQ(world->buildingTemplate->getTag(), 9);
    EXPECT_EQ(world->buildingTemplate->getName(), "farm.png");
    // Placing takes over from the ring, and the cancel button on the HUD is now there to give it
    // up.
    EXPECT_EQ(ring(), kEmptyRing);
    EXPECT_NE(hud->getChildByName("btnCancelBuilding"), nullptr);
    EXPECT_EQ(world->gold, 2000) << "a placement is paid when the worker raises it";

    // The worker is let go first, so that the ring read next belongs to the barracks alone.
    world->deselectAll();
    EnemyBase* barracks = own(UnitType::kBarracks, screenMiddle() + Vec2(0, 40));
    world->selectUnit(barracks);
    ASSERT_EQ(ring()[0], HudLayer::kTrainSwordman);
    tapSlot(0);
    EXPECT_EQ(barracks->btns.size(), 1u);
    // 2000 less the swordman's 300: training is paid at the tap, unlike the farm, and its one
    // entry waits in `btns`.
    EXPECT_EQ(world->gold, 1700);
    EXPECT_EQ(ring()[0], HudLayer::kTrainSwordman) << "training leaves the ring up";
}

// BattleOrdersTest::SetUp asks the virtual stageToPlay, so overriding it is enough to run the same
// fixture on stage 0, where the HUD has its tutorial.
class TutorialOrdersTest : public BattleOrdersTest {
    int stageToPlay() const override { return 0; }
};

TEST_F(TutorialOrdersTest, TheBuildPageOfTheTutorialGrantsTheFarmsMoneyOnce) {
    ASSERT_NE(hud->tutorialNode, nullptr);
    // Jumps straight to the step at which the farm's money is granted; the steps before it are not
    // played.
    hud->tutorialIndex = 5;
    const int gold = world->gold, lumber = world->lumber;
    world->selectUnit(own(UnitType::kWorker, screenMiddle()));
    hud->onCommandClick(slotButton(0));
    EXPECT_EQ(hud->tutorialIndex, 6);
    EXPECT_EQ(hud->talkText, LanguageManager::getInstance()->getText("tutorial 6"));
    EXPECT_EQ(world->gold, gold + 400);
    EXPECT_EQ(world->lumber, lumber + 200);
    // The first click filled the ring with the page's buildings, so the build page is put back
    // into slot 0 and the armed command cleared, to make the second click like the first. What
    // differs is the tutorial's index, now 6, and so the gold stays at the first 400.
    hud->setMenu(0, HudLayer::kBuildPage);
    world->selectedCommand = HudLayer::kNoCommand;
    hud->onCommandClick(slotButton(0));
    EXPECT_EQ(world->gold, gold + 400) << "a later build page grants nothing";
}

TEST_F(TutorialOrdersTest, ABoxSelectionMovesTheTutorialFromNineToTen) {
    hud->tutorialIndex = 9;
    world->selectByDrag(Rect(0, 0, 10, 10));
    EXPECT_EQ(hud->tutorialIndex, 10);
    EXPECT_EQ(hud->talkText, LanguageManager::getInstance()->getText("tutorial 10"));
}

TEST_F(BattleOrdersTest, TheCampaignPanelSlidesOpenAndClosed) {
    Node* panel = hud->rightBottomPanelForCampaign;
    ASSERT_NE(panel, nullptr);
    auto* toggle = dynamic_cast<ui::Widget*>(ui::Helper::seekNodeByName(panel, "btnShowHide"));
    ASSERT_NE(toggle, nullptr);
    hud->onShowMoreMenuClick(toggle);
    h.advance(0.4);
    // The button's tag holds the panel's state, 1 for open and 0 for closed, and each click flips
    // it. The 0.4 seconds let the slide finish, so the positions are read at rest.
    EXPECT_EQ(toggle->getTag(), 1);
    EXPECT_NEAR(panel->getPositionY(), 567.3f, 0.01f);
    EXPECT_NEAR(toggle->getChildByName("img")->getRotation(), 0.0f, 0.01f);
    hud->onShowMoreMenuClick(toggle);
    h.advance(0.4);
    EXPECT_EQ(toggle->getTag(), 0);
    EXPECT_NEAR(panel->getPositionY(), 0.0f, 0.01f);
    // Closing must bring the panel back to its resting place, whose x is measured from the right
    // edge by offsetRight.
    EXPECT_NEAR(panel->getPositionX(), hud->size.width - float(hud->offsetRight), 0.01f);
    EXPECT_NEAR(toggle->getChildByName("img")->getRotation(), 180.0f, 0.01f);
}

}  // namespace

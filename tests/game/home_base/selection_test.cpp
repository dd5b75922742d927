// The selection panel, the information and upgrade popup, and starting an
// upgrade: its checks in order, the payment, the timer with its label and
// arrow, the hidden collect button and the save at the server.
#include <ostream>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "common/TextColours.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;
// A completion time 100 s after the fixture's start. A village record that ends with it and a
// further field opens with its timer still running, which is what makes a tree or building count
// as busy.
const std::string kSoon = std::to_string(HomeBaseTest::kStart + 100);

// One selected object and the row it should get. The village text is appended to a castle record
// that the test builds itself, and the buttons are listed from left to right, since both order and
// position are compared.
struct PanelCase {
    const char* name;
    std::string village;  // after the castle
    int type;
    Names buttons;
};

// GoogleTest finds this by argument-dependent lookup when it reports a parameter; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class PanelTest : public EconomyBaseTest, public ::testing::WithParamInterface<PanelCase> {};

// The row holds the object's buttons in order, centred 300 apart on the page, sliding up from below.
TEST_P(PanelTest, TheRowFitsTheObject) {
    const PanelCase& c = GetParam();
    // With nothing to spend, the upgrade button must still appear: the row depends on the object's
    // kind and state, not on what the player can pay.
    fund(0, 0);
    // Only the castle case gives the castle a running timer, so its record reads 7/0/14/15/end/1
    // with the end at kStart + 500. The other cases keep it idle, as in 7/0/14/15_6/0/8/8_ for the
    // barracks.
    ASSERT_TRUE(openBase("7/0/14/15" + std::string(c.type == UnitType::kCastle ? "/" + at(kStart + 500) + "/1" : "") +
                         "_" + c.village));
    Movable* unit = object(c.type);
    ASSERT_NE(unit, nullptr);
    base->onUnitSelected(unit);
    h.advance(0.4);
    EXPECT_EQ(base->selectionButtons, c.buttons);
    // The expected positions below are measured from 1184, half of this width, so a page of
    // another size must stop the test here.
    ASSERT_FLOAT_EQ(base->size.width, 2368);
    const float n = float(c.buttons.size());
    for (size_t i = 0; i < c.buttons.size(); ++i) {
        Node* button = hud(c.buttons[i].c_str());
        // The row is centred on 1184 whatever its length: one button stands at 1184, two at 1034
        // and 1334, three at 884, 1184 and 1484.
        EXPECT_FLOAT_EQ(button->getPositionX(), 1184 - (n - 1) * 150 + 300 * float(i)) << c.buttons[i];
        EXPECT_NEAR(button->getPositionY(), button->getContentSize().height / 2 + 20, 0.01) << c.buttons[i];
    }
    // The others wait below the screen; none keeps the place of an earlier selection.
    for (const char* name : {"btnInfo", "btnUpgrade", "btnComplete", "btnTrain", "btnCutTree"}) {
        bool shown = false;
        for (const auto& b : c.buttons) shown |= b == name;
        if (!shown) {
            EXPECT_LT(hud(name)->getPositionY(), 0) << name;
        }
    }
    // Selecting null clears the selection: the list empties and the buttons that were shown must
    // go back below the screen.
    base->onUnitSelected(nullptr);
    h.advance(0.4);
    EXPECT_TRUE(base->selectionButtons.empty());
    for (const auto& b : c.buttons) EXPECT_LT(hud(b.c_str())->getPositionY(), 0) << b << " slid out";
}

// Levels 18 and 19 mark the edge of the mine's range: the upgrade is offered at 18 and gone at 19.
// At 18 it is offered even beside a level 0 castle, so the panel does not apply the castle check;
// that one answers only on confirmation. The castle's own village text is empty because the record
// built in the test is already the selected object.
INSTANTIATE_TEST_SUITE_P(
    Objects, PanelTest,
    ::testing::Values(
        PanelCase{"IdleTree", "10/0/20/20_10/0/24/20_10/0/20/24_44/0/5/13_", UnitType::kBaseTree, {"btnCutTree"}},
        PanelCase{"TreeBeingCut", "44/0/5/13/" + kSoon + "/3_", UnitType::kBaseTree, {"btnComplete"}},
        PanelCase{"Barracks", "6/0/8/8_", UnitType::kBarracks, {"btnInfo", "btnTrain"}},
        PanelCase{"CastleUnderUpgrade", "", UnitType::kCastle, {"btnInfo", "btnComplete", "btnUpgrade"}},
        PanelCase{"MineAtLevel18", "11/18/20/20_", UnitType::kGoldMine, {"btnInfo", "btnUpgrade"}},
        PanelCase{"MineAtTheTopLevel", "11/19/20/20_", UnitType::kGoldMine, {"btnInfo"}}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

class SelectionTest : public EconomyBaseTest {};

TEST_F(SelectionTest, TheRowShowsPricesInTheColoursOfWhatThePlayerHolds) {
    // The mine costs 200 gold and 100 lumber, so 250 and 50 cover one price and miss the other,
    // and a single selection shows both colours.
    fund(250, 50);
    ASSERT_TRUE(openBase("7/1/14/15_10/0/20/20_10/0/24/20_10/0/20/24_11/0/8/8_44/0/5/13_"));
    base->onUnitSelected(object(UnitType::kGoldMine));
    Node* upgrade = hud("btnUpgrade");
    EXPECT_EQ(textIn(upgrade, "lblGold"), "200");
    EXPECT_EQ(textIn(upgrade, "lblTree"), "100");
    EXPECT_EQ(textColour(upgrade, "lblGold"), Color4B(255, 255, 255, 255));
    EXPECT_EQ(textColour(upgrade, "lblTree"), Color4B(textColour::kShortfall)) << "the price the player cannot meet";
    // The second selection is made without clearing the first, so the row has to be replaced
    // directly.
    base->onUnitSelected(object(UnitType::kBaseTree));
    EXPECT_EQ(textIn(hud("btnCutTree"), "lblGold"), "40") << "10 and 10 for each of 3 lumber mills";
}

// The common fields and the detail group of each kind; information mode shows no price, time or gain.
TEST_F(SelectionTest, InformationShowsTheDetailGroupOfTheKind) {
    ASSERT_TRUE(openBase("7/1/14/15_11/0/8/8_9/0/4/4_12/0/22/4_6/0/22/10_10/0/24/20_"));
    // The mine and the lumber mill share one group, and the barracks have none, so all groups must
    // be hidden for them. ndPopulation belongs to no kind here and is expected hidden throughout.
    const struct {
        int type;
        const char* group;  // null: none
    } kinds[] = {{UnitType::kCastle, "ndCastle"},       {UnitType::kGoldMine, "ndMine"},
                 {UnitType::kLumberMill, "ndMine"},     {UnitType::kFarm, "ndFarm"},
                 {UnitType::kWatcherTower, "ndAttack"}, {UnitType::kBarracks, nullptr}};
    for (const auto& kind : kinds) {
        base->onUnitSelected(object(kind.type));
        base->onInfoClick();
        Node* popup = base->getChildByName("infoLayer");
        ASSERT_NE(popup, nullptr) << kind.type;
        EXPECT_EQ(base->getPopup(), popup);
        // The null test has to come first in the expression below: comparing a std::string with a
        // null pointer is undefined.
        for (const char* group : {"ndCastle", "ndFarm", "ndAttack", "ndMine", "ndPopulation"})
            EXPECT_EQ(find(group)->isVisible(), kind.group && std::string(group) == kind.group)
                << kind.type << " " << group;
        EXPECT_FALSE(find("ndUpgradeTime")->isVisible());
        EXPECT_FALSE(ui::Helper::seekNodeByName(popup, "btnUpgrade")->isVisible());
        EXPECT_EQ(textIn(popup, "lblHP"), std::to_string(gm->getUnitHP(kind.type, object(kind.type)->level)));
        EXPECT_EQ(textIn(popup, "lblName"), text(gm->getUnitName(kind.type).c_str()));
        EXPECT_EQ(textIn(popup, "lblDesc"), text((gm->getUnitName(kind.type) + " desc").c_str()));
        // Not every popup has each of these labels in a visible group, so a label counts only when
        // it is found and its parent is shown.
        for (const char* plus : {"lblGoldAdd", "lblTreeAdd", "lblGoldPerHourAdd"}) {
            Node* label = ui::Helper::seekNodeByName(popup, plus);
            if (label && label->getParent()->isVisible()) {
                EXPECT_FALSE(label->isVisible()) << plus;
            }
        }
        base->closePopup();
    }
    base->onUnitSelected(object(UnitType::kGoldMine));
    base->onInfoClick();
    EXPECT_EQ(textIn(base->getChildByName("infoLayer"), "lblLevel"), "Lv.1") << "level 0";
    EXPECT_EQ(textIn(find("ndMine"), "lblGoldMax"), "1000");
    EXPECT_EQ(textIn(find("ndMine"), "lblGoldPerHour"), "50");
    EXPECT_NE(find("ndMine")->getChildByName("pickax"), nullptr);
}

// Upgrade mode: the price, the time of the current level, and each gain placed after its value.
TEST_F(SelectionTest, UpgradeModeShowsPriceTimeAndGains) {
    ASSERT_TRUE(openBase("7/1/14/15_11/0/8/8_"));
    base->onUnitSelected(object(UnitType::kGoldMine));
    base->onUpgradeClick();
    Node* popup = base->getChildByName("infoLayer");
    ASSERT_NE(popup, nullptr);
    Node* confirm = ui::Helper::seekNodeByName(popup, "btnUpgrade");
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_EQ(textIn(confirm, "lblGold"), "200");
    EXPECT_EQ(textIn(confirm, "lblTree"), "100");
    Node* time = find("ndUpgradeTime");
    EXPECT_TRUE(time->isVisible());
    EXPECT_EQ(time->getLocalZOrder(), 100);
    EXPECT_EQ(textIn(time, "lblTitle"), text("upgrade time"));
    // The time shown is the 30 s entry of level 0, while the timer that a confirmed upgrade starts
    // uses the 300 s entry of level 1. The two figures are expected to differ.
    EXPECT_EQ(textIn(time, "lblTime"), gm->getTimeLeftInString(30));
    Node* mine = find("ndMine");
    EXPECT_EQ(mine->getPosition(), Vec2::ZERO);
    // Gains are differences to the next level: the mine holds 1000 at level 0, so +4000 means 5000
    // at level 1, and +50 takes its hourly yield from 50 to 100.
    EXPECT_EQ(textIn(mine, "lblGoldAdd"), "+4000");
    EXPECT_EQ(textIn(mine, "lblGoldPerHourAdd"), "+50");
    Node* value = mine->getChildByName("lblGoldMax");
    Node* plus = mine->getChildByName("lblGoldAdd");
    EXPECT_TRUE(plus->isVisible());
    // The expected place is computed from the value's current width, because that width changes
    // with the number of digits.
    EXPECT_FLOAT_EQ(plus->getPositionX(), value->getPositionX() + value->getContentSize().width + 20);

    base->closePopup();
    base->onUnitSelected(object(UnitType::kCastle));
    base->onUpgradeClick();
    Node* castle = find("ndCastle");
    EXPECT_EQ(textIn(castle, "lblGoldMax"), "20000");
    EXPECT_EQ(textIn(castle, "lblTreeMax"), "16000");
    EXPECT_EQ(textIn(castle, "lblGoldAdd"), "+10000");
    EXPECT_EQ(textIn(castle, "lblTreeAdd"), "+8000");
}

// A village, a selected type and the funds for one refusal. The expected message tells which check
// answered.
struct CheckCase {
    const char* name;
    std::string village;
    int type, gold, lumber;
    const char* message;  // null: the no-worker offer
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class UpgradeCheckTest : public EconomyBaseTest, public ::testing::WithParamInterface<CheckCase> {};

// Each failed check gives its message and pays, starts and saves nothing.
TEST_P(UpgradeCheckTest, ARefusalPaysNothing) {
    const CheckCase& c = GetParam();
    fund(c.gold, c.lumber);
    ASSERT_TRUE(openBase(c.village));
    Movable* building = object(c.type);
    base->onUnitSelected(building);
    base->onUpgradeClick();
    const int level = building->level;
    // Saves already on their way must arrive before the count, or they would be taken for saves
    // made by the refused upgrade.
    settle();
    const size_t saved = saves().size();
    // The handler is called directly, so the checks run even where the panel offers no upgrade
    // button, as at the top level.
    base->onUpgradeConfirmClick();
    if (c.message)
        EXPECT_EQ(toast(), text(c.message));
    else
        EXPECT_NE(base->getChildByName("notEnoughWorker"), nullptr);
    EXPECT_EQ(gm->getCoin(), c.gold);
    EXPECT_EQ(gm->getTree(), c.lumber);
    EXPECT_EQ(building->unitState, Movable::kStateNormal);
    EXPECT_EQ(building->level, level);
    EXPECT_EQ(building->sptUpgradeArrow, nullptr);
    EXPECT_NE(base->getChildByName("infoLayer"), nullptr) << "the popup stays";
    settle();
    EXPECT_EQ(saves().size(), saved);
}

// The price is 200 gold and 100 lumber, so 199 and 99 each miss by one. In CastleTooLow mine and
// castle are both at level 5: a building must stand below the castle's level, and equal is
// refused. The level 19 mine also exceeds its level 5 castle, yet expects the top-level message,
// so that check has to come before the castle check.
INSTANTIATE_TEST_SUITE_P(
    Checks, UpgradeCheckTest,
    ::testing::Values(
        CheckCase{"NoWorker", "7/1/14/15_11/0/8/8_9/0/4/4/" + kSoon + "/2_", UnitType::kGoldMine, 9999, 9999, nullptr},
        CheckCase{"GoldShort", "7/1/14/15_11/0/8/8_", UnitType::kGoldMine, 199, 9999, "not enough gold"},
        CheckCase{"LumberShort", "7/1/14/15_11/0/8/8_", UnitType::kGoldMine, 9999, 99, "not enough lumber"},
        CheckCase{"TopLevel", "7/5/14/15_11/19/8/8_", UnitType::kGoldMine, 99999, 99999, "max level alert"},
        CheckCase{"CastleTooLow", "7/5/14/15_11/5/8/8_", UnitType::kGoldMine, 99999, 99999, "upgrade castle alert"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A good upgrade pays, starts the timer of the next level with its label and arrow, hides the collect
// button, rebuilds the panel and saves; the tick then completes it.
TEST_F(SelectionTest, AGoodUpgradeStartsTheTimerAndSaves) {
    fund(1000, 500);
    ASSERT_TRUE(openBase("7/1/14/15_11/0/8/8_"));
    Movable* mine = object(UnitType::kGoldMine);
    Node* collect = world->getChildByName(BattleHud::collectButtonName(mine));
    ASSERT_NE(collect, nullptr);
    // Shown by hand first, so that finding it hidden later proves the upgrade hid it.
    collect->setVisible(true);
    base->onUnitSelected(mine);
    base->onUpgradeClick();
    settle();
    const size_t saved = saves().size();
    tapWidget(ui::Helper::seekNodeByName(base->getChildByName("infoLayer"), "btnUpgrade"));
    EXPECT_EQ(gm->getCoin(), 800);
    EXPECT_EQ(gm->getTree(), 400);
    EXPECT_EQ(mine->unitState, Movable::kStateUpgrading);
    EXPECT_DOUBLE_EQ(mine->buildingCompleteTimeLeft, 300) << "the next level's entry";
    EXPECT_DOUBLE_EQ(mine->buildingCompleteTime, double(kStart + 300));
    ASSERT_NE(mine->lblTimeLeft, nullptr);
    EXPECT_EQ(mine->lblTimeLeft->getString(), "Upgrade...");
    ASSERT_NE(mine->sptUpgradeArrow, nullptr);
    // The arrow's node name is built from the building's position cut to whole numbers, and the
    // same name is used again at the end to check that the arrow has left the world.
    char arrowName[64];
    std::snprintf(arrowName, sizeof arrowName, "upgradeArrow_%d_%d", int(mine->getPositionX()),
                  int(mine->getPositionY()));
    EXPECT_EQ(world->getChildByName(arrowName), mine->sptUpgradeArrow);
    EXPECT_FLOAT_EQ(mine->sptUpgradeArrow->getRotation(), -90);
    EXPECT_FALSE(collect->isVisible());
    EXPECT_EQ(base->getChildByName("infoLayer"), nullptr);
    EXPECT_EQ(base->selectionButtons, (Names{"btnInfo", "btnComplete", "btnUpgrade"}));
    EXPECT_EQ(base->availableWorkerCount, 0);
    // The tick's cut of the timer is saved too, right behind it.
    std::vector<std::string> paid;
    // The saves arrive asynchronously, so this polls until the payment is there. The rfind call
    // with position 0 is a starts-with test that keeps only bodies beginning with the gold field,
    // which leaves out the timer's own save. The list is cleared on each pass so that one body is
    // not collected twice.
    ASSERT_TRUE(harness::pumpUntil([&] {
        paid.clear();
        const auto bodies = saves();
        for (size_t i = saved; i < bodies.size(); ++i)
            if (fieldsOf(bodies[i]).rfind("gold=", 0) == 0) paid.push_back(fieldsOf(bodies[i]));
        return !paid.empty();
    }));
    // Exactly one payment save is expected, with the money and the buildings in the same body. The
    // mine's record still has level 0 and gains the end time and a final 1, while the castle's
    // stays as it was.
    EXPECT_EQ(paid, std::vector<std::string>{"gold=800&tree=400&buildings=7/1/14/15_11/0/8/8/" + at(kStart + 300) + "/1_"});
    EXPECT_EQ(record()["gold"], "800");

    // The tick caps the timer at the current level's entry, then completes the upgrade.
    clock += 31;
    h.advance(31);
    EXPECT_EQ(mine->unitState, Movable::kStateNormal);
    EXPECT_EQ(mine->level, 1);
    EXPECT_EQ(mine->sptUpgradeArrow, nullptr);
    EXPECT_EQ(world->getChildByName(arrowName), nullptr);
}

// The castle may reach the level it stands at; a busy building starts no second upgrade.
TEST_F(SelectionTest, TheCastlePassesTheCastleCheckAndABusyBuildingIsRefused) {
    fund(99999, 99999);
    ASSERT_TRUE(openBase("7/5/14/15_11/0/8/8/" + at(kStart + 100) + "/1_"));
    // The mine already occupies one worker and the castle will take a second. With three, no
    // refusal below can come from a lack of workers.
    base->workerCount = 3;
    base->onUnitSelected(object(UnitType::kCastle));
    // Confirming needs only the selection; no popup has been opened here.
    base->onUpgradeConfirmClick();
    EXPECT_EQ(object(UnitType::kCastle)->unitState, Movable::kStateUpgrading);
    EXPECT_EQ(gm->getCoin(), 99999 - 5000);

    // The funds are restored so that the refusal cannot be due to money and a second payment would
    // show at once.
    fund(99999, 99999);
    Movable* mine = object(UnitType::kGoldMine);
    const double end = mine->buildingCompleteTime;
    base->onUnitSelected(mine);
    base->onUpgradeClick();
    EXPECT_FALSE(ui::Helper::seekNodeByName(base->getChildByName("infoLayer"), "btnUpgrade")->isVisible());
    // The button is hidden, so the handler is called past it: it has to refuse a busy building by
    // itself.
    base->onUpgradeConfirmClick();
    EXPECT_EQ(gm->getCoin(), 99999) << "nothing paid twice";
    EXPECT_DOUBLE_EQ(mine->buildingCompleteTime, end);
}

}  // namespace

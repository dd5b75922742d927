// Hiring from the day's offer (its checks in order, the save it sends, the
// renewal once per UTC day number, also under an open info popup, its price
// in gems at the edge, a damaged stored offer) and the random draws (the
// weighted walk at its boundaries, the free time, the "again" prices, room for
// eleven, the video draw).
#include <ostream>

#include "ArmyFixture.h"
#include "engine/platform/HostActivity.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

std::string repeat(int count, const char* piece) {
    std::string text = "_";
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// ---------------------------------------------------------------- hiring

struct HireCase {
    const char* name;
    const char* state;  // stored hired marks
    int slot;
    int gold, lumber, records;
    const char* toast;  // null: hired
    const char* stateAfter;
};
void PrintTo(const HireCase& c, std::ostream* os) { *os << c.name; }

class HireTest : public ArmyTest, public ::testing::WithParamInterface<HireCase> {};

// The offer "2,3,1": an archer, a catapult and a swordman; the checks run gold, lumber, room.
TEST_P(HireTest, PaysTheTablePriceOrRefusesInOrder) {
    const HireCase& c = GetParam();
    storeKey::set(storeKey::kSearchUnits, std::string("2,3,1"));
    storeKey::set(storeKey::kSearchState, std::string(c.state));
    ASSERT_TRUE(openArmy(repeat(c.records, "2/0/-1/-1/0/0_")));
    base->onTrainClick();
    const int type = c.slot == 0 ? 2 : c.slot == 1 ? 3 : 1;
    const int gold = base->getUnitUpgradePriceGold(type, 0), lumber = base->getUnitUpgradePriceTree(type, 0);
    ASSERT_GT(gold, 0);
    ASSERT_GT(lumber, 0);
    // A price label written over says nothing: the table prices the hire.
    storeKey::set(storeKey::kCoin, c.gold == -1 ? gold : c.gold == -2 ? gold - 1 : c.gold);
    storeKey::set(storeKey::kTree, c.lumber == -1 ? lumber : c.lumber == -2 ? lumber - 1 : c.lumber);
    const size_t before = arrived().size();
    base->onHireClick(in("ndUnits", "btnHire" + std::to_string(c.slot)));
    Node* info = base->getChildByName(BattleHud::kUnitInfoLayer);
    if (info) {
        EXPECT_EQ(info->getTag(), BattleHud::kHireOffer);
        Node* hire = info->getChildByName("btnHire");
        EXPECT_EQ(textOf(hire->getChildByName("lblGold")), std::to_string(gold));
        LayoutLookup::setNodeText(hire->getChildByName("lblGold"), "0");
        base->onHireUnitClick(hire);
    }
    EXPECT_EQ(toast(), c.toast ? text(c.toast) : "");
    EXPECT_EQ(storeKey::get(storeKey::kSearchState), c.stateAfter);
    const std::vector<std::string> names = savedNames(before);
    if (c.toast) {
        EXPECT_EQ(base->unitInfoListInventory.size(), size_t(c.records));
        EXPECT_TRUE(names.empty());
        return;
    }
    EXPECT_EQ(gm->getCoin(), 0);
    EXPECT_EQ(gm->getTree(), 0);
    ASSERT_EQ(base->unitInfoListInventory.size(), size_t(c.records + 1));
    EXPECT_EQ(base->unitInfoListInventory.back()->unitType, type);
    EXPECT_EQ(stack(), (std::vector<std::string>{"trainLayer", "unitTrainLayer"}));
    EXPECT_EQ(base->getChildByName(BattleHud::kUnitInfoLayer)->getTag(), BattleHud::kInventorySoldier);
    EXPECT_NE(std::find(names.begin(), names.end(), "gold,tree,inventory,search_state,search_items"), names.end())
        << "sent at once";
    EXPECT_EQ(record()["search_state"], c.stateAfter);
}

// gold / lumber: -1 the exact price, -2 one short.
INSTANTIATE_TEST_SUITE_P(
    Hiring, HireTest,
    ::testing::Values(HireCase{"AlreadyHired", "010", 1, -1, -1, 0, "already hired", "010"},
                      HireCase{"HiredNextToAHiredSlot", "010", 2, -1, -1, 0, nullptr, "011"},
                      HireCase{"GoldShort", "000", 0, -2, -2, 0, "not enough gold", "000"},
                      HireCase{"LumberShort", "000", 0, -1, -2, 50, "not enough lumber", "000"},
                      HireCase{"NoRoom", "000", 0, -1, -1, 50, "inventory full", "000"}),
    [](const auto& info) { return std::string(info.param.name); });

class HireOfferTest : public ArmyTest {};

// The offer renews at the first units-tab tick of a new UTC day number, once, even under an open info popup.
TEST_F(HireOfferTest, ANewDayNumberRenewsTheOfferOnce) {
    storeKey::set(storeKey::kSearchUnits, std::string("1,1,1"));
    storeKey::set(storeKey::kSearchState, std::string("111"));
    ASSERT_TRUE(openArmy("_2/0/-1/-1/0/0_"));
    base->onTrainClick();
    base->onUnitInInventoryClick(card("svInventory", 0));
    EXPECT_EQ(stack(), (std::vector<std::string>{"trainLayer", "unitTrainLayer"}));
    // kStart is 22:13:20 UTC: midnight comes in 6400 s.
    clock += 6399;
    h.advance(1.1);
    EXPECT_EQ(storeKey::get(storeKey::kSearchState), "111");
    dice({59, 60, 226});  // swordman, archer, wizard
    clock += 2;
    h.advance(1.1);
    EXPECT_EQ(storeKey::get(storeKey::kSearchUnits), "1,2,40");
    EXPECT_EQ(storeKey::get(storeKey::kSearchState), "000");
    EXPECT_EQ(stack(), std::vector<std::string>{"trainLayer"}) << "one train popup, nothing above it";
    EXPECT_EQ(countOf("trainLayer"), 1);
    EXPECT_EQ(countOf("unitTrainLayer"), 0);
    dice({0, 0, 0});
    h.advance(3.1);
    EXPECT_EQ(storeKey::get(storeKey::kSearchUnits), "1,2,40") << "once a day number";
}

TEST_F(HireOfferTest, ARenewalForGemsTakesTheLayoutsPriceAndSendsGemsAndOffer) {
    storeKey::set(storeKey::kGem, 25);
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    const size_t before = arrived().size();
    dice({60, 60, 60});
    base->onRefreshHireClick();
    EXPECT_EQ(gm->getGem(), 5);
    EXPECT_EQ(storeKey::get(storeKey::kSearchUnits), "2,2,2");
    EXPECT_EQ(savedNames(before), std::vector<std::string>{"gem,search_state,search_items"});
    base->onRefreshHireClick();
    EXPECT_EQ(toast(), text("not enough gems"));
    EXPECT_EQ(gm->getGem(), 5);
    // A layout price that is no number is no free renewal.
    LayoutLookup::setNodeText(in("ndUnits", "btnRefresh")->getChildByName("lblGem"), "free!");
    harness::LogCapture log;
    base->onTrainTabClick(rootChild("btnTab0"));
    EXPECT_TRUE(log.contains("is no price"));
    storeKey::set(storeKey::kGem, 1000);
    base->onRefreshHireClick();
    EXPECT_EQ(gm->getGem(), 1000);
}

struct RenewalCase {
    const char* name;
    int gems;  // held before the renewal; the layout's price is 20
    bool renewed;
    friend void PrintTo(const RenewalCase& c, std::ostream* os) { *os << c.name; }
};

class RenewalPriceTest : public HireOfferTest, public ::testing::WithParamInterface<RenewalCase> {};

// Exactly the price is enough and leaves nothing; one gem short renews nothing and takes nothing.
TEST_P(RenewalPriceTest, TheLayoutsPriceInGemsIsEnoughAndOneShortIsRefused) {
    const RenewalCase& c = GetParam();
    storeKey::set(storeKey::kSearchUnits, std::string("1,1,1"));
    storeKey::set(storeKey::kGem, c.gems);
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    dice({60, 60, 60});
    base->onRefreshHireClick();
    EXPECT_EQ(toast(), c.renewed ? "" : text("not enough gems"));
    EXPECT_EQ(gm->getGem(), c.renewed ? c.gems - 20 : c.gems);
    EXPECT_EQ(storeKey::get(storeKey::kSearchUnits), c.renewed ? "2,2,2" : "1,1,1");
}

INSTANTIATE_TEST_SUITE_P(Gems, RenewalPriceTest,
                         ::testing::Values(RenewalCase{"one_short", 19, false}, RenewalCase{"exactly_the_price", 20, true},
                                           RenewalCase{"one_over", 21, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HireOfferTest, ADamagedStoredOfferIsLoggedAndDrawnAfresh) {
    const std::pair<const char*, const char*> damaged[] = {
        {"1,2", "000"}, {"1,2,5", "000"}, {"1,x,2", "000"}, {"1,2,1", "01"}, {"1,2,1", "0a1"}};
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    for (const auto& [units, state] : damaged) {
        storeKey::set(storeKey::kSearchUnits, std::string(units));
        storeKey::set(storeKey::kSearchState, std::string(state));
        harness::LogCapture log;
        dice({0, 0, 226});
        base->updateSearchState();
        EXPECT_TRUE(log.contains("is damaged")) << units << " " << state;
        EXPECT_EQ(storeKey::get(storeKey::kSearchUnits), "1,1,40") << units << " " << state;
        EXPECT_EQ(storeKey::get(storeKey::kSearchState), "000");
    }
}

// ---------------------------------------------------------------- draws

class DrawTest : public ArmyTest {
protected:
    Node* drawButton(int tag) const { return in("ndGacha", "btn" + std::to_string(tag)); }
    Node* itemGet() const { return base->getChildByName("itemGet"); }
    void setVideo(bool available) {
        HostActivity::getInstance()->setMethod("isVideoAvailable", "()Z",
                                               [available](const HostArgs&) { return HostValue{available}; });
        HostActivity::getInstance()->setMethod("showRewardedVideoAds", "()V", [](const HostArgs&) { return HostValue{}; });
    }
    void TearDown() override {
        HostActivity::getInstance()->reset();
        ArmyTest::TearDown();
    }
};

// The walk picks the slot whose range holds r = dice + 1: 60 and 61 part swordman and archer, 227 is the wizard.
TEST_F(DrawTest, TheWeightedWalkFollowsTheRangesAtTheirBounds) {
    ASSERT_TRUE(openArmy("_"));
    const std::pair<int, int> bounds[] = {{0, 1},    {59, 1},   {60, 2},   {119, 2},  {120, 3},  {143, 3},
                                          {144, 4},  {153, 4},  {154, 25}, {189, 25}, {190, 26}, {191, 26},
                                          {192, 23}, {206, 24}, {220, 27}, {222, 31}, {224, 30}, {226, 40}};
    for (const auto& [roll, type] : bounds) {
        dice({roll});
        EXPECT_EQ(base->getRandomUnit(), type) << "r = " << roll + 1;
    }
}

// The single draw is free while the stored time is before now; at the very second it costs 100.
TEST_F(DrawTest, TheSingleDrawIsFreeOnItsTimerElseForGems) {
    storeKey::set(storeKey::kGem, 150);
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    clock += 1;  // nothing stored reads as the clock's last answer, a second ago
    dice({226});
    base->onTrainGachaClick(drawButton(1));
    EXPECT_EQ(gm->getGem(), 150) << "the first single draw is free";
    EXPECT_EQ(inventory(), "40/0_");
    const std::string nextFree = TolvaneServerManager::getStrFromTime(kStart + 1 + 84600);
    EXPECT_EQ(storeKey::get(storeKey::kGachaNextFreeTime), nextFree);
    EXPECT_EQ(stack(), (std::vector<std::string>{"trainLayer", "itemGet"}));
    EXPECT_TRUE(rootChild("ndGacha")->isVisible()) << "the popup is built again on the draw tab";
    EXPECT_EQ(textOf(ui::Helper::seekNodeByName(itemGet(), "lblPickCount")), "x1");
    EXPECT_EQ(textOf(ui::Helper::seekNodeByName(itemGet(), "lblPrice")), "90");

    clock += 84600;  // the stored second itself: the tab shows free, the press still pays
    h.advance(1.1);
    EXPECT_EQ(textOf(drawButton(1)->getChildByName("lbl")), text("free"));
    base->onTrainGachaClick(drawButton(1));
    EXPECT_EQ(gm->getGem(), 50);
    EXPECT_EQ(storeKey::get(storeKey::kGachaNextFreeTime), nextFree);
    EXPECT_EQ(countOf("itemGet"), 1) << "the earlier result goes with the rebuild";
    base->onTrainGachaClick(drawButton(1));
    EXPECT_EQ(toast(), text("not enough gems"));
    EXPECT_EQ(base->unitInfoListInventory.size(), 2u);
}

// "Again" of one: 90 gems, or free when the free time has come, but never with fewer than 90 gems.
TEST_F(DrawTest, AgainDrawsAtTheLowerPrices) {
    storeKey::set(storeKey::kGem, 89);
    storeKey::set(storeKey::kGachaNextFreeTime, TolvaneServerManager::getStrFromTime(kStart - 1));
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    base->onTrainGachaClick(drawButton(1));
    Node* again = ui::Helper::seekNodeByName(itemGet(), "btnAgain");
    ASSERT_EQ(again->getTag(), 1);
    base->onTrainGachaAgainClick(again);
    EXPECT_EQ(toast(), text("not enough gems")) << "89 gems are refused even with the free time come";
    storeKey::set(storeKey::kGem, 90);
    base->onTrainGachaAgainClick(again);
    EXPECT_EQ(gm->getGem(), 0) << "the free time is 84,600 s away again";
    storeKey::set(storeKey::kGachaNextFreeTime, TolvaneServerManager::getStrFromTime(kStart - 1));
    storeKey::set(storeKey::kGem, 95);
    again = ui::Helper::seekNodeByName(itemGet(), "btnAgain");
    base->onTrainGachaAgainClick(again);
    EXPECT_EQ(gm->getGem(), 95) << "free again";
    EXPECT_EQ(storeKey::get(storeKey::kGachaNextFreeTime), TolvaneServerManager::getStrFromTime(kStart + 84600));
    EXPECT_EQ(base->unitInfoListInventory.size(), 3u);
    // Eleven again: 900 gems.
    storeKey::set(storeKey::kGem, 1900);
    base->onTrainGachaClick(drawButton(2));
    EXPECT_EQ(gm->getGem(), 900);
    again = ui::Helper::seekNodeByName(itemGet(), "btnAgain");
    EXPECT_EQ(again->getTag(), 11);
    EXPECT_EQ(textOf(again->getChildByName("lblPrice")), "900");
    base->onTrainGachaAgainClick(again);
    EXPECT_EQ(gm->getGem(), 0);
    EXPECT_EQ(base->unitInfoListInventory.size(), 25u);
}

// Eleven need room for eleven; one needs one place; the video draw needs one before it starts.
TEST_F(DrawTest, DrawsNeedRoomAndTheVideoDrawIsRefusedWhenFull) {
    storeKey::set(storeKey::kGem, 5000);
    setVideo(true);
    ASSERT_TRUE(openArmy(repeat(44, "1/0/-1/-1/0/0_")));
    base->onTrainClick();
    base->onTrainGachaClick(drawButton(2));
    EXPECT_EQ(toast(), text("inventory full")) << "six places are not eleven";
    EXPECT_EQ(gm->getGem(), 5000);
    base->onTrainGachaClick(drawButton(1));
    EXPECT_EQ(base->unitInfoListInventory.size(), 45u);
    for (int i = 0; i < 5; ++i) base->unitInfoListInventory.push_back(std::make_unique<UnitInfo>(UnitInfo{1, 0}));
    base->onTrainClick();
    base->onTrainGachaClick(drawButton(0));
    EXPECT_EQ(toast(), text("inventory full"));
    EXPECT_EQ(gm->videoIndex, 0) << "no video starts";

    // A watched video pays even into a full inventory (the player may have filled it meanwhile).
    gm->videoIndex = 12;
    gm->isVideoDone = true;
    dice({154});
    h.advance(0.2);
    EXPECT_EQ(base->unitInfoListInventory.size(), 51u);
    EXPECT_EQ(base->unitInfoListInventory.back()->unitType, UnitType::kGoblin);
    EXPECT_EQ(gm->getSavedTime(storeKey::kVideoGachaWatchedTime.name), kStart);
    EXPECT_NE(storeKey::get(storeKey::kUnitInventoryText).find("25/0/"), std::string::npos);
    // The video draw's button waits 21,600 s from the grant.
    base->onTrainTabClick(rootChild("btnTab2"));
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(drawButton(0))->isEnabled());
    clock += 21601;
    h.advance(1.1);
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(drawButton(0))->isEnabled());
    EXPECT_EQ(textOf(drawButton(0)->getChildByName("lbl")), "READY");
}

// The cards drop into rows of five, centred on the page; the buttons come in after the last card.
TEST_F(DrawTest, ElevenCardsDropIntoRowsOnTheirTimings) {
    storeKey::set(storeKey::kGem, 1000);
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    base->onTrainGachaClick(drawButton(2));
    Node* front = itemGet()->getChildByName("ndFront");
    EXPECT_EQ(front->getChildByName("imgTemp"), nullptr) << "the templates are removed";
    const Size page = base->size;
    Node* first = front->getChildByName("imgCard0");
    Node* last = front->getChildByName("imgCard10");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    const float w = first->getContentSize().width, ht = first->getContentSize().height;
    // Three rows; the last holds one card, in the middle.
    const Vec2 firstAt(page.width / 2 - (5 * (w + 130) - 130) / 2 + w / 2, page.height / 2 + 200 - (ht + 130));
    const Vec2 lastAt(page.width / 2, page.height / 2 + 200 - (ht + 130) + 2 * (ht + 65));
    EXPECT_NEAR(first->getPositionY(), firstAt.y + page.height, 0.01) << "a card starts a page above";
    h.advance(0.6);
    EXPECT_NEAR(first->getPositionX(), firstAt.x, 0.01);
    EXPECT_NEAR(first->getPositionY(), firstAt.y, 0.01);
    EXPECT_GT(last->getPositionY(), lastAt.y + 1) << "card 10 drops over 2.5 s";
    Node* ok = itemGet()->getChildByName("btnOk");
    EXPECT_EQ(ok->getOpacity(), 0);
    h.advance(2.1);
    EXPECT_NEAR(last->getPositionY(), lastAt.y, 0.01);
    EXPECT_NEAR(last->getPositionX(), lastAt.x, 0.01);
    h.advance(1.1);  // T = 2.7: "again" slides in from T + 1.1, OK fades in from T + 2.1
    EXPECT_EQ(ok->getOpacity(), 0);
    h.advance(1.4);
    EXPECT_EQ(ok->getOpacity(), 255);
}

TEST_F(DrawTest, TheDrawRateWritesEachChanceUnderItsName) {
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    base->onTrainGachaInfoClick();
    base->onTrainGachaInfoClick();  // once, not twice
    Node* swordman = ui::Helper::seekNodeByName(rootChild("ndGacha"), "lbl0");
    Node* wizard = ui::Helper::seekNodeByName(rootChild("ndGacha"), "lbl11");
    int rates = 0;
    for (Node* child : swordman->getChildren()) rates += child->getName() == "drawRate";
    EXPECT_EQ(rates, 1);
    EXPECT_EQ(LayoutLookup::nodeText(swordman->getChildByName("drawRate")), "(26.43%)");
    EXPECT_EQ(LayoutLookup::nodeText(wizard->getChildByName("drawRate")), "(0.44%)");
}

}  // namespace

// The chests: the weighted draw at its rank boundaries, a held key first,
// gems after a question, the free pick through the server's time reply, the
// next free times, the result's "again", the draw rates.
#include "HeroPageFixture.h"
#include "ui/Widget.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Drives the hero page's two chests through the page's own click, confirm and time-reply handlers,
// with the dice, clock, gems, keys and server reply under the test's control. A test stores its
// starting state, opens the page, acts, then reads the outcome from the inventory list, the popup
// stack, the toast and the recorded saves. State that the first look must see has to be stored
// before openWith. Dots and countdowns follow on a frame, so checks on them after a change come
// behind h.frames.
class ChestTest : public HeroPageTest {
protected:
    // The records are stored before the page opens, with an empty deck, because the page builds
    // its lists from them. Tests stop on a null result, since their later steps use the page.
    HeroPage* openWith(const std::string& inventory = "") {
        storeHeroes("", inventory);
        return open();
    }
    Node* chestButton(int n) const { return pageNode("btnGacha" + std::to_string(n)); }
    std::string chestLabel(int n) const { return LayoutLookup::nodeText(chestButton(n)->getChildByName("lbl")); }
    bool redDot(int n) const { return chestButton(n)->getChildByName("imgRedDot")->isVisible(); }
    // Puts the next free time one second into the past, so the pick is already due. Called before
    // openWith, it also keeps the opening from starting a fresh interval, which happens when no
    // time is stored. Any n other than 0 means the gold chest.
    void makeFree(int n) {
        storeKey::set(n == 0 ? storeKey::kWoodChestNextFree : storeKey::kGoldChestNextFree,
                      TolvaneServerManager::getStrFromTime(now() - 1));
    }
    // A draw appends its hero, so the newest one is at the back. At least one hero must be in the
    // list, as back() on an empty vector is undefined.
    const UnitInfo& lastDrawn() const { return *page->unitInfoListHeroInventory.back(); }
};

struct RankCase {
    int chest;
    int roll;
    int rank;
};
class RankBoundaryTest : public ChestTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankBoundaryTest, TheRankWalkGivesEachRankItsWeight) {
    ASSERT_NE(openWith(), nullptr);
    const HeroPage::Chest& chest = HeroPage::chest(GetParam().chest);
    // The first number decides the rank and the second the type. A type roll of 0 falls on the
    // first drawable hero, so only the rank varies between the cases.
    dice({GetParam().roll, 0});
    page->pickHero(chest.minRank, chest.maxRank);
    EXPECT_EQ(lastDrawn().rank, GetParam().rank);
    EXPECT_EQ(lastDrawn().level, 0);
    EXPECT_EQ(lastDrawn().unitType, UnitType::kHeroOrc);
    EXPECT_TRUE(page->shouldSaveHeroInventoryInfo);
}

// The rolls sit on both sides of each boundary. Chest 0 gives rank 0 for 0 to 84, rank 1 for 85 to
// 94 and rank 2 for 95 to 99, so weights of 85, 10 and 5. Chest 1 gives rank 2 for 0 to 89, rank 3
// for 90 to 97 and rank 4 for 98 and 99, so 90, 8 and 2.
INSTANTIATE_TEST_SUITE_P(Chests, RankBoundaryTest,
                         ::testing::Values(RankCase{0, 0, 0}, RankCase{0, 84, 0}, RankCase{0, 85, 1},
                                           RankCase{0, 94, 1}, RankCase{0, 95, 2}, RankCase{0, 99, 2},
                                           RankCase{1, 0, 2}, RankCase{1, 89, 2}, RankCase{1, 90, 3},
                                           RankCase{1, 97, 3}, RankCase{1, 98, 4}, RankCase{1, 99, 4}));

TEST_F(ChestTest, TheTypeWalkFollowsTheDrawableTableItsWeightsSumming4974) {
    ASSERT_NE(openWith(), nullptr);
    int sum = 0;
    for (const auto& hero : HeroPage::drawableHeroes()) sum += hero.weight;
    EXPECT_EQ(sum, 4974);
    EXPECT_EQ(HeroPage::getPickPossibleHeroes().front(), 47);
    EXPECT_EQ(HeroPage::getPickPossibleHeroes().back(), 64);
    EXPECT_EQ(HeroPage::getPickRate(74), 7);
    EXPECT_EQ(HeroPage::getPickRate(90), 500);
    // Pairs of type roll and expected type, taken at the edges of the weights. Type 47 ends at
    // 580, a weight of 581; type 48 runs from 581 to 1461, a weight of 881; type 64 has the last
    // 14 rolls, 4960 to 4973. The highest roll is one below the sum.
    const std::pair<int, int> kRolls[] = {{580, 47}, {581, 48}, {1461, 48}, {1462, 49}, {4434, 62}, {4435, 63}, {4959, 63}, {4960, 64}, {4973, 64}};
    for (const auto& [roll, type] : kRolls) {
        dice({0, roll});
        page->pickHero(0, 2);
        EXPECT_EQ(lastDrawn().unitType, type) << roll;
    }
}

TEST_F(ChestTest, AHeldKeyIsUsedBeforeAReadyFreePick) {
    gm->addWoodKey(2);
    makeFree(0);
    ASSERT_NE(openWith(), nullptr);
    // With a key and a free pick both at hand, the label shows the key count and not the free
    // text.
    EXPECT_EQ(chestLabel(0), "2");
    page->onChestClick(chestButton(0));
    EXPECT_EQ(gm->getWoodKey(), 1);
    ASSERT_EQ(page->unitInfoListHeroInventory.size(), 1u);
    EXPECT_EQ(storedInventory(), "_47/0_");
    // A key draws at once, without asking the server for the time; only a free pick needs that
    // reply.
    EXPECT_FALSE(page->isTimeRequestedForGacha);
    h.frames(1);
    EXPECT_TRUE(redDot(0)) << "the free pick stays ready";
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hivt"}));
    EXPECT_EQ(stack(), std::vector<std::string>({"itemGet"}));
}

TEST_F(ChestTest, GemsJustBelowThePriceAreRefusedAndAtThePriceAskThenDraw) {
    gm->setGem(59);
    ASSERT_NE(openWith(), nullptr);
    EXPECT_EQ(chestLabel(0), "60");
    page->onChestClick(chestButton(0));
    EXPECT_EQ(pageToast(), text("not enough gems"));
    EXPECT_TRUE(stack().empty());

    gm->setGem(60);
    page->onChestClick(chestButton(0));
    ASSERT_EQ(stack(), std::vector<std::string>({"chestOpenWithGemAskPopup"}));
    EXPECT_EQ(textIn(page->getChildByName("chestOpenWithGemAskPopup"), "lblGemCount"), "60");
    // The dice are set after the click because the draw happens on the confirmation. A rank roll
    // of 99 tells the chests apart: rank 2 from wood, rank 4 from gold.
    dice({99, 0});
    page->onConfirmChestOpenWithGem();
    EXPECT_EQ(gm->getGem(), 0);
    ASSERT_EQ(page->unitInfoListHeroInventory.size(), 1u);
    EXPECT_EQ(page->unitInfoListHeroInventory[0]->rank, 2) << "the wood chest's ranks";
    // Payment and hero travel in one save, listed as one entry with both field names.
    EXPECT_EQ(saveNames(), std::vector<std::string>({"gem,hivt"}));
    EXPECT_EQ(record()["gem"], "0");
}

TEST_F(ChestTest, YesChecksTheGemsAgain) {
    gm->setGem(300);
    ASSERT_NE(openWith(), nullptr);
    page->onChestClick(chestButton(1));
    // The price is kept on the page between the question and the answer, as the confirm handler
    // takes no argument.
    ASSERT_EQ(page->chestOpenPrice, 300);
    gm->setGem(299);  // spent elsewhere meanwhile
    page->onConfirmChestOpenWithGem();
    EXPECT_EQ(pageToast(), text("not enough gems"));
    EXPECT_EQ(gm->getGem(), 299);
    EXPECT_TRUE(page->unitInfoListHeroInventory.empty());
    EXPECT_EQ(saveCount(), 0u);
}

TEST_F(ChestTest, TheGoldQuestionDrawsTheGoldRanks) {
    gm->setGem(300);
    ASSERT_NE(openWith(), nullptr);
    page->onChestClick(chestButton(1));
    // Roll 0 gives rank 2 from the gold chest but rank 0 from the wood one, so the result shows
    // which chest the confirmation drew from.
    dice({0, 0});
    page->onConfirmChestOpenWithGem();
    EXPECT_EQ(lastDrawn().rank, 2);
    EXPECT_EQ(gm->getGem(), 0);
}

TEST_F(ChestTest, AFreePickWaitsForTheTimeReplyAndStartsTheNextInterval) {
    makeFree(0);
    ASSERT_NE(openWith(), nullptr);
    EXPECT_EQ(chestLabel(0), text("free"));
    EXPECT_TRUE(redDot(0));
    loopback::HttpReply answer = loopback::HttpReply::text(TolvaneServerManager::getStrFromTime(kStart + 5));
    // Holding the reply makes the wait observable: the request has reached the server, yet frames
    // pass with nothing drawn until release.
    answer.hold = true;
    server.script("/time", answer);
    clock += 5;
    page->onChestClick(chestButton(0));
    EXPECT_TRUE(page->isTimeRequestedForGacha);
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/time") == 1; }));
    h.frames(3);
    EXPECT_TRUE(page->unitInfoListHeroInventory.empty()) << "nothing before the reply";
    server.release("/time");
    ASSERT_TRUE(harness::pumpUntil([&] { return !page->unitInfoListHeroInventory.empty(); }));
    EXPECT_FALSE(page->isTimeRequestedForGacha);
    // The next interval counts from the time in the reply, not from the old due time. It lasts
    // 86100 seconds, which the countdown shows as 23:55:00.
    EXPECT_EQ(storeKey::get(storeKey::kWoodChestNextFree), TolvaneServerManager::getStrFromTime(kStart + 5 + 86100));
    h.frames(1);
    EXPECT_FALSE(redDot(0));
    EXPECT_EQ(LayoutLookup::nodeText(chestButton(0)->getChildByName("lblTimeLeft")),
              text("next free pick") + ": 23:55:00");
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hivt"}));
}

TEST_F(ChestTest, AFreePickNotYetDueOnTheServerClockGivesNothing) {
    makeFree(0);
    ASSERT_NE(openWith(), nullptr);
    // The server's clock is behind the device's: by its time the pick is still 10 s away.
    storeKey::set(storeKey::kWoodChestNextFree, TolvaneServerManager::getStrFromTime(kStart + 10));
    // Calls the reply handler directly, with the chest it is to serve set by hand, so no request
    // is needed. The handler has to compare the stored time again, since the page saw the pick as
    // due when it opened.
    page->requestedChestType = 0;
    page->onTimeRecievedForGacha();
    h.frames(1);
    EXPECT_TRUE(page->unitInfoListHeroInventory.empty());
    EXPECT_TRUE(stack().empty());
}

TEST_F(ChestTest, TheFirstLookStartsBothIntervals) {
    ASSERT_NE(openWith(), nullptr);
    EXPECT_EQ(storeKey::get(storeKey::kWoodChestNextFree), TolvaneServerManager::getStrFromTime(kStart + 86100));
    // The gold interval is 603000 seconds, which is 6 days, 23 hours and 30 minutes.
    EXPECT_EQ(storeKey::get(storeKey::kGoldChestNextFree), TolvaneServerManager::getStrFromTime(kStart + 603000));
    EXPECT_FALSE(redDot(0));
    EXPECT_FALSE(redDot(1));
    EXPECT_EQ(chestLabel(1), "300");
}

TEST_F(ChestTest, AFirstLookWithTheClockUnsetStoresNoTime) {
    // Without an established time there is no base for an interval, so the page must neither store
    // one nor offer a free pick; the chest falls back to its gem price.
    tsm()->timeEstablished = false;
    ASSERT_NE(openWith(), nullptr);
    h.frames(2);
    EXPECT_EQ(storeKey::get(storeKey::kWoodChestNextFree), "");
    EXPECT_EQ(storeKey::get(storeKey::kGoldChestNextFree), "");
    EXPECT_FALSE(redDot(0));
    EXPECT_EQ(chestLabel(0), "60");
    EXPECT_FALSE(chestButton(0)->getChildByName("lblTimeLeft")->isVisible());
    // The clock arrives: the intervals start then, and neither chest is free.
    tsm()->onServerTime(kStart);
    h.frames(1);
    EXPECT_EQ(storeKey::get(storeKey::kWoodChestNextFree), TolvaneServerManager::getStrFromTime(kStart + 86100));
    EXPECT_FALSE(redDot(0));
    EXPECT_FALSE(redDot(1));
}

TEST_F(ChestTest, AgainPaysTheResultsPriceOrLeavesTheResultOpen) {
    gm->addGoldKey(1);
    ASSERT_NE(openWith(), nullptr);
    page->onChestClick(chestButton(1));
    Node* result = page->getChildByName("itemGet");
    ASSERT_NE(result, nullptr);
    // Drawing again from the gold result costs 290, ten less than the 300 on the chest button.
    EXPECT_EQ(textIn(result, "lblPrice"), "290");
    EXPECT_EQ(textIn(result, "lblPickCount"), "x1");
    gm->setGem(289);
    page->onHeroGoldChestGachaAgainClick();
    EXPECT_EQ(pageToast(), text("not enough gems"));
    // Comparing the node itself shows that a refusal keeps the same result open and does not
    // rebuild it.
    EXPECT_EQ(page->getChildByName("itemGet"), result);
    EXPECT_EQ(page->unitInfoListHeroInventory.size(), 1u);

    gm->setGem(290);
    page->onHeroGoldChestGachaAgainClick();
    EXPECT_EQ(gm->getGem(), 0);
    EXPECT_EQ(page->unitInfoListHeroInventory.size(), 2u);
    EXPECT_EQ(stack(), std::vector<std::string>({"itemGet"})) << "the new result replaced the old";
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hivt", "gem,hivt"}));
}

TEST_F(ChestTest, TheResultShowRunsOnTheActionClock) {
    gm->addWoodKey(1);
    ASSERT_NE(openWith(), nullptr);
    page->onChestClick(chestButton(0));
    Node* result = page->getChildByName("itemGet");
    ASSERT_NE(result, nullptr);
    Node* ok = in(result, "btnOk");
    Node* again = in(result, "btnAgain");
    EXPECT_EQ(ok->getOpacity(), 0);
    EXPECT_EQ(in(result, "imgTemp"), nullptr) << "templates removed";
    // The buttons fade in by actions, so time is advanced in steps: at 1.7 seconds OK is still
    // hidden, and by 3.2 seconds both buttons are fully shown.
    h.advance(1.7);
    EXPECT_EQ(ok->getOpacity(), 0);
    EXPECT_LT(again->getOpacity(), 255);
    h.advance(1.5);
    EXPECT_EQ(ok->getOpacity(), 255);
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_EQ(in(result, "hero")->getOpacity(), 255);
    page->onClosePickHero();
    EXPECT_TRUE(stack().empty());
}

TEST_F(ChestTest, DrawRatesHideHeroesNeverOwned) {
    ASSERT_NE(openWith("48/0_"), nullptr);
    page->onHeroDrawRateInfoClick();
    Node* popup = page->getChildByName("heroDrawRate");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textIn(popup, "name48"), text("hero goblin"));
    // A rate is the hero's weight over the sum: 881 / 4974 is 17.71% for type 48, and 581 / 4974
    // is 11.68% for type 47. The rate is shown even where the name is hidden.
    EXPECT_EQ(textIn(popup, "rate48"), "(17.71%)");
    EXPECT_EQ(textIn(popup, "name47"), "???");
    EXPECT_EQ(textIn(popup, "rate47"), "(11.68%)");
    EXPECT_EQ(in(popup, "hero47")->getColor(), Color3B::BLACK);
    EXPECT_EQ(in(popup, "hero48")->getColor(), Color3B::WHITE);
    // A stored collection mark is enough to reveal a hero who is not in the inventory. The popup
    // is closed and opened again so that it is built with the new mark.
    storeKey::set(storeKey::kCollectionUnlocked, true, 50);
    page->closePopup();
    page->onHeroDrawRateInfoClick();
    EXPECT_EQ(textIn(page->getChildByName("heroDrawRate"), "name50"), text("hero lizardman"));
}

}  // namespace

// The base page itself: its layout at the visible size with the top bar and
// the buttons' labels, the counters, the popup stack with the top bar moving
// into popups and home, the toast, the back key, the hero page, the ban
// notice and the teardown of every way out.
#include "HomeBaseFixture.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "heroes/HeroPage.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "title/Title.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class BasePageTest : public HomeBaseTest {
protected:
    // A popup of the page: a node the page holds, pushed on its stack, placed at `y`.
    Node* pushPopup(const std::string& name, float y) {
        Node* popup = Node::create();
        popup->setName(name);
        popup->setContentSize(Size(1000, 800));
        popup->setPositionY(y);
        base->addChild(popup);
        base->setAsPopup(popup);
        return popup;
    }
    static size_t scheduledFor(const void* target) {
        return Director::getInstance()->getScheduler()->scheduledCount(target);
    }
    const float screenHeight = Director::getInstance()->getVisibleSize().height;
};

TEST_F(BasePageTest, TheLayoutTheTopBarAndTheButtonsLabelsAreSetUp) {
    storeKey::set(storeKey::kGem, 7);
    storeKey::set(storeKey::kCoin, 1200);
    storeKey::set(storeKey::kTree, 40);
    harness::LogCapture log;
    ASSERT_TRUE(openBase("7/0/14/15_"));
    EXPECT_FALSE(log.contains("in the layout")) << "the shipped layout lacks a widget the base looks up";
    EXPECT_EQ(gm->battleHud, base);
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    EXPECT_EQ(base->getLocalZOrder(), 10);
    ASSERT_NE(base->hudLayer, nullptr);
    EXPECT_EQ(base->hudLayer->getLocalZOrder(), 200);
    EXPECT_EQ(base->hudLayer->getContentSize(), Director::getInstance()->getVisibleSize());
    ASSERT_NE(base->ndTopBar, nullptr);
    EXPECT_EQ(base->ndTopBar->getParent(), base->hudLayer);
    EXPECT_EQ(base->ndTopBar->getPositionY(), screenHeight - 1334);
    EXPECT_EQ(find("imgWorkerIcon"), nullptr) << "the icon gives way to the worker figure";
    EXPECT_NE(find("sptWorkerIcon"), nullptr);
    const std::pair<const char*, const char*> labels[] = {{"btnBattle", "battle"},   {"btnShop", "shop"},
                                                          {"btnTrainBR", "train"},   {"btnInfo", "info"},
                                                          {"btnCutTree", "cut"},     {"btnComplete", "complete"},
                                                          {"btnUpgrade", "upgrade"}, {"btnMission", "daily mission"},
                                                          {"btnTrain", "training"},  {"btnDefence", "log"},
                                                          {"btnDailyReward", "daily"}};
    for (const auto& [button, key] : labels)
        EXPECT_EQ(textOf(find(button) ? find(button)->getChildByName("lbl") : nullptr), text(key)) << button;
    EXPECT_EQ(textOf(find("btnTrophy")->getChildByName("lbl")), "1000") << "the trophy button shows the stored trophies";
    EXPECT_TRUE(base->isLoadComplete);
    EXPECT_EQ(find("btnIndicator"), nullptr) << "the loaded base hides its indicator";

    // The gem label shows the gems from the start; gold and lumber are written by the first refresh, gauges too.
    EXPECT_EQ(textOf(base->lblGemInHud), "7");
    EXPECT_EQ(base->lastGoldUpdated, 1199);
    h.advance(0.1);
    EXPECT_EQ(base->lastGoldUpdated, 1200);
    EXPECT_EQ(base->lastTreeUpdated, 40);
    EXPECT_NEAR(find("imgGoldGuage")->getContentSize().width, 1200.0f / gm->getMaxGold(0) * 443.56f, 0.01f);
    EXPECT_NEAR(find("imgTreeGuage")->getContentSize().width, 40.0f / gm->getMaxTree(0) * 443.56f, 0.01f);
    EXPECT_FLOAT_EQ(find("imgGoldGuage")->getContentSize().height, 128.9f);

    // A large change shows as a short count, one decimal step a refresh.
    gm->addCoin(2345);
    const int steps[] = {2200, 3200, 3300, 3400, 3500, 3510};
    for (int shown : steps) {
        h.advance(0.1);
        EXPECT_EQ(base->lastGoldUpdated, shown);
    }
    EXPECT_EQ(textOf(base->lblGoldInHud), "3510");
}

// The back key closes only the upper popup; the top bar follows into the one below, slides home once
// the last closes, and the next back key leaves the base.
TEST_F(BasePageTest, BackClosesTheUpperPopupThenTheLowerOneThenLeavesForANewTitle) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    Node* lower = pushPopup("lower", 100);
    base->moveTopBarTo(lower, true);
    Node* upper = pushPopup("upper", 250);
    base->moveTopBarTo(upper, true);
    EXPECT_EQ(lower->getLocalZOrder(), 201);
    EXPECT_EQ(upper->getLocalZOrder(), 202);
    EXPECT_EQ(base->ndTopBar->getParent(), upper);
    EXPECT_FLOAT_EQ(base->ndTopBar->getPositionY(), screenHeight - 1334 - 250);
    h.advance(1.0);
    EXPECT_NEAR(base->ndTopBar->getPositionX(), -130, 0.01f);

    harness::pressKey(EventKeyboard::KeyCode::KEY_ENTER);  // other keys do nothing
    EXPECT_EQ(base->popupArray.size(), 2u);
    harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_EQ(base->popupArray.size(), 1u);
    EXPECT_EQ(base->getChildByName("upper"), nullptr);
    EXPECT_EQ(base->ndTopBar->getParent(), lower);
    EXPECT_FLOAT_EQ(base->ndTopBar->getPositionY(), screenHeight - 1334 - 100);
    h.advance(1.0);
    EXPECT_NEAR(base->ndTopBar->getPositionX(), -130, 0.01f);

    world->setVisible(false);  // hidden by the popup, shown again by the last close
    harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(base->popupArray.empty());
    EXPECT_EQ(base->ndTopBar->getParent(), base->hudLayer);
    EXPECT_TRUE(world->isVisible());
    h.advance(1.0);
    EXPECT_NEAR(base->ndTopBar->getPositionX(), 0, 0.01f);
    EXPECT_FLOAT_EQ(base->ndTopBar->getPositionY(), screenHeight - 1334);

    harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(gm->battleHud, nullptr);
    EXPECT_EQ(gm->getWorld(), nullptr);
    h.advance(1.1);
    Node* title = Director::getInstance()->getRunningScene()->getChildren().empty()
                      ? nullptr
                      : Director::getInstance()->getRunningScene()->getChildren().front();
    EXPECT_NE(dynamic_cast<Title*>(title), nullptr) << "a new title page after the fade";
}

TEST_F(BasePageTest, EveryWayOutTearsTheBaseDownInOrderAndOnlyOnce) {
    ASSERT_TRUE(openBase("7/0/14/15_9/0/8/8_"));
    ASSERT_GE(scheduledFor(base), 2u) << "the tick and the refresh run";
    Title* title = base->onBackClick();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(gm->getWorld(), nullptr) << "the world's teardown came first";
    EXPECT_EQ(gm->battleHud, nullptr);
    EXPECT_EQ(gm->titleLayer, title);
    EXPECT_TRUE(base->getChildren().empty());
    EXPECT_TRUE(base->buildings.empty());
    EXPECT_EQ(base->keyListener, nullptr);
    EXPECT_EQ(base->ndTopBar, nullptr);
    EXPECT_EQ(scheduledFor(base), 0u);
    EXPECT_EQ(base->onBackClick(), nullptr) << "a second way out is refused";
    base->loadData();  // a late reply's load does nothing
    EXPECT_TRUE(base->buildings.empty());
}

TEST_F(BasePageTest, ToastsShowAbovePopupsAndANewOneReplacesTheOld) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    pushPopup("first", 0);
    pushPopup("second", 0);
    base->showInstanceMessage("one");
    base->showInstanceMessage("two");
    int labels = 0, backs = 0;
    for (Node* child : base->getChildren()) {
        labels += child->getTag() == BattleHud::kToastLabelTag;
        backs += child->getTag() == BattleHud::kToastBackTag;
    }
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(backs, 1);
    Node* label = base->getChildByTag(BattleHud::kToastLabelTag);
    Node* back = base->getChildByTag(BattleHud::kToastBackTag);
    EXPECT_EQ(toast(), "two");
    EXPECT_EQ(label->getLocalZOrder(), 204);
    EXPECT_EQ(back->getLocalZOrder(), 203);
    EXPECT_NEAR(back->getContentSize().width * back->getScaleX(), base->size.width - 400, 0.5f);
    EXPECT_NEAR(back->getContentSize().height * back->getScaleY(), 120, 0.5f);
    h.advance(0.3);
    EXPECT_NEAR(label->getPositionY(), -25 + 160, 0.01f);
    h.advance(2.4);
    EXPECT_EQ(base->getChildByTag(BattleHud::kToastLabelTag), nullptr);
    EXPECT_EQ(base->getChildByTag(BattleHud::kToastBackTag), nullptr);
}

TEST_F(BasePageTest, TheHeroPageOpensOverTheTrainPopup) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    Node* train = pushPopup("trainLayer", 0);
    base->onHeroClick();
    Node* page = base->getChildByName("heroPage");
    ASSERT_NE(dynamic_cast<HeroPage*>(page), nullptr);
    EXPECT_EQ(base->getPopup(), page);
    EXPECT_FALSE(train->isVisible());
}

// A banned player gets the notice once, and nothing else runs: both callbacks stop. Its button leaves
// for the title even without a video to show.
TEST_F(BasePageTest, ABannedPlayerSeesOnlyTheNoticeAndItsButtonLeaves) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    tsm()->isBannedUser = true;
    h.advance(0.1);
    Node* notice = base->getChildByName("banNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(base->getPopup(), notice);
    EXPECT_EQ(ui::Helper::seekNodeByName(notice, "btnNo"), nullptr);
    EXPECT_EQ(textOf(ui::Helper::seekNodeByName(notice, "lblDescription")), text("banned description"));
    EXPECT_EQ(scheduledFor(base), 0u);
    gm->raidRewardGold = 100;
    h.advance(2);
    EXPECT_EQ(gm->raidRewardGold, 100) << "the tick has stopped";
    Node* yes = ui::Helper::seekNodeByName(notice, "btnYes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(textOf(yes->getChildByName("lbl")), text("ok"));
    tapWidget(yes);
    EXPECT_EQ(gm->battleHud, nullptr);
    EXPECT_TRUE(base->isLeaving);
    EXPECT_EQ(toast(), text("video not available"));
}

}  // namespace

// The action game's B button on the editor HUD: it always refreshes the
// experience bar first; during a talk event it shows the question, answers
// it or ends the event (never event 100); otherwise it forgets one open page
// a press in its order, closes the newest popup and, once no popup is left,
// resumes the world. On the revive popup it asks for the video instead.
#include <string>
#include <vector>

#include "EditorButtonsFixture.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using namespace engine;

namespace {

class EditorBButtonTest : public EditorPageButtonsTest {
protected:
    void SetUp() override {
        EditorPageButtonsTest::SetUp();
        // The experience bar the refresh writes to.
        bar = ui::LoadingBar::create();
        bar->setName("pbExp");
        bar->setPercent(0);
        hud->addChild(bar);
        ItemSheets::setHeroLevel(0, 2);
        ItemSheets::setHeroExp(0, world->getMaxExp(2) / 2);
    }
    void startEvent(int index, int talkState) {
        world->isInEvent = true;
        hud->eventIndex = index;
        hud->talkState = talkState;
    }
    ui::LoadingBar* bar = nullptr;
};

TEST_F(EditorBButtonTest, EventHundredOnlyRefreshesTheExperienceBar) {
    startEvent(EditorHud::kUnleavableEvent, EditorHud::kTalking);
    hud->buyLayer = popup();
    const auto before = state();
    hud->onBClick();
    EXPECT_EQ(bar->getPercent(), 50);
    EXPECT_EQ(state(), before);
}

TEST_F(EditorBButtonTest, AnEventWithAQuestionShowsItThenTakesTheAnswer) {
    LanguageManager::getInstance()->languageTable["event5_option_0"] = row({{"english", Value("Help us?")}});
    startEvent(5, EditorHud::kTalking);
    hud->onBClick();
    EXPECT_EQ(hud->talkState, EditorHud::kQuestionShown);
    EXPECT_TRUE(hud->isReadyToShowNextTalk);
    EXPECT_TRUE(world->isInEvent);
    hud->talkIndex = 4;
    hud->onBClick();
    EXPECT_EQ(hud->answer, EditorHud::kAnswerB);
    EXPECT_EQ(hud->talkState, EditorHud::kAnswered);
    EXPECT_EQ(hud->talkIndex, 0);
    EXPECT_TRUE(world->isInEvent);
    // Once answered, B ends the event.
    hud->onBClick();
    EXPECT_FALSE(world->isInEvent);
}

// An event whose sheet has no question, or an empty one, ends at the first B.
class EditorBNoQuestionTest : public EditorBButtonTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EditorBNoQuestionTest, EndsTheEvent) {
    if (GetParam()) LanguageManager::getInstance()->languageTable["event6_option_0"] = row({{"english", Value("")}});
    startEvent(6, EditorHud::kTalking);
    hud->onBClick();
    EXPECT_FALSE(world->isInEvent);
    EXPECT_EQ(hud->talkState, EditorHud::kTalking);
    EXPECT_FALSE(hud->isReadyToShowNextTalk);
}

INSTANTIATE_TEST_SUITE_P(Sheets, EditorBNoQuestionTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "EmptyText" : "NoRow"; });

TEST_F(EditorBButtonTest, WhileInputWaitsOnlyTheBarIsRefreshed) {
    hud->inputShouldWait = true;
    hud->buyLayer = popup();
    const auto before = state();
    hud->onBClick();
    EXPECT_EQ(bar->getPercent(), 50);
    EXPECT_EQ(state(), before);
}

// Each press forgets the first open page of the order, and no other.
TEST_F(EditorBButtonTest, ForgetsOnePageAPressInItsOrder) {
    Node** order[] = {&hud->abDialog,     &hud->buyLayer,        &hud->abcLayer,       &hud->selectDialog,
                      &hud->questLayer,   &hud->doctorShopLayer, &hud->peterShopLayer, &hud->alchyShopLayer,
                      &hud->samShopLayer, &hud->shopLayer,       &hud->mapLayer,       &hud->menuLayer};
    for (Node** member : order) *member = page();
    hud->inventoryLayer = hud->shopLayer;  // the shop page is the bag's page too
    for (size_t press = 0; press < std::size(order); ++press) {
        hud->onBClick();
        for (size_t i = 0; i < std::size(order); ++i)
            EXPECT_EQ(*order[i] == nullptr, i <= press) << "press " << press << ", page " << i;
    }
    EXPECT_EQ(hud->inventoryLayer, nullptr) << "forgotten with the shop";
    // The bag's page alone comes last.
    hud->inventoryLayer = page();
    hud->onBClick();
    EXPECT_EQ(hud->inventoryLayer, nullptr);
}

TEST_F(EditorBButtonTest, ThePopupsCloseOneAPressAndTheLastResumesTheWorld) {
    world->pauseLayer();
    world->isInEvent = false;
    Node* menu = popup();
    hud->buyLayer = popup();
    hud->onBClick();
    EXPECT_EQ(hud->buyLayer, nullptr);
    EXPECT_EQ(hud->secondPopup, nullptr);
    EXPECT_EQ(hud->firstPopup, menu);
    EXPECT_TRUE(world->isPaused) << "a popup is still open";
    hud->onBClick();
    EXPECT_EQ(hud->firstPopup, nullptr);
    EXPECT_FALSE(world->isPaused);
    // With nothing open the press still resumes the world.
    world->pauseLayer();
    hud->onBClick();
    EXPECT_FALSE(world->isPaused);
}

TEST_F(EditorBButtonTest, OnTheRevivePopupAsksForTheVideoAndKeepsIt) {
    Node* revive = page(0, {"lblGemPrice", "btnClose"});
    ItemPages::findNamed(revive, "btnClose")->setVisible(false);
    hud->deadPopup = revive;
    hud->onBClick();
    EXPECT_EQ(hud->deadPopup, revive);
    EXPECT_TRUE(ItemPages::findNamed(revive, "btnClose")->isVisible());
}

// A page that B keeps but whose popup it closes would be left pointing at a removed node: it is forgotten too.
TEST_F(EditorBButtonTest, APageInsideTheClosedPopupIsForgotten) {
    Node* revive = popup(0, {"lblGemPrice", "btnClose"});
    hud->deadPopup = revive;
    hud->onBClick();
    EXPECT_EQ(hud->deadPopup, nullptr);
    EXPECT_EQ(hud->firstPopup, nullptr);
    // The menu page is the newest popup while B forgets the buy page first: the menu closes with its entry.
    Node* menu = popup(0, {"entry"});
    hud->menuLayer = menu;
    hud->selectedMenu = ItemPages::findNamed(menu, "entry");
    hud->buyLayer = page();
    hud->onBClick();
    EXPECT_EQ(hud->buyLayer, nullptr);
    EXPECT_EQ(hud->menuLayer, nullptr);
    EXPECT_EQ(hud->selectedMenu, nullptr);
    hud->onAClick();  // nothing left pointing at the closed popup
}

}  // namespace

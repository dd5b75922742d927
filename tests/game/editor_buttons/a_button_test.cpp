// The action game's A button on the editor HUD: during a talk event it
// completes the typing line, then asks for the next one, or answers the
// question; otherwise the first open page of its order takes the press (a
// buy popup over its shop, an exchange dialog over the SAM shop, a
// two-option dialog, the transport popup, the alchemy room, the menu's
// commands). The buy popup's purchase and the quest alert's answer are
// confirmed once, a second later, and never for a popup closed meanwhile.
#include <functional>
#include <ostream>
#include <string>

#include "EditorButtonsFixture.h"
#include "support/Sounds.h"

using namespace engine;

namespace {

class EditorAButtonTest : public EditorPageButtonsTest {
protected:
    void SetUp() override {
        EditorPageButtonsTest::SetUp();
        FileUtils::getInstance()->addSearchPath("sounds");
    }

public:
    // What the tables' steps use.
    using EditorPageButtonsTest::bag;
    using EditorPageButtonsTest::on;
    using EditorPageButtonsTest::page;
    // The smith's shop with its buy popup offering the axe (95 gold).
    void offerAxe(int gold) {
        setGold(gold);
        hud->showShopLayer("smith");
        ASSERT_NE(hud->shopLayer, nullptr);
        hud->selectShopItem(on(hud->shopLayer, "axe"));
        hud->selectShopItem(on(hud->shopLayer, "axe"));
        ASSERT_NE(hud->buyLayer, nullptr);
    }
    static bool blinking(Node* node) { return node && node->getNumberOfRunningActions() > 0; }
};

// ---------------------------------------------------------------- the order of the pages

struct OrderCase {
    const char* label;
    std::function<void(EditorAButtonTest&)> open;
    std::function<void(EditorAButtonTest&)> check;  // after A and 2 s
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }
};

class EditorAButtonOrderTest : public EditorAButtonTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EditorAButtonOrderTest, TheFirstOpenPageTakesThePress) {
    GetParam().open(*this);
    hud->onAClick();
    h.advance(2);
    GetParam().check(*this);
}

const OrderCase kOrderCases[] = {
    OrderCase{"buy popup over its shop", [](EditorAButtonTest& c) { c.offerAxe(100); },
              [](EditorAButtonTest& c) {
                  EXPECT_EQ(c.bag.getTotalItemCount("axe"), 1);
                  EXPECT_EQ(c.gm->getCoin(), 5);
                  EXPECT_EQ(c.hud->buyLayer, nullptr);
                  EXPECT_NE(c.hud->shopLayer, nullptr) << "the shop stays";
              }},
    OrderCase{"exchange dialog over the SAM shop",
              [](EditorAButtonTest& c) {
                  c.bag.addItem("wood", Inventory::kStackable, 16);
                  c.gm->addCoin(30 - c.gm->getCoin());
                  c.hud->showSAMShop();
                  c.hud->selectSamShopItem(c.on(c.hud->samShopLayer, "stone"));
                  ASSERT_NE(c.hud->abcLayer, nullptr);
                  c.hud->selectABCOption(c.on(c.hud->abcLayer, "btn1"));  // the exchange, selected
              },
              [](EditorAButtonTest& c) {
                  EXPECT_EQ(c.bag.getTotalItemCount("stone"), 2) << "the dialog's option, not the stone";
                  EXPECT_EQ(c.gm->getCoin(), 8);
              }},
    OrderCase{"two-option dialog of another type over the revive popup",
              [](EditorAButtonTest& c) {
                  c.hud->deadPopup = c.page(0, {"lblGemPrice", "btnClose"});
                  c.hud->abDialog = c.page(1, {"lblOptionA"});
                  c.hud->abDialog->setName("abDialog");
              },
              [](EditorAButtonTest& c) {
                  EXPECT_EQ(c.hud->abDialog, nullptr);
                  Node* dialog = c.hud->getChildByName("abDialog");
                  ASSERT_NE(dialog, nullptr) << "the dialog stays on screen";
                  EXPECT_EQ(c.on(dialog, "lblOptionA")->getNumberOfRunningActions(), 0);
                  EXPECT_NE(c.hud->deadPopup, nullptr) << "no revive";
                  EXPECT_EQ(c.gm->getEditorHud(), c.hud) << "no reset";
              }},
    OrderCase{"transport popup with a negative tag over a buy popup",
              [](EditorAButtonTest& c) {
                  c.offerAxe(100);
                  c.hud->goToNPCLayer = c.page(-1);
              },
              [](EditorAButtonTest& c) {
                  EXPECT_FALSE(c.gm->isTransported);
                  EXPECT_EQ(c.bag.getTotalItemCount("axe"), 0) << "the press ends at the transport popup";
                  EXPECT_EQ(c.gm->getEditorHud(), c.hud);
              }},
    OrderCase{"alchemy room over the item shop",
              [](EditorAButtonTest& c) {
                  c.offerAxe(100);
                  c.hud->buyLayer = nullptr;  // only the shop page below
                  c.hud->alchyShopLayer = c.page();
              },
              [](EditorAButtonTest& c) {
                  EXPECT_EQ(c.hud->buyLayer, nullptr) << "the shop's good is not offered again";
                  EXPECT_EQ(c.gm->getCoin(), 100);
              }}};

INSTANTIATE_TEST_SUITE_P(Pages, EditorAButtonOrderTest, ::testing::ValuesIn(kOrderCases));

// The menu page runs the command its selected entry's tag names.
struct MenuCase {
    int tag;
    const char* opens;  // the member that a command opens, or null (the quest and map pages are empty)
    friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << "tag " << c.tag; }
};

class EditorAButtonMenuTest : public EditorAButtonTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(EditorAButtonMenuTest, RunsTheCommandOfTheSelectedTag) {
    hud->menuLayer = page();
    hud->selectedMenu = page(GetParam().tag);
    const auto before = state();
    hud->onAClick();
    const auto after = state();
    const std::string opens = GetParam().opens ? GetParam().opens : "";
    for (const char* member : {"questLayer", "mapLayer", "peterShopLayer", "abDialog"}) {
        if (member == opens)
            EXPECT_NE(after.at(member), 0) << member;
        else
            EXPECT_EQ(after.at(member), before.at(member)) << member;
    }
    if (opens.empty()) {
        EXPECT_EQ(after, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, EditorAButtonMenuTest,
                         ::testing::Values(MenuCase{0, nullptr}, MenuCase{1, nullptr}, MenuCase{2, nullptr},
                                           MenuCase{3, nullptr}, MenuCase{4, "peterShopLayer"},
                                           MenuCase{11, "abDialog"}, MenuCase{5, nullptr}));

TEST_F(EditorAButtonTest, AMenuWithoutASelectedEntryDoesNothing) {
    hud->menuLayer = page();
    const auto before = state();
    hud->onAClick();
    EXPECT_EQ(state(), before);
}

// ---------------------------------------------------------------- a talk event

TEST_F(EditorAButtonTest, DuringATalkCompletesTheLineThenAsksForTheNext) {
    offerAxe(100);  // pages wait while a talk runs
    world->isInEvent = true;
    world->imgTalkBox = ui::ImageView::create();
    world->addChild(world->imgTalkBox);
    world->talkText = "a line still typing";
    world->talkIndex = 3;
    hud->onAClick();
    EXPECT_EQ(world->talkIndex, int(world->talkText.size()));
    EXPECT_FALSE(hud->isReadyToShowNextTalk);
    auto* mark = Node::create();
    mark->setName("TOUCH");
    world->imgTalkBox->addChild(mark);
    hud->onAClick();
    EXPECT_TRUE(hud->isReadyToShowNextTalk);
    // Without a talk box there is nothing to complete either.
    hud->isReadyToShowNextTalk = false;
    world->imgTalkBox = nullptr;
    hud->onAClick();
    EXPECT_TRUE(hud->isReadyToShowNextTalk);
    h.advance(2);
    EXPECT_EQ(bag.getTotalItemCount("axe"), 0);
}

TEST_F(EditorAButtonTest, AnswersAWaitingQuestionWithA) {
    world->isInEvent = true;
    hud->talkState = EditorHud::kQuestionShown;
    hud->talkIndex = 7;
    hud->onAClick();
    EXPECT_EQ(hud->answer, EditorHud::kAnswerA);
    EXPECT_EQ(hud->talkState, EditorHud::kAnswered);
    EXPECT_EQ(hud->talkIndex, 0);
    EXPECT_FALSE(hud->isReadyToShowNextTalk);
}

TEST_F(EditorAButtonTest, WhileInputWaitsAPressDoesNothing) {
    hud->inputShouldWait = true;
    world->isInEvent = true;
    hud->talkState = EditorHud::kQuestionShown;
    hud->goToNPCLayer = page(50);
    const auto before = state();
    hud->onAClick();
    EXPECT_EQ(state(), before);
}

// ---------------------------------------------------------------- the buy popup

// Two quick presses used to queue two purchases; the second press now waits for the first.
TEST_F(EditorAButtonTest, TwoQuickPressesBuyOnce) {
    offerAxe(1000);
    hud->onAClick();
    EXPECT_TRUE(blinking(on(hud->buyLayer, "lblYes")));
    h.advance(0.5);
    hud->onAClick();
    EXPECT_FALSE(blinking(on(hud->buyLayer, "lblYes"))) << "the second press waits for the first";
    EXPECT_EQ(hud->buyLayer->getNumberOfRunningActions(), 1);
    h.advance(0.4);
    EXPECT_EQ(bag.getTotalItemCount("axe"), 0) << "a second after the first press";
    h.advance(0.2);
    EXPECT_EQ(bag.getTotalItemCount("axe"), 1);
    EXPECT_EQ(gm->getCoin(), 905);
    h.advance(2);
    EXPECT_EQ(bag.getTotalItemCount("axe"), 1);
    EXPECT_EQ(gm->getCoin(), 905);
    EXPECT_EQ(hud->buyLayer, nullptr);
}

TEST_F(EditorAButtonTest, TooLittleGoldOrNoRoomOnlyTellsThePlayer) {
    offerAxe(94);
    hud->onAClick();
    EXPECT_EQ(toast(), LanguageManager::getInstance()->getText("not enough money"));
    EXPECT_EQ(harness::soundsPlayed("zanyNagative.wav"), 1);
    EXPECT_FALSE(blinking(on(hud->buyLayer, "lblYes")));
    setGold(1000);
    bag.addItem("sword", Inventory::kOnePerSlot, 36);
    hud->onAClick();
    EXPECT_EQ(toast(), LanguageManager::getInstance()->getText("not enough inventory slot"));
    EXPECT_EQ(harness::soundsPlayed("zanyNagative.wav"), 1) << "no sound for a full bag";
    h.advance(2);
    EXPECT_NE(hud->buyLayer, nullptr) << "the popup stays open";
    EXPECT_EQ(gm->getCoin(), 1000);
}

// ---------------------------------------------------------------- the quest alert

class EditorQuestAlertTest : public EditorAButtonTest {
protected:
    void SetUp() override {
        EditorAButtonTest::SetUp();
        below = popup();
        hud->selectDialog = popup(1, {"lblOptionA"});
    }
    Node* below = nullptr;
};

TEST_F(EditorQuestAlertTest, ASecondPressWhileTheAnswerIsPendingIsIgnored) {
    hud->onAClick();
    Node* line = on(hud->selectDialog, "lblOptionA");
    EXPECT_TRUE(blinking(line));
    h.advance(0.5);
    hud->onAClick();
    EXPECT_FALSE(blinking(line)) << "no second blink";
    h.advance(0.6);
    EXPECT_EQ(hud->selectDialog, nullptr);
    EXPECT_EQ(hud->firstPopup, below) << "the answer closed its alert only";
    h.advance(2);
    EXPECT_EQ(hud->firstPopup, below);
}

// An alert closed before its answer is confirmed takes the answer with it, even when a new alert has opened.
TEST_F(EditorQuestAlertTest, AnAlertClosedMeanwhileIsNeverConfirmed) {
    hud->onAClick();
    h.advance(0.3);
    hud->onBClick();  // forgets the alert and closes it
    EXPECT_EQ(hud->selectDialog, nullptr);
    Node* next = popup(1, {"lblOptionA"});
    hud->selectDialog = next;
    h.advance(2);
    EXPECT_EQ(hud->selectDialog, next);
    EXPECT_EQ(hud->secondPopup, next);
}

}  // namespace

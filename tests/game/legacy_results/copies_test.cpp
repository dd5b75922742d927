// The editor HUD's copies of an older battle HUD: the price tooltip (3 s,
// restarted by a new call), the command buttons by tag, the first stage's
// farm step of the tutorial, the ring of six buttons, and the result popup
// with its rows revealed and counted every 0.1 s, the flag that falls on a
// loss and the OK that disables itself; the editor world's end of a map opens
// it.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "common/CreateNode.h"
#include "common/QuilLabel.h"
#include "game/battle_hud/BattleHudFixture.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// A stage of the battle world fixture with the command buttons on the world layer.
constexpr int kFixtureStageForRing = 2;

class EditorCopiesTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    // The tooltip with the names the HUD reads: a description line, three prices and their icons.
    Node* buildTooltip() {
        Node* tooltip = Node::create();
        auto add = [tooltip](Node* child, const char* name) {
            child->setName(name);
            tooltip->addChild(child);
        };
        add(QuilLabel::create("", 30, Color3B::WHITE, false), "lblDescription");
        for (const char* name : {"lblGold", "lblLumber", "lblFood"}) add(QuilLabel::create("", 30, Color3B::WHITE, false), name);
        for (const char* name : {"sptGold", "sptLumber", "sptFood"}) add(Sprite::create(), name);
        tooltip->setVisible(false);
        hud->addChild(tooltip);
        hud->priceInfo = tooltip;
        return tooltip;
    }
    static std::string textOf(Node* parent, const char* name) {
        auto* label = dynamic_cast<QuilLabel*>(parent->getChildByName(name));
        return label ? label->getString() : "(none)";
    }
    static bool shown(Node* parent, const char* name) {
        Node* node = parent->getChildByName(name);
        return node && node->isVisible();
    }
    Node* button(int tag) {
        Node* node = Node::create();
        node->setTag(tag);
        hud->addChild(node);
        return node;
    }
};

TEST_F(EditorCopiesTest, TheTooltipShowsThePricesOfOneOrMore) {
    Node* tooltip = buildTooltip();
    hud->showPriceInfo("not enough gold", 120, 0, 2);
    EXPECT_TRUE(tooltip->isVisible());
    EXPECT_FLOAT_EQ(tooltip->getScale(), 0.8f);
    EXPECT_EQ(textOf(tooltip, "lblDescription"), "not enough gold");
    EXPECT_TRUE(shown(tooltip, "lblDescription"));
    EXPECT_EQ(textOf(tooltip, "lblGold"), "120");
    EXPECT_TRUE(shown(tooltip, "lblGold") && shown(tooltip, "sptGold"));
    EXPECT_FALSE(shown(tooltip, "lblLumber") || shown(tooltip, "sptLumber"));
    EXPECT_TRUE(shown(tooltip, "lblFood") && shown(tooltip, "sptFood"));
    h.advance(0.25);
    EXPECT_FLOAT_EQ(tooltip->getScale(), 1.0f);
    // An empty description and no prices: an empty tooltip.
    hud->showPriceInfo("", 0, 0, 0);
    EXPECT_TRUE(tooltip->isVisible());
    for (const char* name : {"lblDescription", "lblGold", "sptGold", "lblLumber", "sptLumber", "lblFood", "sptFood"})
        EXPECT_FALSE(shown(tooltip, name)) << name;
}

TEST_F(EditorCopiesTest, TheTooltipHidesThreeSecondsAfterTheLastCall) {
    Node* tooltip = buildTooltip();
    hud->showPriceInfo("not enough lumber", 0, 50, 0);
    h.advance(2.9);
    EXPECT_TRUE(tooltip->isVisible());
    h.advance(0.2);
    EXPECT_FALSE(tooltip->isVisible());
    // A second call within the 3 s starts them again, with the pop-in.
    hud->showPriceInfo("not enough lumber", 0, 50, 0);
    h.advance(2);
    hud->showPriceInfo("not enough food", 0, 0, 4);
    EXPECT_FLOAT_EQ(tooltip->getScale(), 0.8f);
    h.advance(2.9);
    EXPECT_TRUE(tooltip->isVisible());
    h.advance(0.2);
    EXPECT_FALSE(tooltip->isVisible());
}

TEST_F(EditorCopiesTest, WithoutATooltipNothingShowsAndTheLogSaysSoOnce) {
    harness::LogCapture logs;
    hud->showPriceInfo("not enough gold", 1, 1, 1);
    hud->showPriceInfo("not enough gold", 1, 1, 1);
    EXPECT_EQ(logs.count("no price tooltip"), 1);
}

TEST_F(EditorCopiesTest, AShortPriceOpensTheTooltipFromTraining) {
    Node* tooltip = buildTooltip();
    world->gold = 0;
    hud->onCommandClick(button(7));  // train a swordman
    EXPECT_TRUE(tooltip->isVisible());
    EXPECT_EQ(textOf(tooltip, "lblDescription"), LanguageManager::getInstance()->getText("not enough gold"));
    EXPECT_EQ(world->gold, 0);
}

// The command of each tag, and whether it ends the command mode (the battle HUD's ring is emptied then).
struct CommandCase {
    const char* label;
    int tag;
    int selectedBefore, selectedAfter;
};
class CommandTagTest : public EditorCopiesTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTagTest, EachTagRunsItsCommand) {
    const CommandCase& c = GetParam();
    world->selectedCommand = c.selectedBefore;
    Node* templete = Node::create();
    world->addChild(templete);
    world->buildingTemplete = templete;
    hud->onCommandClick(button(c.tag));
    EXPECT_EQ(world->selectedCommand, c.selectedAfter);
    EXPECT_EQ(world->buildingTemplete, nullptr);
    EXPECT_EQ(templete->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tags, CommandTagTest,
                         ::testing::Values(CommandCase{"move", 0, -1, 0}, CommandCase{"stop", 1, 2, -1},
                                           CommandCase{"attack", 2, -1, 2}, CommandCase{"gather", 3, -1, 3},
                                           // Without a worker selected the build pages change nothing.
                                           CommandCase{"buildWithoutWorker", 4, -1, -1},
                                           CommandCase{"buildBetterWithoutWorker", 5, 0, 0},
                                           CommandCase{"back", 31, 4, -1}, CommandCase{"unknown", 40, 2, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditorCopiesTest, AWorkerFirstOpensTheBuildPagesOnTheRing) {
    EnemyBase* worker = place(UnitType::kWorker, 5, 5);
    world->selectedArray.pushBack(worker);
    hud->onCommandClick(button(4));
    EXPECT_EQ(world->selectedCommand, EditorWorld::kBuildPage);
    hud->onCommandClick(button(5));
    EXPECT_EQ(world->selectedCommand, EditorWorld::kAdvancedBuildPage);
}

TEST_F(EditorCopiesTest, TheRingFansSixButtonsOutOnACircle) {
    std::vector<Node*> buttons;
    for (int i = 0; i < 6; ++i) {
        Node* b = Node::create();
        b->setName("btnMenu" + std::to_string(i));
        world->addChild(b);
        buttons.push_back(b);
    }
    buttons[2]->runAction(MoveBy::create(10, Vec2(500, 0)));  // an old move is stopped
    hud->arrangeMenu(Vec2(1000, 1000));
    EXPECT_EQ(buttons[0]->getPosition(), Vec2(1120, 900));
    EXPECT_EQ(buttons[0]->getOpacity(), 0);
    h.advance(0.2);
    for (int i = 0; i < 6; ++i) {
        const float a = (float(i) * 60 - 120) * 3.14f / -180;
        EXPECT_NEAR(buttons[i]->getPositionX(), 1120 + std::cos(a) * 270, 0.01f) << i;
        EXPECT_NEAR(buttons[i]->getPositionY(), 900 + std::sin(a) * 270, 0.01f) << i;
        EXPECT_EQ(buttons[i]->getOpacity(), 255) << i;
    }
}

// The result popup's count-up, tick by tick.
class ResultPopupTest : public EditorCopiesTest {
protected:
    Node* popup() const { return hud->resultPopup; }
    std::string value(const char* name) const { return textOf(popup(), name); }
    void tick() { h.advance(0.1); }
};

TEST_F(ResultPopupTest, RowsAreRevealedAndCountedOneStepATick) {
    world->gameTimer = 45;
    world->totalUsedGold = 2500;
    world->totalEarnedGold = 1200;
    world->totalUsedLumber = 0;
    world->totalEarnedLumber = 0;
    world->totalProducedUnit = 7;
    world->totalKillUnit = 0;
    hud->showWinPopup(true);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), 200);
    EXPECT_EQ(value("lblResultTitle"), "MISSION CLEAR");
    EXPECT_EQ(value("lblGoldTitle"), "Gold (Used/Earnd)");
    for (const char* name : {"lblTimeTitle", "sptTime", "lblTime", "lblKill", "btnOk"})
        EXPECT_FALSE(shown(popup(), name)) << name;

    tick();
    EXPECT_TRUE(shown(popup(), "lblTimeTitle") && shown(popup(), "sptTime"));
    EXPECT_FALSE(shown(popup(), "lblTime"));
    tick();
    EXPECT_TRUE(shown(popup(), "lblTime"));
    EXPECT_EQ(value("lblTime"), "00:00:00");
    tick();
    EXPECT_EQ(value("lblTime"), "00:30");
    EXPECT_FALSE(shown(popup(), "lblGoldTitle"));
    tick();  // the time row completes and the gold title shows in the same tick
    EXPECT_EQ(value("lblTime"), "00:45");
    EXPECT_TRUE(shown(popup(), "lblGoldTitle"));
    tick();
    std::vector<std::string> gold;
    for (int i = 0; i < 3; ++i) {
        tick();
        gold.push_back(value("lblGold"));
    }
    EXPECT_EQ(gold, (std::vector<std::string>{"1000/1000", "2000/1200", "2500/1200"}));
    EXPECT_TRUE(shown(popup(), "lblLumberTitle"));  // revealed with the gold row's completion
    tick();
    tick();  // zero totals complete on the first counting tick
    EXPECT_EQ(value("lblLumber"), "0/0");
    EXPECT_TRUE(shown(popup(), "lblProduceTitle"));
    tick();
    tick();
    EXPECT_EQ(value("lblProduce"), "5");
    tick();
    EXPECT_EQ(value("lblProduce"), "7");
    EXPECT_FALSE(shown(popup(), "btnOk"));
    tick();
    tick();
    tick();
    EXPECT_EQ(value("lblKill"), "0");
    EXPECT_TRUE(shown(popup(), "btnOk"));
    EXPECT_FALSE(hud->isScheduled("updateResultPopup"));
    // The flag stands after a won map.
    h.advance(2.5);
    EXPECT_FLOAT_EQ(popup()->getChildByName("sptFlag")->getRotation(), 0);
}

TEST_F(ResultPopupTest, ALostMapDropsTheFlagAndOkOnlyDisablesItself) {
    hud->showWinPopup(false);
    EXPECT_EQ(value("lblResultTitle"), "MISSION FAILED");
    Node* flag = popup()->getChildByName("sptFlag");
    ASSERT_NE(flag, nullptr);
    h.advance(1.4);
    EXPECT_FLOAT_EQ(flag->getRotation(), 0);
    h.advance(0.7);
    EXPECT_NEAR(flag->getRotation(), -90, 0.01f);
    auto* ok = dynamic_cast<ui::Button*>(popup()->getChildByName("btnOk"));
    ASSERT_NE(ok, nullptr);
    hud->onOkFromWinPopup(ok);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(hud->resultPopup, popup());
    EXPECT_EQ(popup()->getParent(), hud);
}

TEST_F(ResultPopupTest, AClearCheckInTheEditorWorldEndsInMissionClear) {
    world->setClearCondition(7);  // destroy them all, on a template without enemies
    ASSERT_TRUE(world->isGameClear);
    h.frames(2);
    ASSERT_NE(hud->resultPopup, nullptr);
    EXPECT_EQ(value("lblResultTitle"), "MISSION CLEAR");
    EXPECT_TRUE(hud->isScheduled("updateResultPopup"));
}

TEST_F(EditorCopiesTest, PopupsAreAvailableUntilBothSlotsAreTaken) {
    EXPECT_TRUE(hud->isPopupAvailable());
    Node* first = Node::create();
    hud->addChild(first);
    hud->setAsPopup(first);
    EXPECT_TRUE(hud->isPopupAvailable());
    Node* second = Node::create();
    hud->addChild(second);
    hud->setAsPopup(second);
    EXPECT_FALSE(hud->isPopupAvailable());
}

// A world whose buildings are all refused.
class RefusingWorld : public EditorWorld {
public:
    bool tryBuilding(int) override { return false; }
};

// The editor HUD's copy beside a running battle and its HUD (the tutorial and the ring are the battle's).
class EditorBesideBattleTest : public BattleHudTest {
protected:
    // An editor HUD over `editorWorld` (made here when null), not on screen.
    EditorHud* makeEditorHud(EditorWorld* over = nullptr) {
        editorWorld = over ? over : EditorWorld::create();
        editorHud = EditorHud::create();
        if (!editorWorld || !editorHud) return nullptr;
        editorHud->world = editorWorld;
        editorWorld->stageIndex = 0;
        return editorHud;
    }
    Node* button(int tag) {
        Node* node = Node::create();
        node->setTag(tag);
        keep.pushBack(node);
        return node;
    }
    EditorWorld* editorWorld = nullptr;
    EditorHud* editorHud = nullptr;
    Vector<Node*> keep;
};

// The build commands end the command mode only when the building is taken: then the battle HUD's ring empties.
TEST_F(EditorBesideBattleTest, ABuildCommandEndsTheModeOnlyWhenTheBuildingIsTaken) {
    build(0, kFixtureStageForRing);
    ASSERT_NE(hud, nullptr);
    hud->setMenu(0, HudLayer::kMoveCommand);
    Node* slot = hud->commandButton(0);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->isVisible());
    ASSERT_NE(makeEditorHud(createNode<RefusingWorld>()), nullptr);
    editorHud->onCommandClick(button(12));  // a farm, refused: the mode goes on
    EXPECT_TRUE(slot->isVisible());
    editorHud->onCommandClick(button(6));  // training keeps the mode
    EXPECT_TRUE(slot->isVisible());
    ASSERT_NE(makeEditorHud(), nullptr);
    editorHud->onCommandClick(button(12));  // taken
    EXPECT_FALSE(slot->isVisible());
}

// The first stage's tutorial waits at its farm step for the build button of the editor's copy.
TEST_F(EditorBesideBattleTest, TheBuildButtonMovesTheFarmStepOnAndGivesItsPrice) {
    build(0, 0);
    ASSERT_NE(hud->tutorialNode, nullptr);
    hud->tutorialIndex = 5;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(MOSSBRAND_ASSETS_DIR) + "/res/MossbrandNV.plist");
    SpriteFrame* farm = SpriteFrameCache::getInstance()->getSpriteFrameByName("farm.png");
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(makeEditorHud(), nullptr);
    Node* build = button(4);
    editorHud->onCommandClick(build);
    EXPECT_EQ(hud->tutorialIndex, 6);
    EXPECT_EQ(hud->talkIndex, 0);
    EXPECT_EQ(hud->talkText, LanguageManager::getInstance()->getText("tutorial 6"));
    auto* icon = hud->tutorialNode->getChildByName<Sprite*>("sptIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isFrameDisplayed(farm));
    EXPECT_EQ(editorWorld->gold, 400);
    EXPECT_EQ(editorWorld->lumber, 200);
    EXPECT_EQ(editorWorld->totalEarnedGold, 400);
    // At any other step the button moves nothing.
    editorHud->onCommandClick(build);
    EXPECT_EQ(hud->tutorialIndex, 6);
    EXPECT_EQ(editorWorld->gold, 400);
}

}  // namespace

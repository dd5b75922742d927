// The HUD's frame work: popup stack, loading indicator, the story listener,
// the raid match start, the hero arena's timer and bars, teardown, the way
// back to the own base and the game speed.
#include <ostream>
#include <vector>

#include "BattleHudFixture.h"
#include "homebase/BattleHud.h"
#include "common/StoreKeys.h"
#include "core/Transition.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "net/TolvaneServerManager.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// These tests drive a built HUD through time: they set a flag, a timer or an energy value, or send
// a touch, let the harness advance the scheduler, and then read what the HUD's updates did to the
// game manager, the world and its own widgets. Where a test replaces the scene or tears the HUD
// down, it retains the old object first if it still has to be read, and releases it at the end.
// The arena tests share a fixture that stores one hero for each side before building.
EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

// Stands where the world's touch listener stands (fixed priority 1) and counts what reaches it.
struct WorldTouches {
    WorldTouches() {
        listener = EventListenerTouchAllAtOnce::create();
        // Counts calls, not fingers: touches that begin together arrive in one vector and add one.
        listener->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { ++began; };
        events()->addEventListenerWithFixedPriority(listener, 1);
    }
    // The callback captures this object, so the listener has to leave the dispatcher before the
    // object is gone.
    ~WorldTouches() { events()->removeEventListener(listener); }
    EventListenerTouchAllAtOnce* listener = nullptr;
    int began = 0;
};

TEST_F(BattleHudTest, PopupsStackAbove200AndClosingUncoversTheOneBelow) {
    build(0, 4);
    Node* first = Node::create();
    Node* second = Node::create();
    hud->addChild(first);
    hud->addChild(second);
    h.frames(1);  // the creations' pending releases go
    EXPECT_EQ(hud->getPopup(), nullptr);
    EXPECT_TRUE(hud->setAsPopup(first));
    EXPECT_TRUE(hud->setAsPopup(second));
    // The order is 200 plus the depth of the stack, so the popup opened last is drawn on top and
    // is also the one getPopup() returns.
    EXPECT_EQ(first->getLocalZOrder(), 201);
    EXPECT_EQ(second->getLocalZOrder(), 202);
    EXPECT_EQ(hud->getPopup(), second);

    // The test's own reference keeps the node alive after closePopup() takes it off the HUD. A
    // count of 1 then means that neither the parent nor the stack still holds it.
    second->retain();
    hud->closePopup();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u) << "the stack gave its reference back";
    second->release();
    EXPECT_EQ(hud->getPopup(), first);
    hud->closePopup();
    EXPECT_EQ(hud->getPopup(), nullptr);
    hud->closePopup();  // an empty stack is left alone
    EXPECT_TRUE(world->isVisible()) << "closing the last popup does not touch the world";
}

TEST_F(BattleHudTest, TheIndicatorTakesEveryTapUntilItIsHidden) {
    build(0, 4);
    WorldTouches worldTouches;
    hud->showIndicator();
    ASSERT_NE(hud->getChildByName("btnIndicator"), nullptr);
    ASSERT_NE(hud->getChildByName("lblIndicator"), nullptr);
    // Well above the popups, which start at 201, so the indicator also covers an open popup.
    EXPECT_EQ(hud->getChildByName("btnIndicator")->getLocalZOrder(), 1000);
    // A touch that got past the indicator would raise the counter; 0 shows that it was swallowed
    // before the world's priority.
    harness::touchDown(0, Vec2(300, 200));
    harness::touchUp(0, Vec2(300, 200));
    EXPECT_EQ(worldTouches.began, 0);
    // Its tap hid it: the next one reaches the world.
    EXPECT_EQ(hud->getChildByName("btnIndicator"), nullptr);
    EXPECT_EQ(hud->getChildByName("lblIndicator"), nullptr);
    // A different spot, with the indicator gone, proves that the counter does work and that the 0
    // above was no accident.
    harness::tap(Vec2(1100, 700));
    EXPECT_EQ(worldTouches.began, 1);
}

TEST_F(BattleHudTest, AHideRequestIsConsumedAtTheNextTick) {
    build(0, 4);
    hud->showIndicator();
    hud->showIndicator();  // two senders, two indicators
    // Only the flag is set, and update() does the hiding. One request has to remove both
    // indicators, as the checks by name after the tick show.
    hud->hideIndicatorRequested = true;
    EXPECT_NE(hud->getChildByName("btnIndicator"), nullptr) << "nothing happens before the tick";
    h.advance(0.1);
    EXPECT_FALSE(hud->hideIndicatorRequested);
    EXPECT_EQ(hud->getChildByName("btnIndicator"), nullptr);
    EXPECT_EQ(hud->getChildByName("lblIndicator"), nullptr);
    hud->hideIndicator();  // none left: nothing to do
}

TEST_F(BattleHudTest, AStoryTouchAsksForTheNextLine) {
    // Loaded before the build, so that the story finds its text for stage 0 when the scene starts.
    LanguageManager::getInstance()->loadLanguageSheetFromString("key,english\r\nevent0_0,hero>hi\r\n");
    build(1, 0);
    ASSERT_NE(hud->touchListener, nullptr);
    EXPECT_EQ(hud->touchListener->getFixedPriority(), HudLayer::kStoryListenerPriority);
    h.advance(0.5);  // the first line is typed out
    harness::LogCapture log;
    // Cleared by hand after the first line is out, so that only the tap can set it again.
    hud->isReadyToShowNextTalk = false;
    harness::tap(Vec2(1000, 600));
    EXPECT_TRUE(hud->isReadyToShowNextTalk);
    // One tap gives one log entry, so the touch is handled by a single listener and not twice.
    EXPECT_EQ(log.count("onTouchesBegan"), 1);
}

TEST_F(BattleHudTest, ALoadedMatchOpponentStartsTheRaidSceneOnce) {
    build(0, 4);
    // A speed other than 1 makes the reset of the time scale below visible.
    hud->setGameSpeed(3);
    HudLayer* old = hud;
    // The scene change drops the old HUD, and the test still asks the scheduler about it
    // afterwards.
    old->retain();
    harness::LogCapture log;
    // update() acts on state 3 and moves it on to 4. Without that step each later tick would start
    // another raid scene.
    gm->raidMatchState = 3;
    h.advance(0.1);
    EXPECT_EQ(gm->raidMatchState, 4);
    EXPECT_EQ(gm->nextScene, -3);
    EXPECT_EQ(log.count("scene created"), 1);
    EXPECT_FLOAT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 1);
    EXPECT_EQ(scheduledFor(old), 0u) << "the old HUD runs nothing after it started the raid";
    auto* fade = dynamic_cast<TransitionFade*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 2.0f);
    ASSERT_NE(gm->getHudLayer(), nullptr);
    // The new HUD is registered as soon as its scene is created, while the fade is still running.
    EXPECT_NE(gm->getHudLayer(), old);
    EXPECT_TRUE(gm->getHudLayer()->isRaid);
    EXPECT_EQ(gm->currentStageIndex, -3);
    // Longer than the 2 second fade, so the new scene has taken over and has ticked, still without
    // a second scene.
    h.advance(2.2);
    EXPECT_EQ(log.count("scene created"), 1);
    EXPECT_EQ(gm->raidMatchState, 4);
    old->release();
}

TEST_F(BattleHudTest, TeardownLeavesNoScheduleNoListenerAndNoWorld) {
    build(1, 0);  // the story stage also has the story listener
    // An indicator and a popup are left open on purpose, so that the teardown meets a HUD in full
    // use.
    hud->showIndicator();
    Node* popup = Node::create();
    hud->addChild(popup);
    hud->setAsPopup(popup);
    ASSERT_GT(scheduledFor(hud), 0u);
    hud->removeListener();
    EXPECT_EQ(scheduledFor(hud), 0u);
    EXPECT_EQ(hud->listener, nullptr);
    EXPECT_EQ(hud->_listener, nullptr);
    EXPECT_EQ(hud->touchListener, nullptr);
    EXPECT_FALSE(events()->hasEventListener(EventListener::Type::KEYBOARD));
    EXPECT_FALSE(events()->hasEventListener(EventListener::Type::CONTROLLER));
    // Asked of the whole dispatcher, so the world's own touch listener has to be gone too, not
    // just the story listener.
    EXPECT_FALSE(events()->hasEventListener(EventListener::Type::TOUCH_ALL_AT_ONCE));
    EXPECT_EQ(gm->getWorld(), nullptr);
    EXPECT_TRUE(hud->popupArray.empty());
    // A second of ticks shows that nothing schedules the HUD again after the teardown.
    h.advance(1);
    EXPECT_EQ(scheduledFor(hud), 0u);
}

TEST_F(BattleHudTest, GoingBackToTheBaseResetsTheSpeedAndRunsTheBaseScene) {
    // Set to a value other than 0, so that the reset on the way back can be seen.
    gm->isThisCampaignFromDailyMission = 1;
    build(-4, -4);
    hud->setGameSpeed(2);
    EXPECT_EQ(world->gameSpeed, 2);
    HelloWorld* battle = world;
    // Leaving the battle releases the world and the HUD; both are read after the call, so the test
    // holds a reference to each.
    battle->retain();
    HudLayer* old = hud;
    old->retain();
    old->goToBattleScene();
    EXPECT_EQ(battle->gameSpeed, 1) << "set while the world was still registered";
    EXPECT_FLOAT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 1);
    EXPECT_EQ(gm->isThisCampaignFromDailyMission, 0);
    EXPECT_EQ(gm->nextScene, -1);
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    EXPECT_EQ(scheduledFor(old), 0u);
    // Gives the change of scene time to finish; before that the running scene could still be the
    // transition.
    h.advance(1.1);
    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    bool base = false;
    // The base scene is recognised by a BattleHud among its direct children.
    for (Node* child : running->getChildren()) base = base || dynamic_cast<BattleHud*>(child) != nullptr;
    EXPECT_TRUE(base);
    EXPECT_EQ(gm->currentStageIndex, -1);
    old->release();
    battle->release();
}

TEST_F(BattleHudTest, GameSpeedTruncatesForTheWorldAndScalesTime) {
    build(0, 4);
    hud->setGameSpeed(2.5f);
    // The world keeps whole speeds, so 2.5 becomes 2 there, while the scheduler gets the full 2.5.
    EXPECT_EQ(world->gameSpeed, 2);
    EXPECT_FLOAT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 2.5f);
    hud->setGameSpeed(1);
    EXPECT_EQ(world->gameSpeed, 1);
    EXPECT_FLOAT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 1);
}

TEST_F(BattleHudTest, OneSecUpdateForgetsThePathCalls) {
    build(0, 4);
    gm->getPath(Vec2(1, 1), Vec2(3, 3));
    // At least one, as a single request may count more than once; only the return to 0 is exact.
    EXPECT_GE(gm->getPathCall, 1);
    h.advance(1.0);
    EXPECT_EQ(gm->getPathCall, 0);
}

// ---------------------------------------------------------------- a world rule that reads the HUD

struct ForcedTargetCase {
    const char* name;
    int mode, stage, targetType;
    bool attacked;
    friend void PrintTo(const ForcedTargetCase& c, std::ostream* os) { *os << c.name; }
};
class ForcedTargetTest : public BattleHudTest, public ::testing::WithParamInterface<ForcedTargetCase> {};

// Map trees and gold mines are fought only in a raid; elsewhere the order is ignored.
TEST_P(ForcedTargetTest, TreesAndMinesAreTargetsOnlyInARaid) {
    const ForcedTargetCase& c = GetParam();
    build(c.mode, c.stage);
    EnemyBase* swordman = place(UnitType::kSwordman, Movable::kPlayerSide, Vec2(300, 300));
    // Every target stands on the neutral side, the castle too. As the castle is still accepted in
    // a campaign stage, the refusal there depends on the type and not on the side.
    EnemyBase* target = place(c.targetType, Movable::kNeutralSide, Vec2(400, 300));
    ASSERT_NE(swordman, nullptr);
    ASSERT_NE(target, nullptr);
    Vector<EnemyBase*> troop;
    troop.pushBack(swordman);
    world->forceAttack(troop, target);
    // Both the target and the action are checked: an ignored order must leave the swordman without
    // this target and out of the attack state.
    EXPECT_EQ(swordman->target == target, c.attacked);
    EXPECT_EQ(swordman->unitAct == Movable::kActAttack, c.attacked);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForcedTargetTest,
                         ::testing::Values(ForcedTargetCase{"tree in a raid", -3, -3, 22, true},
                                           ForcedTargetCase{"mine in a raid", -3, -3, 11, true},
                                           ForcedTargetCase{"tree in a local battle", -4, -4, 22, true},
                                           ForcedTargetCase{"tree in a campaign stage", 0, 4, 22, false},
                                           ForcedTargetCase{"mine in a campaign stage", 0, 4, 11, false},
                                           ForcedTargetCase{"castle in a campaign stage", 0, 4, 7, true}));

// ---------------------------------------------------------------- hero arena

class ArenaHudTest : public BattleHudTest {
protected:
    // An arena of one hero a side; the start countdown holds the battle, so nobody fights.
    void startArena(int mode) {
        // The own hero comes from the store and the opponent from the server manager, both type 47
        // at level 1, so the two sides start with equal energy. All of it has to be set before
        // build().
        storeKey::set(storeKey::kHeroDeckCount, 1);
        storeKey::setField(storeKey::kHeroDeckRecord.nameOf(0), storeKey::kUnitTypeField, 47);
        storeKey::setField(storeKey::kHeroDeckRecord.nameOf(0), storeKey::kLevelAndRankField, 1);
        TolvaneServerManager::getInstance()->pvpTargetData = "47/1_";
        TolvaneServerManager::getInstance()->pvpTargetName = "Rival";
        TolvaneServerManager::getInstance()->pvpTargetTrophy = 1234;
        build(1, 1, mode);  // as the hero page opens it: no campaign objective
        // Needs the world that build() has just made. The frame after it lets the arena set itself
        // up before a test looks at it.
        world->setPvpMode(mode);
        h.frames(1);
    }
    ui::Text* text(const char* name) { return dynamic_cast<ui::Text*>(find(name)); }
};

TEST_F(ArenaHudTest, TheBarShowsBothPlayersAndKeepsItsWidgets) {
    // Stored before the arena starts, since the bar takes the player's trophies from there when it
    // is filled.
    storeKey::set(storeKey::kPvp6Trophy, 1500);
    startArena(6);
    Node* bar = hud->getChildByName("pvpUI");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), 5);
    Node* names = find("imgVSBack");
    ASSERT_NE(names, nullptr);
    auto label = [&](const char* name) {
        auto* t = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(names, name));
        // A missing label yields a text that matches no expected value, so the check fails with a
        // readable message instead of a crash on null.
        return t ? t->getString() : std::string("(missing)");
    };
    EXPECT_EQ(label("lblPlayerName"), "ME");
    EXPECT_EQ(label("lblEnemyName"), "Rival");
    EXPECT_EQ(label("lblPlayerTrophy"), "1500");
    EXPECT_EQ(label("lblEnemyTrophy"), "1234");
    EXPECT_FALSE(shown("imgResult"));
    EXPECT_NE(hud->imgPvpPlayerEnergy, nullptr);
    EXPECT_NE(hud->imgPvpEnemyEnergy, nullptr);
    EXPECT_NE(hud->lblPvpCount, nullptr);
    EXPECT_NE(hud->lblVs, nullptr);
    EXPECT_FLOAT_EQ(hud->playerHpMax, hud->enemyHpMax);
}

TEST_F(ArenaHudTest, TheTimerCountsDownAndEqualBarsEndOnceAsAWin) {
    startArena(12);
    ASSERT_NE(hud->lblVs, nullptr);
    struct Tick {
        float gameTimer;
        const char* shown;
        bool ended;
    };
    // The label shows 60 minus the timer without the fraction: 0.5 leaves 59.5 and shows 59, 30.2
    // leaves 29.8 and shows 29. At 60.6 it shows 0 and the battle still runs; at 61.0 it has
    // ended. The rows must stay in rising order, because an ended battle does not go back.
    const Tick ticks[] = {{0, "60", false},   {0.5f, "59", false}, {30.2f, "29", false},
                          {59.9f, "0", false}, {60.6f, "0", false}, {61.0f, "0", true}};
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.gameTimer);
        // Written directly, so the test need not wait a minute; the start countdown keeps the
        // timer from moving on its own.
        world->gameTimer = t.gameTimer;
        h.advance(0.1);
        EXPECT_EQ(hud->lblVs->getString(), t.shown);
        EXPECT_EQ(world->isGameEnded, t.ended);
    }
    EXPECT_FLOAT_EQ(hud->imgPvpPlayerEnergy->getContentSize().width, hud->imgPvpEnemyEnergy->getContentSize().width);
    EXPECT_FALSE(world->isGameOver) << "equal bars go to the player";
    // Every later tick asks again; the battle ended once (a second end would make it a win again).
    world->isGameOver = true;
    h.advance(0.5);
    EXPECT_TRUE(world->isGameOver);
}

TEST_F(ArenaHudTest, ANarrowerOwnBarLosesWhenTimeRunsOut) {
    startArena(6);
    ASSERT_EQ(world->heroList.size(), 1u);
    ASSERT_EQ(world->enemyHeroList.size(), 1u);
    // With a maximum of 200 and a full bar of 1000, energy 100 gives 100 / 200 * 1000 = 500, while
    // the enemy at 200 keeps the full width.
    hud->playerHpMax = hud->enemyHpMax = 200;
    world->heroList.at(0)->energy = 100;
    world->enemyHeroList.at(0)->energy = 200;
    h.frames(1);  // the arena step redraws the bars
    EXPECT_FLOAT_EQ(hud->imgPvpPlayerEnergy->getContentSize().width, 500);
    // Past the 61 seconds at which the battle ends, so a single tick is enough to decide it by the
    // bars.
    world->gameTimer = 62;
    h.advance(0.1);
    EXPECT_TRUE(world->isGameEnded);
    EXPECT_TRUE(world->isGameOver) << "ended as a loss";
}

// Below 30 % a bar turns red and stays red; a side without maximum energy shows an empty bar.
TEST_F(BattleHudTest, EnergyBarsShrinkTurnRedForGoodAndSurviveAZeroMaximum) {
    build(0, 4);
    // A maximum of 1000 equals the full bar width, so each width in the table below is simply the
    // energy. The enemy gets the maximum of 0.
    hud->setPvpUI(1000, 0);
    ui::ImageView* own = hud->imgPvpPlayerEnergy;
    ui::ImageView* enemy = hud->imgPvpEnemyEnergy;
    ASSERT_NE(own, nullptr);
    ASSERT_NE(enemy, nullptr);
    // Taken before the first update, as the colours to compare with once a bar may have changed.
    const Color3B ownColour = own->getColor(), enemyColour = enemy->getColor();
    const Color3B red(248, 59, 7);
    struct Step {
        int hp;
        float width;
        bool red;
    };
    // 300 of 1000 is exactly 30 % and keeps the colour, 299 turns it red, 900 widens the bar but
    // leaves it red, and -40 is held at width 0. The order matters because the red stays.
    const Step steps[] = {{1000, 1000, false}, {300, 300, false}, {299, 299, true}, {900, 900, true}, {-40, 0, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hp);
        hud->updatePvpUI(s.hp, 50);  // no share of a maximum of 0, whatever the count
        EXPECT_FLOAT_EQ(own->getContentSize().width, s.width);
        EXPECT_FLOAT_EQ(own->getContentSize().height, 115.82f);
        EXPECT_EQ(own->getColor(), s.red ? red : ownColour);
        EXPECT_FLOAT_EQ(enemy->getContentSize().width, 0);
        // The enemy bar is empty from the start and yet keeps its colour, so a maximum of 0 does
        // not count as being below 30 %.
        EXPECT_EQ(enemy->getColor(), enemyColour);
    }
}

}  // namespace

// The battle road end to end: the game launched on its asset pack plays the
// first campaign stage from its scene with real touches only, the way a new
// player does under the tutorial, until the stage is won; the win popup
// counts up, its OK records the clear with the loopback game server and the
// title screen takes over with nothing of the battle left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "LaunchedGameFixture.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/QuilLabel.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "common/StoreKeys.h"
#include "game/LoopbackClient.h"
#include "hud/HudLayer.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Input.h"
#include "support/Wait.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/UIHelper.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr unsigned kSeed = 20240;
constexpr int kSwordmenToTrain = 4;
// Free ground beside the castle for the two buildings, in world units from its centre.
const Vec2 kFarmSite(450, -150), kBarracksSite(450, 150);
// A pan stroke's reach on each axis, screen pixels, and how near the middle a point must come.
const Vec2 kStroke(800, 400);
constexpr float kCloseEnough = 40;

class RoadTest : public LaunchedGameTest {
protected:
    // ---- where things show on the screen

    // The screen point over a world point of the running battle.
    Vec2 screenOf(Vec2 at) const { return at * world->layerScale + world->getPosition(); }
    void tapWorld(Vec2 at) {
        harness::tap(screenOf(at));
        h.frames(1);
    }
    // Pans the view with a finger until world point `at` is near the middle of the screen (the map's
    // clamp can stop it short at an edge). Each stroke stays in the open middle, clear of the panels.
    void lookAt(Vec2 at) {
        const Vec2 middle(world->size.width / 2, world->size.height / 2);
        for (int stroke = 0; stroke < 12; ++stroke) {
            Vec2 shift = middle - screenOf(at);
            if (shift.length() < kCloseEnough) return;
            shift.x = std::clamp(shift.x, -kStroke.x, kStroke.x);
            shift.y = std::clamp(shift.y, -kStroke.y, kStroke.y);
            const Vec2 before = world->getPosition();
            harness::drag(0, middle - shift / 2, middle + shift / 2, 8);
            h.frames(1);
            if (world->getPosition().distance(before) < 1) return;
        }
    }

    // ---- the running battle

    EnemyBase* firstOf(const Vector<EnemyBase*>& list, int type, bool finished = false) const {
        for (EnemyBase* unit : list)
            if (unit->unitType == type && !unit->isDead && (!finished || unit->isBuildingComplete)) return unit;
        return nullptr;
    }
    int countOf(int type) const {
        int n = 0;
        for (EnemyBase* unit : world->heroArray) n += unit->unitType == type && !unit->isDead;
        return n;
    }
    Node* hudNode(const std::string& name) const { return hud ? ui::Helper::seekNodeByName(hud, name) : nullptr; }
    // The ring's button that offers `command`, once the ring has spread out; null when none does.
    Node* ringButton(int command) {
        h.frames(12);
        for (int i = 0; i < HudLayer::kMenuSlots; ++i) {
            Node* root = hud->commandButton(i);
            auto* btn = root ? dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(root, "btn")) : nullptr;
            if (root && root->isVisible() && btn && btn->getTag() == command) return btn;
        }
        return nullptr;
    }

    // Dismisses the tutorial's talk box: a tap completes its typing, the next one closes it.
    bool dismissTalk() {
        h.frames(7);  // a step just entered shows its box at the next 0.1 s tick
        Node* talk = hud->tutorialNode;
        for (int tap = 0; talk && talk->isVisible() && tap < 40; ++tap) {
            Node* box = talk->getChildByName("imgTalkBox");
            if (!box) return false;
            tapWidget(box);
            h.frames(3);
        }
        return !hud->tutorialNode || !hud->tutorialNode->isVisible();
    }

    EnemyBase* nearestTree(Vec2 from) const {
        EnemyBase* best = nullptr;
        for (EnemyBase* unit : world->mutualArray)
            if (unit->unitType == UnitType::kMapTree &&
                (!best || unit->getPosition().distance(from) < best->getPosition().distance(from)))
                best = unit;
        return best;
    }
    int countFinished(int type) const {
        int n = 0;
        for (EnemyBase* unit : world->heroArray) n += unit->unitType == type && !unit->isDead && unit->isBuildingComplete;
        return n;
    }
    // The worker, selected by a tap, opens its build page from the ring, picks `command` there and
    // drags the template to world point `site`.
    void buildAt(EnemyBase* worker, int command, Vec2 site) {
        // Both the worker and the site in view: the view cannot move while the template floats.
        lookAt((worker->getPosition() + site) / 2);
        // Any tap on the map empties the ring; a tap on the worker selects it with its ring.
        tapWorld(worker->getPosition());
        ASSERT_EQ(world->selectedArray.size(), 1u) << "the worker is selected";
        Node* page = ringButton(HudLayer::kBuildPage);
        ASSERT_NE(page, nullptr) << "the ring offers the build page";
        tapWidget(page);
        // The tutorial's build step talks again before the page can be used.
        ASSERT_TRUE(dismissTalk());
        Node* build = ringButton(command);
        ASSERT_NE(build, nullptr) << "the build page offers " << command;
        tapWidget(build);
        ASSERT_NE(world->buildingTemplate, nullptr) << "the template floats";
        // The view stays while a template floats: the site must show beside the worker.
        const Vec2 to = screenOf(site);
        ASSERT_TRUE(Rect(0, 0, world->size.width, world->size.height).containsPoint(to)) << "the site is in view";
        dragTemplateTo(site);
        EXPECT_EQ(world->buildingTemplate, nullptr) << "the template is placed";
        EXPECT_TRUE(worker->isGoingToBuild || worker->isBuildingABuilding) << "the worker goes to build";
    }

    // Drags the floating building template onto the free site around world point `at` and lets go.
    void dragTemplateTo(Vec2 at) {
        const Vec2 to = screenOf(at);
        harness::drag(0, to + Vec2(-200, -120), to, 6);
        h.frames(1);
    }

    HelloWorld* world = nullptr;
    HudLayer* hud = nullptr;
};

// Names the step of the road a failure below it was reached in.
#define AT_STEP(name) SCOPED_TRACE(name)

TEST_F(RoadTest, StageZeroIsPlayedByTouchesWonRecordedAndLeftForTheTitle) {
    storeKey::set(storeKey::kRatePopupNeverShow, true);
    std::srand(kSeed);

    // The title's stage selection starts a campaign stage like this.
    gm->nextScene = GameManager::kCampaignScene;
    gm->currentStageIndex = 0;
    h.run(HelloWorld::scene(0, 0, false));
    h.frames(2);
    world = gm->getWorld();
    hud = gm->getHudLayer();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->tutorialNode, nullptr) << "stage 0 opens with its tutorial";

    {
        AT_STEP("the first talk");
        ASSERT_TRUE(dismissTalk());
    }
    EnemyBase* worker = firstOf(world->heroArray, UnitType::kWorker);
    {
        AT_STEP("the start worker");
        ASSERT_NE(worker, nullptr);
        lookAt(worker->getPosition());
        tapWorld(worker->getPosition());
        ASSERT_EQ(world->selectedArray.size(), 1u);
        EXPECT_EQ(hud->tutorialIndex, 1);
        ASSERT_TRUE(dismissTalk());
    }
    {
        AT_STEP("a first move");
        tapWorld(worker->getPosition() + Vec2(150, 0));
        EXPECT_EQ(hud->tutorialIndex, 3);
        ASSERT_TRUE(dismissTalk());
    }
    EnemyBase* mine = firstOf(world->mutualArray, UnitType::kGoldMine);
    {
        AT_STEP("to the gold mine");
        ASSERT_NE(mine, nullptr);
        lookAt(mine->getPosition());
        tapWorld(mine->getPosition());
        EXPECT_EQ(worker->currentMine.get(), mine);
        EXPECT_EQ(hud->tutorialIndex, 4);
        ASSERT_TRUE(dismissTalk());
    }
    EnemyBase* tree = nearestTree(worker->getPosition());
    {
        AT_STEP("to a tree");
        ASSERT_NE(tree, nullptr);
        lookAt(tree->getPosition());
        tapWorld(tree->getPosition());
        EXPECT_EQ(hud->tutorialIndex, 5);
        ASSERT_TRUE(dismissTalk());
    }
    const Vec2 castleAt = firstOf(world->heroArray, UnitType::kCastle)->getPosition();
    {
        AT_STEP("a farm");
        ASSERT_NO_FATAL_FAILURE(buildAt(worker, HudLayer::kBuildFarm, castleAt + kFarmSite));
        EXPECT_EQ(hud->tutorialIndex, 6);
        ASSERT_TRUE(playUntil([&] { return countFinished(UnitType::kFarm) >= 2; }, 120)) << "the farm is finished";
        EXPECT_EQ(hud->tutorialIndex, 7);
        ASSERT_TRUE(dismissTalk());
    }
    {
        AT_STEP("a barracks");
        ASSERT_NO_FATAL_FAILURE(buildAt(worker, HudLayer::kBuildBarracks, castleAt + kBarracksSite));
        ASSERT_TRUE(playUntil([&] { return countFinished(UnitType::kBarracks) >= 1; }, 180))
            << "the barracks is finished";
        EXPECT_EQ(hud->tutorialIndex, 8);
        ASSERT_TRUE(dismissTalk());
    }
    {
        AT_STEP("back to the gold mine");
        lookAt(worker->getPosition());
        tapWorld(worker->getPosition());
        ASSERT_EQ(world->selectedArray.size(), 1u);
        lookAt(mine->getPosition());
        tapWorld(mine->getPosition());
        EXPECT_EQ(worker->currentMine.get(), mine);
    }
    EnemyBase* barracks = firstOf(world->heroArray, UnitType::kBarracks, true);
    ASSERT_NE(barracks, nullptr);
    barracks->retain();  // a barracks the enemy destroys fails the road, not the test program
    struct Release {
        EnemyBase* unit;
        ~Release() { unit->release(); }
    } keep{barracks};
    auto swordmenOnTheWay = [&] { return countOf(UnitType::kSwordman) + int(barracks->btns.size()); };
    auto trainOne = [&] {
        lookAt(barracks->getPosition());
        tapWorld(barracks->getPosition());
        Node* train = ringButton(HudLayer::kTrainSwordman);
        ASSERT_NE(train, nullptr) << "the barracks' ring trains swordmen";
        const int before = swordmenOnTheWay();
        tapWidget(train);
        EXPECT_EQ(swordmenOnTheWay(), before + 1) << "a swordman is queued";
    };
    {
        AT_STEP("the first swordman");
        ASSERT_NO_FATAL_FAILURE(trainOne());
        EXPECT_EQ(hud->tutorialIndex, 10);
        ASSERT_TRUE(dismissTalk());
    }
    {
        AT_STEP("three times the speed");
        Node* fast = hudNode("btn3xFast");
        ASSERT_NE(fast, nullptr);
        tapWidget(fast);
        EXPECT_EQ(world->gameSpeed, 3);
    }
    {
        AT_STEP("the other swordmen");
        while (swordmenOnTheWay() < kSwordmenToTrain) {
            ASSERT_FALSE(barracks->isDead) << "the barracks stands";
            ASSERT_TRUE(playUntil([&] { return world->gold >= world->getGoldPriceForUnit(UnitType::kSwordman); }, 120))
                << "the worker brings the gold for swordman " << swordmenOnTheWay() + 1;
            ASSERT_NO_FATAL_FAILURE(trainOne());
        }
    }
    {
        AT_STEP("select all and attack-move");
        ASSERT_TRUE(playUntil([&] { return countOf(UnitType::kSwordman) >= 1; }, 60)) << "the first swordman is out";
        Node* all = hudNode("btnSelectAll");
        ASSERT_NE(all, nullptr);
        tapWidget(all);
        ASSERT_FALSE(world->selectedArray.empty());
        // Two taps on open ground inside the double-tap window: a move, then an attack-move.
        const Vec2 rally = barracks->getPosition() + Vec2(300, 0);
        lookAt(rally);
        tapWorld(rally);
        tapWorld(rally);
        EXPECT_EQ(world->selectedArray.front()->unitAct, Movable::kActAttackMove);
        EXPECT_EQ(hud->tutorialIndex, 11);
        ASSERT_TRUE(dismissTalk());
        tapWorld(rally);
        EXPECT_TRUE(hud->tutorialEnded);
    }
    Node* popup = nullptr;
    {
        AT_STEP("the objective");
        ASSERT_TRUE(playUntil([&] { return (popup = hud->getChildByName("winPopup")) != nullptr; }, 300))
            << "farms " << countFinished(UnitType::kFarm) << ", barracks " << countFinished(UnitType::kBarracks)
            << ", swordmen " << countOf(UnitType::kSwordman);
        EXPECT_EQ(popup->getTag(), 1) << "won";
        EXPECT_FALSE(world->isGameOver);
    }
    Node* ok = popup->getChildByName("btnOk");
    {
        AT_STEP("the count-up");
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isVisible());
        ASSERT_TRUE(playUntil([&] { return ok->isVisible(); }, 30)) << "OK shows once the rows have counted up";
        auto* produced = dynamic_cast<QuilLabel*>(popup->getChildByName("lblProduce"));
        ASSERT_NE(produced, nullptr);
        EXPECT_EQ(produced->getString(), std::to_string(world->totalProducedUnit));
    }
    const HelloWorld* ended = world;
    const HudLayer* endedHud = hud;
    {
        AT_STEP("OK");
        tapWidget(ok);
        EXPECT_EQ(gm->getHudLayer(), nullptr) << "the HUD is no longer registered";
        EXPECT_EQ(storeKey::get(storeKey::kLastClearStage), 0) << "the clear is recorded";
        const std::string path = "/mb/saveuser/";
        ASSERT_TRUE(harness::waitHeld([&] { return !server.requestsFor(path).empty(); }))
            << "the server hears of the clear";
        const auto saves = server.requestsFor(path);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_NE(saves[0].body.find("stage_clr_idx=0"), std::string::npos) << saves[0].body;
    }
    {
        AT_STEP("the title");
        h.advance(2.5);  // the fade from black
        Scene* running = Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        EXPECT_NE(gm->titleLayer, nullptr);
        EXPECT_EQ(gm->titleLayer->getParent(), running) << "the title screen runs";
        EXPECT_EQ(gm->getWorld(), nullptr);
        EXPECT_EQ(gm->getHudLayer(), nullptr);
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        EXPECT_EQ(scheduler->scheduledCount(ended), 0u) << "no schedule of the world is left";
        EXPECT_EQ(scheduler->scheduledCount(endedHud), 0u) << "no schedule of the HUD is left";
        EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.0f) << "the game speed is back to 1";
        h.advance(1);
    }
}

}  // namespace

// The first view of a campaign stage, on the asset pack's maps in the
// windows the screen audit looks through: the player's castle, start worker
// and gold mine all show, and none of them lies under the HUD's resource bar
// (the first stage's tutorial sends the player to tap the mine).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "core/Director.h"
#include "hud/HudLayer.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "ui/UIHelper.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

struct FirstView {
    const char* window;
    float width, height;
    int stage;
    friend void PrintTo(const FirstView& c, std::ostream* os) { *os << "stage " << c.stage << " in " << c.window; }
};

class FirstViewTest : public ::testing::TestWithParam<FirstView> {
protected:
    void SetUp() override {
        harness::freshGame();
        h.emplace(GetParam().width, GetParam().height);
        // What the host does: the pack's folders, the launch (the window's fit rule), a first frame.
        h->useAssetPack();
        FileUtils::getInstance()->setSearchPaths({});
        app.initGLContextAttrs();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        h->frames(1);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        harness::freshGame();
        h.reset();
    }

    // A node's box on the screen.
    static Rect onScreen(Node* node) {
        const Rect box = node->getBoundingBox();
        Node* parent = node->getParent();
        const Vec2 low = parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()));
        const Vec2 high = parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
        return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    static EnemyBase* first(const Vector<EnemyBase*>& list, int type) {
        for (EnemyBase* unit : list)
            if (unit->unitType == type) return unit;
        return nullptr;
    }

    std::optional<harness::Harness> h;
    AppDelegate app;
};

TEST_P(FirstViewTest, ShowsTheCastleTheWorkerAndTheMineClearOfTheResourceBar) {
    const FirstView& c = GetParam();
    GameManager* gm = GameManager::getInstance();
    gm->nextScene = GameManager::kCampaignScene;
    gm->currentStageIndex = c.stage;
    h->run(HelloWorld::scene(c.stage, 0, false));
    h->frames(2);
    HelloWorld* world = gm->getWorld();
    HudLayer* hud = gm->getHudLayer();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(hud, nullptr);
    Node* bar = ui::Helper::seekNodeByName(hud, "imgResourceBack");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const Size size = Director::getInstance()->getWinSize();
    const Rect screen(0, 0, size.width, size.height);
    const Rect barBox = onScreen(bar);

    // The castle and the worker are the player's; the mine is the one nearest the castle.
    EnemyBase* castle = first(world->heroArray, UnitType::kCastle);
    EnemyBase* worker = first(world->heroArray, UnitType::kWorker);
    ASSERT_NE(castle, nullptr);
    ASSERT_NE(worker, nullptr);
    EnemyBase* mine = nullptr;
    for (EnemyBase* unit : world->mutualArray)
        if (unit->unitType == UnitType::kGoldMine &&
            (!mine || unit->getPosition().distance(castle->getPosition()) <
                          mine->getPosition().distance(castle->getPosition())))
            mine = unit;
    ASSERT_NE(mine, nullptr);

    for (const auto& [name, unit] : {std::pair<const char*, EnemyBase*>{"castle", castle}, {"worker", worker},
                                     {"gold mine", mine}}) {
        SCOPED_TRACE(name);
        const Rect box = onScreen(unit);
        EXPECT_TRUE(screen.containsPoint(Vec2(box.getMinX(), box.getMinY())) &&
                    screen.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
            << "on the screen: (" << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", "
            << box.getMaxY() << ") of " << size.width << " x " << size.height;
        EXPECT_FALSE(box.intersectsRect(barBox))
            << "under the resource bar: its bottom at " << barBox.getMinY() << ", the unit's top at " << box.getMaxY();
    }
}

// The audit's three window shapes (the design's, 4:3, 19.5:9); stage 3 is the large map with its gated pens.
std::vector<FirstView> cases() {
    const FirstView windows[] = {{"2368x1334", 2368, 1334, 0}, {"2048x1536", 2048, 1536, 0}, {"2340x1080", 2340, 1080, 0}};
    std::vector<FirstView> out;
    for (const FirstView& window : windows)
        for (int stage : {0, 1, 2, 3, 11}) {
            FirstView c = window;
            c.stage = stage;
            out.push_back(c);
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Stages, FirstViewTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FirstView>& info) {
                             std::string window = info.param.window;
                             for (char& ch : window)
                                 if (ch == 'x') ch = '_';
                             return "stage" + std::to_string(info.param.stage) + "_" + window;
                         });

}  // namespace

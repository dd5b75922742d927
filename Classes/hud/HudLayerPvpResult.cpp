// The hero arena's result panel ("imgResult" of "PvpUI.csb"): both decks on
// their slots with the fallen heroes faded, the trophy change (after the
// weekly reset), the result posted to the game server while the server day
// is the one the arena was opened on, and the OK back to the own base's hero
// page or to the title's chapters and hero page.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "homebase/BattleHud.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "core/Transition.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

constexpr int kStartingTrophies = 1000;
constexpr int kEvenOrWeakerWin = 3, kStrongerWin = 10, kWeakerLoss = -10, kEvenOrStrongerLoss = -3;
constexpr int kSixHeroMission = 9, kTwelveHeroMission = 10;  // monthly tasks of arena wins
const Color4B kGainColor(0, 255, 0, 255), kLossColor(255, 0, 0, 255);
constexpr float kOkDelay = 1, kOkGrowSeconds = 0.3f, kOkStartScale = 0.1f;
constexpr float kFigureScale = 0.5f;
constexpr uint8_t kFallenOpacity = 100;
constexpr int kExplosionZOrder = 5;
constexpr float kExplosionScale = 0.7f, kExplosionDelay = 0.5f;
constexpr float kBaseFadeSeconds = 1, kTitleFadeSeconds = 2;

// The keys of one arena size.
struct ArenaKeys {
    const storeKey::IntKey& trophy;
    const storeKey::IntKey& lastTimeLeft;
    int winMission;
};
ArenaKeys keysFor(int gameMode) {
    if (gameMode == HelloWorld::kArenaOfSix) return {storeKey::kPvp6Trophy, storeKey::kPvp6LastTimeLeft, kSixHeroMission};
    return {storeKey::kPvp12Trophy, storeKey::kPvp12LastTimeLeft, kTwelveHeroMission};
}

bool hasUnitTagged(const Vector<EnemyBase*>& units, int tag) {
    for (EnemyBase* unit : units)
        if (unit->getTag() == tag) return true;
    return false;
}

}  // namespace

int HudLayer::arenaTrophyChange(bool won, int trophy, int opponentTrophy) {
    if (won) return trophy >= opponentTrophy ? kEvenOrWeakerWin : kStrongerWin;
    return trophy > opponentTrophy ? kWeakerLoss : kEvenOrStrongerLoss;
}

void HudLayer::showPvpResult(bool won) {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    LanguageManager* language = LanguageManager::getInstance();
    const char* file = kPvpLayout;
    Node* bar = getChildByName("pvpUI");
    Node* result = layoutWidget<Node>(bar, file, "imgResult");
    if (!world || !result) {
        log("HudLayer: the arena's result panel is missing; the result is kept but not shown");
    } else {
        // Lifted over the whole bar, popped in.
        result->retain();
        result->removeFromParentAndCleanup(false);
        gm->animateFadeIn(result, bar);
        result->release();
        result->setVisible(true);
    }

    if (auto* lose = layoutWidget<ui::Text>(result, file, "lblLose")) {
        lose->setVisible(!won);
        language->setLocalizedString(lose, "lose");
    }
    if (auto* win = layoutWidget<ui::Text>(result, file, "lblWin")) {
        win->setVisible(won);
        language->setLocalizedString(win, "win");
        if (won) gm->addGlowBack(win);
    }
    if (auto* ok = layoutWidget<ui::Button>(result, file, "btnOk")) {
        ok->addClickEventListener([this](Ref* sender) { onPvpResultOk(sender); });
        ok->setOpacity(0);
        ok->setScale(kOkStartScale);
        ok->runAction(Sequence::create(DelayTime::create(kOkDelay), CallFunc::create([ok] { ok->setOpacity(255); }),
                                       EaseBackOut::create(ScaleTo::create(kOkGrowSeconds, 1))));
    }

    // The own side, after the weekly reset.
    const int arena = world ? world->gameMode : HelloWorld::kArenaOfTwelve;
    const ArenaKeys keys = keysFor(arena);
    int trophy = storeKey::get(keys.trophy);
    const int lastTimeLeft = storeKey::get(keys.lastTimeLeft);
    const int timeLeft = server->getTimeLeftToSunday();
    if (lastTimeLeft < 0) {
        storeKey::set(keys.lastTimeLeft, timeLeft);
    } else if (lastTimeLeft < timeLeft) {
        // More of the week left than at the last result: a new week has begun.
        trophy = kStartingTrophies;
        storeKey::set(keys.trophy, trophy);
        storeKey::set(keys.lastTimeLeft, timeLeft);
    }
    if (auto* name = layoutWidget<ui::Text>(result, file, "lblPlayerName"))
        name->setString(storeKey::get(storeKey::kPlayerName));
    if (auto* shown = layoutWidget<ui::Text>(result, file, "lblTrophyPlayer")) shown->setString(std::to_string(trophy));

    // The opponent's name, trophies and deck come from the server: shown, and the deck read record by record.
    if (auto* name = layoutWidget<ui::Text>(result, file, "lblEnemyName")) name->setString(server->pvpTargetName);
    if (auto* shown = layoutWidget<ui::Text>(result, file, "lblTrophyEnemy"))
        shown->setString(std::to_string(server->pvpTargetTrophy));
    if (result) {
        showArenaDeck(result, storeKey::get(storeKey::kHeroDeckText), true, arena);
        showArenaDeck(result, server->pvpTargetData, false, arena);
    }

    const int change = arenaTrophyChange(won, trophy, server->pvpTargetTrophy);
    if (auto* shown = layoutWidget<ui::Text>(result, file, "lblTrophyUpDownPlayer")) {
        shown->setString(change > 0 ? "+" + std::to_string(change) : std::to_string(change));
        shown->setTextColor(change >= 1 ? kGainColor : kLossColor);
    }
    const int stored = trophy + change;
    storeKey::set(keys.trophy, stored);

    // A result of a later server day than the arena's opening stays local.
    if (gm->pvpOpenDate == server->getDay()) {
        if (arena == HelloWorld::kArenaOfSix)
            server->sendPvp6Result(stored);
        else
            server->sendPvp12Result(stored);
    } else {
        log("HudLayer: the arena was opened on day %d, today is %d: the result stays local", gm->pvpOpenDate,
            server->getDay());
    }
    if (won) gm->addMonthlyEventProgress(keys.winMission, 1);
}

void HudLayer::showArenaDeck(Node* panel, const std::string& deck, bool own, int slots) {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    const Vector<EnemyBase*>* alive = world ? (own ? &world->heroArray : &world->enemyArray) : nullptr;
    int n = 0;
    const ValueVector pieces = GameManager::split(deck, "_");
    for (size_t place = 0; place < pieces.size(); ++place) {
        const std::string record = pieces[place].asString();
        if (record.empty()) continue;
        // The reader refuses (and logs) a record it cannot decode; an empty slot (type -1) is no hero.
        const std::optional<UnitInfo> hero = gm->getUnitInfoFromString(record);
        if (!hero || hero->unitType < 0) continue;
        if (n >= slots) {
            log("HudLayer: the %s deck holds more heroes than the arena's %d; the rest are not shown",
                own ? "own" : "opponent's", slots);
            return;
        }
        char name[24];
        std::snprintf(name, sizeof name, own ? "img_%d" : "imgEnemy_%d", n);
        auto* slot = dynamic_cast<ui::Widget*>(ui::Helper::seekNodeByName(panel, name));
        if (!slot) {
            log("HudLayer: %s lacks the hero slot %s; the %s deck stops there", kPvpLayout, name,
                own ? "own" : "opponent's");
            return;
        }
        slot->setColor(gm->getRankColor(hero->rank));
        const Size box = slot->getContentSize();
        SkeletonAnimation* figure = gm->getHeroSpine(hero->unitType);
        if (figure) {
            // Own heroes face the opponent's side.
            figure->setScale(own ? -kFigureScale : kFigureScale, kFigureScale);
            const Vec2 at = panel->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
            figure->setPosition(at + Vec2(0, -box.height / 4));
            panel->addChild(figure);
        }
        if (auto* level = dynamic_cast<ui::Text*>(slot->getChildByName("lblLevel_5"))) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "Lv.%d", hero->level + 1);
            level->setString(shown);
        }
        // The world tags each arena hero with its place in the deck, skipped records counted: a slot
        // counter would name the wrong hero after a gap.
        const bool fallen = !alive || !hasUnitTagged(*alive, int(place));
        if (fallen) {
            if (figure) figure->setOpacity(kFallenOpacity);
            if (Sprite* blast = Sprite::createWithSpriteFrameName("squibblyFastExplosion0.png")) {
                blast->setName("sptFallen");
                blast->setScale(kExplosionScale);
                blast->setOpacity(0);
                blast->setPosition(Vec2(box.width / 2, box.height / 2));
                slot->addChild(blast, kExplosionZOrder);
                blast->runAction(Sequence::create(DelayTime::create(kExplosionDelay), CallFunc::create([blast] {
                                                      blast->setOpacity(255);
                                                      GameManager::getInstance()->runAnimation(
                                                          blast, "squibblyExplosion", false, true);
                                                  })));
            }
        }
        ++n;
    }
}

void HudLayer::onPvpResultOk(Ref* sender) {
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    GameManager* gm = GameManager::getInstance();
    // The time scale outlives the scene, and nothing may reach this HUD once it fades out.
    setGameSpeed(1.0f);
    gm->setHudLayer(nullptr);
    removeListener();
    Director* director = Director::getInstance();
    if (gm->isPvpFromBHUD) {
        gm->isPvpFromBHUD = false;
        gm->titleLayer = nullptr;
        gm->nextScene = GameManager::kOwnBaseScene;
        gm->isColosseum = false;
        Scene* base = HelloWorld::scene(GameManager::kOwnBaseScene, HelloWorld::kNormalMode, false);
        if (BattleHud* hud = gm->battleHud) {
            hud->onTrainClick();
            hud->onHeroClick();
        }
        director->replaceScene(TransitionFade::create(kBaseFadeSeconds, base));
        return;
    }
    Scene* scene = Scene::create();
    if (Title* title = Title::create()) {
        scene->addChild(title);
        title->showChapterSelect();
        title->onHeroClick();
    }
    director->replaceScene(TransitionFade::create(kTitleFadeSeconds, scene));
}

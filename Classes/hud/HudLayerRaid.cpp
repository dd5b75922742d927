// The battle HUD's raid duties: the opponent's base built into the world from
// the texts the matchmaking stored (buildings, soldiers, heroes, then the side
// flip), the raid stars, the start of the raid once the deck is dropped, and
// the raid result: trophies, loot, the defence record for the raided player,
// the rewards for the own base and the result popup.
//
// Everything the opponent's texts carry comes from the server: records are read
// one by one and a record that does not fit (too few fields, a type no base
// holds, a footprint off the map) is logged and skipped; the rest still stand.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "homebase/BaseString.h"
#include "homebase/BattleHud.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"
#include "render/SpriteBatchNode.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kRaidMissionIndex = 11;  // monthly mission: raids won

// Positions of unit records: a coordinate above this is a doubled point, as in the base string.
constexpr float kTileCoordinateLimit = baseString::kTileCoordinateLimit;
// The opponent's army is pulled into this square.
constexpr float kFieldMax = 1500, kFieldMaxPulled = 1400, kFieldMinPulled = 100;
const Vec2 kHeroSpotFromCastle(-200, -200);
constexpr float kHeroSpotStep = 100;
const Vec2 kHeroSpotFallback(100, 100);

// The busy label over a building that is upgrading, being built or cut.
const baseString::BusyLabel kBusyLook{"Upgrade...", 60, 20, 2};
constexpr double kTreeCutSeconds = 60;

// Trophies and loot.
constexpr int kWeakerOpponentWin = -10;  // the raided player's change when the raider was stronger
constexpr int kStrongerOpponentLoss = 10;
constexpr int kMaxTrophyGap = 100;
constexpr int kMaxTrophyChange = 100;
constexpr float kTrophyRate = 0.3f, kLootRate = 0.33f;
constexpr int kAllStars = 3;
constexpr int kFirstClearGoldPerStage = 100, kFirstClearLumberPerStage = 40;

// Defaults of the settings the defence record reads.
constexpr const char* kNoSavedId = "-1";
constexpr const char* kNoName = "noname";

// The result popup's reveal.
constexpr float kRevealStart = 0.5f, kRevealStep = 0.3f, kRevealAfterTree = 0.4f;
constexpr float kSwordSeconds = 0.5f, kSwordDrop = 200;
constexpr float kStarPopSeconds = 0.3f;
constexpr float kDeckBarDrop = 600, kDeckBarSeconds = 0.5f;

const Color3B kLitStar(255, 255, 255);

std::string starName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "imgStar%d", index);
    return name;
}

// A record's position: a tile (x, y) when both are at most 100, else a doubled point.
bool isDoubledPoint(float x, float y) { return x > kTileCoordinateLimit || y > kTileCoordinateLimit; }

Vec2 pulledIntoField(Vec2 p) {
    auto pull = [](float v) { return v > kFieldMax ? kFieldMaxPulled : (v < 0 ? kFieldMinPulled : v); };
    return Vec2(pull(p.x), pull(p.y));
}

// A decimal int field, or nothing.
std::optional<int> intField(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    try {
        const int value = std::stoi(text, &used);
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

// Texts of the defence record are joined as they are: the form separators go.
std::string withoutSeparators(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '&' || c == '='; }), text.end());
    return text;
}

void setText(Node* root, const char* file, const std::string& name, const std::string& value) {
    if (auto* label = HudLayer::layoutWidget<ui::Text>(root, file, name)) label->setString(value);
}

}  // namespace

// ---------------------------------------------------------------- the opponent's base

void HudLayer::setRaid() {
    isRaid = true;
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    log("strEquipped: %s", gm->raidEnemyBuildings.c_str());

    // The enemy info panel: the opponent's name and numbers are only shown.
    if (Node* info = ui::LayoutLoader::createNodeWithVisibleSize(kEnemyInfoLayout)) {
        addChild(info, kEnemyInfoZOrder);
        info->setName("battleEnemyInfo");
        setText(info, kEnemyInfoLayout, "lblName", gm->raidEnemyName);
        setText(info, kEnemyInfoLayout, "lblTrophy", std::to_string(gm->raidEnemyTrophy));
        setText(info, kEnemyInfoLayout, "lblGold", std::to_string(gm->raidEnemyGold));
        setText(info, kEnemyInfoLayout, "lblTree", std::to_string(gm->raidEnemyTree));
    } else {
        logOnce("hud-layout-missing:BattleEnemyInfo", "HUD layout BattleEnemyInfo.csb could not be loaded");
    }
    if (!world || !world->theMap) {
        log("setRaid: no raid map; the opponent's base is not built");
        return;
    }

    const int tilesWide = static_cast<int>(world->mapSize.width), tilesHigh = static_cast<int>(world->mapSize.height);
    TolvaneServerManager* server = TolvaneServerManager::getInstance();

    // Buildings, by the base string's position rule as the text stands (no clamp, no snap).
    Vec2 castlePoint = Vec2::ZERO;
    bool placedOne = false;
    const baseString::Rules rules{"setRaid", false, false, false};
    const std::vector<baseString::Placement> records = baseString::read(gm->raidEnemyBuildings, world->mapSize, rules);
    const int mills = baseString::countOf(records, UnitType::kLumberMill);
    for (const baseString::Placement& p : records) {
        const int type = p.record.unitType;
        const int side = type == UnitType::kBaseTree ? Movable::kNeutralSide : Movable::kEnemySide;
        EnemyBase* building =
            world->createUnit(type, side, true, p.position, "name", 1, world->getSpriteNameForUnit(type));
        if (!building) continue;
        if (type != UnitType::kBaseTree) {
            building->energy = building->maxEnergy = gm->getUnitHP(type, p.record.level);
            building->ap = gm->getUnitATT(type, p.record.level);
        }
        if (!placedOne || type == UnitType::kCastle) castlePoint = building->getPosition();
        placedOne = true;

        building->setPosition(p.standing());
        building->level = p.record.level;
        world->setOccupy(p.corner, p.width, p.height, true, building);
        building->unitState = p.record.unitState;
        // The opponent's jobs are only shown, never saved: a cut bounds what this world computes with.
        bool cut = false;
        if (building->unitState != Movable::kStateNormal)
            building->buildingCompleteTimeLeft =
                baseString::jobTimeLeft(p.record.endTime, server->getCurrentTimeT(),
                                        BattleHud::legalJobLength(type, p.record.level, mills), "setRaid", cut);
        baseString::showBusy(world, building, kBusyLook);
        // The raid shows a cut tree's full cutting time.
        if (building->unitState == Movable::kStateTreeBeingCut) building->buildingCompleteTime = kTreeCutSeconds;
        building->setLocalZOrder(-static_cast<int>(building->getPositionY()));
    }

    // Soldiers, pulled into the field and standing still.
    for (const UnitInfo& info : gm->getUnitListFromString(gm->raidEnemyDeck)) {
        Movable* unit = gm->getUnitFromData(info);
        if (!unit) continue;
        world->addUnit(unit, false);
        const Vec2 pos = isDoubledPoint(info.x, info.y) ? Vec2(info.x / 2, info.y / 2)
                                                        : world->getPositionFromTileCoordinate(int(info.x), int(info.y));
        unit->setPosition(pulledIntoField(pos));
        unit->stop(true);
        unit->setLocalZOrder(HelloWorld::depthOf(unit));
    }

    // Heroes: on their listed tiles, or walking from (0, 0) to a spot beside the castle.
    std::vector<Vec2> heroTiles;
    for (const Value& piece : GameManager::split(gm->raidEnemyHeroPos, "_")) {
        const std::string& record = piece.asString();
        if (record.empty()) continue;
        const ValueVector fields = GameManager::split(record, "/");
        const std::optional<int> x = fields.size() >= 2 ? intField(fields[0].asString()) : std::nullopt;
        const std::optional<int> y = fields.size() >= 2 ? intField(fields[1].asString()) : std::nullopt;
        if (!x || !y || *x < 0 || *y < 0 || *x >= tilesWide || *y >= tilesHigh) {
            log("setRaid: hero position \"%s\" is no tile of the map; skipped", record.c_str());
            continue;
        }
        heroTiles.emplace_back(float(*x), float(*y));
    }
    size_t placedHeroes = 0;
    const ValueVector heroRecords = GameManager::split(gm->raidEnemyHeroDeck, "_");
    for (size_t i = 0; i < heroRecords.size(); ++i) {
        const std::string& record = heroRecords[i].asString();
        if (record.empty()) continue;
        const std::optional<UnitInfo> info = gm->getUnitInfoFromString(record);
        if (!info) continue;
        auto* hero = dynamic_cast<EnemyBase*>(gm->getUnitFromData(*info));
        if (!hero) continue;
        world->addUnit(hero, false);
        world->setHeroLevelInfo(hero, info->level);
        Vec2 pos;
        if (hero->getPositionX() < 0 || hero->getPositionY() < 0) {
            Vec2 spot = castlePoint + kHeroSpotFromCastle + Vec2(kHeroSpotStep * float(i), 0);
            if (spot.x < 0 || spot.y < 0) spot = kHeroSpotFallback;
            world->moveTo(hero, spot);
        } else {
            pos = isDoubledPoint(info->x, info->y) ? Vec2(info->x / 2, info->y / 2)
                                                   : world->getPositionFromTileCoordinate(int(info->x), int(info->y));
        }
        pos = pulledIntoField(pos);
        if (placedHeroes < heroTiles.size()) pos = world->getPositionFromTileCoordinate(heroTiles[placedHeroes]);
        hero->setPosition(pos);
        const int depth = HelloWorld::depthOf(hero);
        hero->setLocalZOrder(depth);
        if (hero->spine) hero->spine->setLocalZOrder(depth);
        ++placedHeroes;
    }

    // The opponent's army fights for the other side; its mines and trees stand on no side.
    world->resetPathState();
    for (EnemyBase* unit : world->unitsToCreateArray) {
        if (unit->alliSide != Movable::kPlayerSide) continue;
        const bool neutral = unit->unitType == UnitType::kGoldMine || unit->unitType == UnitType::kBaseTree;
        unit->alliSide = neutral ? Movable::kNeutralSide : Movable::kEnemySide;
        unit->isEnemy = !neutral;
    }
}

// ---------------------------------------------------------------- stars and the start of the raid

void HudLayer::showStarForRaid(int index) {
    if (index < 0 || index >= kAllStars) {
        log("HudLayer::showStarForRaid: no star %d", index);
        return;
    }
    Node* battle = layoutWidget<Node>(rightBottomPanel, kRightBottomPanelLayout, "ndBattle");
    Node* star = layoutWidget<Node>(battle, kRightBottomPanelLayout, starName(index));
    if (!star) return;
    star->setScale(0.1f);
    star->runAction(EaseBackOut::create(ScaleTo::create(kStarPopSeconds, 1.0f)));
    star->setColor(kLitStar);
}

void HudLayer::onRaidDeckDropped() {
    const char* file = kRightBottomPanelLayout;
    Node* battle = layoutWidget<Node>(rightBottomPanel, file, "ndBattle");
    if (Node* findMatch = layoutWidget<Node>(battle, file, "btnFindMatch")) findMatch->removeFromParent();
    for (const char* name : {"btnSelectDrag", "btnSelectScreen", "btnSelectAll"})
        if (Node* button = layoutWidget<Node>(rightBottomPanel, file, name)) button->setVisible(true);
    if (bottomUnitBar)
        bottomUnitBar->runAction(EaseBackIn::create(MoveBy::create(kDeckBarSeconds, Vec2(0, -kDeckBarDrop))));
    isRaidStarted = true;
}

// ---------------------------------------------------------------- the raid result

int HudLayer::raidDefenderTrophyChange(bool won, int playerTrophy, int enemyTrophy) {
    // The gap in 64 bits: stored trophies are outside input and may lie far apart.
    const int64_t gap = int64_t(enemyTrophy) - int64_t(playerTrophy);
    int change = 0;
    if (won) {
        if (gap < 0) {
            change = kWeakerOpponentWin;
        } else {
            const int d = int(std::min<int64_t>(gap, kMaxTrophyGap));
            change = int(float(-d) * kTrophyRate - 1.0f);
        }
    } else if (gap > 0) {
        change = kStrongerOpponentLoss;
    } else {
        change = std::abs(int(float(gap) * kTrophyRate + 1.0f));
    }
    return std::clamp(change, -kMaxTrophyChange, kMaxTrophyChange);
}

int HudLayer::raidLoot(int pool, int stars) {
    // A negative pool (a damaged reply) loots nothing.
    if (pool < 0) pool = 0;
    if (stars >= kAllStars) return pool;
    if (stars <= 0) return 0;
    return int(float(int64_t(pool) * stars) * kLootRate);
}

std::string HudLayer::defenceRecordBody(const std::string& raidedId, const std::string& ownId,
                                        const std::string& ownName, bool won, int gold, int lumber, int stars,
                                        const std::string& askerKey) {
    return "id=" + withoutSeparators(raidedId) + "&enemyid=" + withoutSeparators(ownId) +
           "&name=" + withoutSeparators(ownName) + "&trophy=" + std::to_string(won ? -1 : 0) +
           "&gold=" + std::to_string(gold) + "&tree=" + std::to_string(lumber) + "&star=" + std::to_string(stars) +
           askerKey;
}

void HudLayer::showRaidResult(bool saveRecord) {
    // One result per battle: a late death or the three-star timer finds it given.
    if (isRaidResultShown) return;
    isRaidResultShown = true;

    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    const int stars = world ? std::clamp(world->starCountForRaid, 0, kAllStars) : 0;
    const bool won = stars >= 1;
    int gold = 0, lumber = 0, defenderChange = 0;

    if (gm->currentStageIndex == GameManager::kRaidScene && saveRecord) {
        const int trophies = storeKey::get(storeKey::kTrophy);
        defenderChange = raidDefenderTrophyChange(won, trophies, gm->raidEnemyTrophy);
        if (won) gm->addMonthlyEventProgress(kRaidMissionIndex, 1);
        gold = raidLoot(gm->raidEnemyGold, stars);
        lumber = raidLoot(gm->raidEnemyTree, stars);
        if (won) {
            // The raided player's loss.
            gold = -gold;
            lumber = -lumber;
        }
        const std::string ownId = storeKey::has(storeKey::kSavedId) ? storeKey::get(storeKey::kSavedId) : kNoSavedId;
        const std::string name = storeKey::has(storeKey::kPlayerName) ? storeKey::get(storeKey::kPlayerName) : kNoName;
        // Fire and forget: the rewards below are stored whatever becomes of the post.
        TolvaneServerManager* server = TolvaneServerManager::getInstance();
        server->sendPost("adddefencerecord",
                         defenceRecordBody(gm->raidEnemyID, ownId, name, won, gold, lumber, stars,
                                           server->getAskerKeyPiece()),
                         &TolvaneServerManager::onActionNotNeededComplete);
        gm->raidRewardGold = -gold;
        gm->raidRewardTree = -lumber;
        gm->raidRewardTrophy = -defenderChange;
    } else if (gm->currentStageIndex == GameManager::kLocalBattleScene && won) {
        const int stage = gm->singlePlayStageIndex;
        if (!storeKey::get(storeKey::kSinglePlayClear, stage)) {
            gm->addCoin(kFirstClearGoldPerStage * stage);
            gm->addTree(kFirstClearLumberPerStage * stage);
            // Shown as the reward.
            gold = -kFirstClearGoldPerStage * stage;
            lumber = -kFirstClearLumberPerStage * stage;
            TolvaneServerManager::getInstance()->saveUserData("gold=" + std::to_string(gm->getCoin()) +
                                                              "&tree=" + std::to_string(gm->getTree()));
        }
        storeKey::set(storeKey::kSinglePlayClear, true, stage);
        storeKey::set(storeKey::kSinglePlayStars, stars, stage);
    }
    showRaidResultPopup(won, stars, -defenderChange, -gold, -lumber);
}

void HudLayer::showRaidResultPopup(bool won, int stars, int trophyChange, int goldShown, int lumberShown) {
    const char* file = kRaidResultLayout;
    Node* popup = ui::LayoutLoader::createNode(file);
    if (!popup) {
        logOnce("hud-layout-missing:WinPopup", "HUD layout WinPopup.csb could not be loaded");
        return;
    }
    popup->setName("raidResultPopup");
    GameManager* gm = GameManager::getInstance();
    LanguageManager* language = LanguageManager::getInstance();
    setAsPopup(popup);
    popup->setPositionX(size.width / 2 - popup->getContentSize().width / 2);
    gm->animateFadeIn(popup, this);

    auto* ok = layoutWidget<ui::Button>(popup, file, "btnOk");
    if (ok) ok->addClickEventListener([this](Ref* sender) { onOkFromRaidWinPopup(sender); });

    float delay = kRevealStart;
    Node* title = layoutWidget<Node>(popup, file, "imgTitle");
    Node* swordL = layoutWidget<Node>(title, file, "imgSwordL");
    Node* swordR = layoutWidget<Node>(title, file, "imgSwordR");
    for (auto [sword, turn] : {std::pair{swordL, 360.0f}, std::pair{swordR, -360.0f}}) {
        if (!sword) continue;
        if (won)
            sword->runAction(EaseBackIn::create(RotateBy::create(kSwordSeconds, turn)));
        else
            sword->runAction(Spawn::create(FadeOut::create(kSwordSeconds), RotateBy::create(kSwordSeconds, turn),
                                           MoveBy::create(kSwordSeconds, Vec2(0, -kSwordDrop))));
    }
    for (int i = 0; i < kAllStars; ++i) {
        Node* star = layoutWidget<Node>(title, file, starName(i));
        if (!star) continue;
        if (i + 1 > stars) {
            star->setOpacity(0);
        } else {
            gm->showNode(star, delay);
            delay += kRevealStep;
        }
    }
    if (auto* outcome = layoutWidget<ui::Text>(title, file, "lbl")) {
        language->setLocalizedString(outcome, won ? "win" : "lose");
        gm->showNode(outcome, delay);
    }
    delay += kRevealStep;

    Node* body = layoutWidget<Node>(popup, file, "imgBody");
    auto reveal = [&](const char* name, const std::string& value, float after) {
        auto* label = layoutWidget<ui::Text>(body, file, name);
        if (!label) return;
        label->setString(value);
        gm->showNode(label, delay);
        delay += after;
    };
    if (won) {
        if (auto* reward = layoutWidget<ui::Text>(body, file, "lblReward")) {
            language->setLocalizedString(reward, "reward");
            gm->showNode(reward, delay);
        }
        delay += kRevealStep;
        reveal("lblTrophy", std::to_string(trophyChange), kRevealStep);
        reveal("lblGold", std::to_string(goldShown), kRevealStep);
        reveal("lblTree", std::to_string(lumberShown), kRevealAfterTree);
    } else {
        // A lost battle shows its trophy change alone.
        for (const char* name : {"lblReward", "lblGold", "lblTree"})
            if (Node* unused = layoutWidget<Node>(body, file, name)) unused->setVisible(false);
        reveal("lblTrophy", std::to_string(trophyChange), kRevealStep);
    }

    if (ok) {
        gm->showNode(ok, delay);
        if (auto* caption = layoutWidget<ui::Text>(ok, file, "lbl")) language->setLocalizedString(caption, "ok");
    }
}

void HudLayer::onOkFromRaidWinPopup(Ref* sender) {
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    goToBattleScene();
}

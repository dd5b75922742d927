// The hero arena: both teams lined up in columns of six, reserves hidden
// until a place on the field frees; each step brings one waiting hero per
// side on, reports the teams' health to the HUD and runs the start countdown.
#include <cmath>
#include <cstdlib>
#include <string>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/QuilLabel.h"
#include "common/UnitInfo.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Text.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {

const char* const kHiddenHudChildren[] = {"miniMapBack", "btnMenu",    "imgTimeBack", "imgResourceBack",
                                          "iconGold",    "iconLumber", "iconFood"};
const Color4B kBattleColor(248, 59, 7, 255);

// Place k of a team, from the map's position: columns of six, the own team growing left, the opponent right.
Vec2 linePlace(bool own, int k, float mapHeightTiles) {
    // Integer division picks the column and the remainder the row. On a map 100 tiles high, own
    // place 7 stands at x = 875 - 75 = 800 and y = (100 - 20 - 1) * 50 + 25 = 3975. The opponent's
    // place 7 has the same y at x = 1200.
    const float x = own ? 875.0f - 75.0f * float(k / 6) : 1125.0f + 75.0f * float(k / 6);
    return Vec2(x, (mapHeightTiles - 20 - float(k % 6)) * 50 + 25);
}

// Type and level of a unit record text ("type/level+rank*100/..."); false when it is not one.
bool heroOfRecord(const std::string& record, int& type, int& level) {
    const ValueVector fields = GameManager::split(record, "/");
    if (fields.size() < 2) return false;
    const std::string& t = fields[0].asString();
    // Only the type field is tested for its characters. A minus sign passes, so "-1" is a valid
    // record here and it is the caller that drops negative types.
    if (t.empty() || t.find_first_not_of("-0123456789") != std::string::npos) return false;
    type = fields[0].asInt();
    // The hundreds carry the rank and are dropped: 305 gives level 5.
    level = fields[1].asInt() % 100;
    return true;
}

void showHero(EnemyBase* hero, bool visible) {
    // The skeleton's visibility is set beside the hero's own, so hide and show heroes through this
    // function to keep the two alike.
    hero->setVisible(visible);
    if (hero->spine) hero->spine->setVisible(visible);
}

}  // namespace

void HelloWorld::setPvpMode(int mode) {
    // The mode is the number of heroes a side may have on the field at once. It must be stored
    // before the first hero is placed, because place() tests against it, and updatePvp() uses the
    // same limit later.
    gameMode = mode;
    GameManager* gm = GameManager::getInstance();
    const Vec2 origin = theMap ? theMap->getPosition() : Vec2::ZERO;
    int ownTotal = 0, opponentTotal = 0;

    // Places a hero of a team at place k: on the field while the team has room, else in reserve.
    auto place = [&](int type, int level, int side, int k, int tag) {
        EnemyBase* hero =
            createUnit(type, side, false, origin + linePlace(side == Movable::kPlayerSide, k, mapSize.height),
                       gm->getUnitName(type), 1, "workerAxeStand1.png");
        // A hero that could not be made adds nothing to the totals, and its place in the line
        // stays open.
        if (!hero) return;
        // The level is applied before maxEnergy is read for the team's total.
        setHeroLevelInfo(hero, level);
        (side == Movable::kPlayerSide ? ownTotal : opponentTotal) += hero->maxEnergy;
        if (side == Movable::kPlayerSide) hero->setFlippedX(true);
        hero->setTag(tag);
        Vector<EnemyBase*>& field = side == Movable::kPlayerSide ? heroList : enemyHeroList;
        Vector<EnemyBase*>& reserve = side == Movable::kPlayerSide ? heroListToCreate : enemyHeroListToCreate;
        // With mode 3 and five heroes, the first three see field sizes 0, 1 and 2 and go on; the
        // fourth and fifth see 3 and wait. Both lists therefore keep the order of placing.
        if (int(field.size()) >= gameMode) {
            reserve.pushBack(hero);
            showHero(hero, false);
            // A waiting hero is held by the reserve list alone; updatePvp() puts it back into
            // unitsToCreateArray when it enters.
            unitsToCreateArray.eraseObject(hero);
        } else {
            field.pushBack(hero);
        }
    };

    const std::vector<UnitInfo> deck = gm->getHeroDeck();
    // The slot index serves as both place and tag, so an unused slot (negative type) leaves a gap
    // in the line.
    for (size_t i = 0; i < deck.size(); ++i)
        if (deck[i].unitType >= 0) place(deck[i].unitType, deck[i].level, 0, int(i), int(i));

    int k = 0;
    const ValueVector records = GameManager::split(TolvaneServerManager::getInstance()->pvpTargetData, "_");
    for (size_t j = 0; j < records.size(); ++j) {
        const std::string& record = records[j].asString();
        // An empty entry takes no place, while an unreadable one still advances k and leaves a
        // gap. The tag counts entries of both kinds, so after one empty entry the tag runs one
        // ahead of the place.
        if (record.empty()) continue;
        int type = -1, level = 0;
        if (heroOfRecord(record, type, level) && type >= 0) place(type, level, 1, k, int(j));
        ++k;
    }

    for (DrawNode* node : {drawMiniMapFrame, drawMiniMapForMoving, drawMiniMapForNonMoving})
        if (node) node->setVisible(false);
    if (HudLayer* hud = gm->getHudLayer()) {
        for (const char* name : kHiddenHudChildren)
            if (Node* child = hud->getChildByName(name)) child->setVisible(false);
        for (Node* node : {static_cast<Node*>(hud->lblTimer), hud->rightBottomPanelForCampaign,
                           static_cast<Node*>(hud->lblGold), static_cast<Node*>(hud->lblLumber),
                           static_cast<Node*>(hud->lblFood)})
            if (node) node->setVisible(false);
        // The totals include the reserves, in line with the sums that updatePvp() reports later.
        hud->setPvpUI(ownTotal, opponentTotal);
    }
    runAction(MoveBy::create(2.0f, Vec2(275, 350) * getScaleX()));
}

void HelloWorld::updatePvp(float dt) {
    auto enter = [this](Vector<EnemyBase*>& field, Vector<EnemyBase*>& reserve) {
        // At most one hero per side enters in a call, so several free places fill over several
        // steps, in reserve order.
        if (int(field.size()) >= gameMode || reserve.empty()) return;
        EnemyBase* hero = reserve.at(0);
        // The hero joins its new lists before it leaves the reserve, so some list holds it
        // throughout.
        unitsToCreateArray.pushBack(hero);
        field.pushBack(hero);
        reserve.erase(0);
        showHero(hero, true);
        runEffect(kFastExplosionEffect, hero->getPosition());
    };
    enter(heroList, heroListToCreate);
    enter(enemyHeroList, enemyHeroListToCreate);

    auto total = [](const Vector<EnemyBase*>& a, const Vector<EnemyBase*>& b) {
        int sum = 0;
        for (EnemyBase* hero : a) sum += hero->energy;
        for (EnemyBase* hero : b) sum += hero->energy;
        return sum;
    };
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    // The countdown's time is kept in the HUD, so without one neither health nor countdown
    // advances, though heroes have already entered above.
    if (!hud) return;
    hud->updatePvpUI(total(heroList, heroListToCreate), total(enemyHeroList, enemyHeroListToCreate));

    ui::Text* count = hud->lblPvpCount;
    if (hud->pvpTimeLeftToStart > 0) {
        hud->pvpTimeLeftToStart -= dt;
        // The time has already run down at this point, so a missing label does not stop the
        // countdown.
        if (!count) return;
        if (hud->pvpTimeLeftToStart < 1.0f) {
            // The test for "1" makes the change happen once: 1.02 seconds shows "1", the next step
            // at 0.98 turns it into "Battle!", and later steps no longer match.
            if (count->getString() == "1") {
                count->setString("Battle!");
                count->setTextColor(kBattleColor);
                GameManager::getInstance()->shakeIt(count);
            }
        } else {
            const std::string seconds = std::to_string(int(std::floor(hud->pvpTimeLeftToStart)));
            if (count->getString() != seconds) count->setString(seconds);
        }
    }
    // Tested outside the countdown branch, so the step that reaches zero hides the label at once.
    if (hud->pvpTimeLeftToStart <= 0 && count && count->isVisible()) count->setVisible(false);
}

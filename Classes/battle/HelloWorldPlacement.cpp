// Building placement: the build command's checks (price and prerequisite),
// the translucent template that follows the player's finger with one cell per
// footprint tile, tinted red where the tile is blocked and green where it is
// free, and the footprint test that the raising of the building repeats when
// the worker arrives (HelloWorldOrders.cpp).
#include <string>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "homebase/BattleHud.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "ui/UIHelper.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kNotEnoughSound = 10;
constexpr int kTemplateZOrder = 10;
constexpr int kTemplateOpacity = 150;
constexpr int kSnap = 100;  // the template's origin snaps to every second tile
const Color3B kBlockedCell(255, 0, 0), kFreeCell(0, 255, 0);
const Color3B kPrerequisiteWord(245, 213, 71);

// What the build commands place: the template's picture and the building the type needs first.
struct Buildable {
    int type;
    const char* frame;
    int prerequisite;  // -1: none; any own object of this type, finished or not
    const char* missingKey;
    const char* word;  // the word of the message that is coloured
};
const Buildable kBuildables[] = {
    {UnitType::kCastle, "castle.png", -1, nullptr, nullptr},
    {UnitType::kFarm, "farm.png", -1, nullptr, nullptr},
    {UnitType::kWatcherTower, "watcherTower.png", -1, nullptr, nullptr},
    {UnitType::kLumberMill, "lumberMill.png", -1, nullptr, nullptr},
    {UnitType::kBarracks, "barracks.png", -1, nullptr, nullptr},
    {UnitType::kFactory, "factory.png", UnitType::kLumberMill, "build lumbermill first", "lumbermill"},
    {UnitType::kAirport, "airport.png", UnitType::kLumberMill, "build lumbermill first", "lumbermill"},
    {UnitType::kOrcHq, "hq.png", -1, nullptr, nullptr},
    {UnitType::kOrcBunker, "bunker.png", -1, nullptr, nullptr},
    {UnitType::kOrcBarracks, "axeport.png", -1, nullptr, nullptr},
    {UnitType::kOrcTrollHouse, "statueHouse.png", UnitType::kOrcBarracks, "build orc barracks first", "weapon house"},
    {UnitType::kTemple, "alter.png", UnitType::kOrcBarracks, "build orc barracks first", "weapon house"},
    {UnitType::kBarbecue, "barbecue.png", -1, nullptr, nullptr},
};

const Buildable* findBuildable(int type) {
    for (const Buildable& b : kBuildables)
        if (b.type == type) return &b;
    return nullptr;
}

HudLayer* hud() { return GameManager::getInstance()->getHudLayer(); }

}  // namespace

bool HelloWorld::tryBuilding(int type) {
    const int goldPrice = getGoldPriceForUnit(type), lumberPrice = getLumberPriceForUnit(type);
    LanguageManager* language = LanguageManager::getInstance();
    GameManager* gm = GameManager::getInstance();
    const char* shortOf = gold < goldPrice ? "not enough gold" : lumber < lumberPrice ? "not enough lumber" : nullptr;
    if (shortOf) {
        if (HudLayer* h = hud()) h->showPriceInfo(language->getText(shortOf), goldPrice, lumberPrice, 0);
        gm->playSoundEffect(kNotEnoughSound);
        return false;
    }
    const Buildable* b = findBuildable(type);
    if (b && b->prerequisite >= 0) {
        bool found = false;
        for (EnemyBase* unit : heroArray) found = found || unit->unitType == b->prerequisite;
        if (!found) {
            if (HudLayer* h = hud())
                if (QuilLabel* message = h->showInstanceMessage(language->getText(b->missingKey)))
                    message->setWordColor(b->word, kPrerequisiteWord);
            gm->playSoundEffect(kNotEnoughSound);
            return false;
        }
    }
    // Nothing is paid here: the worker pays when it raises the building.
    if (b) createBuildingTemplate(type, b->frame);
    return true;
}

void HelloWorld::createBuildingTemplate(int type, const std::string& spriteName) {
    GameManager* gm = GameManager::getInstance();
    if (gm->currentStageIndex == GameManager::kOwnBaseScene) {
        if (!isSelectedBuildingTouchStarted && gm->battleHud) gm->battleHud->showCancelButton();
    } else if (HudLayer* h = hud()) {
        h->showCancelBuildingButton();
        if (Node* panel = h->rightBottomPanelForCampaign) {
            if (Node* mission = ui::Helper::seekNodeByName(panel, "ndMission")) mission->setVisible(true);
            if (Node* info = ui::Helper::seekNodeByName(panel, "ndInfo")) info->setVisible(false);
        }
    }

    // A template still on the map stays there; only the pointer moves to the new one.
    Node* templ = Node::create();
    addChild(templ, kTemplateZOrder);
    templ->setTag(type);
    const float x = (size.width / 2 - getPositionX()) * imageScale;
    const float y = (size.height / 2 - getPositionY()) * imageScale;
    templ->setPosition(Vec2(x - float(int(x) % kSnap), y - float(int(y) % kSnap) - 1));
    templ->setName(spriteName);

    const Size footprint = gm->getBuildingOccupySize(type);
    const int w = int(footprint.width), h = int(footprint.height);
    Sprite* picture = Sprite::createWithSpriteFrameName(spriteName);
    picture->setOpacity(kTemplateOpacity);
    picture->setPosition(Vec2(float(w * kTileSize / 2), float(h * kTileSize / 2)));
    templ->addChild(picture, 1);
    for (int i = 0; i < w * h; ++i) {
        Sprite* cell = Sprite::create("whiteRect.png");
        cell->setAnchorPoint(Vec2::ZERO);
        cell->setOpacity(kTemplateOpacity);
        // Each cell covers one tile, whatever the size of the picture.
        const Size art = cell->getContentSize();
        if (art.width > 0 && art.height > 0) cell->setScale(float(kTileSize) / art.width, float(kTileSize) / art.height);
        cell->setTag(i);
        cell->setPosition(Vec2(float(i % w * kTileSize), float(i / w * kTileSize)));
        templ->addChild(cell);
    }
    buildingTemplateSize = footprint;
    templ->setContentSize(footprint);
    buildingTemplate = templ;
    isTemplateTouched = false;
    checkBuildingTemplate();
}

void HelloWorld::checkBuildingTemplate() {
    isBuildingReadyToBuild = true;
    if (!buildingTemplate) return;
    buildingTemplateCoordinate = getCoordinateFromPosition(buildingTemplate->getPosition());
    const int w = int(buildingTemplateSize.width), h = int(buildingTemplateSize.height);
    const int ax = int(buildingTemplateCoordinate.x), ay = int(buildingTemplateCoordinate.y);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            Node* cell = buildingTemplate->getChildByTag(i + j * w);
            if (!cell) continue;
            // A tile off the map is as blocked as a tree.
            const bool blocked = !isThisSpotAvailable(Vec2(float(ax + i), float(ay - j - 1)));
            cell->setColor(blocked ? kBlockedCell : kFreeCell);
            if (blocked) isBuildingReadyToBuild = false;
        }
    }
}

void HelloWorld::removeBuildingTemplate() {
    if (!buildingTemplate) return;
    buildingTemplate->removeFromParent();
    buildingTemplate = nullptr;
}

bool HelloWorld::isFootprintFree(int x, int y, int width, int height) {
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (!isThisSpotAvailable(Vec2(float(x + i), float(y - j - 1)))) return false;
    return true;
}

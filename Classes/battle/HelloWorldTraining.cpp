// Training in a selected building (gold, lumber and food checked in that
// order, paid when the unit enters the queue of at most five) and the
// pictures of the command buttons: a unit's standing frame, or the part of a
// building's frame that fits a button.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kNotEnoughSound = 10;
constexpr size_t kQueueLimit = 5;
constexpr float kIconScale = 2.0f;

// How a building's frame is cut down to a button (S the world's image scale, W x H the sprite's size).
enum class Crop {
    kNone,
    kCatapult,  // (tx + 20 S, ty, 160 S, H)
    kCastle,    // (tx, ty + 50 S, 230 S, 210 S)
    kFarm,      // (tx, ty + 50 S, 230 S, H x S)
    kWide,      // (tx, ty, 230 S, H)
    kTower,     // (tx, ty, W, 210 S)
    kAirport,   // (tx, ty, W, 200 S), with its propeller
};
struct Icon {
    int unitType;
    const char* frame;
    Crop crop;
};
const Icon kIcons[] = {
    {UnitType::kWorker, "workerAxeStand0.png", Crop::kNone},
    {UnitType::kOrcWorker, "goblinAxeStand0.png", Crop::kNone},
    {UnitType::kSwordman, "swordmanStand0.png", Crop::kNone},
    {UnitType::kArcher, "archerStand0.png", Crop::kNone},
    {UnitType::kHelicopter, "helicopter0.png", Crop::kNone},
    {UnitType::kCatapult, "catapult0.png", Crop::kCatapult},
    {UnitType::kCastle, "castle.png", Crop::kCastle},
    {UnitType::kFarm, "farm.png", Crop::kFarm},
    {UnitType::kBarracks, "barracks.png", Crop::kWide},
    {UnitType::kLumberMill, "lumberMill.png", Crop::kWide},
    {UnitType::kWatcherTower, "watcherTower.png", Crop::kTower},
    {UnitType::kFactory, "factory.png", Crop::kWide},
    {UnitType::kAirport, "airport.png", Crop::kAirport},
    {UnitType::kOrcHq, "hq.png", Crop::kCastle},
    {UnitType::kOrcBunker, "bunker.png", Crop::kNone},
    {UnitType::kOrcBarracks, "axeport.png", Crop::kNone},
    {UnitType::kOrcTrollHouse, "statueHouse.png", Crop::kNone},
    {UnitType::kTemple, "alter.png", Crop::kNone},
    {UnitType::kBarbecue, "barbecue.png", Crop::kNone},
    {UnitType::kGoblin, "goblinStand0.png", Crop::kNone},
    {UnitType::kGoblinBomb, "goblinBombStand0.png", Crop::kNone},
    {UnitType::kOrcAxe, "orcAxeStand0.png", Crop::kNone},
    {UnitType::kOrcSpear, "orcSpearStand0.png", Crop::kNone},
    {UnitType::kTroll, "trollStand0.png", Crop::kNone},
    {UnitType::kWizard, "wizardStand0.png", Crop::kNone},
};
const Vec2 kPropellerAt(134, 176);  // x the image scale

Rect cropOf(Crop crop, const Rect& rect, const Size& size, float s) {
    const float tx = rect.origin.x, ty = rect.origin.y, w = size.width, h = size.height;
    switch (crop) {
        case Crop::kCatapult: return Rect(tx + 20 * s, ty, 160 * s, h);
        case Crop::kCastle: return Rect(tx, ty + 50 * s, 230 * s, 210 * s);
        case Crop::kFarm: return Rect(tx, ty + 50 * s, 230 * s, h * s);
        case Crop::kWide: return Rect(tx, ty, 230 * s, h);
        case Crop::kTower: return Rect(tx, ty, w, 210 * s);
        case Crop::kAirport: return Rect(tx, ty, w, 200 * s);
        case Crop::kNone: break;
    }
    return rect;
}

}  // namespace

void HelloWorld::tryCreateUnit(int type) {
    const int goldPrice = getGoldPriceForUnit(type), lumberPrice = getLumberPriceForUnit(type);
    GameManager* gm = GameManager::getInstance();
    const int food = gm->getFoodUseForUnit(type);
    const char* shortOf = gold < goldPrice                 ? "not enough gold"
                          : lumber < lumberPrice           ? "not enough lumber"
                          : foodInUse + food > foodMax     ? "not enough food"
                                                           : nullptr;
    if (shortOf) {
        if (HudLayer* h = gm->getHudLayer())
            h->showPriceInfo(LanguageManager::getInstance()->getText(shortOf), goldPrice, lumberPrice, food);
        gm->playSoundEffect(kNotEnoughSound);
        return;
    }
    EnemyBase* building = selectedArray.empty() ? nullptr : selectedArray.front();
    if (!building || !building->isBuilding) {
        log("HelloWorld::tryCreateUnit: no building is selected to train type %d; refused", type);
        return;
    }
    // A full queue takes nothing and says nothing.
    if (building->btns.size() >= kQueueLimit) return;
    addGold(-goldPrice);
    addLumber(-lumberPrice);
    building->queueUnit(type);
}

Sprite* HelloWorld::getSpriteForIcon(int type) {
    const Icon* icon = nullptr;
    for (const Icon& i : kIcons)
        if (i.unitType == type) icon = &i;
    // Any other type shows an image file, not a frame.
    Sprite* sprite = icon ? Sprite::createWithSpriteFrameName(icon->frame) : Sprite::create("hh.png");
    if (icon && icon->crop != Crop::kNone)
        sprite->setTextureRect(cropOf(icon->crop, sprite->getTextureRect(), sprite->getContentSize(), imageScale));
    if (icon && icon->crop == Crop::kAirport) {
        Sprite* propeller = Sprite::createWithSpriteFrameName("airportPropeller0.png");
        propeller->setPosition(kPropellerAt * imageScale);
        sprite->addChild(propeller);
    }
    sprite->setScale(kIconScale);
    return sprite;
}

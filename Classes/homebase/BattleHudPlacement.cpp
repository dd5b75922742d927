// Building placement on the base: the OK and Cancel buttons that slide in over
// the world's template, the paid placement of a building that then stands busy
// on its construction timer, the collect buttons over mines and lumber mills,
// the starting base's trees, tree cutting, finishing a job for gems, and the
// tile conversions of the base map.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "homebase/BaseString.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Starts and shortens the timed jobs of the base in answer to taps. During a placement currentJob
// is kPlacingBuilding and the world holds a template; onOkClick checks and pays, then
// addBuildingCreating replaces the template with a real unit, while onCancelClick drops the
// placement. A job lives on its object in buildings as an end time, the seconds left and a
// unitState, and onCompleteClick cuts that wait short for gems. The same list feeds prices and
// counts, so the moment an object joins it matters. Each payment comes after the checks and is
// followed by saveUserData.
constexpr float kSlideSeconds = 0.3f;
constexpr float kButtonSpread = 150, kButtonLift = 20;
constexpr int kCollectButtonZOrder = 200;
constexpr float kCollectButtonRise = 160;
constexpr double kTreeCuttingSeconds = 10;
// Cutting a tree costs 10 gold plus 10 for each lumber mill on the base, see getTreeCuttingPrice.
constexpr int kTreeCuttingGold = 10, kTreeCuttingGoldPerMill = 10;
// Building indexes as in getUnitIndex: 0 (mine) to 7 (airport) can be placed. The castle at -1 and
// the orc kinds from 8 up are turned away by onOkClick.
constexpr int kFirstPlaceableIndex = 0, kLastPlaceableIndex = 7;
constexpr int kTreeLooks = 5;
const Color3B kLumberBar(46, 161, 34);

// What a placed building is made of, by unit type. The barracks, lumber mill and factory carry
// the name "mine".
struct NewBuilding {
    int unitType;
    const char* name;
    const char* sprite;  // "tree3_%d.png": one of kTreeLooks
};
// Needs a row for every index from kFirstPlaceableIndex to kLastPlaceableIndex: onOkClick has
// already paid when addBuildingCreating looks the type up here.
const NewBuilding kNewBuildings[] = {
    {UnitType::kGoldMine, "mine", "mine.png"},
    {UnitType::kBaseTree, "tree", "tree3_%d.png"},
    {UnitType::kFarm, "farm", "farm.png"},
    {UnitType::kBarracks, "mine", "barracks.png"},
    {UnitType::kWatcherTower, "watcher tower", "watcherTower.png"},
    {UnitType::kLumberMill, "mine", "lumberMill.png"},
    {UnitType::kFactory, "mine", "factory.png"},
    {UnitType::kAirport, "airport", "airport.png"},
};

// rand() % 5 gives 0 to 4, so frames tree3_0.png to tree3_4.png must all exist. Raising kTreeLooks
// needs a new frame for each added number.
std::string treeLook() {
    char frame[32];
    std::snprintf(frame, sizeof frame, "tree3_%d.png", rand() % kTreeLooks);
    return frame;
}

// The numbers grow with the world's image scale: at 0.5, which is also the fallback without a
// world, they come to 29 and 10.
baseString::BusyLabel startedBusyLook(const char* text) {
    const HelloWorld* w = GameManager::getInstance()->getWorld();
    const float scale = w ? w->imageScale : 0.5f;
    return {text, 60 * scale - 1, 20 * scale, 2};
}

// The English phrases passed in are lookup keys, not the shown wording; changing one here means
// changing it in the language data too.
std::string text(const char* key) { return LanguageManager::getInstance()->getText(key); }

}  // namespace

// ---------------------------------------------------------------- OK and Cancel

void BattleHud::showCancelButton() {
    // A second template keeps the places stored by the first.
    if (areCancelButtonsShown || !hudLayer) return;
    // Set before the children are moved, so that a repeated call returns early instead of storing
    // their off-screen heights as the places to come back to.
    areCancelButtonsShown = true;
    if (ndTopBar) ndTopBar->setVisible(false);
    const float w = size.width, h = size.height;
    Node* cancel = find(hudLayer, "btnCancel");
    Node* ok = find(hudLayer, "btnOk");
    // Cancel goes left of the middle and OK right: on a layer 960 wide they stop at 330 and 630.
    const std::pair<Node*, float> pair[] = {{cancel, -kButtonSpread}, {ok, kButtonSpread}};
    for (const auto& [button, dx] : pair) {
        if (!button) continue;
        const float bh = button->getContentSize().height;
        button->stopAllActions();
        button->setPosition(Vec2(w / 2, -bh / 2));
        button->runAction(EaseBackOut::create(MoveTo::create(kSlideSeconds, Vec2(w / 2 + dx, bh / 2 + kButtonLift))));
    }
    for (Node* child : hudLayer->getChildren()) {
        if (child == cancel || child == ok) continue;
        // The child's place is kept in its tag until the buttons slide out.
        const float y = child->getPositionY();
        // The tag holds whole numbers, so a child at 412.5 comes back to 412. Tags of hudLayer's
        // children, other than the two buttons, are therefore not free for other uses.
        child->setTag(static_cast<int>(y));
        const float height = child->getContentSize().height;
        // Each child leaves by the nearer edge. With a height of 640, a child 80 high at y 600
        // goes up to 720, and one at y 50 goes down to -80.
        const float away = y > h / 2 ? h + height : -height;
        child->stopAllActions();
        child->runAction(EaseBackIn::create(MoveTo::create(kSlideSeconds, Vec2(child->getPositionX(), away))));
    }
}

void BattleHud::hideCancelButton() {
    if (!areCancelButtonsShown || !hudLayer) return;
    areCancelButtonsShown = false;
    if (ndTopBar) ndTopBar->setVisible(true);
    Node* cancel = find(hudLayer, "btnCancel");
    Node* ok = find(hudLayer, "btnOk");
    for (Node* button : {cancel, ok}) {
        if (!button) continue;
        button->stopAllActions();
        button->runAction(
            EaseBackIn::create(MoveBy::create(kSlideSeconds, Vec2(0, -button->getContentSize().height))));
    }
    // Every child but the two buttons returns to the height in its tag, so one added to hudLayer
    // while the buttons are up needs its resting height in its tag as well.
    for (Node* child : hudLayer->getChildren()) {
        if (child == cancel || child == ok) continue;
        child->stopAllActions();
        child->runAction(EaseBackOut::create(
            MoveTo::create(kSlideSeconds, Vec2(child->getPositionX(), float(child->getTag())))));
    }
}

void BattleHud::onCancelClick() {
    HelloWorld* w = world();
    // The template belongs to a placement; any other job is simply cleared. onOkClick also comes
    // through here when the index or the template is unusable.
    if (currentJob == kPlacingBuilding && w) w->removeBuildingTemplate();
    currentJob = kNoJob;
    hideCancelButton();
}

void BattleHud::onOkClick() {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* w = world();
    if (!w) return;
    w->deselectAll();
    bool placed = false;
    Movable* building = nullptr;
    if (currentJob == kPlacingBuilding) {
        const int index = currentJobDetailIndex;
        if (!w->buildingTemplate || index < kFirstPlaceableIndex || index > kLastPlaceableIndex) {
            // Nothing can be built: the placement ends without a payment.
            log("BattleHud::onOkClick: building index %d has no template or cannot be placed; dropped", index);
            onCancelClick();
            return;
        }
        if (!w->isBuildingReadyToBuild) {
            showInstanceMessage(text("you cannot build there"));
            return;
        }
        // Everything is checked before anything is paid; a refusal leaves the placement as it is.
        const int gold = getBuildingPriceGold(index), lumber = getBuildingPriceTree(index);
        if (gm->getCoin() < gold) {
            showInstanceMessage(text("not enough gold"));
            return;
        }
        if (gm->getTree() < lumber) {
            showInstanceMessage(text("not enough lumber"));
            return;
        }
        if (!isWorkerAvailable()) {
            showNotEnoughWorkerUseGem();
            return;
        }
        if (!hasServerTime(true)) return;  // the job's end is a server time
        // Both prices were read before this point, while the new building was not yet in
        // buildings; reading them after addBuildingCreating would count it and charge the next row
        // of the price table.
        gm->addCoin(-gold);
        gm->addTree(-lumber);
        const int type = getUnitIndex(index);
        building = addBuildingCreating(type, float(getUnitCreatingTime(type, 0)));
        selectedUnit = building;
        placed = building != nullptr;
    }
    // Only the new building gets its collect button: the selection may be an older one.
    if (building) {
        if (building->isBuilding)
            setupBuilding(building);
        else
            setupNonBuilding(building);
    }
    currentJob = kNoJob;
    hideCancelButton();
    onUnitSelected(selectedUnit);
    // The cast gives null for an empty selection or for a unit of another class, and the world
    // then selects nothing.
    if (auto* unit = dynamic_cast<EnemyBase*>(selectedUnit)) w->selectUnit(unit);
    w->resetPathState();
    updateAvailableWorkerCount();
    updateBuildingsSaveData();
    // Pressing OK outside a placement spends nothing, so the gold and lumber fields stay out of
    // that save.
    std::vector<int> codes = placed ? std::vector<int>{kGoldField, kTreeField, kBuildingsField}
                                    : std::vector<int>{kBuildingsField};
    saveUserData(codes);
}

// Turns the template into a unit of `unitType` that is busy for `seconds`, and returns it, or null
// when there is no world, no template, no table row or no unit. It takes no payment; the caller
// has done that.
Movable* BattleHud::addBuildingCreating(int unitType, float seconds) {
    HelloWorld* w = world();
    if (!w || !w->buildingTemplate) return nullptr;
    const NewBuilding* kind = nullptr;
    for (const NewBuilding& entry : kNewBuildings)
        if (entry.unitType == unitType) kind = &entry;
    if (!kind) {
        log("BattleHud::addBuildingCreating: type %d is no building of the shop", unitType);
        return nullptr;
    }
    // The template's lower-left corner, on the tile grid: the template stands a pixel below its tile
    // line, and a building's centre a pixel below a line would be written one tile too low for an even
    // footprint, so that it moved a tile when the base is loaded again.
    const Vec2 at = w->buildingTemplate->getPosition();
    // Rounding lifts a corner one pixel below a tile line back onto the line; truncating would
    // drop it a whole tile.
    const Vec2 corner(std::round(at.x / baseString::kTile) * baseString::kTile,
                      std::round(at.y / baseString::kTile) * baseString::kTile);
    // Counted in tiles. For a 2 by 2 template the centre lies one tile right of and above the
    // corner, and topLeft two tiles above it.
    const Size templ = w->buildingTemplateSize;
    const Vec2 centre = corner + Vec2(templ.width * baseString::kTile / 2, templ.height * baseString::kTile / 2);
    const Vec2 topLeft = corner + Vec2(0, templ.height * baseString::kTile);
    const std::string sprite = unitType == UnitType::kBaseTree ? treeLook() : kind->sprite;
    EnemyBase* building = w->createUnit(unitType, Movable::kPlayerSide, true, centre, kind->name, 1, sprite);
    if (!building) return nullptr;
    // The position came from the template's size, but the taken tiles come from this one. The two
    // must agree, or the building stands beside the tiles it blocks.
    const Size footprint = GameManager::getInstance()->getBuildingOccupySize(unitType);
    w->setOccupy(topLeft, int(footprint.width), int(footprint.height), true, building);
    if (unitType == UnitType::kBaseTree)
        baseString::growTree(building, seconds);
    else
        building->runAnimation("underConstrunction", true);
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    // The end is an absolute server time and the time left a duration: 90 seconds started at 1000
    // give 1090 and 90.
    building->buildingCompleteTime = double(now) + double(seconds);
    building->buildingCompleteTimeLeft = seconds;
    building->unitState = Movable::kStateBeingBuilt;
    // From here on the building counts in getCurrentBuildingCount and countOf, although it is
    // still under construction.
    buildings.pushBack(building);
    // The template goes last because its position and size were needed above.
    w->removeBuildingTemplate();
    building->energy = 0;
    building->maxEnergy = 100;
    building->updateEnergy();
    building->lblTimeLeft = baseString::addBusyLabel(w, building, startedBusyLook("Building..."));
    return building;
}

// ---------------------------------------------------------------- collect buttons and trees

void BattleHud::setupBuilding(Movable* building) {
    // Mines and lumber mills alone get a button; for any other type, trees included, the call does
    // nothing.
    HelloWorld* w = world();
    if (!w || !building || (building->unitType != UnitType::kGoldMine && building->unitType != UnitType::kLumberMill))
        return;
    Node* button = ui::LayoutLoader::createNode(kMineButtonLayout);
    if (!button) {
        log("BattleHud: no layout \"%s\"; the building has no collect button", kMineButtonLayout);
        return;
    }
    const bool mine = building->unitType == UnitType::kGoldMine;
    // The listeners hold a bare pointer to this HUD, while the button hangs in the world, so the
    // HUD has to outlive the button's last tap.
    if (auto* tap = find<ui::Widget>(button, "btn")) {
        if (mine)
            tap->addClickEventListener([this](Ref* sender) { onMineButtonClick(sender); });
        else
            tap->addClickEventListener([this](Ref* sender) { onTreeButtonClick(sender); });
    }
    if (!mine) {
        if (auto* icon = find<ui::ImageView>(button, "imgIcon")) {
            icon->loadTexture("lumberIcon.png", ui::TextureResType::PLIST);
            icon->setContentSize(Size(78, 92));
        }
        if (Node* bar = find(button, "pbCollect")) bar->setColor(kLumberBar);
    }
    const float scale = w->imageScale;
    // The button is a child of the world, not of the building: it does not move or vanish with it,
    // and has to be found again through collectButtonName.
    w->addChild(button, kCollectButtonZOrder);
    // The rise shrinks with the world: at a scale of 0.5 the button sits 80 above the building's
    // position.
    button->setPosition(building->getPosition() + Vec2(0, kCollectButtonRise * scale));
    button->setScale(scale);
    button->setName(collectButtonName(building));
}

// Plants a full-grown tree without price or timer. x counts columns from 0 at the left, y counts
// rows from 1 at the top.
bool BattleHud::addTreeToMap(int x, int y) {
    HelloWorld* w = world();
    if (!w) return false;
    const int tilesHigh = static_cast<int>(mapSize.height);
    // The centre of the tile, with y turned over: on a map 30 tiles high, y 1 is the row 29 tiles
    // above the bottom and y 30 the bottom row itself.
    const Vec2 at(float(x * baseString::kTile + baseString::kTile / 2),
                  float((tilesHigh - y) * baseString::kTile + baseString::kTile / 2));
    const Vec2 tile = w->getCoordinateFromPosition(at);
    // The tile under the tree, unclamped: a tree off the map or on a taken tile is not planted.
    if (x < 0 || x >= int(mapSize.width) || y < 1 || y > tilesHigh || !w->isThisSpotAvailable(tile)) {
        log("BattleHud::addTreeToMap: tile %d,%d is off the map or taken; no tree", x, y);
        return false;
    }
    EnemyBase* tree = w->createUnit(UnitType::kBaseTree, Movable::kPlayerSide, true, at, "tree", 1, treeLook());
    if (!tree) return false;
    w->setOccupy(at, 1, 1, true, tree);
    buildings.pushBack(tree);
    setupBuilding(tree);
    return true;
}

// Tiles are numbered row by row from the bottom left, unlike the y of addTreeToMap. On a map 20
// tiles wide, column 3 of row 2 is 2 * 20 + 3 = 43.
int BattleHud::getTileIndexForPos(Vec2 position) const {
    const int wide = static_cast<int>(mapSize.width);
    return static_cast<int>(position.x) / baseString::kTile + static_cast<int>(position.y) / baseString::kTile * wide;
}

// The reverse of getTileIndexForPos, giving the tile's lower-left corner rather than its centre:
// with 20 columns, index 43 is column 3, row 2.
Vec2 BattleHud::getPositionForTileIndex(int index) const {
    const int wide = static_cast<int>(mapSize.width);
    // Without a map width the division and remainder below would be by zero.
    if (wide <= 0) return Vec2::ZERO;
    return Vec2(float(index % wide * baseString::kTile), float(index / wide * baseString::kTile));
}

bool BattleHud::isBuilding(int unitType) {
    // Wider than the kinds getBuildingIndex knows: the underground bunker, trigger, temple and
    // barbecue are buildings here but have no building index.
    static const int kBuildingTypes[] = {UnitType::kAirport,
                                         UnitType::kBarracks,
                                         UnitType::kCastle,
                                         UnitType::kFactory,
                                         UnitType::kFarm,
                                         UnitType::kLumberMill,
                                         UnitType::kGoldMine,
                                         UnitType::kWatcherTower,
                                         UnitType::kOrcBunker,
                                         UnitType::kOrcHq,
                                         UnitType::kUndergroundBunker,
                                         UnitType::kTrigger,
                                         UnitType::kTemple,
                                         UnitType::kOrcBarracks,
                                         UnitType::kOrcTrollHouse,
                                         UnitType::kBaseTree,
                                         UnitType::kBarbecue};
    for (int type : kBuildingTypes)
        if (type == unitType) return true;
    return false;
}

// ---------------------------------------------------------------- cutting trees and finishing jobs

int BattleHud::getTreeCuttingPrice() const {
    // Mills still under construction count too, as countOf looks at the type and not the state.
    // Three mills make it 10 + 10 * 3 = 40 gold.
    return kTreeCuttingGold + kTreeCuttingGoldPerMill * countOf(UnitType::kLumberMill);
}

int BattleHud::getGemPriceToFinish(Movable* object) const {
    if (!object) return 0;
    // Part seconds are dropped before pricing, so 59.9 seconds left are priced as 59.
    return GameManager::getInstance()->getGemForTimeLeft(static_cast<int>(object->buildingCompleteTimeLeft));
}

void BattleHud::onCutTreeClick() {
    GameManager* gm = GameManager::getInstance();
    if (!isWorkerAvailable()) {
        showNotEnoughWorkerUseGem();
        return;
    }
    Movable* tree = selectedUnit;
    // A tree still growing or already being cut is not in kStateNormal; letting it through would
    // charge again and overwrite its running timer.
    if (!tree || tree->unitType != UnitType::kBaseTree || !buildings.contains(tree) ||
        tree->unitState != Movable::kStateNormal) {
        log("BattleHud::onCutTreeClick: no idle tree of the base is selected");
        return;
    }
    // The price is the model's, the one the panel shows.
    const int price = getTreeCuttingPrice();
    if (gm->getCoin() < price) {
        showInstanceMessage(text("not enough gold"));
        return;
    }
    // Asked before the payment, since the end of the job is worked out from the server's clock.
    if (!hasServerTime(true)) return;
    gm->addCoin(-price);
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    tree->unitState = Movable::kStateTreeBeingCut;
    tree->buildingCompleteTime = double(now) + kTreeCuttingSeconds;
    tree->buildingCompleteTimeLeft = kTreeCuttingSeconds;
    tree->energy = 1;
    tree->maxEnergy = 100;
    tree->updateEnergy();
    // The pointer is about to be replaced; an old label left in place would stay on screen with
    // nothing here to remove it.
    if (tree->lblTimeLeft) tree->lblTimeLeft->removeFromParent();
    tree->lblTimeLeft = baseString::addBusyLabel(world(), tree, startedBusyLook("Upgrade..."));
    // Selected again after the state and timer are set, so that the selection is handled with the
    // tree already busy.
    onUnitSelected(tree);
    updateAvailableWorkerCount();
    updateBuildingsSaveData();
    std::vector<int> codes = {kGoldField, kBuildingsField};
    saveUserData(codes);
}

void BattleHud::onCompleteClick() {
    GameManager* gm = GameManager::getInstance();
    Movable* object = selectedUnit;
    if (!object) return;
    // Any state but kStateNormal counts as a job, so construction and tree cutting are both
    // finished this way.
    if (!buildings.contains(object) || object->unitState == Movable::kStateNormal) {
        log("BattleHud::onCompleteClick: the selection has no job to finish");
        return;
    }
    // Worked out from the time left at the moment of the tap, so it must be read before that time
    // is set to 0 below.
    const int price = getGemPriceToFinish(object);
    if (gm->getGem() < price) {
        showInstanceMessage(text("not enough gems"));
        return;
    }
    gm->addGem(-price);
    std::vector<int> codes = {kGemField};
    saveUserData(codes);
    object->buildingCompleteTimeLeft = 0;  // the next tick completes the job
    if (object->unitType == UnitType::kBaseTree)
        if (HelloWorld* w = world()) w->deselectAll();
}

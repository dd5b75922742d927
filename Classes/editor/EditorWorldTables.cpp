// The editor's own unit tables: name keys, palette icons, sprite frames, the
// food of buildings and the fighting statistics that travel with every placed
// object into a played map. They stand by themselves: the battle world's
// tables of the same names hold other values.
#include "common/GameManager.h"
#include "common/QuilLabel.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Answers questions about a unit type by scanning constant tables from the top, with a fixed
// fallback when no row matches. Text lookups go through one template and yield a name key, a
// palette icon or a sprite frame; number lookups go through one statistics row, so the figures
// read for a type belong together. The tables are never written, so these lookups may run in any
// order. The only state changed here is the food limit, which is redrawn as soon as it changes.
struct TypeName {
    int type;
    const char* text;
};

// Taking the array by reference lets N be deduced from the table, so rows can be added without
// keeping a count in step.
template <size_t N>
const char* findText(const TypeName (&table)[N], int type, const char* fallback) {
    // The scan stops at the first match, so a second row for the same type would never be reached.
    for (const TypeName& entry : table)
        if (entry.type == type) return entry.text;
    // The caller picks the fallback: name lookups pass an empty text, icon and frame lookups pass
    // kDefaultFrame.
    return fallback;
}

// Name keys: a placed unit's node name and its language-sheet key.
const TypeName kNames[] = {
    {UnitType::kWorker, "workerAxe"},
    {UnitType::kSwordman, "swordman"},
    {UnitType::kArcher, "archer"},
    {UnitType::kCatapult, "catapult"},
    {UnitType::kHelicopter, "helicopter"},
    {UnitType::kAirport, "airport"},
    {UnitType::kBarracks, "barracks"},
    {UnitType::kCastle, "castle"},
    {UnitType::kFactory, "factory"},
    {UnitType::kFarm, "farm"},
    {UnitType::kLumberMill, "lumberMill"},
    {UnitType::kWatcherTower, "watcherTower"},
    {UnitType::kOrcAxe, "orcAxe"},
    {UnitType::kOrcSpear, "orcSpear"},
    {UnitType::kGoblin, "goblin"},
    {UnitType::kOrcBunker, "bunker"},
    {UnitType::kOrcHq, "hq"},
    {UnitType::kZombieOrcAxe, "zombieOrcAxe"},
    {UnitType::kZombieSwordman, "zombieSwordsman"},
};

// Palette icons, one for each unit type of the brush palette.
const TypeName kIcons[] = {
    {UnitType::kWorker, "workerAxeStand0.png"},
    {UnitType::kSwordman, "swordmanStand0.png"},
    {UnitType::kArcher, "archerStand0.png"},
    {UnitType::kCatapult, "catapult0.png"},
    {UnitType::kHelicopter, "helicopter0.png"},
    {UnitType::kAirport, "airport.png"},
    {UnitType::kBarracks, "barracks.png"},
    {UnitType::kCastle, "castle.png"},
    {UnitType::kFactory, "factory.png"},
    {UnitType::kFarm, "farm.png"},
    {UnitType::kLumberMill, "lumberMill.png"},
    {UnitType::kGoldMine, "mine.png"},
    {UnitType::kWatcherTower, "watcherTower.png"},
    {UnitType::kMapTree, "tree2_0.png"},
    {UnitType::kOrcAxe, "orcAxeStand0.png"},
    {UnitType::kOrcSpear, "orcSpearStand0.png"},
    {UnitType::kGoblin, "goblinStand0.png"},
    {UnitType::kGoblinBomb, "goblinBombStand0.png"},
    {UnitType::kTroll, "trollStand0.png"},
    {UnitType::kOrcBunker, "bunker.png"},
    {UnitType::kOrcHq, "hq.png"},
    {UnitType::kZombieOrcAxe, "zombieOrc0.png"},
    {UnitType::kZombieSwordman, "zombieHuman0.png"},
    {UnitType::kWizard, "wizardStand0.png"},
    {UnitType::kTemple, "alter.png"},
    {UnitType::kOrcBarracks, "axeport.png"},
    {UnitType::kOrcTrollHouse, "statueHouse.png"},
    {UnitType::kOrcWorker, "goblinAxeStand0.png"},
    {UnitType::kBarbecue, "barbecue.png"},
};
// The airport's picture comes without its propeller, so getSpriteForIcon adds this frame as a
// child sprite.
const char* const kPropellerFrame = "airportPropeller0.png";
// The point is in the airport icon's own coordinates, because the propeller becomes its child; it
// moves and scales with the icon.
const Vec2 kPropellerAt(134, 206);

// Sprite frames of placed objects; the first entry of a type wins.
const TypeName kFrames[] = {
    {UnitType::kWorker, "workerAxeStand0.png"},
    {UnitType::kOrcWorker, "goblinAxeStand0.png"},
    {UnitType::kSwordman, "swordmanStand0.png"},
    {UnitType::kGoldMine, "mine.png"},
    {UnitType::kTroll, "trollStand0.png"},
    {UnitType::kGoblin, "goblinStand0.png"},
    {UnitType::kGoblinBomb, "goblinBombStand0.png"},
    {UnitType::kOrcSpear, "orcSpearStand0.png"},
    {UnitType::kOrcAxe, "orcAxeStand0.png"},
    {UnitType::kArcher, "archerStand0.png"},
    {UnitType::kHelicopter, "helicopter0.png"},
    {UnitType::kCatapult, "catapult0.png"},
    {UnitType::kZombieOrcAxe, "zombieOrc0.png"},
    {UnitType::kZombieSwordman, "zombieHuman0.png"},
    {UnitType::kCastle, "castle.png"},
    {UnitType::kFarm, "farm.png"},
    {UnitType::kBarracks, "barracks.png"},
    {UnitType::kLumberMill, "lumberMill.png"},
    {UnitType::kWatcherTower, "watcherTower.png"},
    {UnitType::kOrcBunker, "bunker.png"},
    {UnitType::kOrcHq, "hq.png"},
    {UnitType::kOrcBarracks, "axeport.png"},
    {UnitType::kOrcTrollHouse, "statueHouse.png"},
    {UnitType::kTemple, "alter.png"},
    {UnitType::kBarbecue, "barbecue.png"},
    {UnitType::kAirport, "airport.png"},
    {UnitType::kFactory, "factory.png"},
    {UnitType::kUndergroundBunker, "undergroundBunker.png"},
    {UnitType::kTrigger, "trigger.png"},
    {UnitType::kBaseTree, "tree3_0.png"},
    {UnitType::kMapTree, "tree3_0.png"},
    {UnitType::kWizard, "wizardStand0.png"},
};
// Shared by the icon and the frame lookup. kUndergroundBunker, for example, has no row in kIcons
// and shows this worker in the palette, while kFrames gives it a picture of its own.
const char* const kDefaultFrame = "workerAxeStand0.png";

// Food a building gives in the editor.
struct Food {
    // The rows are filled by position: type first, then food.
    int type, food;
};
// Types not listed give 0. A castle and two farms together give 6 + 7 + 7 = 20.
const Food kFood[] = {{UnitType::kCastle, 6}, {UnitType::kFarm, 7}};

// Fighting statistics by unit type; distances are squared pixels, times seconds.
struct Stats {
    // The rows below are filled by position, so a new or moved field needs the same change in
    // every row and in kDefaultStats. Values of matching number types would otherwise shift into
    // the wrong field without an error.
    int type;
    int maxHP, speed, attack, defence;
    float attackRange;
    int attackType, attackTargetType;
    float monitoring, coolTime, happenTime, createTime;
};
// The squared distances are easier to judge by their roots: the archer's attackRange of 200000 is
// about 447 pixels and its monitoring of 600000 about 775, so it notices targets well before they
// are in range.
const Stats kStats[] = {
    {UnitType::kWorker, 60, 600, 3, 0, 200000, 0, 0, 300000, 1.0f, 0.5f, 8},
    {UnitType::kSwordman, 150, 650, 10, 0, 200000, 0, 0, 300000, 1.2f, 0.3f, 10},
    {UnitType::kArcher, 90, 600, 13, 0, 200000, 1, 0, 600000, 1.5f, 0.3f, 15},
    {UnitType::kCatapult, 400, 300, 40, 0, 500000, 1, 1, 1200000, 4.0f, 0.0f, 30},
    {UnitType::kHelicopter, 70, 650, 5, 0, 200000, 2, 0, 0, 2.0f, 0.2f, 15},
    {UnitType::kAirport, 2000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 25},
    {UnitType::kBarracks, 1400, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 20},
    {UnitType::kCastle, 4000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 40},
    {UnitType::kFactory, 1500, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 30},
    {UnitType::kFarm, 700, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
    {UnitType::kLumberMill, 1000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 15},
    {UnitType::kGoldMine, 50000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
    {UnitType::kWatcherTower, 500, 0, 15, 0, 400000, 1, 0, 950000, 1.1f, 0.0f, 12},
    {UnitType::kMapTree, 20, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
    {UnitType::kOrcAxe, 180, 550, 13, 2, 200000, 0, 0, 300000, 1.2f, 0.3f, 15},
    {UnitType::kOrcSpear, 120, 550, 18, 1, 220000, 1, 0, 300000, 1.5f, 0.3f, 20},
    {UnitType::kGoblin, 80, 900, 15, 0, 200000, 0, 0, 300000, 0.7f, 0.3f, 8},
    {UnitType::kGoblinBomb, 80, 900, 500, 0, 200000, 0, 0, 300000, 2.0f, 0.2f, 20},
    {UnitType::kTroll, 580, 330, 25, 3, 200000, 0, 0, 300000, 1.0f, 0.3f, 40},
    {UnitType::kOrcBunker, 800, 0, 18, 0, 400000, 1, 0, 950000, 1.1f, 0.0f, 10},
    {UnitType::kOrcHq, 2000, 0, 18, 0, 400000, 1, 0, 950000, 1.1f, 0.0f, 10},
    {UnitType::kZombieOrcAxe, 200, 250, 12, 0, 200000, 0, 0, 600000, 2.0f, 0.2f, 10},
    {UnitType::kZombieSwordman, 180, 250, 10, 0, 200000, 0, 0, 600000, 2.0f, 0.2f, 10},
    {UnitType::kZombieCastle, 4000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
    {UnitType::kZombieOrcHq, 2000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
};
// Every type without a row of its own.
const Stats kDefaultStats = {-1, 60, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10};

// Returns a reference into constant tables that live as long as the program, so nothing is copied
// and the result stays valid.
const Stats& statsOf(int type) {
    for (const Stats& s : kStats)
        if (s.type == type) return s;
    // The result is never null. kWizard has no row, for instance, and so gets 60 maxHP and an
    // attack of 5.
    return kDefaultStats;
}

}  // namespace

// A type without a row gives an empty string, not an error: kTroll and kGoldMine have icons but no
// name key, so callers must be ready for an empty name.
std::string EditorWorld::getUnitName(int type) { return findText(kNames, type, ""); }

// May return null when the sprite cannot be created, so the caller has to check before adding it
// to a node.
Sprite* EditorWorld::getSpriteForIcon(int type) {
    Sprite* icon = Sprite::createWithSpriteFrameName(findText(kIcons, type, kDefaultFrame));
    // This one test lets a failed icon and every type but the airport leave early; past it, icon
    // is known to exist.
    if (!icon || type != UnitType::kAirport) return icon;
    // The propeller is optional: if its frame is missing, the plain airport icon is still
    // returned.
    if (Sprite* propeller = Sprite::createWithSpriteFrameName(kPropellerFrame)) {
        propeller->setPosition(kPropellerAt);
        icon->addChild(propeller);
    }
    // The propeller hangs on the icon, so the caller handles one node for the airport as for any
    // other type.
    return icon;
}

// Reads kFrames, not kIcons, and the two can differ: kMapTree gives tree3_0.png here but
// tree2_0.png as its palette icon.
std::string EditorWorld::getSpriteNameForUnit(int type) { return findText(kFrames, type, kDefaultFrame); }

// Zero is the answer for units and for buildings that feed nobody, so the result can be added
// without checking the type first.
int EditorWorld::getFoodGive(int type) {
    for (const Food& f : kFood)
        if (f.type == type) return f.food;
    return 0;
}

// The amount is a change, not a new total. The sum is updated before showFood so that the label
// shows the new limit.
void EditorWorld::addFoodMax(int amount) {
    foodMax += amount;
    showFood();
}

void EditorWorld::showFood() {
    // The editor HUD makes no food label; the counts still hold.
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    // Only the display is skipped here; foodMax has already been changed by the time addFoodMax
    // gets this far.
    if (!hud || !hud->lblFood) return;
    // Written as used/limit: with 3 in use and a limit of 13, the label reads "3/13".
    hud->lblFood->setString(std::to_string(foodInUse) + "/" + std::to_string(foodMax));
}

// This getter and those below each look the row up again, so a type without a row gets the default
// figure from every one of them.
int EditorWorld::getUnitMaxHP(int type) { return statsOf(type).maxHP; }
int EditorWorld::getUnitSP(int type) { return statsOf(type).speed; }
int EditorWorld::getUnitAP(int type) { return statsOf(type).attack; }
int EditorWorld::getUnitDP(int type) { return statsOf(type).defence; }
// Compare the result with a squared distance, which spares the square root; a plain pixel distance
// would nearly always seem in range.
float EditorWorld::getUnitAttackRange(int type) { return statsOf(type).attackRange; }
// The rows use 0, 1 and 2: the swordman has 0, the archer 1 and the helicopter 2. Types without a
// row get 2.
int EditorWorld::getUnitAttackType(int type) { return statsOf(type).attackType; }
// The catapult is the only row with 1 here; all others, and the default, have 0.
int EditorWorld::getUnitAttackTargetType(int type) { return statsOf(type).attackTargetType; }
// Squared like the attack range, so the two can be compared directly. The helicopter's row holds
// 0.
float EditorWorld::getUnitMonitoringDistance(int type) { return statsOf(type).monitoring; }
float EditorWorld::getUnitAttackCoolTime(int type) { return statsOf(type).coolTime; }
float EditorWorld::getUnitAttackHappenTime(int type) { return statsOf(type).happenTime; }
float EditorWorld::getUnitCreateTime(int type) { return statsOf(type).createTime; }

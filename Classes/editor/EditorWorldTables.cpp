// The editor's own unit tables: name keys, palette icons, sprite frames, the
// food of buildings and the fighting statistics that travel with every placed
// object into a played map. They stand by themselves: the battle world's
// tables of the same names hold other values.
#include "common/GameManager.h"
#include "common/QuilLabel.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

struct TypeName {
    int type;
    const char* text;
};

template <size_t N>
const char* findText(const TypeName (&table)[N], int type, const char* fallback) {
    for (const TypeName& entry : table)
        if (entry.type == type) return entry.text;
    return fallback;
}

// Name keys: a placed unit's node name and its language-sheet key.
const TypeName kNames[] = {
    {0, "workerAxe"},   {1, "swordman"},     {2, "archer"},     {3, "catapult"},        {4, "helicopter"},
    {5, "airport"},     {6, "barracks"},     {7, "castle"},     {8, "factory"},         {9, "farm"},
    {10, "lumberMill"}, {12, "watcherTower"}, {23, "orcAxe"},   {24, "orcSpear"},       {25, "goblin"},
    {28, "bunker"},     {29, "hq"},          {30, "zombieOrcAxe"}, {31, "zombieSwordsman"},
};

// Palette icons, one for each unit type of the brush palette.
const TypeName kIcons[] = {
    {0, "workerAxeStand0.png"}, {1, "swordmanStand0.png"}, {2, "archerStand0.png"},   {3, "catapult0.png"},
    {4, "helicopter0.png"},     {5, "airport.png"},        {6, "barracks.png"},       {7, "castle.png"},
    {8, "factory.png"},         {9, "farm.png"},           {10, "lumberMill.png"},    {11, "mine.png"},
    {12, "watcherTower.png"},   {22, "tree2_0.png"},       {23, "orcAxeStand0.png"},  {24, "orcSpearStand0.png"},
    {25, "goblinStand0.png"},   {26, "goblinBombStand0.png"}, {27, "trollStand0.png"}, {28, "bunker.png"},
    {29, "hq.png"},             {30, "zombieOrc0.png"},    {31, "zombieHuman0.png"},  {40, "wizardStand0.png"},
    {41, "alter.png"},          {42, "axeport.png"},       {43, "statueHouse.png"},   {45, "goblinAxeStand0.png"},
    {46, "barbecue.png"},
};
constexpr int kAirportType = 5;
const char* const kPropellerFrame = "airportPropeller0.png";
const Vec2 kPropellerAt(134, 206);

// Sprite frames of placed objects; the first entry of a type wins.
const TypeName kFrames[] = {
    {0, "workerAxeStand0.png"}, {45, "goblinAxeStand0.png"}, {1, "swordmanStand0.png"}, {11, "mine.png"},
    {27, "trollStand0.png"},    {25, "goblinStand0.png"},    {26, "goblinBombStand0.png"}, {24, "orcSpearStand0.png"},
    {23, "orcAxeStand0.png"},   {2, "archerStand0.png"},     {4, "helicopter0.png"},    {3, "catapult0.png"},
    {30, "zombieOrc0.png"},     {31, "zombieHuman0.png"},    {7, "castle.png"},         {9, "farm.png"},
    {6, "barracks.png"},        {10, "lumberMill.png"},      {12, "watcherTower.png"},  {28, "bunker.png"},
    {29, "hq.png"},             {42, "axeport.png"},         {43, "statueHouse.png"},   {41, "alter.png"},
    {46, "barbecue.png"},       {5, "airport.png"},          {8, "factory.png"},        {38, "undergroundBunker.png"},
    {39, "trigger.png"},        {44, "tree3_0.png"},         {22, "tree3_0.png"},       {40, "wizardStand0.png"},
};
const char* const kDefaultFrame = "workerAxeStand0.png";

// Food a building gives in the editor.
struct Food {
    int type, food;
};
const Food kFood[] = {{7, 6}, {9, 7}};

// Fighting statistics by unit type; distances are squared pixels, times seconds.
struct Stats {
    int type;
    int maxHP, speed, attack, defence;
    float attackRange;
    int attackType, attackTargetType;
    float monitoring, coolTime, happenTime, createTime;
};
const Stats kStats[] = {
    {0, 60, 600, 3, 0, 200000, 0, 0, 300000, 1.0f, 0.5f, 8},
    {1, 150, 650, 10, 0, 200000, 0, 0, 300000, 1.2f, 0.3f, 10},
    {2, 90, 600, 13, 0, 200000, 1, 0, 600000, 1.5f, 0.3f, 15},
    {3, 400, 300, 40, 0, 500000, 1, 1, 1200000, 4.0f, 0.0f, 30},
    {4, 70, 650, 5, 0, 200000, 2, 0, 0, 2.0f, 0.2f, 15},
    {5, 2000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 25},
    {6, 1400, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 20},
    {7, 4000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 40},
    {8, 1500, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 30},
    {9, 700, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
    {10, 1000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 15},
    {11, 50000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
    {12, 500, 0, 15, 0, 400000, 1, 0, 950000, 1.1f, 0.0f, 12},
    {22, 20, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
    {23, 180, 550, 13, 2, 200000, 0, 0, 300000, 1.2f, 0.3f, 15},
    {24, 120, 550, 18, 1, 220000, 1, 0, 300000, 1.5f, 0.3f, 20},
    {25, 80, 900, 15, 0, 200000, 0, 0, 300000, 0.7f, 0.3f, 8},
    {26, 80, 900, 500, 0, 200000, 0, 0, 300000, 2.0f, 0.2f, 20},
    {27, 580, 330, 25, 3, 200000, 0, 0, 300000, 1.0f, 0.3f, 40},
    {28, 800, 0, 18, 0, 400000, 1, 0, 950000, 1.1f, 0.0f, 10},
    {29, 2000, 0, 18, 0, 400000, 1, 0, 950000, 1.1f, 0.0f, 10},
    {30, 200, 250, 12, 0, 200000, 0, 0, 600000, 2.0f, 0.2f, 10},
    {31, 180, 250, 10, 0, 200000, 0, 0, 600000, 2.0f, 0.2f, 10},
    {32, 4000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
    {33, 2000, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10},
};
// Every type without a row of its own.
const Stats kDefaultStats = {-1, 60, 450, 5, 0, 200000, 2, 0, 600000, 2.0f, 0.2f, 10};

const Stats& statsOf(int type) {
    for (const Stats& s : kStats)
        if (s.type == type) return s;
    return kDefaultStats;
}

}  // namespace

std::string EditorWorld::getUnitName(int type) { return findText(kNames, type, ""); }

Sprite* EditorWorld::getSpriteForIcon(int type) {
    Sprite* icon = Sprite::createWithSpriteFrameName(findText(kIcons, type, kDefaultFrame));
    if (!icon || type != kAirportType) return icon;
    if (Sprite* propeller = Sprite::createWithSpriteFrameName(kPropellerFrame)) {
        propeller->setPosition(kPropellerAt);
        icon->addChild(propeller);
    }
    return icon;
}

std::string EditorWorld::getSpriteNameForUnit(int type) { return findText(kFrames, type, kDefaultFrame); }

int EditorWorld::getFoodGive(int type) {
    for (const Food& f : kFood)
        if (f.type == type) return f.food;
    return 0;
}

void EditorWorld::addFoodMax(int amount) {
    foodMax += amount;
    showFood();
}

void EditorWorld::showFood() {
    // The editor HUD makes no food label; the counts still hold.
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    if (!hud || !hud->lblFood) return;
    hud->lblFood->setString(std::to_string(foodInUse) + "/" + std::to_string(foodMax));
}

int EditorWorld::getUnitMaxHP(int type) { return statsOf(type).maxHP; }
int EditorWorld::getUnitSP(int type) { return statsOf(type).speed; }
int EditorWorld::getUnitAP(int type) { return statsOf(type).attack; }
int EditorWorld::getUnitDP(int type) { return statsOf(type).defence; }
float EditorWorld::getUnitAttackRange(int type) { return statsOf(type).attackRange; }
int EditorWorld::getUnitAttackType(int type) { return statsOf(type).attackType; }
int EditorWorld::getUnitAttackTargetType(int type) { return statsOf(type).attackTargetType; }
float EditorWorld::getUnitMonitoringDistance(int type) { return statsOf(type).monitoring; }
float EditorWorld::getUnitAttackCoolTime(int type) { return statsOf(type).coolTime; }
float EditorWorld::getUnitAttackHappenTime(int type) { return statsOf(type).happenTime; }
float EditorWorld::getUnitCreateTime(int type) { return statsOf(type).createTime; }

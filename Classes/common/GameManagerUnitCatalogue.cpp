// The unit catalogue: what the game knows of each unit type id without the
// battle tables. Ids outside the tables (negative ones included) read as the
// default record.
#include "common/GameManager.h"
#include "skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {
struct UnitRecord {
    int id;
    const char* name;
    bool building;
    int width, height;  // footprint in tiles
    int food;
    int attack;
    int hitPoints;
};

const UnitRecord kDefaultUnit = {-1, "worker", false, 1, 1, 0, 5, 60};

const UnitRecord kUnits[] = {
    {0, "worker", false, 1, 1, 1, 3, 60},
    {1, "swordman", false, 1, 1, 1, 10, 150},
    {2, "archer", false, 1, 1, 1, 13, 90},
    {3, "catapult", false, 1, 1, 4, 40, 400},
    {4, "helicopter", false, 1, 1, 2, 10, 70},
    {5, "airport", true, 3, 3, 0, 5, 2000},
    {6, "barracks", true, 3, 3, 0, 5, 1400},
    {7, "castle", true, 4, 3, 0, 5, 4000},
    {8, "factory", true, 3, 3, 0, 5, 1500},
    {9, "farm", true, 3, 2, 0, 5, 700},
    {10, "lumbermill", true, 3, 3, 0, 5, 1000},
    {11, "mine", true, 3, 3, 0, 5, 50000},
    {12, "watcher tower", true, 2, 2, 0, 15, 500},
    {22, "worker", false, 1, 1, 0, 5, 20},  // the map tree has no name of its own
    {23, "orc axe", false, 1, 1, 2, 13, 180},
    {24, "orc spear", false, 1, 1, 2, 18, 120},
    {25, "goblin", false, 1, 1, 1, 8, 80},
    {26, "goblin bomb", false, 1, 1, 5, 200, 80},
    {27, "troll", false, 1, 1, 5, 25, 580},
    {28, "orc bunker", true, 2, 2, 0, 18, 800},
    {29, "orc hq", true, 4, 3, 0, 18, 2000},
    {30, "zombie orc axe", false, 1, 1, 1, 12, 150},
    {31, "zombie swordman", false, 1, 1, 1, 10, 120},
    {32, "castle", true, 1, 1, 0, 5, 4000},
    {33, "orc hq", true, 1, 1, 0, 5, 2000},
    {38, "underground bunker", false, 1, 1, 0, 5, 60},
    {39, "trigger", false, 1, 1, 0, 5, 60},
    {40, "wizard", false, 1, 1, 2, 40, 40},
    {41, "temple", true, 3, 3, 0, 5, 60},
    {42, "orc barracks", true, 2, 2, 0, 5, 60},
    {43, "orc troll house", true, 3, 3, 0, 5, 60},
    {44, "tree", false, 1, 1, 0, 5, 60},
    {45, "orc worker", false, 1, 1, 1, 3, 60},
    {46, "barbecue", true, 3, 2, 0, 5, 400},
};

struct HeroRecord {
    int id;
    const char* name;
    int element;
    const char* skeleton;
    const char* skin;  // "" = the skeleton's default skin
    int skillBase;     // skill chance in percent at rank 0
};

constexpr int kFirstHero = 47;
constexpr int kLastHero = GameManager::kLastUnitType;

const HeroRecord kHeroes[] = {
    {47, "hero orc", 2, "orc", "", 10},
    {48, "hero goblin", 4, "goblin", "", 10},
    {49, "hero spearman", 1, "spearMan", "", 10},
    {50, "hero lizardman", 1, "lizard", "", 10},
    {51, "hero archer", 3, "archer", "", 10},
    {52, "hero werewolf", 3, "werewolf", "werewolf", 10},
    {53, "hero monk", 3, "monk", "", 10},
    {54, "hero fighter", 2, "fighter", "", 10},
    {55, "hero bear", 4, "bear", "bear", 10},
    {56, "hero healer", 5, "healer", "", 35},
    {57, "hero knight", 2, "knight", "", 10},
    {58, "hero elf swordman", 3, "elfSwordMan", "", 10},
    {59, "hero assassin", 1, "assassin", "", 10},
    {60, "hero lion", 4, "lion", "lion", 10},
    {61, "hero wizard", 4, "wizard", "", 10},
    {62, "hero tanker", 3, "tanker", "", 10},
    {63, "hero skeleton", 6, "skeleton", "", 10},
    {64, "hero reaper", 6, "necromancer", "", 10},
    {65, "hero ent", 3, "ent", "", 10},
    {66, "hero salamander", 4, "salamander", "", 10},
    {67, "hero undine", 1, "undine", "", 25},
    {68, "hero crazy werewolf", 3, "werewolf", "crazy_werewolf", 10},
    {69, "hero crazy bear", 2, "bear", "crazy_bear", 10},
    {70, "hero crazy lion", 2, "lion", "crazy_lion", 10},
    {71, "hero lady werewolf", 3, "werewolfFemale", "", 10},
    {72, "hero lady lion", 1, "femaleLion", "", 10},
    {73, "hero lady bear", 1, "ladybear", "", 10},
    {74, "hero santa", 1, "santa", "", 10},
    {75, "hero rudolph", 2, "rudolph", "", 10},
    {76, "hero santadog", 4, "santadog", "", 10},
    {77, "hero penguin", 1, "penguin", "", 20},
    {78, "hero catinboots", 4, "catinboots", "", 20},
    {79, "hero mole", 3, "mole", "", 20},
    {80, "hero toymouse", 4, "robotMouse", "", 10},
    {81, "hero savagearcher", 1, "savageArcher", "", 10},
    {82, "hero batmonster", 4, "batmonster", "", 10},
    {83, "hero memeat", 2, "green_meat", "", 10},
    {84, "hero parasite", 2, "parasite", "", 10},
    {85, "hero watermelon", 2, "watermelon", "", 10},
    {86, "hero babymino", 3, "minobaby", "", 10},
    {87, "hero mino", 4, "mino", "", 10},
    {88, "hero kerberos", 4, "kerberos", "", 10},
    {89, "hero lamia", 1, "lamia", "", 10},
    {90, "hero chunja", 4, "chunja", "", 10},
    {91, "hero golem", 3, "golem", "", 10},
};
static_assert(sizeof kHeroes / sizeof kHeroes[0] == kLastHero - kFirstHero + 1, "one record per hero id");

// Heroes in the fixed lookups: not buildings, 1 x 1, no food, attack 5 and
// 60 hit points, except the orc hero.
const UnitRecord kHeroUnit = {-1, "", false, 1, 1, 0, 5, 60};
constexpr int kOrcHero = 47;
const UnitRecord kOrcHeroUnit = {kOrcHero, "", false, 1, 1, 0, 25, 550};

const HeroRecord* findHero(int unitType) {
    if (unitType < kFirstHero || unitType > kLastHero) return nullptr;
    return &kHeroes[unitType - kFirstHero];
}

const UnitRecord& findUnit(int unitType) {
    if (unitType == kOrcHero) return kOrcHeroUnit;
    if (findHero(unitType)) return kHeroUnit;
    for (const UnitRecord& unit : kUnits)
        if (unit.id == unitType) return unit;
    return kDefaultUnit;
}

struct RankColor {
    int rank;
    Color3B color;
};
const RankColor kRankColors[] = {
    {0, Color3B(255, 255, 255)}, {1, Color3B(57, 211, 205)}, {2, Color3B(0, 180, 241)},
    {3, Color3B(255, 148, 183)}, {4, Color3B(179, 22, 135)},
};
}  // namespace

std::string GameManager::getUnitName(int unitType) const {
    if (const HeroRecord* hero = findHero(unitType)) return hero->name;
    return findUnit(unitType).name;
}

bool GameManager::isThisBuilding(int unitType) const { return findUnit(unitType).building; }

Size GameManager::getBuildingOccupySize(int unitType) const {
    const UnitRecord& unit = findUnit(unitType);
    return Size(static_cast<float>(unit.width), static_cast<float>(unit.height));
}

int GameManager::getFoodUseForUnit(int unitType) const { return findUnit(unitType).food; }
int GameManager::getUnitAP(int unitType) const { return findUnit(unitType).attack; }
int GameManager::getUnitMaxHP(int unitType) const { return findUnit(unitType).hitPoints; }

int GameManager::getElement(int unitType) const {
    const HeroRecord* hero = findHero(unitType);
    return hero ? hero->element : 0;
}

int GameManager::getHeroSkillRate(int unitType, int rank) const {
    const HeroRecord* hero = findHero(unitType);
    return (hero ? hero->skillBase : 0) + 3 * rank;
}

std::string GameManager::getSpineFileName(int unitType) const {
    const HeroRecord* hero = findHero(unitType);
    return hero ? hero->skeleton : "";
}

std::string GameManager::getHeroSkinName(int unitType) const {
    const HeroRecord* hero = findHero(unitType);
    return hero ? hero->skin : "";
}

SkeletonAnimation* GameManager::getHeroSpine(int unitType) const {
    std::string name = getSpineFileName(unitType);
    SkeletonAnimation* spine = SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1.0f);
    if (!spine) return nullptr;
    std::string skin = getHeroSkinName(unitType);
    if (!skin.empty()) spine->setSkin(skin);
    spine->setName(name);
    return spine;
}

Color3B GameManager::getRankColor(int rank) const {
    for (const RankColor& entry : kRankColors)
        if (entry.rank == rank) return entry.color;
    return Color3B(255, 255, 255);
}

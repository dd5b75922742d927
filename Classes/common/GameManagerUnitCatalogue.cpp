// The unit catalogue: what the game knows of each unit type id without the
// battle tables. Ids outside the tables (negative ones included) read as the
// default record.
#include "common/GameManager.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
// One row for a unit that is not a hero. The getters below each return a single column of the row
// that findUnit selects, so a new column needs a value in every row as well as in the default and
// hero records.
struct UnitRecord {
    int id;
    const char* name;
    bool building;
    int width, height;  // footprint in tiles
    int food;
    int attack;
    int hitPoints;
};

// Shares its name and hit points with the real worker but not the rest: an unknown id costs 0 food
// and has attack 5, where kWorker costs 1 and has attack 3.
const UnitRecord kDefaultUnit = {-1, "worker", false, 1, 1, 0, 5, 60};

// Searched by id from the top, so the order of rows is free, but of two rows with the same id only
// the first would be found.
const UnitRecord kUnits[] = {
    {UnitType::kWorker, "worker", false, 1, 1, 1, 3, 60},
    {UnitType::kSwordman, "swordman", false, 1, 1, 1, 10, 150},
    {UnitType::kArcher, "archer", false, 1, 1, 1, 13, 90},
    {UnitType::kCatapult, "catapult", false, 1, 1, 4, 40, 400},
    {UnitType::kHelicopter, "helicopter", false, 1, 1, 2, 10, 70},
    {UnitType::kAirport, "airport", true, 3, 3, 0, 5, 2000},
    {UnitType::kBarracks, "barracks", true, 3, 3, 0, 5, 1400},
    {UnitType::kCastle, "castle", true, 4, 3, 0, 5, 4000},
    {UnitType::kFactory, "factory", true, 3, 3, 0, 5, 1500},
    {UnitType::kFarm, "farm", true, 3, 2, 0, 5, 700},
    {UnitType::kLumberMill, "lumbermill", true, 3, 3, 0, 5, 1000},
    {UnitType::kGoldMine, "mine", true, 3, 3, 0, 5, 50000},
    {UnitType::kWatcherTower, "watcher tower", true, 2, 2, 0, 15, 500},
    {UnitType::kMapTree, "worker", false, 1, 1, 0, 5, 20},  // the map tree has no name of its own
    {UnitType::kOrcAxe, "orc axe", false, 1, 1, 2, 13, 180},
    {UnitType::kOrcSpear, "orc spear", false, 1, 1, 2, 18, 120},
    {UnitType::kGoblin, "goblin", false, 1, 1, 1, 8, 80},
    {UnitType::kGoblinBomb, "goblin bomb", false, 1, 1, 5, 200, 80},
    {UnitType::kTroll, "troll", false, 1, 1, 5, 25, 580},
    {UnitType::kOrcBunker, "orc bunker", true, 2, 2, 0, 18, 800},
    {UnitType::kOrcHq, "orc hq", true, 4, 3, 0, 18, 2000},
    {UnitType::kZombieOrcAxe, "zombie orc axe", false, 1, 1, 1, 12, 150},
    {UnitType::kZombieSwordman, "zombie swordman", false, 1, 1, 1, 10, 120},
    {UnitType::kZombieCastle, "castle", true, 1, 1, 0, 5, 4000},
    {UnitType::kZombieOrcHq, "orc hq", true, 1, 1, 0, 5, 2000},
    {UnitType::kUndergroundBunker, "underground bunker", false, 1, 1, 0, 5, 60},
    {UnitType::kTrigger, "trigger", false, 1, 1, 0, 5, 60},
    {UnitType::kWizard, "wizard", false, 1, 1, 2, 40, 40},
    {UnitType::kTemple, "temple", true, 3, 3, 0, 5, 60},
    {UnitType::kOrcBarracks, "orc barracks", true, 2, 2, 0, 5, 60},
    {UnitType::kOrcTrollHouse, "orc troll house", true, 3, 3, 0, 5, 60},
    {UnitType::kBaseTree, "tree", false, 1, 1, 0, 5, 60},
    {UnitType::kOrcWorker, "orc worker", false, 1, 1, 1, 3, 60},
    {UnitType::kBarbecue, "barbecue", true, 3, 2, 0, 5, 400},
};

// Heroes carry their look and skill data here, while their footprint, food, attack and hit points
// come from the two fixed UnitRecords further down.
struct HeroRecord {
    int id;
    const char* name;
    int element;
    const char* skeleton;
    const char* skin;  // "" = the skeleton's default skin
    int skillBase;     // skill chance in percent at rank 0
};

// The row order must follow the hero ids in UnitType without gaps, because findHero computes the
// index from the id and does not compare the id column. Several heroes may share a skeleton and
// differ by skin: the lion and the crazy lion both load "lion".
const HeroRecord kHeroes[] = {
    {UnitType::kHeroOrc, "hero orc", 2, "orc", "", 10},
    {UnitType::kHeroGoblin, "hero goblin", 4, "goblin", "", 10},
    {UnitType::kHeroSpearman, "hero spearman", 1, "spearMan", "", 10},
    {UnitType::kHeroLizardman, "hero lizardman", 1, "lizard", "", 10},
    {UnitType::kHeroArcher, "hero archer", 3, "archer", "", 10},
    {UnitType::kHeroWerewolf, "hero werewolf", 3, "werewolf", "werewolf", 10},
    {UnitType::kHeroMonk, "hero monk", 3, "monk", "", 10},
    {UnitType::kHeroFighter, "hero fighter", 2, "fighter", "", 10},
    {UnitType::kHeroBear, "hero bear", 4, "bear", "bear", 10},
    {UnitType::kHeroHealer, "hero healer", 5, "healer", "", 35},
    {UnitType::kHeroKnight, "hero knight", 2, "knight", "", 10},
    {UnitType::kHeroElfSwordman, "hero elf swordman", 3, "elfSwordMan", "", 10},
    {UnitType::kHeroAssassin, "hero assassin", 1, "assassin", "", 10},
    {UnitType::kHeroLion, "hero lion", 4, "lion", "lion", 10},
    {UnitType::kHeroWizard, "hero wizard", 4, "wizard", "", 10},
    {UnitType::kHeroTanker, "hero tanker", 3, "tanker", "", 10},
    {UnitType::kHeroSkeleton, "hero skeleton", 6, "skeleton", "", 10},
    {UnitType::kHeroReaper, "hero reaper", 6, "necromancer", "", 10},
    {UnitType::kHeroEnt, "hero ent", 3, "ent", "", 10},
    {UnitType::kHeroSalamander, "hero salamander", 4, "salamander", "", 10},
    {UnitType::kHeroUndine, "hero undine", 1, "undine", "", 25},
    {UnitType::kHeroCrazyWerewolf, "hero crazy werewolf", 3, "werewolf", "crazy_werewolf", 10},
    {UnitType::kHeroCrazyBear, "hero crazy bear", 2, "bear", "crazy_bear", 10},
    {UnitType::kHeroCrazyLion, "hero crazy lion", 2, "lion", "crazy_lion", 10},
    {UnitType::kHeroLadyWerewolf, "hero lady werewolf", 3, "werewolfFemale", "", 10},
    {UnitType::kHeroLadyLion, "hero lady lion", 1, "femaleLion", "", 10},
    {UnitType::kHeroLadyBear, "hero lady bear", 1, "ladybear", "", 10},
    {UnitType::kHeroSanta, "hero santa", 1, "santa", "", 10},
    {UnitType::kHeroRudolph, "hero rudolph", 2, "rudolph", "", 10},
    {UnitType::kHeroSantadog, "hero santadog", 4, "santadog", "", 10},
    {UnitType::kHeroPenguin, "hero penguin", 1, "penguin", "", 20},
    {UnitType::kHeroCatInBoots, "hero catinboots", 4, "catinboots", "", 20},
    {UnitType::kHeroMole, "hero mole", 3, "mole", "", 20},
    {UnitType::kHeroToyMouse, "hero toymouse", 4, "robotMouse", "", 10},
    {UnitType::kHeroSavageArcher, "hero savagearcher", 1, "savageArcher", "", 10},
    {UnitType::kHeroBatMonster, "hero batmonster", 4, "batmonster", "", 10},
    {UnitType::kHeroMemeat, "hero memeat", 2, "green_meat", "", 10},
    {UnitType::kHeroParasite, "hero parasite", 2, "parasite", "", 10},
    {UnitType::kHeroWatermelon, "hero watermelon", 2, "watermelon", "", 10},
    {UnitType::kHeroBabyMino, "hero babymino", 3, "minobaby", "", 10},
    {UnitType::kHeroMino, "hero mino", 4, "mino", "", 10},
    {UnitType::kHeroKerberos, "hero kerberos", 4, "kerberos", "", 10},
    {UnitType::kHeroLamia, "hero lamia", 1, "lamia", "", 10},
    {UnitType::kHeroChunja, "hero chunja", 4, "chunja", "", 10},
    {UnitType::kHeroGolem, "hero golem", 3, "golem", "", 10},
};
// Catches a hero id added without a row, or a row without an id. It compares the number of rows
// only, so two swapped rows still compile and would exchange the two heroes' names, elements and
// skeletons.
static_assert(sizeof kHeroes / sizeof kHeroes[0] == UnitType::kLastHero - UnitType::kFirstHero + 1,
              "one record per hero id");

// Heroes in the fixed lookups: not buildings, 1 x 1, no food, attack 5 and
// 60 hit points, except the orc hero.
const UnitRecord kHeroUnit = {-1, "", false, 1, 1, 0, 5, 60};
// The name is left empty in both hero records because getUnitName takes hero names from kHeroes
// and never gets as far as these.
const UnitRecord kOrcHeroUnit = {UnitType::kHeroOrc, "", false, 1, 1, 0, 25, 550};

// Returns null for any id that is not a hero, which the callers also use as the test for being
// one. The range check keeps the subscript inside the table: kFirstHero gives row 0 and kLastHero
// the last row.
const HeroRecord* findHero(int unitType) {
    if (unitType < UnitType::kFirstHero || unitType > UnitType::kLastHero) return nullptr;
    return &kHeroes[unitType - UnitType::kFirstHero];
}

// Always yields a valid record, so the getters need no check of their own. The references point at
// constants that live as long as the program.
const UnitRecord& findUnit(int unitType) {
    // Must stand before the general hero test: the orc is a hero id too, and would otherwise get
    // attack 5 and 60 hit points in place of 25 and 550.
    if (unitType == UnitType::kHeroOrc) return kOrcHeroUnit;
    if (findHero(unitType)) return kHeroUnit;
    for (const UnitRecord& unit : kUnits)
        if (unit.id == unitType) return unit;
    return kDefaultUnit;
}

// Colours are matched by the rank value, not by position in the table.
struct RankColor {
    int rank;
    Color3B color;
};
const RankColor kRankColors[] = {
    {0, Color3B(255, 255, 255)}, {1, Color3B(57, 211, 205)}, {2, Color3B(0, 180, 241)},
    {3, Color3B(255, 148, 183)}, {4, Color3B(179, 22, 135)},
};
}  // namespace

// Heroes have to be looked up first, since findUnit would answer for them with a record whose name
// is empty. Names are not unique: kCastle and kZombieCastle are both "castle", so a name cannot be
// turned back into an id.
std::string GameManager::getUnitName(int unitType) const {
    if (const HeroRecord* hero = findHero(unitType)) return hero->name;
    return findUnit(unitType).name;
}

bool GameManager::isThisBuilding(int unitType) const { return findUnit(unitType).building; }

// The size is in tiles, not pixels, with the width first: a castle gives 4 by 3, its zombie form 1
// by 1, and a hero or an unknown id also 1 by 1.
Size GameManager::getBuildingOccupySize(int unitType) const {
    const UnitRecord& unit = findUnit(unitType);
    return Size(static_cast<float>(unit.width), static_cast<float>(unit.height));
}

int GameManager::getFoodUseForUnit(int unitType) const { return findUnit(unitType).food; }
// Attack and hit points here are fixed per type and know nothing of level or rank. getUnitFromData
// fills a battle unit through getUnitATT and getUnitHP instead, which take the level.
int GameManager::getUnitAP(int unitType) const { return findUnit(unitType).attack; }
int GameManager::getUnitMaxHP(int unitType) const { return findUnit(unitType).hitPoints; }

// Table values run from 1 to 6, which leaves 0 free to mean that the unit is not a hero.
int GameManager::getElement(int unitType) const {
    const HeroRecord* hero = findHero(unitType);
    return hero ? hero->element : 0;
}

// Each rank adds 3 percentage points to the hero's base: a healer at rank 4 gets 35 + 12 = 47, an
// orc at rank 2 gets 10 + 6 = 16. The rank is not clamped, and a unit that is no hero still gets
// the rank part, 6 at rank 2.
int GameManager::getHeroSkillRate(int unitType, int rank) const {
    const HeroRecord* hero = findHero(unitType);
    return (hero ? hero->skillBase : 0) + 3 * rank;
}

std::string GameManager::getSpineFileName(int unitType) const {
    const HeroRecord* hero = findHero(unitType);
    return hero ? hero->skeleton : "";
}

// An empty result has two causes, a hero drawn with the default skin or an id that is no hero;
// getHeroSpine treats both alike.
std::string GameManager::getHeroSkinName(int unitType) const {
    const HeroRecord* hero = findHero(unitType);
    return hero ? hero->skin : "";
}

// Builds the skeleton from a .json and an .atlas file with the same stem, at scale 1, then applies
// the hero's skin. The result is null when creation fails, so callers must check it.
SkeletonAnimation* GameManager::getHeroSpine(int unitType) const {
    std::string name = getSpineFileName(unitType);
    SkeletonAnimation* spine = SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1.0f);
    if (!spine) return nullptr;
    std::string skin = getHeroSkinName(unitType);
    // Only heroes that share or name a skin explicitly reach setSkin; for the others the skeleton
    // keeps the skin it was created with.
    if (!skin.empty()) spine->setSkin(skin);
    // The node is named after the skeleton, not the unit: a crazy werewolf is found under
    // "werewolf", just like the plain one.
    spine->setName(name);
    return spine;
}

Color3B GameManager::getRankColor(int rank) const {
    for (const RankColor& entry : kRankColors)
        if (entry.rank == rank) return entry.color;
    // A rank outside 0 to 4 looks like rank 0, plain white.
    return Color3B(255, 255, 255);
}

// UnitType: the one list of the map objects' type numbers (`Movable::unitType`,
// `UnitInfo::unitType`). The unit catalogue (`GameManager::getUnitName`, in
// common/GameManagerUnitCatalogue.cpp) names each of them; the comment after a
// number is its catalogue name. Saved matches, base strings, user map texts,
// unit records and the server's records store the bare numbers, so a number
// never changes meaning. Every source names a type through this list; a source
// test keeps anyone from declaring a number of their own.
#pragma once

namespace UnitType {

// The player's (human) side.
constexpr int kWorker = 0;         // "worker"
constexpr int kSwordman = 1;       // "swordman"
constexpr int kArcher = 2;         // "archer"
constexpr int kCatapult = 3;       // "catapult"
constexpr int kHelicopter = 4;     // "helicopter", the human flier
constexpr int kAirport = 5;        // "airport"
constexpr int kBarracks = 6;       // "barracks"
constexpr int kCastle = 7;         // "castle", 4 x 3 tiles
constexpr int kFactory = 8;        // "factory"
constexpr int kFarm = 9;           // "farm"
constexpr int kLumberMill = 10;    // "lumbermill"
constexpr int kGoldMine = 11;      // "mine": neutral; its energy is the gold left
constexpr int kWatcherTower = 12;  // "watcher tower"

// Objects outside the catalogue (they read as "worker").
constexpr int kMissile = 15;        // a unit's shot; its energy is its damage
constexpr int kLootBox = 17;        // the side-scrolling game's box of coins
constexpr int kStoryNpc = 21;       // an actor of the editor's story maps
constexpr int kUndeadWizard = 34;   // a stage's undead caster; its looks are the wizard's
constexpr int kSkillMissile = 100;  // a hero skill's shot, flown by the world

constexpr int kMapTree = 22;  // the tree of the stage maps: neutral, cut for lumber (no name of its own)

// The orc side.
constexpr int kOrcAxe = 23;             // "orc axe"
constexpr int kOrcSpear = 24;           // "orc spear"
constexpr int kGoblin = 25;             // "goblin"
constexpr int kGoblinBomb = 26;         // "goblin bomb"
constexpr int kTroll = 27;              // "troll"
constexpr int kOrcBunker = 28;          // "orc bunker"
constexpr int kOrcHq = 29;              // "orc hq", 4 x 3 tiles
constexpr int kZombieOrcAxe = 30;       // "zombie orc axe"
constexpr int kZombieSwordman = 31;     // "zombie swordman"
constexpr int kZombieCastle = 32;       // "castle", 1 x 1: the user maps' castle that raises zombies
constexpr int kZombieOrcHq = 33;        // "orc hq", 1 x 1
constexpr int kUndergroundBunker = 38;  // "underground bunker"
constexpr int kTrigger = 39;            // "trigger": an edited map's invisible event point
constexpr int kWizard = 40;             // "wizard": the only unit that fells base trees
constexpr int kTemple = 41;             // "temple"
constexpr int kOrcBarracks = 42;        // "orc barracks"
constexpr int kOrcTrollHouse = 43;      // "orc troll house"
constexpr int kBaseTree = 44;           // "tree": the home base's and the raids' tree
constexpr int kOrcWorker = 45;          // "orc worker"
constexpr int kBarbecue = 46;           // "barbecue"

// Heroes: every number from kFirstHero to kLastHero is one.
constexpr int kHeroOrc = 47;            // "hero orc"
constexpr int kHeroGoblin = 48;         // "hero goblin"
constexpr int kHeroSpearman = 49;       // "hero spearman"
constexpr int kHeroLizardman = 50;      // "hero lizardman"
constexpr int kHeroArcher = 51;         // "hero archer"
constexpr int kHeroWerewolf = 52;       // "hero werewolf"
constexpr int kHeroMonk = 53;           // "hero monk"
constexpr int kHeroFighter = 54;        // "hero fighter"
constexpr int kHeroBear = 55;           // "hero bear"
constexpr int kHeroHealer = 56;         // "hero healer"
constexpr int kHeroKnight = 57;         // "hero knight"
constexpr int kHeroElfSwordman = 58;    // "hero elf swordman"
constexpr int kHeroAssassin = 59;       // "hero assassin"
constexpr int kHeroLion = 60;           // "hero lion"
constexpr int kHeroWizard = 61;         // "hero wizard"
constexpr int kHeroTanker = 62;         // "hero tanker"
constexpr int kHeroSkeleton = 63;       // "hero skeleton"
constexpr int kHeroReaper = 64;         // "hero reaper"
constexpr int kHeroEnt = 65;            // "hero ent"
constexpr int kHeroSalamander = 66;     // "hero salamander"
constexpr int kHeroUndine = 67;         // "hero undine"
constexpr int kHeroCrazyWerewolf = 68;  // "hero crazy werewolf"
constexpr int kHeroCrazyBear = 69;      // "hero crazy bear"
constexpr int kHeroCrazyLion = 70;      // "hero crazy lion"
constexpr int kHeroLadyWerewolf = 71;   // "hero lady werewolf"
constexpr int kHeroLadyLion = 72;       // "hero lady lion"
constexpr int kHeroLadyBear = 73;       // "hero lady bear"
constexpr int kHeroSanta = 74;          // "hero santa"
constexpr int kHeroRudolph = 75;        // "hero rudolph"
constexpr int kHeroSantadog = 76;       // "hero santadog"
constexpr int kHeroPenguin = 77;        // "hero penguin"
constexpr int kHeroCatInBoots = 78;     // "hero catinboots"
constexpr int kHeroMole = 79;           // "hero mole"
constexpr int kHeroToyMouse = 80;       // "hero toymouse"
constexpr int kHeroSavageArcher = 81;   // "hero savagearcher"
constexpr int kHeroBatMonster = 82;     // "hero batmonster", a flier
constexpr int kHeroMemeat = 83;         // "hero memeat"
constexpr int kHeroParasite = 84;       // "hero parasite"
constexpr int kHeroWatermelon = 85;     // "hero watermelon"
constexpr int kHeroBabyMino = 86;       // "hero babymino"
constexpr int kHeroMino = 87;           // "hero mino"
constexpr int kHeroKerberos = 88;       // "hero kerberos"
constexpr int kHeroLamia = 89;          // "hero lamia"
constexpr int kHeroChunja = 90;         // "hero chunja"
constexpr int kHeroGolem = 91;          // "hero golem"

constexpr int kFirstHero = kHeroOrc;
constexpr int kLastHero = kHeroGolem;
constexpr int kLast = kLastHero;  // the highest type number a unit, building or hero can have

constexpr bool isHero(int type) { return type >= kFirstHero && type <= kLastHero; }
// Trees of either kind: neutral objects that workers cut or that block a tile.
constexpr bool isTree(int type) { return type == kMapTree || type == kBaseTree; }

}  // namespace UnitType

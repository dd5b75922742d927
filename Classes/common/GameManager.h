// GameManager: the game-wide state object. It registers the live screens,
// carries the values one screen hands to the next, holds the balance tables
// read at start-up and the path-finding state of the current map, and offers
// the shared services: currencies, sound, rewarded videos, the unit catalogue,
// text, time and animation helpers. Nothing here is saved: everything that
// persists goes straight through the settings store.
//
// The members are public on purpose: screens read and write the hand-over
// values directly. The work is split by topic, one source per topic:
//   GameManager.cpp                 the instance, start-up and exit
//   GameManagerCurrency.cpp         gold, gems, lumber and the chest keys
//   GameManagerSound.cpp            numbered sounds, music and volumes
//   GameManagerVideo.cpp            rewarded videos
//   GameManagerBattleTables.cpp     the battle tables
//   GameManagerUnitCatalogue.cpp    the unit catalogue
//   GameManagerText.cpp             text, time, geometry and counter helpers
//   GameManagerUnitRecords.cpp      unit records and stored unit lists
//   GameManagerTimeRecords.cpp      time records, timer prices, the campaign chest
//   GameManagerMonthly.cpp          the monthly event and the daily mission stage
//   GameManagerPath.cpp             path-finding state and routes of the current map
//   GameManagerEffects.cpp          shared pop-in, pulse, wobble and burst animations
//   GameManagerVisualEffects.cpp    shared visual routines (scroll, glow, light storm)
//   GameManagerProgress.cpp         the action game's stage progress, ad steps and controller buttons
//   GameManagerNavigation.cpp       the action game's d-pad neighbour search and label shrinking
// Its settings keys are listed in common/StoreKeys.h.
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/PointArray.h"
#include "base/Value.h"
#include "common/UnitInfo.h"
#include "core/Node.h"
#include "units/UnitType.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
namespace ui {
class Text;
}
}

class HudLayer;
class EditorHud;
class HelloWorld;
class BattleHud;
class Title;
class HeroPage;
class AStar;
class Movable;

class GameManager : public engine::Node {
public:
    static GameManager* getInstance();
    // Tests start each case from a fresh object; the game never destroys it.
    static void destroyInstance();
    // The object when it exists, else null (for teardown code that must not create it).
    static GameManager* existingInstance() { return m_mySingleton; }

    // --- registry of live screens (non-owning; null when not live)
    void setHudLayer(HudLayer* layer) { hudLayer = layer; }
    HudLayer* getHudLayer() const { return hudLayer; }
    void setEditorHud(EditorHud* hud) { editorHud = hud; }
    EditorHud* getEditorHud() const { return editorHud; }
    void setCurrentStageLayer(HelloWorld* world) { currentStageLayer = world; }
    HelloWorld* getWorld() const { return currentStageLayer; }

    HudLayer* hudLayer = nullptr;
    EditorHud* editorHud = nullptr;
    HelloWorld* currentStageLayer = nullptr;
    BattleHud* battleHud = nullptr;
    Title* titleLayer = nullptr;
    HeroPage* heroPage = nullptr;

    // --- hand-over between screens
    // nextScene: what the next battle scene builds. A campaign stage's mode also serves the colosseum,
    // user maps and multiplayer stages.
    enum SceneMode : int {
        kCampaignScene = 0,
        kStoryIntroScene = 1,
        kCreditsScene = 2,
        kOwnBaseScene = -1,
        kIntroBackdropScene = -2,
        kRaidScene = -3,
        kLocalBattleScene = -4,
    };
    int nextScene = kCampaignScene;
    int currentStageIndex = -1;
    int singlePlayStageIndex = 0;
    int playedStageIndexForTitle = -1;
    bool isColosseum = false;
    bool isVisiting = false;
    std::string loadMapData;
    std::string playedMapID;
    bool isLoadingGame = false;
    int loadingSlot = -1;
    double restingForBattleEndTime = 0;
    int isThisCampaignFromDailyMission = 0;
    // Run totals of the action game's stages: enemies removed, breakable objects destroyed, coins, rooms and
    // bosses, the score; totalTime is a time budget in seconds that the worlds' steps count down while above 0.
    int totalKill = 0, totalDestroy = 0, totalCoin = 0, totalRoom = 0, totalBoss = 0, totalScore = 0;
    float totalTime = 0;
    bool isPvpFromBHUD = false;
    int pvpOpenDate = 0;
    int matchFindCount = 0;
    int matchFindPricePaid = 0;  // gold the last search took (battle popup, next match); refunded when it fails
    bool isBattleDataLoadComplete = false;
    bool isInMiddleOfGame = false;  // a battle world has been built
    // Rewarded-video boosts of the running battle; cleared when a stage is built.
    bool isVideoRewardEnergy = false, isVideoRewardAttack = false, isVideoRewardCoins = false;

    // --- rewarded video
    int videoIndex = 0;
    bool isVideoDone = false;

    // --- game server data
    int market = 0;
    const char* version = "";
    int versionCode = 0;
    int receivedVersionCode = -1;
    int serverMaintenance = 0;
    int rewardCode = 0;
    int rewardedCode = 0;
    int rewardGemCount = 0;
    std::string rewardMsg;
    std::string playerGPSID;        // the platform player id, once sign-in reported it
    std::string playerIDWithGPSID;  // the game server's account id for that platform id
    std::string playerRIDWithGPSID; // that account's record id (its key), from the same answer

    // --- raid opponent
    std::string raidEnemyID = "enemyID";
    std::string raidEnemyRID;
    std::string raidEnemyName = "enemyName";
    int raidEnemyTrophy = 0, raidEnemyGold = 0, raidEnemyTree = 0;
    std::string raidEnemyBuildings = "enemyBuildings";
    std::string raidEnemyDeck = "enemyDeck";
    std::string raidEnemyHeroDeck = "enemyDeck";
    std::string raidEnemyHeroPos;
    // raidMatchState: where the matchmaking for a raid stands.
    enum RaidMatchState : int {
        kNoRaidMatch = 0,
        kRaidSearching = 2,
        kRaidOpponentFound = 3,
        kRaidStarted = 4,
        kRaidNoOpponent = 6,
    };
    int raidMatchState = kNoRaidMatch;
    int raidRewardGold = 0, raidRewardTree = 0, raidRewardTrophy = 0;

    // --- balance tables: row key -> (column name -> cell text)
    engine::ValueMap buildingCountForCastleLevelTable;
    engine::ValueMap buildingPriceForCastleLevelTable;
    engine::ValueMap buildingUpgradePriceForLevelTable;
    engine::ValueMap buildingAbilityForCastleLevelTable;
    engine::ValueMap castleStorageForCastleLevelTable;
    engine::ValueMap unitCompleteTimeTable;
    engine::ValueMap unitHPTable;
    engine::ValueMap unitATTTable;

    // --- path finding of the current map (at most 100 x 100 tiles, [x][y]; GameManagerPath.cpp)
    static constexpr int kMaxMapTiles = 100;
    // Unit type ids run from 0 to this (the catalogue's last hero).
    engine::Size mapSize;
    char tileState[kMaxMapTiles][kMaxMapTiles] = {};
    AStar* astar = nullptr;
    // Records a tile as free (state 0) or blocked (> 0) in tileState and in the finder's weights.
    // Tiles outside mapSize or the 100 x 100 grid are ignored.
    void setPathState(int x, int y, int state);
    // Route between two tiles (coordinates truncated), goal first and start last, both included.
    // Empty when start and goal are the same tile, no route exists, or a tile lies outside the map
    // ("invalidate position!").
    engine::PointArray* getPath(engine::Vec2 startTile, engine::Vec2 goalTile);
    int getPathCall = 0;  // getPath calls; the battle HUD sets it back to 0 every second

    // --- other state
    engine::Size size;          // visible size at construction
    engine::Size originalSize;  // visible size once the design size is applied
    bool showVPad = false;
    int totalThemeCount = 7;
    int totalStage = 0;
    int theme = 0;  // the action game's visual theme; the editor only logs it
    bool developer = false;
    int currentBGM = -1;  // the audio engine's id of the music playing; -1 before any
    bool leftPressed = false, rightPressed = false, downPressed = false, upPressed = false;
    bool jumpPressed = false, cPressed = false, firePressed = false;

    // --- the action game's virtual keys, stocks and messages (GameManagerLegacy.cpp)
    // The key flag of a HUD key code (6 fire, 7 jump, 8 c, 123 left, 124 right, 125 down, 126 up), else null.
    bool* keyFlag(int keyCode);
    // A touch button's press and release (0 left, 1 right, 2 up, 3 down, 5 fire, 6 jump; 4 and others none).
    // Presses are ignored outside a stage and while the battle world blocks keys.
    void buttonDown(int buttonType);
    void buttonUp(int buttonType);
    // Bombs and potions in stock; a stored count below 0 reads as none, and none is the least written.
    int getBombCount() const;
    void setBombCount(int count);
    int getPotionCount() const;
    void setPotionCount(int count);
    // A short yellow burst of `texture` on `parent`, its life and size grown by `scale`.
    void showParticleExplosion(engine::Node* parent, const char* texture, const engine::Vec2& position,
                               float scale) const;
    // A one-line message low on the screen that rises, stays 3 s and fades; it replaces the last one.
    void showDisposableMessage(const std::string& text, engine::Node* parent) const;
    static constexpr int kDisposableMessageTag = 9900;
    // --- the action game's weapons, jewels and sparkles (GameManagerLegacy.cpp)
    // The picture of a weapon id (legacy/WeaponRow's table); "pistol.png" for an id outside 0 to 25.
    static const char* getWeaponImageFileName(int weapon);
    int collectedJewelIndex = 0;  // the last jewel collected; written by the jewelry box
    bool isTransported = false;   // the player accepted a trip to a quest character (the A button)
    bool isReviving = false;      // set by a revive after death (both HUDs' onReviveByDead)
    bool isWeaponSet = false, jewelryCollected = false;  // reset by a boss map's lobby (EditorWorld::setLobby)
    // `center` moved by (radius x cos a, radius x sin b) for two random whole-degree angles a and b.
    static engine::Vec2 getRandomPosInCicle(engine::Vec2 center, float radius);

    void initGameManager();
    void exitGame();

    // --- currencies (GameManagerCurrency.cpp), read and written straight through the settings store
    int getCoin() const;
    int getGem() const;
    int getTree() const;
    int getWoodKey() const;
    int getGoldKey() const;
    void setCoin(int value);
    void setGem(int value);
    void setTree(int value);
    void addCoin(int amount);
    void addGem(int amount);
    void addTree(int amount);
    void addWoodKey(int amount);
    void addGoldKey(int amount);

    // --- sound (GameManagerSound.cpp)
    void preLoadAllSoundEffect();
    void playSoundEffect(int soundId, float distanceVolume = 1.0f, float range = 1.0f);
    float getMusicVolumn() const;
    float getSoundVolumn() const;
    void setMusicVolumn(float volume);
    void setSoundVolumn(float volume);

    // --- rewarded videos (GameManagerVideo.cpp)
    void showVideo(int index);
    // The host's completion; safe to call from any thread: routing happens on
    // the main thread at the next frame.
    void showVideoDone();
    // The host's report of a video that could not be shown: the battle HUD's failure message, the music back.
    // Safe from any thread, like showVideoDone.
    void showVideoFailed();
    // Called by the application when the app returns to the foreground.
    void onAppForeground();
    bool isMusicPausedForVideo() const { return _musicPausedForVideo; }

    // --- battle tables (GameManagerBattleTables.cpp)
    void loadBattleData();
    int getUnitHP(int unitType, int level) const;
    int getUnitATT(int unitType, int level) const;
    int getMaxGold(int castleLevel) const;
    int getMaxTree(int castleLevel) const;
    int getMaxGold() const;
    int getMaxTree() const;
    // Reads one sheet's text into `table` (exposed for the loader's tests).
    static void parseBattleSheet(const std::string& text, engine::ValueMap& table);
    // The cell text at row / column; false when the table lacks either.
    static bool findCell(const engine::ValueMap& table, const std::string& row, const std::string& column,
                         std::string& cell);
    // The decimal integer prefix of a cell (blanks and sign allowed; no digits = 0).
    static int cellToInt(const std::string& text);

    // --- unit catalogue (GameManagerUnitCatalogue.cpp)
    std::string getUnitName(int unitType) const;
    bool isThisBuilding(int unitType) const;
    engine::Size getBuildingOccupySize(int unitType) const;
    int getFoodUseForUnit(int unitType) const;
    int getUnitAP(int unitType) const;
    int getUnitMaxHP(int unitType) const;
    int getElement(int unitType) const;
    int getHeroSkillRate(int unitType, int rank) const;
    std::string getSpineFileName(int unitType) const;
    engine::Color3B getRankColor(int rank) const;
    // The skin getHeroSpine selects, or "" for the skeleton's default.
    std::string getHeroSkinName(int unitType) const;
    // A new skeletal figure of a hero (autoreleased; the caller adds it to its parent).
    engine::SkeletonAnimation* getHeroSpine(int unitType) const;
    // Plays a cached frame animation on a sprite as the action tagged 0 (looped when `repeat`;
    // otherwise optionally removing the sprite after one run).
    void runAnimation(engine::Sprite* sprite, const char* name, bool repeat, bool deleteAfterPlay) const;

    // --- text, time and geometry (GameManagerText.cpp)
    static engine::ValueVector split(const std::string& text, const std::string& separators);
    // White space (the standard isspace test) cut from the ends: trim_copy returns a trimmed
    // copy; trim cuts both ends in place, ltrim the front, rtrim the back.
    static std::string trim_copy(std::string text);
    static void trim(std::string& text);
    static void ltrim(std::string& text);
    static void rtrim(std::string& text);
    const char* getFont(int fontIndex) const;
    int getStageObjective(int stage) const;
    std::string getTimeLeftInString(int seconds) const;
    std::string getTimeLeftInStringHMS(int seconds) const;
    float getAngle(const engine::Vec2& a, const engine::Vec2& b) const;
    float getDistance(const engine::Vec2& a, const engine::Vec2& b) const;
    void alignToCenter(engine::Node* first, engine::Node* second, float gap, float centreX, float offsetX) const;
    int makeNumberCloseTo(int shown, int target) const;
    // Enables the sender widget again (the end of a button's 1 s double-press guard).
    void enableButton(engine::Ref* sender) const;

    // --- unit records (GameManagerUnitRecords.cpp)
    // Records come back as values. Every reader checks what it reads (field
    // count, numbers, unit type -1 (an empty slot) to 91, level 0-99, rank 0-4,
    // state 0-3): a bad record logs one line and reads as nothing stored; in a
    // stored list it keeps its place as an empty slot (unit type -1).
    static constexpr int kMaxStoredListCount = 1000;
    // Decodes "type/level+rank*100[/x/y[/endTime/state]]" (2, 4 or 6 or more fields).
    std::optional<UnitInfo> getUnitInfoFromString(const std::string& text) const;
    // The records of a unit list string ("rec_rec_"); empty pieces and bad records are skipped.
    std::vector<UnitInfo> getUnitListFromString(const std::string& text) const;
    // The unit record text of `info` with 2, 4 or 6 fields (no trailing "_").
    static std::string getStringFromUnitInfo(const UnitInfo& info, int fieldCount);
    // Each record's text followed by "_".
    static std::string getStringFromUnitList(const std::vector<UnitInfo>& list, int fieldCount);
    // Writes the four unit record keys of base key `key`; a rank of 5 or more
    // is stored as 4 and lowered in `info` too.
    void saveUnitInfo(const char* key, UnitInfo& info) const;
    std::optional<UnitInfo> getSavedUnitInfo(const char* key) const;
    std::vector<UnitInfo> getHeroInventory() const;
    std::vector<UnitInfo> getHeroDeck() const;
    std::vector<UnitInfo> getBattleUnitInventory() const;
    std::vector<UnitInfo> getBattleUnitDeck() const;
    void saveHeroInventory(std::vector<UnitInfo>& list) const;
    void saveHeroDeck(std::vector<UnitInfo>& list) const;
    void saveBattleUnitDeck(std::vector<UnitInfo>& list) const;
    // The player's map object for a record in the running battle world (owned
    // by the world); null without a world or for an empty slot.
    Movable* getUnitFromData(const UnitInfo& info) const;

    // --- time records and timer prices (GameManagerTimeRecords.cpp), all in UTC
    // A moment of the server clock as six integer entries "<key>_year" .. "<key>_sec".
    void saveTime(const char* key, std::time_t t) const;
    // The moment stored under `key`; a record never written (or damaged) reads
    // as 1899-12-31 00:00:00 UTC, far in the past.
    std::time_t getSavedTime(const char* key) const;
    // Whole days from the first date to the second (months 1-12).
    int getDayDiff(int fromYear, int fromMonth, int fromDay, int toYear, int toMonth, int toDay) const;
    int getGemForTimeLeft(int secondsLeft) const;
    int getGemForHour() const { return 60; }
    static constexpr int kCampaignChestInterval = 10800;
    // Seconds until the chapter's campaign chest may be taken again; 0 or less = ready.
    int getTimeLeftForCampaignChest(int chapter) const;

    // --- monthly event and calendar (GameManagerMonthly.cpp), on the server clock
    static constexpr int kMonthlyMissionCount = 12;
    void addMonthlyEventProgress(int index, int amount) const;
    void resetMonthlyEventProgress(int receivedCount) const;
    int getMonthlyEventProgressMax(int index) const;
    void checkIsNewMonthlyEvent() const;
    int getMonthlyHeroType() const;
    int getMidMonthHeroType() const;
    int getDailyMissionCampaignStageIndex() const;

    // --- shared animations (GameManagerEffects.cpp), run as timed actions on the node
    void makeItScaleUpAndDown(engine::Node* node) const;
    void makeItSiluk(engine::Node* node) const;
    void makeItSiluk(engine::Node* node, float unused, float stepTime) const;
    void animateFadeIn(engine::Node* popup, engine::Node* parent) const;
    // Pops the node out (0.85, 1.2, then 0.1 of its size in 0.26 s) and removes it from its parent.
    void animateFadeOut(engine::Node* node) const;
    void showNode(engine::Node* node, float delay) const;
    void shakeIt(engine::Node* node) const;
    void shakeIt(engine::Node* node, float width, int count, float stepTime) const;
    void showSpriteExplosion(engine::Node* parent, const char* frameName, const engine::Vec2& position, int count,
                             float radius, float duration) const;
    static constexpr int kShakeActionTag = 0;

    // --- shared visual effects (GameManagerVisualEffects.cpp)
    // runAnimation (declared with the unit catalogue) runs its animation as the action of this tag.
    static constexpr int kAnimationActionTag = 0;
    void rollOpenScroll(engine::Node* imgBack) const;
    void replaceImageWithSprite(engine::Node* img, engine::Node* spt) const;
    void addLightStormEffect(engine::Node* node) const;
    void addGlowBack(engine::Node* node) const;
    void resetAsset() const {}
    static constexpr int kPopupBackdropTag = 7899;

    // --- the action game's stage progress, ad steps and controller buttons (GameManagerProgress.cpp)
    int life = 0;  // lives left in the action game; nothing in this game gives any
    int page = 0;  // the screen an action-game exit asks for; the HUDs write 9 at their set-up, nothing reads it
    // Game-controller buttons that open the pause popup when released during a stage.
    static constexpr int kPauseButton = 108, kMenuButton = 109;
    static constexpr int kMaxMastery = 7;
    // Every stored change is in the settings store already; this flushes it to disk.
    void saveCoin();
    // The game's experience ("GExp") grows by n while the action game's level (hero slot 0's) is below 100,
    // kept within the int range; then saved.
    static constexpr int kGameLevelCap = 100;
    void addGameExp(int n);
    // One more mastery for a stage counted over the themes (at most 7), then saved.
    void addMastery(int stage);
    // The sum of the best star counts of every stage of every theme.
    int getTotalStarCount() const;
    // Advances the stored interstitial-ad counter; no ad is shown.
    void showInterstitialAds();
    // A game controller's button event: the release of 108 or 109 during a stage opens the battle HUD's pause.
    void nativeControllerButtonEvent(int controller, int button, bool pressed, float value, bool analog);

    // --- the action game's d-pad neighbour search and label shrinking (GameManagerNavigation.cpp)
    // The nearest selectable sibling of `node` in that direction, or null: a visible button or touch-enabled
    // text of the same parent with a tag below 101, found by point tests in 10-point steps up to the screen
    // edge, first straight ahead, then across from each step ahead (never one in the node's own column for
    // left and right, or its own row for up and down).
    static constexpr int kFirstUnselectableTag = 101;
    static constexpr float kNeighbourStep = 10;
    engine::Node* findLeft(engine::Node* node) const;
    engine::Node* findRight(engine::Node* node) const;
    engine::Node* findUp(engine::Node* node) const;
    engine::Node* findDown(engine::Node* node) const;
    // The text's font shrinks until its longest line fits the text's box (a text without a box of its own
    // keeps its size).
    static void makeLabelShrink(engine::ui::Text* text);

private:
    GameManager();
    void routeVideoDone();

    static GameManager* m_mySingleton;
    bool _musicPausedForVideo = false;
};

// A broken-down date: year, month (1-12) and day; every other field 0.
std::tm make_tm(int year, int month, int day);

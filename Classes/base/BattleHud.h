// BattleHud: the HUD of the player's own base (stage -1). It registers itself
// as GameManager's battleHud while it lives. The base pages (buildings,
// workers, army, rankings, shop) build on the state the constructor gives.
// Stand-in until Home base I lands: the state and the hooks only; onInitComplete loads nothing yet.
#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "base/Color.h"
#include "core/Layer.h"

namespace engine {
namespace ui {
class Text;
class LoadingBar;
}  // namespace ui
}  // namespace engine

class Movable;
class UnitInfo;

class BattleHud : public engine::Layer {
public:
    static BattleHud* create();
    // The colour of a unit's level (rings in battle, cards in the army screens).
    static engine::Color3B getCardColorForLevel(int level);
    bool init() override;
    ~BattleHud() override;

    // Called once the base map is built: loads the player's base into the world.
    void onInitComplete();
    bool isInitCompleteCalled = false;

    // The world selected `unit` in the base (null: the selection was emptied): the action panel follows.
    // Stand-in until "Home base II" lands: the call is only recorded, as the base's selection
    // (selectedUnit, which the world's building move reads).
    void onUnitSelected(Movable* unit) {
        lastUnitSelected = unit;
        selectedUnit = unit;
        ++unitSelectedCalls;
    }
    const Movable* lastUnitSelected = nullptr;
    int unitSelectedCalls = 0;
    // A building placement began: the base's cancel and OK buttons slide in.
    // Stand-in until "Home base I" lands: the call is only counted.
    void showCancelButton() { ++cancelButtonsShown; }
    int cancelButtonsShown = 0;
    // The train popup, and the hero page over it (the arena's way back to the base).
    // Stand-ins until "Army" and "Home base I" land: the calls are only counted.
    void onTrainClick() { ++trainPopupsOpened; }
    void onHeroClick() { ++heroPagesOpened; }
    int trainPopupsOpened = 0, heroPagesOpened = 0;
    // The world moved an upgrading building: its upgrade arrow is made again over it.
    // Stand-in until "Home base II" lands: the call is only recorded.
    void addUpgradeEffect(Movable* building, bool) {
        lastUpgradeEffectFor = building;
        ++upgradeEffectsAdded;
    }
    const Movable* lastUpgradeEffectFor = nullptr;
    int upgradeEffectsAdded = 0;
    // A building of the base moved: the base string ("KEY_BUILDINGS") is stored again.
    // Stand-in until "Home base I" lands: the call is only counted.
    void updateBuildingsSaveData() { ++buildingsSaveDataUpdates; }
    int buildingsSaveDataUpdates = 0;

    // Layout and current job
    engine::Size size;
    float currentJobRemainTime = 0;
    engine::ui::Text* lblCurrentRemainTime = nullptr;
    engine::ui::LoadingBar* pbCurrentRemainTime = nullptr;
    engine::Node* buildingTemplate = nullptr;
    Movable* selectedUnit = nullptr;
    // Workers
    int workerCount = 1;
    int availableWorkerCount = 1;
    int currentJob = 0;
    int currentJobDetailIndex = -1;
    bool isAnybodyMoving = false;
    int timePassedFromLastAccess = 0;
    // Objects and records
    std::vector<Movable*> buildings, unitsDeck, unitsHeroDeck;
    std::vector<UnitInfo*> unitInfoListHeroDeck, unitInfoListDeck, unitInfoListInventory, unitInfoListHeroInventory;
    // Rankings
    std::vector<std::string> topRankIDs, topRankNames;
    std::vector<int> topRankTrophys;
    int myRank = 999;
    // Server polling
    // networkStateGetData: the server client sets kReplyApplied once a reply for the base is
    // applied; the base's update moves it to kReplyHandled and acts on its request flags.
    enum NetworkState : int { kNoReply = 0, kReplyApplied = 3, kReplyHandled = 4 };
    int networkStateGetData = kNoReply;
    float oneSecChecker = 0, oneSecCheckerForUI = 0;
    bool isLoadAllUserDataRequested = false, isTopRankRequested = false, isMyRankRequested = false;
    bool isMyRankReceived = false, reopenUnitTrainInfoRequested = false, isLastAccessTimeRequested = false;
    bool isVisitRequested = false, addShieldRequested = false;
    // Map and time
    engine::Size mapSize;
    float lastTimeLeftToMidnight = 90000;
    time_t shieldEndTimeT = 0;
    // Tutorial and talk
    bool isLoadComplete = false;
    int tutorialIndex = 0;
    bool tutorialEnded = false;
    int talkIndex = 0;
    std::string talkText;
    // Rewards and army
    int gemRewardCount = 0, goldRewardCount = 0, treeRewardCount = 0;
    float svUpgardeX = 0;
    bool shouldSaveDeckAndInventoryWhenExitTrainPopup = false;
    int inventoryCountMax = 50;
    // Video waits
    int videoStoreWaitForNextVideoTime = 300;
    int videoGachaWaitForNextVideoTime = 21600;
    // Castle
    engine::Vec2 castlePos;
};

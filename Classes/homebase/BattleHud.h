// BattleHud: the page of the player's own base (stage -1). The own-base scene
// creates it over the world; while it lives GameManager::battleHud points to
// it, and every way out of the base clears that pointer before the scene goes.
//
// It owns the base's layout ("Battle.csb": the top bar with the gem, gold and
// lumber counters, the base's buttons), the popup stack of the base's
// popups (the top bar moves into those that show the counters), the lists of
// the village's objects and of the army, and the request flags through which
// the game server's replies reach the base: the server client only sets
// networkStateGetData, the tick acts on the flags once a second.
//
// Two periodic callbacks run the base: `update` (the 0.1 s tick of PageBase:
// village jobs, video rewards; once a second failures, the raid result, replies
// and the figures' tiles) and `updateUI` (scheduled by the load: counters,
// the finish price; once a second army upgrades, the server day, the popups'
// refreshers and the red dots).
//
// Times are server seconds (TolvaneServerManager::getCurrentTimeT). Until the
// server clock has a time, no job runs or stores a time and no day is decided.
//
// Topics, one source each:
//   BattleHud.cpp           construction, set-up, entry, popups and the top bar, the toast, the back key,
//                           leaving the base, the ban notice's close
//   BattleHudTick.cpp       the base tick and the display refresh
//   BattleHudBaseString.cpp the base string, loading the base, the user data query
//   BattleHudEconomy.cpp    the economy tables and the building kinds
//   BattleHudPlacement.cpp  building placement and construction, trees, the gem finish, tile conversions
//   BattleHudWorkers.cpp    workers, their popup and the no-worker offer
//   BattleHudSelection.cpp  the selection panel, the information and upgrade popup, starting an upgrade,
//                           the upgrade arrow
//   BattleHudCollection.cpp production of mines and lumber mills and collecting it
//   BattleHudRewards.cpp    the reward boxes
//   army/ShopLayer.cpp      the shop, and the base page's ways into it
//   BattleHudBattle.cpp     the battle popup: the search and its rest, the local battle grid
//   BattleHudDefence.cpp    the defence record: raids suffered and revenge, top players and visits, shields
//   army/BattleHudArmy.cpp  army records: inventory, deck and hero tiles, food, unit times, figures
//   army/BattleHudTrain.cpp the train popup: tabs, deck and inventory cards, saves, red dots, refresh
//   army/BattleHudUnitInfo.cpp the unit info popup and the soldier actions
//   army/BattleHudHire.cpp  the daily hire offer
//   army/BattleHudDraw.cpp  random unit draws and their reveal
//   army/BattleHudFusion.cpp unit fusion in up to four slots
//   army/BattleHudMissions.cpp the daily missions and the daily reset
//   army/BattleHudAttendance.cpp the attendance board
//   army/BattleHudVideoStore.cpp the video store, its ladders and their grants
//   army/BattleHudTutorial.cpp the base tutorial's talk box and the big-worker popup
// The village's text form and its reader, shared with the raid, are homebase/BaseString.h.
#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Log.h"
#include "base/Vector.h"
#include "base/WeakPtr.h"
#include "common/LayoutLookup.h"
#include "common/PageBase.h"
#include "common/RewardFlight.h"
#include "common/UnitInfo.h"
#include "events/EventKeyboard.h"
#include "homebase/BaseString.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Ref;
namespace ui {
class Button;
class LoadingBar;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class EnemyBase;
class HelloWorld;
class Movable;
class Title;

class BattleHud : public PageBase {
public:
    // networkStateGetData: the server client sets kReplyApplied once a reply for the base is
    // stored; the base's tick moves it to kReplyHandled and acts on its request flags.
    enum NetworkState : int { kNoReply = 0, kReplyApplied = 3, kReplyHandled = 4 };

    // Layouts and node names.
    static constexpr const char* kLayout = "Battle.csb";
    static constexpr const char* kMineButtonLayout = "MineButton.csb";
    static constexpr const char* kWorkerPopupLayout = "WorkerPopup.csb";
    static constexpr const char* kNoWorkerLayout = "NotEnoughWorkerUseGem.csb";
    static constexpr const char* kBanNoticeLayout = "MessageBox.csb";
    static constexpr const char* kInfoLayout = "CastleInfo.csb";
    static constexpr const char* kRewardBoxLayout = "GemRewardMessageBox.csb";
    static constexpr int kLayoutZOrder = 200;
    static constexpr int kBanNoticeZOrder = 4;
    // Child tags of the page: the toast's label and its backing.
    static constexpr int kToastLabelTag = 77, kToastBackTag = 78;
    static constexpr float kTickSeconds = 0.1f;
    // The schedule key of updateUI (the tick is PageBase's kTickKey).
    static constexpr const char* kUIKey = "updateUI";

    // Field codes of the user data query (saveUserData).
    enum FieldCode : int {
        kGemField = 0,
        kGoldField = 1,
        kTreeField = 2,
        kBuildingsField = 3,
        kInventoryField = 4,
        kDeckField = 5,
        kHireOfferField = 7,
    };

    static BattleHud* create();
    // The colour of a unit's level (rings in battle, cards in the army screens).
    static engine::Color3B getCardColorForLevel(int level);
    BattleHud();
    ~BattleHud() override;
    bool init() override;
    void update(float dt) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    // ---- set-up, popups, toast, leaving (BattleHud.cpp)
    // Called by the scene once the base map exists: loads the base, or first asks the server for the record.
    void onInitComplete();
    bool isInitCompleteCalled = false;
    // Leaves the base for a new title page (1 s fade); null when the base is leaving already.
    Title* onBackClick();
    // Opens the hero page over the train popup.
    void onHeroClick();
    // Moves the top bar into `parent` at the top of the screen; `slide` slides it to x = -130.
    void moveTopBarTo(engine::Node* parent, bool slide);
    // Closes the top popup; the top bar follows to the popup below or slides home.
    void closePopup();
    using PageBase::closePopup;
    // A toast with a ready text, over every popup open now.
    void showInstanceMessage(const std::string& text);
    using PageBase::showInstanceMessage;
    void onBanMessageBoxClosed();
    // Releases the page's content before a scene change: schedules, children, lists, the key listener.
    void removeUsedAssets();
    // Does nothing (a farm finished; the train popup's tabs).
    void updateStatus(engine::Node*) {}
    // The child "lbl" of `button` shows the sheet's text of `key`.
    static void setLocalizedStringForChildLbl(engine::Node* button, const std::string& key);
    // The node `name` under `root` of kind T; null (logged once per name) when the layout lacks it.
    template <class T = engine::Node>
    T* find(engine::Node* root, const std::string& name) {
        engine::Node* node = layout.node(root, name);
        T* typed = dynamic_cast<T*>(node);
        if (node && !typed) engine::log("BattleHud: \"%s\" is not of the kind the base needs", name.c_str());
        return typed;
    }
    LayoutLookup layout{"BattleHud"};
    // The world of the base, or null.
    static HelloWorld* world();

    // ---- the tick and the display refresh (BattleHudTick.cpp)
    void updateUI(float dt);
    // The longest a village job may still take: a tree 60 s + 60 s per lumber mill, anything else its
    // completion time at its level.
    double getLegalJobLength(Movable* object) const;
    // The same for an object of `unitType` at `level` in a village of `lumberMills` lumber mills.
    static double legalJobLength(int unitType, int level, int lumberMills);
    // True when the server clock has a time; otherwise the base shows "server fail try again" when `tell`.
    bool hasServerTime(bool tell);
    // The day of the month (1-31, UTC) of server second `t`.
    static int serverDayOfMonth(std::time_t t);

    // ---- base string, loading, the user data query (BattleHudBaseString.cpp)
    void updateBuildingsSaveData();
    // Sends the user data query of `fieldCodes` (then empties the list); `extra` ("name=value") is appended.
    void saveUserData(std::vector<int>& fieldCodes, const std::string& extra = "");
    // The query text of `fieldCodes` without sending it.
    static std::string buildUserDataQuery(const std::vector<int>& fieldCodes);
    void loadData();
    // Castle, mine and, for a new player, the tutorial and the trees of the starting base.
    void layStartingBase(bool newPlayer);

    // ---- economy tables (BattleHudEconomy.cpp); storage caps are GameManager's
    int getMaxGold(int castleLevel) const;
    int getMaxTree(int castleLevel) const;
    int getMaxGold() const;
    int getMaxTree() const;
    static int getMineGoldPerHour(int level);
    static int getMineGoldStorage(int level);
    static int getLumbermillTreePerHour(int level);
    static int getLumbermillTreeStorage(int level);
    int getUnitUpgradePriceGold(int unitType, int level) const;
    int getUnitUpgradePriceTree(int unitType, int level) const;
    int getBuildingPriceGold(int buildingIndex) const;
    int getBuildingPriceTree(int buildingIndex) const;
    int getCurrentBuildingCount(int buildingIndex) const;
    int getMaxBuildingCount(int buildingIndex) const;
    static std::string getBuildingName(int buildingIndex);
    static int getUnitIndex(int buildingIndex);
    // -2 for a unit type that stands for no building kind.
    static int getBuildingIndex(int unitType);
    static std::string getBuildingSpriteName(int buildingIndex);
    // Replaces a layout text widget by a glyph label at its place; returns the label.
    static engine::Node* replaceTextToQuilLabel(engine::ui::Text* text);
    static constexpr int kNoBuildingIndex = -2;

    // ---- placement and construction (BattleHudPlacement.cpp)
    enum Job : int { kNoJob = 0, kPlacingBuilding = 2 };
    void showCancelButton();
    void hideCancelButton();
    void onOkClick();
    void onCancelClick();
    // The building of unit type `unitType` under construction for `seconds`, where the template stands.
    Movable* addBuildingCreating(int unitType, float seconds);
    // The collect button over a mine or a lumber mill; nothing for other objects.
    void setupBuilding(Movable* building);
    void setupNonBuilding(Movable*) {}
    // A grown tree of the starting base on tile (x, y), rows from the top; false (logged) off the map.
    bool addTreeToMap(int x, int y);
    int getTileIndexForPos(engine::Vec2 position) const;
    engine::Vec2 getPositionForTileIndex(int index) const;
    static bool isBuilding(int unitType);
    void onCutTreeClick();
    void onCompleteClick();
    void onPopulationClick() {}
    // What cutting a tree costs now: 10 gold + 10 per lumber mill.
    int getTreeCuttingPrice() const;
    // The gem price of finishing `object`'s job now.
    int getGemPriceToFinish(Movable* object) const;
    int countOf(int unitType) const;

    // ---- workers (BattleHudWorkers.cpp)
    static constexpr int kMaxWorkers = 4;
    static constexpr int kGemsPerWorker = 200;
    void updateAvailableWorkerCount();
    bool isWorkerAvailable();
    void showNotEnoughWorkerUseGem();
    void onUseGemToFinishWorkerClick(engine::Ref* button);
    void onWorkerClick();
    void onBuyWorkersClick(engine::Ref* button);
    // Workers the slot conditions open (1 to 4), without bought ones or the special-units text.
    static int workersOpenByProgress();
    // Workers at load: the open slots with the special-units text, or 4 when bought.
    static int workersAtLoad();
    // The busy object whose job ends first (first in the list on a tie), or null; `seconds` its time left.
    Movable* soonestJob(int& seconds) const;

    // ---- army records (army/BattleHudArmy.cpp)
    void updateInventorySaveData();
    void updateDeckSaveData(bool allowEmpty);
    void updateHeroPosSaveData();
    static int getFoodProvide(int unitType);
    int getFoodMax() const;
    int getFoodInUse() const;
    static int getUnitCreatingTime(int unitType, int level);
    static int getUnitUpgradeTime(int unitType, int level);
    EnemyBase* getUnitFromData(const std::string& recordText);
    EnemyBase* getUnitFromInfo(const UnitInfo* record);
    void updateHero();
    void updateUnitInfoInList() {}
    // Once the figures stop walking, their tiles go into the records and the stored texts.
    void recordFigureTiles();
    // The record lists as unit lists, and back (copies).
    static std::vector<UnitInfo> copyOf(const std::vector<std::unique_ptr<UnitInfo>>& list);
    static void fill(std::vector<std::unique_ptr<UnitInfo>>& list, const std::vector<UnitInfo>& records);

    // ---- selection, information and upgrade (BattleHudSelection.cpp)
    static constexpr int kMaxUpgradeLevel = 19;
    // Slides in the row of buttons that fits `unit` (null: slides them out).
    void onUnitSelected(Movable* unit);
    void onInfoClick();
    void onUpgradeClick();
    // "CastleInfo.csb" for the selection, with the upgrade price, time and gains when `forUpgrade`.
    void showInfoPopup(bool forUpgrade);
    void onUpgradeConfirmClick();
    // The green arrow over an upgrading building, in the world.
    void addUpgradeEffect(Movable* building, bool inWorld);
    // The names of the selection panel's buttons now shown, left to right.
    std::vector<std::string> selectionButtons;

    // ---- production and collection (BattleHudCollection.cpp)
    // What `building` (a mine or lumber mill) has made by `now`; a clock ahead of `now` restarts at `now`.
    int getCollectableAmount(Movable* building, std::time_t now);
    // The collect button's name of the building: "newminebutton%d_%d" or "treeButton%d_%d" by its tile.
    static std::string collectButtonName(const Movable* building);
    void onMineButtonClick(engine::Ref* sender);
    void onTreeButtonClick(engine::Ref* sender);
    void updateCollectButtons(std::time_t now);

    // ---- reward boxes (BattleHudRewards.cpp)
    // Gems, gold and lumber that fly to the top bar when the player confirms; `text` is a language key.
    void showGemRewardMessageBox(const std::string& text, int gemCount, int gold, int tree);
    void onCloseGemRewardMessageBox();
    void gemMoveToTopBarDone(engine::Ref* ref);
    void goldMoveToTopBarDone(engine::Ref* ref);
    void treeMoveToTopBarDone(engine::Ref* ref);
    // Boxes that credit and save their one amount as they open.
    void showTreeReward(int amount);
    void showGoldReward(int amount);
    // A box that only tells of one amount already credited: `icon` (may be null) in place of the gem, OK closes it.
    engine::Node* showSingleRewardBox(const char* name, int count, engine::Node* icon);
    // Credits at once what a gem reward box still holds (open, or its icons flying) and saves; the
    // icons still flying are dropped. True when a reward was pending.
    bool settleGemReward();
    // The box's icons still flying to the bar.
    int rewardIconsInFlight() const;

    // ---- the shop (army/ShopLayer.cpp)
    void onShopClick();
    void onMoreGoldClick();
    void onMoreTreeClick();

    // ---- the train popup and the army lists (army/BattleHudTrain.cpp)
    static constexpr const char* kTrainLayout = "Train.csb";
    static constexpr const char* kTrainLayer = "trainLayer";
    static constexpr int kArmyPopupZOrder = 4;
    void onTrainBRClick();
    // Builds the train popup on tab 0 (closing an open one and what lies above it first).
    void onTrainClick();
    void onTrainTab0Click();
    void onTrainTabClick(engine::Ref* sender);
    void onCloseTrainPopup();
    void checkTrainLayerUI(std::time_t now, int secondsToMidnight);
    void updateTrainLayer(engine::Node* popup, std::time_t now, std::time_t videoWatchedTime,
                          std::time_t nextFreeDrawTime, bool videoReady, int secondsToMidnight, bool freeDrawReady,
                          bool woodChestReady, bool goldChestReady);
    void updateTrainLayer1(engine::Node*) {}
    void updateTrainLayer2(engine::Node* popup, bool freeDrawReady, bool videoReady);
    // Closes the popup named `name` and every popup above it; false when none is open.
    bool closePopupsFrom(const std::string& name);
    // Deck and inventory strings written now (an empty deck allowed), the server told at the popup's leaving.
    void armyMoved();
    // Sends deck and inventory (codes 5, 4) when a soldier moved since the last send.
    void sendArmyIfMoved();
    // A layout price: the number `label` shows; -1 (logged) when it shows none.
    static int layoutPrice(engine::Node* label, const char* what);

    // ---- the unit info popup and soldier actions (army/BattleHudUnitInfo.cpp)
    static constexpr const char* kUnitInfoLayout = "UnitTrainInfo.csb";
    static constexpr const char* kUnitInfoLayer = "unitTrainLayer";
    enum UnitInfoKind : int { kHireOffer = 0, kInventorySoldier = 1, kDeckSoldier = 2 };
    void onUnitInDeckClick(engine::Ref* card);
    void onUnitInInventoryClick(engine::Ref* card);
    void showUnitTrainInfo(int kind, int unitType, int level);
    void onMoveToDeckUnitClick();
    void addUnitToDeck(std::unique_ptr<UnitInfo> record);
    void onRemoveFromDeckUnitClick();
    void onFireUnitClick();
    void onConfirmFireClick();
    void onCompleteUnitTrainClick(engine::Ref* button);
    void reopenUnitTrainInfo();
    int upgradeFinishPrice = -1;  // the info popup's "lblCount" as its layout states it

    // ---- hiring (army/BattleHudHire.cpp)
    void refreshSearchState();
    void updateSearchState();
    void onHireClick(engine::Ref* button);
    void onHireUnitClick(engine::Ref* button);
    void onRefreshHireClick();
    void updateTrainLayer3(engine::Node* trainLayer, std::time_t now, int secondsToMidnight);
    // The stored offer; a damaged one is logged and replaced by a fresh draw (stored, nothing reopened).
    void readHireOffer(int types[3], std::string& hired);
    int hireRenewalPrice = -1;  // the units tab's "lblGem" as its layout states it

    // ---- unit draws (army/BattleHudDraw.cpp)
    static constexpr const char* kItemGetLayout = "ItemGet.csb";
    // The weighted draw's table: unit type, weight (of 227), the language key of its draw-tab label.
    struct DrawSlot {
        int unitType;
        int weight;
        const char* labelKey;
    };
    static const std::vector<DrawSlot>& drawTable();
    int getRandomUnit();
    // Whether `unitType` is a soldier of the army: one the weighted draw can give.
    static bool isArmySoldier(int unitType);
    void onTrainGachaClick(engine::Ref* button);
    void onTrainGachaAgainClick(engine::Ref* button);
    void showItemGetAndAddToBag(const std::vector<int>& types);
    void onTrainGachaInfoClick();
    void updateGacha(engine::Node* trainLayer, std::time_t now);
    void onUnitDrawVideoDone();
    // The weighted draw's dice (rand() % n); tests fix it.
    std::function<int(int)> randomSource;

    // ---- unit fusion (army/BattleHudFusion.cpp)
    static constexpr int kFusionSlots = 4;
    void onUpgradeTabClick(engine::Ref* tab);
    void updateUnitListForUpgrade();
    void onUnitClickInUpgradeTab(engine::Ref* card);
    void onSlotClickInUpgradeTab(engine::Ref* slot);
    void onUpgradeClickInUpgradeTab();
    void onCompleteUpgradeClick(engine::Ref* button);
    void onFinishUpgradeClick();
    void updateUpgrade(engine::Node* trainLayer, std::time_t now);
    // Slot `slot`'s pair code (-1 idle) and end time, damaged codes made idle and far end times pulled in.
    int fusionCode(int slot);
    std::time_t fusionEndTime(int slot);
    void setFusion(int slot, int code, std::time_t end);
    // The four slots as the server keeps them ("fusion"), and back.
    static std::string fusionText();
    static void storeFusionText(const std::string& text);

    // ---- the battle popup, the rest and the local battles (BattleHudBattle.cpp)
    static constexpr const char* kBattlePopupLayout = "BattlePopup.csb";
    static constexpr const char* kBattlePopup = "battlePopup";
    static constexpr int kLocalBattleCount = 16;
    static constexpr double kRestSeconds = 600;
    void onBattleClick();
    void onNetworkBattleClick(engine::Ref* button);
    void onCompleteRestingClick(engine::Ref* button);
    void onLocalBattleClick(engine::Ref* tile);
    void checkBattlePopupUI(std::time_t now);
    // Disables a paid button and enables it again 1 s later.
    static void lockButton(engine::Ref* button);
    int searchPrice = -1;  // the battle popup's "lblGold" as its layout states it

    // ---- the defence record, rankings and shields (BattleHudDefence.cpp)
    static constexpr const char* kDefenceRecordLayout = "DefenceRecord.csb";
    static constexpr const char* kDefenceRecordPopup = "defenceRecordPopup";
    static constexpr int kRevengePrice = 10, kVisitPrice = 100;
    static constexpr int kGemShieldHours = 24, kVideoShieldHours = 6;
    // One raid the base suffered, as the defence record string holds it.
    struct DefenceEntry {
        std::string attackerId, name;
        int stars = 0, trophies = 0, gold = 0, lumber = 0;
    };
    // The entries of a defence record string, the newest first; damaged ones are logged and skipped, stars
    // clamped to 0-3.
    static std::vector<DefenceEntry> readDefenceRecord(const std::string& record);
    // The 1-based place of the last listed player with more trophies than `mine`; 0 when none has.
    static int ownRank(const std::vector<int>& trophies, int mine);
    void onDefenceRecordClick();
    void showDefenceRecord();
    void onRevengeClick(engine::Ref* button);
    void onVisitTopRankerClick(engine::Ref* button);
    void onBuyShieldWithGem(engine::Ref* button);
    void onPlayForShieldClick(engine::Ref* button);
    void checkDefenceRecordPopupUI(std::time_t now);
    void onShieldVideoDone();
    // Replies the server client reports to the base by kind: a request flag acts on its own reply only.
    enum Reply : unsigned { kTopPlayersReply = 1, kOtherPlayerReply = 2, kShieldReply = 4 };
    // A reply of `kind` has been stored (`failed`: none came, or it carried an "error").
    void replyArrived(Reply kind, bool failed);
    unsigned repliesArrived = 0, repliesFailed = 0;
    int visitPricePaid = 0;  // gold of the revenge or visit under way, given back when it fails
    int shieldGemsPaid = 0;  // gems of the shield purchase under way, likewise
    int shieldPrice = -1;    // the defence record's "lblGemCount" as its layout states it

    // ---- popups of the daily loops (army/BattleHudMissions.cpp)
    // Loads `layoutFile`, adds it at `zOrder` named `name`, pushes it on the popup stack and centres it on
    // the page; null (logged) without the layout.
    engine::Node* openLayoutPopup(const char* layoutFile, const char* name, int zOrder);

    // ---- daily missions (army/BattleHudMissions.cpp)
    static constexpr const char* kDailyMissionLayout = "DailyMission.csb";
    static constexpr const char* kDailyMissionPopup = "dailyMission";
    // Missions by the tag of their button: a colosseum, the day's campaign stage, a raid, a local battle.
    enum Mission : int { kMissionArena = 0, kMissionCampaign = 1, kMissionRaid = 2, kMissionLocalBattle = 3 };
    static constexpr int kMissionCount = 4;
    static constexpr int kMissionGems = 5;
    void onMissionClick();
    void onDailyMissionClick(engine::Ref* button);
    // The open popup's countdown; on a new server day every mission, claim and video ladder starts again.
    void checkDailyMissionUI(bool isNewDay, int secondsToMidnight);
    // Whether mission `mission` was won today (the battle world's end of battle sets it).
    static bool isMissionDone(int mission);

    // ---- attendance rewards (army/BattleHudAttendance.cpp)
    static constexpr const char* kAttendLayout = "AttendReward.csb";
    static constexpr const char* kAttendPopup = "dailyReward";
    static constexpr int kAttendSlots = 16;
    void onDailyRewardClick();
    void onDailyRewardReceiveClick(engine::Ref* ref);
    // The next slot to claim (0-15); a stored cursor that is no number or negative reads 0 (logged).
    static int attendCursor();

    // ---- the video store (army/BattleHudVideoStore.cpp)
    static constexpr const char* kVideoStoreLayout = "VideoStore.csb";
    static constexpr const char* kVideoStorePopup = "videoStore";
    static constexpr const char* kUnitRewardBox = "unitRewardMessageBox";
    enum VideoTab : int { kRandomTab = 0, kUnitTab = 1, kGemTab = 2 };
    static constexpr int kVideoTabs = 3, kVideoSteps = 12;
    void onVideoStoreClick();
    void onVideoTabClick(engine::Ref* sender);
    void onVideoRandomClick();
    void onVideoUnitClick();
    void onVideoGemClick();
    // The unit of the day for counter `d`.
    static int getUnitIndexForVideoStore(int d);
    void checkVideoStoreUI(std::time_t now, bool newDay, int secondsToNextDay);
    // The grant of a watched video of index 9, 10 or 11 (the base tick), at server time `now`.
    void onVideoStoreVideoDone(int videoIndex, std::time_t now);
    // The stored step of `tab`, 0-12; a value outside is clamped (logged).
    static int videoStoreStep(int tab);

    // ---- the base tutorial (army/BattleHudTutorial.cpp)
    static constexpr int kTutorialLines = 11;
    // Starts the talk box unless the tutorial is done.
    void checkTutorial();
    void onTutorialBoxClick();
    void talkBoxUpdate(float dt);
    // The one-off talk popup with the standing big worker and a ready text.
    void showTutorialWithBigWorker(const std::string& text);

    // ---- members, in the base page's order (defaults as the page starts); `size` is PageBase's
    engine::Node* hudLayer = nullptr;  // root of "Battle.csb"
    engine::ui::Button* btnComplete = nullptr;
    float currentJobRemainTime = 0;
    engine::ui::Text* lblCurrentRemainTime = nullptr;
    engine::ui::LoadingBar* pbCurrentRemainTime = nullptr;
    engine::Node* buildingTemplate = nullptr;
    Movable* selectedUnit = nullptr;
    int workerCount = 1;
    int availableWorkerCount = 1;
    int currentJob = kNoJob;
    int currentJobDetailIndex = -1;
    bool isAnybodyMoving = false;
    int timePassedFromLastAccess = 0;
    engine::Vector<Movable*> buildings;      // every village object, in load then creation order
    engine::Vector<Movable*> unitsDeck;      // entry i shows unitInfoListDeck[i]
    engine::Vector<Movable*> unitsHeroDeck;  // entry i shows unitInfoListHeroDeck[i]
    // The army's records, owned by their list: a move between lists moves the pointer, so
    // selectedUnitInfo stays valid.
    std::vector<std::unique_ptr<UnitInfo>> unitInfoListHeroDeck;
    std::vector<std::unique_ptr<UnitInfo>> unitInfoListDeck;
    std::vector<std::unique_ptr<UnitInfo>> unitInfoListInventory;
    std::vector<std::unique_ptr<UnitInfo>> unitInfoListHeroInventory;
    std::vector<std::string> topRankIDs, topRankNames;
    std::vector<int> topRankTrophys;
    UnitInfo* selectedUnitInfo = nullptr;
    engine::Node* ndTopBar = nullptr;  // retained: it moves between parents
    engine::ui::Text* lblGemInHud = nullptr;
    engine::ui::Text* lblGoldInHud = nullptr;
    engine::ui::Text* lblTreeInHud = nullptr;
    int lastGemUpdated = 0, lastGoldUpdated = 0, lastTreeUpdated = 0;
    int networkStateGetData = kNoReply;
    float oneSecChecker = 0, oneSecCheckerForUI = 0;
    bool isLoadAllUserDataRequested = false, isTopRankRequested = false, isMyRankRequested = false;
    bool isMyRankReceived = false, reopenUnitTrainInfoRequested = false, isLastAccessTimeRequested = false;
    bool isVisitRequested = false, addShieldRequested = false;
    int hireIndex = 0;
    engine::Size mapSize;
    int myRank = 999;
    float lastTimeLeftToMidnight = 90000;
    time_t shieldEndTimeT = 0;
    engine::EventListenerKeyboard* keyListener = nullptr;
    bool isLoadComplete = false;
    int tutorialIndex = 0, talkIndex = 0;
    bool tutorialEnded = false;
    engine::Node* tutorialNode = nullptr;
    std::string talkText;
    int gemRewardCount = 0, goldRewardCount = 0, treeRewardCount = 0;
    float svUpgardeX = 0;
    bool shouldSaveDeckAndInventoryWhenExitTrainPopup = false;
    int videoStoreWaitForNextVideoTime = 300;
    int videoGachaWaitForNextVideoTime = 21600;
    int inventoryCountMax = 50;
    engine::Vec2 castlePos;

    // ---- state of this implementation
    bool isLeaving = false;           // a way out has begun: no second one, no more loading
    bool castleRefetched = false;     // a base without a castle has asked the server for the record again
    bool jobTimesWaitForClock = false;  // busy objects were loaded before the server clock had a time
    bool areCancelButtonsShown = false;
    std::vector<engine::WeakPtr<RewardFlight>> rewardFlights;  // a gem reward box's currencies on their way
    // The army screens (army/): the record a hire slot offers (owned until hired), and the train popup's
    // build in progress (its refresh waits) and rebuild (closing it then is no leaving).
    std::unique_ptr<UnitInfo> hireOffer;
    bool isBuildingTrainLayer = false;
    bool isRebuildingTrainLayer = false;

private:
    void bindLayout();
    // Reward boxes (BattleHudRewards.cpp).
    void flightLanded(bool cutShort);
    void saveRewardTotals();
    void showOneAmountReward(int amount, bool gold);
    void updateCounters();
    void advanceJobs(float dt);
    void finishJob(Movable* object);
    void takeVideoReward();
    void creditRaidResult();
    void actOnReplies();
    void updateArmyUpgrades(std::time_t now);
    bool checkServerDay(std::time_t now);
    void updateRedDots(int serverDay);
    void showBanNotice();
    // The battle popup and the defence record (BattleHudBattle.cpp, BattleHudDefence.cpp).
    void buildLocalBattleGrid(engine::Node* popup);
    void fetchChosenPlayer(engine::Ref* button, int price, const char* fields);
    // True (and the reply's `failed`) when a reply of `kind` has come since it was last taken.
    bool takeReply(Reply kind, bool& failed);
    void actOnRaidReplies();
    void startChosenRaid();
    // Loading's steps (BattleHudBaseString.cpp).
    void loadInventory();
    void loadDeck(bool fromText);
    void loadWorkers();
    // One checked record of the base string on the map, as a village object; a busy one's job time is
    // restored for a village of `lumberMills` lumber mills, and `jobCut` set when its end had to be cut.
    Movable* placeLoaded(const baseString::Placement& placement, int lumberMills, bool& jobCut);
    // `wanted` when its footprint is free, or the free spot nearest to its record's tile (column, row
    // from the bottom); false when the map has none.
    bool findFreePlacement(const baseString::Placement& wanted, baseString::Placement& found);
};

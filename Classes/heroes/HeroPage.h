// HeroPage: the hero page, opened as the popup "heroPage" by the title and the
// base: a deck of up to 12 heroes, a scrolling inventory row, two chests that
// draw heroes, the hero detail (upgrade, deck moves, release), fusion, the
// hero arena and the first-visit tutorial. One topic file each:
//   HeroPage.cpp          building, the poll, the rebuild, order, the stored lists and their sends, closing, shop
//   HeroPageChests.cpp    the chests, the free pick through the server clock, the draw and its show, draw rates
//   HeroPageDetail.cpp    the detail popup, upgrade, moves between the lists, release
//   HeroPageFusion.cpp    fusion: candidates, three slots, the result show
//   HeroPageArena.cpp     the hero arena: mode choice, panel, tickets, rankers, the match, weekly reward
//   HeroPageTutorial.cpp  the tutorial boxes and the arrow
//
// Every change to a list goes in one order: the list in memory, both stored
// forms (record keys and the text the server keeps), the changed fields sent
// at once, then the page rebuilt from the store. Lists marked changed are sent
// once more when the page closes or the app goes to the background.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/LayoutLookup.h"
#include "common/PageBase.h"
#include "common/UnitInfo.h"
#include "units/UnitType.h"

namespace engine {
class Ref;
}

class HeroPage : public PageBase {
public:
    static HeroPage* create();
    HeroPage() = default;
    ~HeroPage() override;
    bool init() override;
    void update(float dt) override;

    using HeroList = std::vector<std::unique_ptr<UnitInfo>>;

    // ---- field codes of the user data query this page sends
    enum FieldCode : int { kGemField = 0, kGoldField = 1, kTreeField = 2, kHeroInventoryField = 10, kHeroDeckField = 11 };
    static constexpr int kDeckCapacity = 12;
    static constexpr int kTopRank = 4;
    static constexpr float kCardStride = 261;
    static constexpr int kFigureTagBase = 100000;
    static constexpr const char* kLayoutName = "heroPage";

    // ---- the page, its lists and their stored forms (HeroPage.cpp)
    void updateHeroes();
    void updateHeroInventorySaveData();
    void updateHeroDeckSaveData();
    // Sends the lists whose change flag is set: the deck (11) before the inventory (10).
    void checkChangesForHeroes();
    void clearVectors();
    void onCloseHeroPage();
    void onSortByRarity();
    void onSortBySlot();
    void onNeverShowHeroAlertClick();
    void onHeroShopClick();
    // The stored text forms: "_" then "type/level+rank*100_" per inventory record, or
    // "type/level+rank*100/x/y_" per deck record.
    static std::string heroInventoryText(const HeroList& list);
    static std::string heroDeckText(const HeroList& list);
    // True when `list` holds three records of one type and one rank below the top (fusion could join them).
    static bool hasFusibleGroup(const HeroList& list);
    // Sends `codes` to the game server at once.
    void sendFields(std::vector<int> codes);
    // The heroes of a hero list text ("type/level+rank*100_...", as gifts and prizes carry them): an entry of
    // fewer than two "/" fields is skipped and fields after the second are ignored; an entry that is no hero
    // (not two whole numbers, a type outside 47-91, a level outside 0-99, a rank outside 0-4) is skipped with a
    // log line naming `from`.
    static std::vector<UnitInfo> readHeroList(const std::string& text, const char* from);
    // Heroes won outside the page (post box, roulette, monthly event) join the stored inventory in the page's
    // order: both stored forms written, then field 10 sent at once. Heroes that readHeroList would refuse are
    // skipped with a log line.
    static void addToStoredInventory(const std::vector<UnitInfo>& heroes);

    // ---- chests and draws (HeroPageChests.cpp)
    struct Chest {
        int minRank, maxRank;
        std::vector<int> rankWeights;  // of minRank .. maxRank
        int price, againPrice;
        int freeInterval;              // seconds from a free pick to the next
        const char* keyPicture;
        const char* closedPicture;
        const char* openPicture;
    };
    static const Chest& chest(int number);  // 0 wood, 1 gold
    struct DrawableHero {
        int unitType;
        int weight;
    };
    static const std::vector<DrawableHero>& drawableHeroes();
    static std::vector<int> getPickPossibleHeroes();
    static int getPickRate(int type);
    void updateChests();
    void onChestClick(engine::Ref* sender);
    void requestTimeForGacha();
    // Called by the server time reply while the page waits for the time of a chest draw.
    void onTimeRecievedForGacha() {
        isTimeRequestedForGacha = false;
        isTimeReceivedForGacha = true;
    }
    void handleTimeReceivedForGacha();
    void showChestOpenWithGemAskPopup(int price);
    void onConfirmChestOpenWithGem();
    void pickHero(int minRank, int maxRank);
    void onHeroWoodChestGachaAgainClick();
    void onHeroGoldChestGachaAgainClick();
    void onClosePickHero();
    void onHeroDrawRateInfoClick();
    // Draws below n; the game's generator unless a test sets one.
    std::function<int(int)> randomSource;
    int randomBelow(int n);

    // ---- detail, upgrade, moves, release (HeroPageDetail.cpp)
    void onEquipedHeroClick(engine::Ref* sender);
    void onHeroInInventoryClick(engine::Ref* sender);
    void showHeroDetail(UnitInfo* info, bool showLightning);
    void onUpgradeUnitClick();
    void onMoveToDeckUnitClick();
    void onRemoveFromDeckUnitClick();
    void onFireHeroClick();
    void onFireOk();
    // Both lists stored and flagged, deck and inventory sent, the detail closed, the page rebuilt.
    void heroMovedBetweenLists();
    engine::Color3B getRankColor(int rank) const;
    // The figures the detail shows.
    struct HeroFigures {
        int hp, attack, skill, maxShownLevel;
    };
    static HeroFigures figuresOf(const UnitInfo& hero, bool healerAndFeatured);
    static bool isFeatured(int unitType);

    // ---- fusion (HeroPageFusion.cpp)
    void onFusionClick();
    // The candidate groups of `inventory` in the fusion page's order.
    static std::vector<UnitInfo*> fusionCandidates(const HeroList& inventory);
    void updateUnitListForFusion();
    void onHeroInFusionClick(engine::Ref* sender);
    void onSelectedHeroClickForFusion(engine::Ref* sender);
    void onFusionButtonClick(engine::Ref* sender);
    void onOkFusionResult();

    // ---- hero arena (HeroPageArena.cpp)
    void onHeroPvpClick();
    void onPvpModeClick(engine::Ref* sender);
    void showPvpInfo(int number);
    void onPlayPvpClick(engine::Ref* sender);
    void onVideoForTicketClick(engine::Ref* sender);
    // Reward hook of a watched arena-ticket video.
    void onPvpTicketVideoDone() { isVideoDoneForPvpTicket = true; }
    void onRankerClick(engine::Ref* sender);
    void showPvpReward(const std::string& strReward);
    void updatePvp(float dt);
    struct RewardTier {
        float belowPercent;  // the tier holds percents below this
        int gems;
        int keys;
        bool goldKeys;
    };
    static const std::vector<RewardTier>& rewardTiers();
    static const RewardTier& rewardTierFor(int rank, int total);
    // Seconds an arena request may go unanswered before the wait ends: the HTTP client's time-outs.
    float pvpWaitLimit() const;
    float pvpWaitSeconds = -1;  // counting while an arena request waits; -1: none waits
    static constexpr int kLastMinutesLock = 300;
    static constexpr int kTicketRefillSeconds = 3600;
    static constexpr int kTicketVideoWait = 3600;

    // ---- tutorial (HeroPageTutorial.cpp)
    void showHeroPageTutorial(const std::string& text);
    void onHeroPageTutorialBoxClick();
    void addGreenArrowToButton(engine::Node* button);
    static constexpr int kTutorialRewardGems = 100;

    // The node `name` under `root` of kind T; null (logged once per name) when the layout lacks it.
    template <class T = engine::Node>
    T* find(engine::Node* root, const std::string& name);
    engine::Node* heroLayout() const { return getChildByName(kLayoutName); }
    // Adds a loaded layout as a named popup of the page, centred on the window (horizontally only when `xOnly`).
    engine::Node* openPopup(const char* file, const char* name, int zOrder, bool xOnly = false);
    std::string text(const char* key) const;

    // Heroes; the page owns the records of its lists.
    HeroList unitInfoListHeroInventory;
    HeroList unitInfoListHeroDeck;
    std::vector<UnitInfo*> unitInfoListHeroInventoryArrangedForFusion;  // records of the inventory
    std::vector<UnitInfo*> unitInfoListHeroSelectedForFusion;
    bool isTimeRequestedForGacha = false;
    int requestedChestType = -1;  // -1: no chest waits for the server time
    bool isTimeReceivedForGacha = false;
    int heroPageTutorialIndex = 0;
    engine::Node* heroPageTutorialNode = nullptr;
    bool shouldSaveHeroDeckInfo = false;
    bool shouldSaveHeroInventoryInfo = false;
    UnitInfo* selectedUnitInfo = nullptr;  // a record of one of the lists above
    // pvpNetworkState: the server client sets kPvpReplyApplied once a hero arena reply is applied
    // (kPvpNoOpponent when the 12-hero search found nobody); the page's update moves it on.
    enum PvpNetworkState : int { kPvpRankAsked = 2, kPvpReplyApplied = 3, kPvpReplyHandled = 5, kPvpNoOpponent = 6 };
    int pvpNetworkState = kPvpReplyHandled;
    std::vector<std::string> pvp6RankInfoName;
    std::vector<std::string> pvp6RankInfoData;
    std::vector<int> pvp6RankInfoTrohpy;
    int pvp6MyRank = -1;
    int pvp6TotalUserCount = -1;
    std::string pvp6Reward;
    std::vector<std::string> pvp12RankInfoName;
    std::vector<std::string> pvp12RankInfoData;
    std::vector<int> pvp12RankInfoTrohpy;
    int pvp12MyRank = -1;
    int pvp12TotalUserCount = -1;
    std::string pvp12Reward;
    bool isPvpInfoRequested = false;
    int pvpNumber = 6;
    bool isPvpFindMatchRequested = false;
    bool isVideoDoneForPvpTicket = false;
    int chestOpenPrice = 0;
    bool isPollStopped = false;  // the page left for an arena battle

    LayoutLookup layout{"HeroPage"};

private:
    // Records of `list` read fresh from the store.
    static void fill(HeroList& list, std::vector<UnitInfo> records);
    void placeInventoryCards(const std::vector<int>& order);
};

template <class T>
T* HeroPage::find(engine::Node* root, const std::string& name) {
    return root ? dynamic_cast<T*>(layout.node(root, name)) : nullptr;
}

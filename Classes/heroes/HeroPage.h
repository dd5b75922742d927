// HeroPage: the hero page (hero deck and inventory, chests, the hero arena),
// a page of its own opened as the popup "heroPage" by the title and the base.
// It has every member and start value of the hero page, and the hooks the
// application, GameManager and the server client call.
// Stand-in until Heroes and events I lands: the page's screens and requests.
#pragma once
#include <string>
#include <vector>

#include "core/LayoutLookup.h"
#include "core/PageBase.h"
#include "core/UnitInfo.h"

class HeroPage : public PageBase {
public:
    static HeroPage* create();
    HeroPage() = default;
    ~HeroPage() override;
    bool init() override;

    // Sends a changed hero deck or inventory to the game server.
    // Stand-in until Heroes and events I lands: it only clears the change flags and logs what would be sent.
    void checkChangesForHeroes();
    // Reward hook of a watched arena-ticket video.
    void onPvpTicketVideoDone() { isVideoDoneForPvpTicket = true; }
    // Called by the server time reply while the page waits for the time of a chest draw.
    void onTimeRecievedForGacha() {
        isTimeRequestedForGacha = false;
        isTimeReceivedForGacha = true;
    }

    // Heroes are kept as values: the lists own their records.
    std::vector<UnitInfo> unitInfoListHeroInventory;
    std::vector<UnitInfo> unitInfoListHeroDeck;
    std::vector<UnitInfo> unitInfoListHeroInventoryArrangedForFusion;
    std::vector<UnitInfo> unitInfoListHeroSelectedForFusion;
    bool isTimeRequestedForGacha = false;
    int requestedChestType = -1;  // -1: no chest waits for the server time
    bool isTimeReceivedForGacha = false;
    int heroPageTutorialIndex = 0;
    engine::Node* heroPageTutorialNode = nullptr;
    bool shouldSaveHeroDeckInfo = false;
    bool shouldSaveHeroInventoryInfo = false;
    const UnitInfo* selectedUnitInfo = nullptr;  // points into one of the lists above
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

private:
    LayoutLookup _layout{"HeroPage"};
};

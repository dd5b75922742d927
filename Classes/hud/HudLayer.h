// HudLayer: the battle HUD over every battle but the own base. The world
// writes its resource labels and objective lines and calls its hooks; the
// HUD's pages (command ring, panels, popups, results, story talk) build on
// the state the constructor gives below.
#pragma once
#include <string>
#include <vector>

#include "base/Vector.h"
#include "core/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class UnitInfo;

class HudLayer : public engine::Layer {
public:
    static constexpr int kShortcutCount = 5;
    static constexpr int kMenuSlots = 6;

    static HudLayer* create();
    bool init() override;
    ~HudLayer() override;

    // Opens the in-game menu over the stage: plays the menu sound and marks the menu open.
    void onMenuClick();
    // Reward hook of a watched video: marks support troops due for indexes 4 to 6.
    void videoDone();

    // Hooks the battle scene calls while it builds the world (their pages fill them in).
    void addListener();
    void showCredit();
    void setRaid();
    // Command `command` into slot `slot` (0-5) of the command ring; -1 empties it.
    void setMenu(int slot, int command);
    void showEvent(int index, bool flag);
    void initShortcuts(engine::Vec2 startPos);

    // Hooks the world calls during the battle. Stand-in until Battle HUD II (raid stars and result)
    // and Battle HUD IV (support offer) land: they keep what was asked so the battle's flow is visible.
    void showSupportOffer() { ++supportOffersShown; }
    void showStarForRaid(int index) { starsShownForRaid = index + 1; }
    void showRaidResultWithSaveRecord() { showRaidResult(true); }
    void showRaidResult(bool saveRecord) {
        ++raidResultsShown;
        raidRecordSaved = raidRecordSaved || saveRecord;
    }
    int supportOffersShown = 0;
    int starsShownForRaid = 0;
    int raidResultsShown = 0;
    bool raidRecordSaved = false;

    bool isMenuOpen = false;
    bool isSupportVideoDone = false;
    int menuCommands[kMenuSlots] = {-1, -1, -1, -1, -1, -1};

    // Nodes the world writes: made by init.
    engine::Label* lblGold = nullptr;
    engine::Label* lblLumber = nullptr;
    engine::Label* lblFood = nullptr;  // "food in use/food available"
    engine::Label* lblTimer = nullptr;
    engine::Label* lblPvpCount = nullptr;
    engine::Node* rightBottomPanelForCampaign = nullptr;  // child "ndMission" holds "lblCondition0".."2"

    // Popups and scene
    engine::Vector<engine::Node*> popupArray;
    std::string selectedMenuName = "-1";
    bool isInScene = false;
    bool isSceneChanging = false;
    // Story talk
    int eventIndex = -1;
    bool isReadyToShowNextTalk = false;
    int talkState = 0;
    int answer = -1;
    bool inputShouldWait = false;
    int talkIndex = 0;
    std::string talkText;
    // Ending
    int endingIndex = 0, endingTalkIndex = 0, lastEndingTalkY = 0;
    engine::Vector<engine::Sprite*> endingTalkArray;
    // Rewarded video
    bool videoDoneRequested = false;
    bool isVideoDone = false;
    // Control groups
    int selectedShortcut = -1;
    int shortcutCount = kShortcutCount;
    std::string shortcutList[kShortcutCount];
    // Results
    float resultTime = 0;
    engine::Node* resultPopup = nullptr;
    int resultUsedGold = 0, resultEarndGold = 0, resultUsedLumber = 0, resultEarndLumber = 0;
    int resultProduce = 0, resultKill = 0;
    bool isWon = false;
    // Tutorial
    engine::Node* priceInfo = nullptr;
    engine::Node* tutorialNode = nullptr;
    engine::Node* tutorialHowTo = nullptr;
    engine::Sprite* tutorialHand = nullptr;
    int tutorialHowToIndex = 0;
    int tutorialIndex = 0;
    bool tutorialEnded = false;
    // Save slots
    int selectedSaveSlot = 0;
    // Raid
    bool isRaid = false;
    std::vector<UnitInfo*> deckUnitList;
    std::vector<UnitInfo*> heroDeckUnitList;
    bool isRaidStarted = false;
    // Hero arena
    float pvpTimeLeftToStart = 4;
    float playerHpMax = 0, enemyHpMax = 0;
    float playerHp = 0, enemyHp = 0;
    // The arena bars: both teams' full energy at the start, then their totals as the fight goes.
    void setPvpUI(int ownTotal, int opponentTotal) {
        playerHpMax = playerHp = float(ownTotal);
        enemyHpMax = enemyHp = float(opponentTotal);
    }
    void updatePvpUI(int own, int enemy) {
        playerHp = float(own);
        enemyHp = float(enemy);
    }
    // Loading indicator
    bool hideIndicatorRequested = false;
};

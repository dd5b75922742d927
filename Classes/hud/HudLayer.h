// HudLayer: the battle HUD over every battle but the own base. Its
// construction depends on the scene mode (GameManager::nextScene): the
// resource bar, the clock, the six command buttons it puts on the world layer,
// the campaign panel, the raid deck bar and the right-bottom panel. It runs
// the battle's periodic HUD work (update every 0.1 s, oneSecUpdate every 1 s),
// keeps a popup stack, a loading indicator that swallows every touch, the
// one-line toast, the stage-0 tutorial, the hero arena's versus bar and the
// raid duties (the opponent's base, the stars and the raid result).
//
// The scene builder registers the HUD with GameManager only after init has
// returned: code run from init reads the world, never getHudLayer().
// removeListener is the one way out: every scene change the HUD makes calls
// it first, and afterwards nothing of the HUD is scheduled or listening.
//
// Widgets the layouts must carry are looked up through `layoutWidget`: a
// missing one is logged once ("HUD layout <file> lacks <name>") and the piece
// that needs it is skipped.
//
// Topics, one source each:
//   HudLayer.cpp          construction by mode: resource bar, command buttons, deck bar, panels
//   HudLayerFrame.cpp     the periodic updates, popup stack, loading indicator, story listener,
//                         teardown, the way back to the own base, the game speed
//   HudLayerTutorial.cpp  the stage-0 tutorial, instant messages and the hacker report
//   HudLayerPvp.cpp       the hero arena's versus bar
//   HudLayerCommandRing.cpp  the command ring, the price panel, the campaign panel's slide
//   HudLayerDisassemble.cpp  the disassemble and cancel-building buttons
//   HudLayerRaid.cpp      the opponent's base in a raid, raid stars, the raid result and its popup
//   HudLayerResult.cpp    the win popup, its count-up, its OK with the rate prompt and the clear index
//   HudLayerPvpResult.cpp the hero arena's result panel: decks, fallen heroes, trophies, the post
//   HudLayerChest.cpp     the campaign chest offered over the win popup
//   HudLayerSelectionPanel.cpp  the selection and speed buttons, next match, surrender, control groups
//   HudLayerMenu.cpp      the battle menu: save and load slots, options, quitting to the title
//   HudLayerSave.cpp      the saved match record's writer
//   HudLayerSupport.cpp   the support offer, resuming from a popup, the watched video
//   HudLayerKeys.cpp      the back key, the key flags and the game controllers
//   HudLayerStageExit.cpp the action game's pause popup, result counters and exits over the battle
//                         world (their shared code: hud/StageExit)
//   HudLayerRoles.cpp     the action game's role-playing pages over the battle world (legacy/RolePages)
//   HudLayerRevive.cpp    the action game's continue, revive and free-coin video over the battle world
//                         (shared code: hud/StageRevive), and its empty reset entries
//   HudLayerStory.cpp     the story events: the script line by line, the letterbox, SKIP, the way out;
//                         the action game's dialog pause, NPC message and intro
#pragma once
#include <string>
#include <vector>

#include "base/Vector.h"
#include "core/Layer.h"
#include "common/UnitInfo.h"
#include "events/EventKeyboard.h"
#include "hud/StageRevive.h"
#include "legacy/RolePages.h"
#include "legacy/LegacyHud.h"
#include "ui/Widget.h"

namespace engine {
class Controller;
class DrawNode;
class Event;
class EventListener;
class Label;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class QuilLabel;

class HelloWorld;

class HudLayer : public engine::Layer, public StageRevive, public RolePages, public LegacyHud {
public:
    static constexpr int kShortcutCount = 5;
    static constexpr int kMenuSlots = 6;

    // Z-orders of the HUD's own pieces.
    static constexpr int kPopupBaseZOrder = 200;  // a popup at depth d sits at 200 + d
    static constexpr int kTutorialZOrder = 200;
    static constexpr int kToastZOrder = 200;
    static constexpr int kToastTag = 77;
    static constexpr int kStoryListenerPriority = 10;  // fixed priority of the story touch listener

    // Layout files of the HUD (the editor's names; the loader reads the .json of the same stem).
    static constexpr const char* kMenuButtonLayout = "MenuButton.csb";
    static constexpr const char* kDeckBarLayout = "BottomUnitBar.csb";
    static constexpr const char* kCampaignPanelLayout = "RightBottomPanelForCampaign.csb";
    static constexpr const char* kRightBottomPanelLayout = "RightBottomPanel.csb";
    static constexpr const char* kPvpLayout = "PvpUI.csb";

    static HudLayer* create();
    bool init() override;
    ~HudLayer() override;

    // ---- construction (HudLayer.cpp)
    // The widget `name` under `root` of layout `file`, of kind T; null (logged once per file and
    // name) when the layout lacks it or it is of another kind.
    template <class T>
    static T* layoutWidget(engine::Node* root, const char* file, const std::string& name) {
        engine::Node* node = layoutNode(root, file, name);
        T* widget = dynamic_cast<T*>(node);
        if (node && !widget) reportWrongKind(file, name);
        return widget;
    }
    // The node `name` under `root` (root included); null, logged once, when there is none.
    static engine::Node* layoutNode(engine::Node* root, const char* file, const std::string& name);
    static void reportWrongKind(const char* file, const std::string& name);
    // A new copy of layout `file` named by `pattern` and `index` ("btnMenu%d"); null, logged once per
    // file, when the layout cannot be loaded.
    static engine::Node* numberedLayout(const char* file, const char* pattern, int index);
    // Puts the language text of `key` on `button` as a glyph label (size: a third of its height).
    void addLabelToButton(const std::string& key, engine::ui::Button* button, bool systemFont,
                          const engine::Color3B& color, bool border);

    // ---- periodic work, popups, indicator, listeners and teardown (HudLayerFrame.cpp)
    void update(float dt) override;
    void oneSecUpdate(float dt);
    // Pushes `node` (which the caller adds to the HUD) on the stack at z-order 200 + depth; true.
    bool setAsPopup(engine::Node* node);
    // Takes the top popup off the stack and out of the tree; an empty stack is left alone.
    void closePopup();
    engine::Node* getPopup() const;
    // The popups' button: a nine-slice "uiBoxSmall.png" of `size` at `at` under `parent`, named `name`.
    static engine::ui::Button* addSmallButton(engine::Node* parent, const engine::Size& size, const engine::Vec2& at,
                                              const std::string& name);
    void showIndicator();
    void hideIndicator();
    // The story touch listener of stage intros (fixed priority 10): a touch asks for the next line.
    void addListener();
    // Teardown before a scene change: the world's assets, every listener and schedule of the HUD.
    void removeListener();
    void removeUsedAssets();
    // Back to the player's own base with a 1 s fade.
    void goToBattleScene();
    // World speed int(speed) (game steps a frame) and the engine's time scale speed.
    void setGameSpeed(float speed);

    // ---- the stage-0 tutorial and instant messages (HudLayerTutorial.cpp)
    void talkBoxUpdate(float dt);
    void onTutorialBoxClick();
    void updateTutorialHowTo(float dt);
    // A tutorial step change made by the orders, buttons and units: when the tutorial runs here
    // (tutorialNode set) and stands at step `from`, it enters step `to` (talk typed again from
    // the start) and the talk box's icon "sptIcon" is returned with its actions stopped; else null.
    engine::Sprite* enterTutorialStep(int from, int to);
    // The one-line toast (tag 77): slides up from the bottom edge, stays 2 s, slides back.
    // A new message replaces one still running. Returns the text node.
    QuilLabel* showInstanceMessage(const std::string& text);
    void hackerReportAlert(float dt);

    // ---- hero arena (HudLayerPvp.cpp)
    // Builds the versus bar from "PvpUI.csb" with the two teams' total maximum energy.
    void setPvpUI(int ownTotal, int opponentTotal);
    // Resizes the two energy bars to the teams' current energy (a bar below 30 % turns red for good).
    void updatePvpUI(int own, int enemy);

    // ---- the command ring and the price panel (HudLayerCommandRing.cpp)
    // Command ids: the tag of a command button's "btn" and the world's armed command
    // (HelloWorld::selectedCommand). Train ids are 6 to 10 and 18 to 24, build ids 11 to 17 and 25 to 30.
    enum Command : int {
        kNoCommand = -1,  // an empty slot, its button hidden; no armed command
        kMoveCommand = 0, kStopCommand, kAttackCommand, kGatherCommand, kBuildPage, kAdvancedBuildPage,
        kTrainWorker = 6, kTrainSwordman, kTrainArcher, kTrainHelicopter, kTrainCatapult,
        kBuildCastle = 11, kBuildFarm, kBuildBarracks, kBuildLumbermill, kBuildWatcherTower, kBuildFactory, kBuildAirport,
        kTrainOrcWorker = 18, kTrainOrcAxe, kTrainOrcSpear, kTrainGoblin, kTrainGoblinBomb, kTrainTroll, kTrainWizard,
        kBuildOrcHq = 25, kBuildOrcBunker, kBuildOrcBarracks, kBuildTrollHouse, kBuildTemple, kBuildBarbecue,
        kBackCommand = 31,  // back to the first build page
    };
    // The command button of a slot ("btnMenu<slot>" on the world layer), or null.
    engine::Node* commandButton(int slot) const;
    // Command `command` into slot `slot` (0-5) of the ring: its picture or its unit's icon, caption
    // and prices; -1 empties and hides it. Nothing on the own base.
    void setMenu(int slot, int command);
    // Lays the six buttons out as a hexagon of 270 screen pixels around a world position, fading in.
    void arrangeMenu(engine::Vec2 position);
    // The ring's centre (world layer space) moved in where the ring would leave the screen.
    engine::Vec2 ringCentreOnScreen(engine::Vec2 centre) const;
    // Click handler of every command button's "btn": runs the command of its tag.
    void onCommandClick(engine::Ref* sender);
    // The price panel: why a command cannot be paid, with its prices; hides itself 3 s after the last call.
    void showPriceInfo(const std::string& description, int gold, int lumber, int food);
    void hidePriceInfo();
    // The campaign panel's "btnShowHide": opens or closes the panel.
    void onShowMoreMenuClick(engine::Ref* sender);
    // The story letterbox moves the buttons of `menus` out of the way and back.
    void hideBtns() override;
    void showBtns();

    // ---- the disassemble and cancel-building buttons (HudLayerDisassemble.cpp)
    // The disassemble button slides up from below the screen (made on first use).
    void showDisassembleButton();
    void hideDisassembleButton();
    // The confirm and cancel pair, side by side at the bottom centre.
    void showDisassembleConfirmButtons();
    void hideDisassembleConfirmButtons();
    void onDisassembleClick();
    // Takes down the first selected unit when it is a live building of the player's, refunding a
    // third of its price; the pair hides in any case.
    void onDisassembleConfirmClick();
    void onDisassembleCancelClick();
    // A new "btnCancelBuilding" for a building placement; its tap ends the placement.
    void showCancelBuildingButton();
    void onCancelBuildingClick();

    // ---- the selection panel, game speed, the raid panel and control groups (HudLayerSelectionPanel.cpp)
    static constexpr const char* kShortcutButtonLayout = "ShortcutButton.csb";
    // "btn2xFast" / "btn3xFast": each switches between its speed and 1, and hides the other's marker.
    void on2xFastClick(engine::Ref* sender);
    void on3xFastClick(engine::Ref* sender);
    // Select all / on screen (the player's fighters and heroes) and the drag-select mark's toggle.
    void onSelectAllForces(engine::Ref* sender);
    void onSelectForcesInScreen(engine::Ref* sender);
    void onDragSelectClick(engine::Ref* sender);
    // Pays the price on "lblGold" from the stored gold and leaves for matchmaking; "not enough gold" else.
    void onNextMatchClick(engine::Ref* sender);
    // Back to the own base; nothing is counted.
    void onSurrenderClick(engine::Ref* sender);
    void onUnitInBottomDeckClick(engine::Ref* sender);
    // The row of control-group slots from `startPos` (the minimap frame's right edge) and the delete button.
    void initShortcuts(engine::Vec2 startPos);
    // A slot's "btn": makes its group from the selection, or recalls it and centres the view on it.
    void onShortcutClick(engine::Ref* sender);
    // "deleteShortcut": empties the slot last tapped.
    void onShortcutDeleteClick(engine::Ref* sender);
    // Slot `index`'s root ("btnShortcut<index>"), or null.
    engine::Node* shortcutSlot(int index) const;

    // ---- the story events (HudLayerStory.cpp)
    // Starts event `index` (0 in stage 0's intro, 1 in stage 12's): the letterbox comes in and the
    // first line shows in the first frame the scene is on screen. The flag has no effect.
    void showEvent(int index, bool flag);
    // Every frame of an event: shows the next line when one was asked for; ends at a missing line.
    void onEvent(float dt);
    // A touch in a story scene: finishes the line being typed, else asks for the next line.
    void readyToShowNextTalk();
    // The script ran out: the bars and the speech box go, then the scene is left.
    void endEvent();
    // Leaves the story scene once (later calls do nothing): the title with the stage's ready popup,
    // or the end credits after stage 12's story, through a 2 s fade.
    void onSkipClick();
    // The black bars over the top and bottom 200 pixels, with SKIP on the bottom one.
    void showBlackTopAndBottom();
    void hideBlackTopAndBottom();
    // The battle scene's hook of the credits mode, which nothing selects: empty.
    void showCredit();
    // The action game's talk pieces (showTalk and hideTalk: LegacyHud's); no screen calls them.
    // Pauses the world, the HUD's touches and the touch buttons; the three texts are not shown.
    void showDialog(const char* title, const char* message, const char* buttons);
    using LegacyHud::showDialog;  // the typewriter box's form
    // Resumes them (also without a dialog before).
    void messageBoxClosed(engine::Node* box);
    // A line in the world's talk box under the letterbox, until isReadyToShowNextTalk is set.
    void showSingleNPCMessage(const std::string& text);
    // Every frame of an NPC message: the frame after isReadyToShowNextTalk is set it ends (endEvent).
    void onDisposableMessageEvent(float dt);
    // The intro's story and "Intro.csb" layout over a hidden HUD; nothing hands over afterwards.
    void showIntro();
    void onLoading(float) {}
    void onStartClick() {}
    void onEndCredit() { removeListener(); }

    // ---- the battle menu (HudLayerMenu.cpp)
    static constexpr const char* kMenuLayout = "Menu.csb";
    static constexpr int kSaveSlots = 4;
    // Pauses the world (a multiplayer match runs on) and pushes the menu; save and load are
    // hidden in a multiplayer match and in the colosseum. Each call pushes another menu.
    void onMenuClick();
    // The save list and the load list: four slots from the records' heads.
    void onSaveClick();
    void onLoadClick();
    // A save slot: an empty one is written at once, a used one asks first.
    void onSaveSlotClick(engine::Ref* sender);
    void onOkFromSaveOverwrite();
    // A load slot asks first; OK covers the HUD and builds the saved stage 0.07 s later.
    void onLoadSlotClick(engine::Ref* sender);
    void onOkFromLoadData();
    void goToLoadedStage();
    // The option popup and its two toggles (effects 0 / 1.0, music 0 / 0.3, stored at once).
    void onOptionClick();
    void onEffectClick();
    void onMusicClick();
    // Quit: the analytics event, a match's channel ended, then the title.
    void onExitClick(engine::Ref* sender);
    void goToTitleScene();
    // The text a slot button shows for a stage: "<n>. <title>", a title of more than 6 bytes cut
    // at the last character boundary within them and followed by "..."; "Empty" below stage 0.
    static std::string slotText(int stage);
    // Scales a dimming cover by `scale`, or more where its picture is too small to reach past
    // every edge of `area` from the middle.
    static void scaleToCover(engine::Node* node, float scale, const engine::Size& area);

    // ---- the saved match record (HudLayerSave.cpp)
    // Writes the live world into slot `slot` (0-3): "savedData<slot>", then "savedDataExtra<slot>".
    void saveCurrentStageData(int slot);
    // The two texts of the live world as saveCurrentStageData stores them.
    static std::string savedMatchText(const HelloWorld& world, int stage);
    static std::string savedMatchExtraText(const HelloWorld& world);

    // ---- the support offer (HudLayerSupport.cpp)
    // Pauses the world and opens the three packs (the world's offer, 1.5 s into a stage).
    void showSupportOffer();
    // A card or its video button: asks the host for the pack's video, else toasts.
    void onSupportSelected(engine::Ref* sender);
    // The colosseum's ticket button: a golden ticket buys the pack at once.
    void onSupportSelectedByTicket(engine::Ref* sender);
    // Closes the top popup and resumes the world.
    void onResumeClick();
    // A watched video: one of the support packs (indexes 4 to 6) waits for update.
    void videoDone();

    // ---- keys and controllers (HudLayerKeys.cpp)
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    // The back key: the top popup closes (the world resumes once none is left), a raid leaves for
    // the base, any other battle but the hero arena opens the menu.
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void registerControllerListener();
    // GameManager's key flags (fire 6, jump 7, c 8, left 123, right 124, down 125, up 126).
    virtual void keyDown(int key);
    virtual void keyUp(int key);

    // ---- the action game's remnants (HudLayerLegacy.cpp; the status counters are LegacyHud's)
    engine::Node* hudLayer = nullptr;  // the action game's layout; nothing in the game sets it
    // Flips the battle world's auto-targeting and stores it; with showMessage says which it now is.
    void toggleAuto(bool showMessage);
    void useBomb() {}
    // A soul rises from `from` and flies to the pot counter, which slides in showing the stored count.
    void showPotSoul(const engine::Vec2& from);
    // The side-scrolling game's touch prompt; nothing in the game makes it. (The dialog box and the
    // stage title are LegacyHud's.)
    engine::Node* lblTouch = nullptr;

    // ---- raids and local battles (HudLayerRaid.cpp)
    static constexpr const char* kEnemyInfoLayout = "BattleEnemyInfo.csb";
    static constexpr const char* kRaidResultLayout = "WinPopup.csb";
    static constexpr int kEnemyInfoZOrder = 5;
    // Builds the enemy info panel and the opponent's base (buildings, soldiers, heroes) from
    // GameManager's raidEnemy* texts, which come from the server and are checked record by record.
    void setRaid();
    // Lights raid star `index` (0-2) of the right-bottom panel.
    void showStarForRaid(int index);
    void showRaidResultWithSaveRecord() { showRaidResult(true); }
    // The end of a raid or local battle: trophies, loot, the defence record, the rewards for the own
    // base and the result popup. Acts once per HUD: a later call changes nothing.
    void showRaidResult(bool saveRecord);
    void onOkFromRaidWinPopup(engine::Ref* sender);
    // The deck has been dropped: the next-match button goes, the selection buttons show, the deck
    // bar slides away and isRaidStarted is set.
    void onRaidDeckDropped();
    // The raided player's trophy change D for a raid with `won`, the player's trophies and the
    // opponent's (the player's own change is -D), clamped to [-100, 100].
    static int raidDefenderTrophyChange(bool won, int playerTrophy, int enemyTrophy);
    // The loot of a pool for 0-3 stars: a third of it per star, the whole pool at three.
    static int raidLoot(int pool, int stars);
    // The defence record body; "&" and "=" are dropped from the three texts. `askerKey` is
    // TolvaneServerManager::getAskerKeyPiece(): the server takes the record only from the raid's attacker.
    static std::string defenceRecordBody(const std::string& raidedId, const std::string& ownId,
                                         const std::string& ownName, bool won, int gold, int lumber, int stars,
                                         const std::string& askerKey = "");
    bool isRaidResultShown = false;  // set by the first showRaidResult

    // ---- the end of a battle outside raids (HudLayerResult.cpp)
    // The result of the battle, once per battle (the world's endGame guarantees it): the hero
    // arena's result panel, else the win popup with its count-up and, after some campaign wins,
    // the campaign chest.
    void showWinPopup(bool won);
    // A multiplayer match that nobody won: the same popup with `titleKey`'s text as its title (the
    // lost link, the game out of step), no chest, OK back to the title.
    void showMatchBreak(const char* titleKey);
    // The popup both build: `title`, the five rows counting up, OK, the like button of a user map.
    void buildResultPopup(bool won, const std::string& title);
    // The count-up, every 0.1 s: one step of the first row not finished; OK shows after the last.
    void updateResultPopup(float dt);
    void onOkFromWinPopup(engine::Ref* sender);
    // The rate prompt's buttons, by tag.
    enum RateButton : int { kRateNow = 0, kRateLater = 1, kRateNever = 2 };
    void onReivewPopupButtonClick(engine::Ref* sender);
    // The user map's like toggle: tag 0 (white) and 1 (green).
    void onLikeClick();
    // Raises the clear index of the world's difficulty to its stage (never "LastClearStage" in a
    // multiplayer stage); true when "LastClearStage" rose.
    static bool recordClear(int stage, int difficulty, bool multiplay);
    static constexpr int kResultZOrder = 200;

    // ---- the hero arena's result (HudLayerPvpResult.cpp)
    void showPvpResult(bool won);
    void onPvpResultOk(engine::Ref* sender);
    // The arena trophy change of a result against an opponent's trophies.
    static int arenaTrophyChange(bool won, int trophy, int opponentTrophy);

    // ---- the campaign chest (HudLayerChest.cpp)
    // After a win: offers the chapter's chest when the stage is on its turn and its timer has run
    // out (never in the colosseum); the offer itself uses the chest up. True when offered.
    bool offerCampaignChest();
    void onOpenCampaignChestClick(engine::Ref* sender);
    void onOpenCampaignChest();
    void onOkCampaignChestClick();

    // ---- shared members
    engine::Size size;  // the window size, read by init
    // Nodes the world writes: made by init (null where the mode has none).
    QuilLabel* lblGold = nullptr;
    QuilLabel* lblLumber = nullptr;
    QuilLabel* lblFood = nullptr;  // "food in use/food available"
    QuilLabel* lblTimer = nullptr;  // written by the world's step every second
    engine::Node* priceInfo = nullptr;
    engine::DrawNode* draw = nullptr;  // cleared by the world's touch handlers
    engine::Node* rightBottomPanel = nullptr;             // raids and local battles
    engine::Node* rightBottomPanelForCampaign = nullptr;  // "ndMission" holds "lblCondition0".."2"
    int offsetRight = 0;
    engine::Node* bottomUnitBar = nullptr;  // the raid deck bar
    engine::Node* imgDragSelected = nullptr;
    std::vector<engine::ui::Button*> menus;  // moved by the story letterbox; stays empty

    // Popups and scene
    engine::Vector<engine::Node*> popupArray;  // the last is the top
    std::string selectedMenuName = "-1";
    // Listeners: keyboard, game controller, story touches (null until made).
    engine::EventListener* listener = nullptr;
    engine::EventListener* _listener = nullptr;
    engine::EventListener* touchListener = nullptr;
    // Story talk (the letterbox bars: LegacyHud's)
    bool isSceneChanging = false;           // the story scene is being left
    int eventIndex = -1;
    bool isReadyToShowNextTalk = false;
    int talkState = 0;
    int answer = -1;
    bool inputShouldWait = false;
    // Ending
    int endingIndex = 0, endingTalkIndex = 0, lastEndingTalkY = 0;
    engine::Vector<engine::Sprite*> endingTalkArray;
    // Rewarded video: set by videoDone, consumed by update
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
    engine::Node* tutorialNode = nullptr;   // the talk box group, child at z 200; null without a tutorial
    engine::Node* tutorialHowTo = nullptr;  // the how-to panel, made at the first dismissal
    int tutorialHowToIndex = 0;
    int tutorialIndex = 0;
    bool tutorialEnded = false;
    std::string talkText;
    // The tutorial: bytes of talkText typed, 0 = a step just began. A story: the next script line
    // (the world's dialogue reads it while it shows a line).
    int talkIndex = 0;
    // Save slots
    int selectedSaveSlot = 0;
    // Raid
    bool isRaid = false;  // the mode is a raid or a local battle
    bool isRaidStarted = false;
    // The raid deck: the player's soldiers in deck order, then the heroes of the hero deck.
    std::vector<UnitInfo> deckUnitList;
    std::vector<UnitInfo> heroDeckUnitList;  // stays empty: the heroes travel in deckUnitList
    // Hero arena
    engine::ui::ImageView* imgPvpPlayerEnergy = nullptr;
    engine::ui::ImageView* imgPvpEnemyEnergy = nullptr;
    engine::ui::Text* lblPvpCount = nullptr;  // the start countdown, driven by the world
    engine::ui::Text* lblVs = nullptr;        // the match timer, driven by update
    // A multiplayer stage's "waiting for other player" notice, shown by update while the world waits.
    engine::Label* lblPeerWait = nullptr;
    engine::ui::ImageView* imgPeerWait = nullptr;  // the notice's panel, shown with it
    float pvpTimeLeftToStart = 4;
    float playerHpMax = 0, enemyHpMax = 0;
    // Loading indicator: a server reply asks for the hide; update does it at its next tick.
    bool hideIndicatorRequested = false;

    // ---- the action game's pause popup, counters and exits over the battle world (HudLayerStageExit.cpp)
    // The editor HUD's twin says whether a popup slot is free; the battle HUD always has room.
    bool isPopupAvailable() const { return true; }

protected:
    engine::Node* exitHost() override { return this; }
    engine::Size exitScreenSize() const override { return size; }
    void pauseExitWorld() override;
    void resumeExitWorld() override;
    void bankExitCoins() override;
    void askExitServerTime() override;
    void tearDownForExit() override { removeUsedAssets(); }
    void removeExitListeners() override { removeListener(); }
    void leaveForStageSelect() override;
    std::function<engine::Scene*()> retrySceneMaker() override;

public:
    // ---- the action game's item pages (HudLayerItems.cpp): the battle HUD carries the buy popup, the
    // purchase, the dialog's confirm and the readers (legacy/ItemPages) but opens no shop, slot or SAM page.
    void showShopLayer(const std::string&) {}
    void selectShopItem(engine::Node*) override {}
    void selectInventorySlot(engine::Node*) override {}
    void showSAMShop() {}
    void updateSamShop() {}
    void selectSamShopItem(engine::Node*) override {}
    // A sprite named "sprite" at the button's centre, from a sheet frame (PLIST) or a picture file.
    engine::Sprite* addSpriteToButton(const std::string& fileName, engine::ui::Button* button,
                                      engine::ui::TextureResType type);
    using ItemPages::addSpriteToButton;  // the item icon form

protected:
    const ItemSheets* itemSheets() const override;
    engine::Node* itemHost() override { return this; }
    float itemHostWidth() const override { return size.width; }
    bool addItemPopup(engine::Node* page, int zOrder) override;
    void closeItemPopup() override { closePopup(); }
    void showItemToast(const std::string& text) override { showInstanceMessage(text); }
    int buyLayerZOrder() const override { return kBuyLayerZOrder; }
    engine::Node* legacyHost() override { return this; }
    engine::Node* legacyWidgets() override { return hudLayer; }
    engine::Size legacySize() const override { return size; }
    bool warpStage(WarpStage& out) const override;  // the battle world's (HudLayerLegacy.cpp)

public:
    // ---- the action game's role-playing pages (HudLayerRoles.cpp): the battle HUD opens the alchemy and
    // doctor pages with their fixed texts, runs the transport popup and chooses plans (legacy/RolePages);
    // it fills no page, starts no evolution and opens no insurance shop.
    void onAcceptCombineInAlchyShop() {}
    void evolving(float) {}
    void showPeterInsuranceShop() {}

protected:
    void pausePageWorld() override;
    int transportZOrder() const override { return kPageZOrder; }

public:
    // ---- the action game's continue, revive and free-coin video (HudLayerRevive.cpp; shared: hud/StageRevive)
    // A watched video 3 (GameManager's route): nothing here; the pause popup opens after it.
    void reviveFromVideo() {}
    void onFreeCoin(engine::Ref*, engine::ui::Widget::TouchEventType) {}
    // The host could not show a video: the registered battle HUD's failure message 0.1 s later.
    void videoFailed();
    // A revive by death on the battle world: isReviving set, the experience bar refreshed with the hero's
    // unchanged experience, the check point copied; nothing is stored and the scene stays.
    void onReviveByDead();
    // The reset of the action game has no battle side.
    void onResetClick() {}
    void processReset() {}
    void onSelectClick() {}
    void showMap() {}
    void showInventory() {}

protected:
    void reviveWorldForGems(int seconds) override;
    void resumeRevivedWorld() override;
    void stopResultCount() override;
    void closeRevivePopup() override { closePopup(); }
    void showReviveToast(const std::string& text) override { showInstanceMessage(text); }

private:
    static constexpr int kBuyLayerZOrder = 5;
    void buildCommandButtons();
    void buildResourceBar();
    void buildPriceInfo();
    void buildDeckBar();
    void buildLeftBlock(int mode);
    void buildCampaignPanel();
    void buildRightBottomPanel(int mode);
    void buildTutorial();
    void buildTutorialHowTo();
    void startRaidMatch();
    void runArenaTimer();
    // The raid result popup with its timed reveal; the numbers are the player's.
    void showRaidResultPopup(bool won, int stars, int trophyChange, int goldShown, int lumberShown);
    // One count-up step of result row `row` (0 time .. 4 kills); true when the row has finished.
    bool countResultRow(int row);
    void buildRatePrompt();
    // The way out of the win popup, after the rate prompt or without it: the clear recorded (field
    // code 14 sent when "LastClearStage" rose), the multiplay channel closed, the HUD taken down and
    // stage 12's intro after a won stage 11, else the title.
    void leaveWinPopup();
    // The battle menu's popups (HudLayerMenu.cpp): a new popup named `name` on the stack with the
    // dim button that closes it and the panel; a slot list; a question with OK and cancel.
    engine::Node* pushPopupFrame(const char* name);
    void showSlotList(bool saving);
    void showSlotQuestion(const char* name, const char* question, void (HudLayer::*ok)());
    // The arena's hero slots of one side from a deck text; fallen heroes are faded.
    void showArenaDeck(engine::Node* panel, const std::string& deck, bool own, int slots);
    void toggleGameSpeed(int speed);
    void showEmptyShortcut(int index);
};

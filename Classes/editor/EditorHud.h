// EditorHud: the page over the editor world. It shows the brush list on the
// right edge, the three tools (pencil, eraser, hand) at the top left, the menu
// button and the clock; the menu saves the map into one of six slots of the
// settings store, loads a slot back into a new editor, plays it in the battle
// world, uploads it, or leaves for the title. It keeps two popup slots of its
// own (the menu, the confirmation box and the unit popups) and is the only
// way out of the editor: every exit runs removeListener, which tears the world
// down, before the scene is replaced.
//
// Keys and the game controller change nothing the player sees: the keys reach
// the action game's weapon change, reload, result, dialog and pause calls,
// which find nothing to act on in the editor; every touch runs its A button,
// which finds nothing open. Their listeners live and die with the HUD, and the
// controller's callbacks only log.
//
// The work is split by topic:
//   EditorHud.cpp       construction, the brush list and tools, the stroke step, popups, listeners, teardown
//   EditorHudMenu.cpp   the editor menu, its slots and confirmation, save, load, play, the upload form, quit
//   EditorHudDetail.cpp the hand's selection, option buttons, the unit detail popup, duplicating
//   EditorHudCopies.cpp the action game's copies of the battle HUD: the price tooltip, the command buttons
//                       and their ring, the result popup, and the pause popup and exits over the editor
//                       world (their shared code: hud/StageExit)
//   EditorHudItems.cpp  the action game's item pages (shared parts: legacy/ItemPages)
//   EditorHudRoles.cpp  the action game's alchemy and doctor pages, evolving, the insurance shop
//                       (shared parts: legacy/RolePages)
//   EditorHudButtons.cpp the action game's A and B buttons over its talk events and pages
//   EditorHudTutorial.cpp the action game's tutorial box and its how-to pictures
//   EditorHudRevive.cpp the action game's continue, revive and free-coin video over the editor world
//                       (shared parts: hud/StageRevive)
//   EditorHudQuests.cpp the action game's quest slots, quest-done alert, two-option dialog and reset
//   EditorHudStory.cpp  the action game's story frame: the dialog pause, the one-off NPC message and the
//                       letterbox, the end of an event, the intro, the ending log, the credits and the
//                       brand image that hands over to a new editor scene (shared parts: legacy/LegacyHud)
#pragma once
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Vector.h"
#include "common/PageBase.h"
#include "editor/ReplyWait.h"
#include "legacy/LegacyHud.h"
#include "events/EventKeyboard.h"
#include "hud/StageRevive.h"
#include "legacy/RolePages.h"
#include "ui/Widget.h"
#include "units/EnemyBase.h"
#include "units/Movable.h"

namespace engine {
class Controller;
class Label;
class Event;
class EventListenerController;
class EventListenerKeyboard;
class EventListenerTouchAllAtOnce;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

class EditorWorld;
class Inventory;
class QuilLabel;

class EditorHud : public PageBase, public StageRevive, public RolePages, public LegacyHud {
public:
    // Tools, the values of selectedMode.
    enum Mode : int { kPencil = 0, kEraser = 1, kHand = 2 };
    // Menu modes, the values of selectedMenuMode.
    enum MenuMode : int { kSaveMode = 0, kLoadMode = 1, kPlayMode = 2, kUploadMode = 3 };
    static constexpr int kSlotCount = 6;
    static constexpr int kMenuZOrder = 111, kMessageBoxZOrder = 112, kUploadZOrder = 113;
    // uploadHandleState: an upload has been sent; the one-second poll then reads its reply.
    static constexpr int kUploadSent = 2;
    static constexpr int kWorldTouchPriority = 1, kHudTouchPriority = 10;
    static constexpr int kNoWarp = -9999;  // EditorWorld::indexToWarp while no warp is pending

    static EditorHud* create();
    EditorHud() = default;
    ~EditorHud() override;
    bool init() override;

    EditorWorld* world = nullptr;  // non-owning; set by the scene right after the HUD is made
    int menuWidth = 200;
    int brushCount = 29;
    engine::Vector<engine::ui::Button*> brushMenuArray;  // brush 1 first
    int selectedBrush = 1;
    engine::Vector<engine::ui::Button*> menuArray;  // the three tools, pencil first
    int selectedMode = kPencil;
    engine::ui::ScrollView* svBrushes = nullptr;
    QuilLabel* lblTimer = nullptr;
    engine::Node* firstPopup = nullptr;   // non-owning; popups are children of the HUD
    engine::Node* secondPopup = nullptr;
    int selectedMenuMode = kSaveMode;
    int selectedMenuSlot = 0;
    int uploadHandleState = 0;
    engine::EventListenerKeyboard* listener = nullptr;
    engine::EventListenerController* _listener = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
    QuilLabel* lblFood = nullptr;  // the editor makes none; the world writes it only when it exists
    MovableRef selectedUnitForEditDetail;  // the selected object, if any; written by showOptions and erasing
    engine::Vector<EnemyBase*> selectedUnitGroup;  // a double tap's group (the selection included), else empty
    engine::Vector<engine::Sprite*> circleListForSelectedGroup;  // one circle a group member, in group order

    // ---- brush list, tools and the stroke step (EditorHud.cpp)
    void onBrushClick(engine::Ref* sender);
    void onLeftMenuClick(engine::Ref* sender);
    // The stroke step for one world point: paints or erases by the current tool.
    void doBrush(engine::Vec2 pos);

    // ---- selection, option buttons, the unit detail popup and duplicating (EditorHudDetail.cpp)
    // Selects the object under a world point (a double tap's `group`: every unit of its type and side).
    void showOptions(engine::Vec2 pos, bool group);
    // Slides the option buttons away and removes the selected object's circle; the selection stays.
    void hideOptions();
    // Redraws the selection circles (the selected object's and its group's), or only removes them.
    void showSelectedCircle(bool show);
    void clearSelection();
    // An object is being erased: it leaves the group with its circle, and a selection of it ends.
    void forgetObject(EnemyBase* object);
    EnemyBase* selectedObject() const;
    void showEditDetail();
    void onDetailSideClick(engine::Ref* sender);
    void onDetailEnemyActionClick(engine::Ref* sender);
    void onDetailEnemyActionTimeClick(engine::Ref* sender);
    // Moves a unit to side 0, 1 or 3: out of its side list into the new one (a unit not yet filed only
    // takes the side), and shows its stance in an open detail popup.
    void changeAlliSide(EnemyBase* unit, int to);
    void onDuplicateClick();

    // ---- popups, labels and sprites on buttons (EditorHud.cpp)
    // Takes the first free popup slot; false when both are taken. The caller adds the node itself.
    bool setAsPopup(engine::Node* node);
    // Loads a layout into the first free popup slot, added at `zOrder` under `name`; null (logged) when the
    // layout is missing or both slots are taken.
    engine::Node* openPopup(const char* layout, int zOrder, const char* name);
    // Removes the newest popup from its parent and frees its slot.
    void closePopup();
    void addLabelToButton(const std::string& text, engine::ui::Button* button, bool bordered,
                          const engine::Color3B& color);
    // A sprite named "sprite" at the button's centre, from a sprite frame or a file; null when none can be made.
    engine::Sprite* addSpriteToButton(const std::string& name, engine::ui::Button* button,
                                      engine::ui::TextureResType type);
    using ItemPages::addSpriteToButton;  // the item icon form

    // ---- listeners and teardown (EditorHud.cpp)
    // Registers the all-at-once touch listener at fixed priority 10, after the world's.
    void addListener();
    void registerControllerListener();
    // Removes the HUD's listeners, stops its poll and tears the world down; run before every scene change.
    void removeListener();
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onConnectController(engine::Controller* controller, engine::Event* event);
    void onDisconnectedController(engine::Controller* controller, engine::Event* event);
    void onKeyDown(engine::Controller* controller, int key, engine::Event* event);
    void onKeyUp(engine::Controller* controller, int key, engine::Event* event);
    void onAxisEvent(engine::Controller* controller, int axis, engine::Event* event);
    // The A button, run by every touch: answers or moves on the running talk event, else confirms the first
    // open page (EditorHudButtons.cpp). In the editor nothing is open, so a touch changes nothing.
    void onAClick();
    // The B button: the experience bar is refreshed first; then the second answer of a talk event, else one
    // open page is forgotten, the newest popup closes and, with none left, the world resumes.
    void onBClick();

    // ---- talk events and the tutorial box (EditorHudTutorial.cpp); nothing in the editor starts either
    static constexpr int kTutorialZOrder = 200;
    bool isInScene = false;              // the credits play: keys are ignored meanwhile
    bool inputShouldWait = false;        // A and B ignore presses while set
    bool isReadyToShowNextTalk = false;  // the event's current line has been read
    int eventIndex = -1;                 // the running talk event
    static constexpr int kUnleavableEvent = 100;  // B neither answers nor leaves it
    enum TalkState : int { kTalking = 0, kQuestionShown = 1, kAnswered = 2 };
    int talkState = kTalking;
    enum Answer : int { kNoAnswer = -1, kAnswerA = 0, kAnswerB = 1 };
    int answer = kNoAnswer;
    // A talk event's line, restarted when its question is answered; the tutorial box's bytes typed.
    int talkIndex = 0;
    std::string talkText;                   // the tutorial box's text
    engine::Node* tutorialNode = nullptr;   // the tutorial talk box with its label "lbl"; a child of the HUD
    engine::Node* tutorialHowTo = nullptr;  // the how-to box, made at the first dismissal
    int tutorialIndex = 0;                  // the tutorial step: picks the how-to picture
    int tutorialHowToIndex = 0;             // the how-to picture loop's counter
    bool tutorialEnded = false;             // the next typing step removes the talk box
    // One typing step: one more whole character of talkText (the first step shows none).
    void talkBoxUpdate(float dt);
    // A tap: completes a text still typing, else hides the talk box and opens the how-to box.
    void onTutorialBoxClick();
    // Every 0.1 s while the how-to box of step 1 or 10 shows: the next picture of its loop.
    void updateTutorialHowTo(float dt);
    // ---- the action game's buttons, keys, bomb and potion (EditorHudLegacy.cpp; status counters are LegacyHud's)
    std::vector<engine::ui::Button*> menus;  // buttons that slide with the story bars; stays empty
    // Every button of menus moves up (show) or down (hide) by 1,300 in 0.1 s; calls are not counted.
    void showBtns();
    void hideBtns() override;
    // Flips the editor world's auto-targeting and stores it; with showMessage says which it now is.
    void toggleAuto(bool showMessage);
    // GameManager's key flags (fire 6, jump 7, c 8, left 123, right 124, down 125, up 126).
    virtual void keyDown(int key);
    virtual void keyUp(int key);
    // A bomb or potion from its stock (uncounted in developer mode); with none the shop is suggested.
    void useBomb();
    void usePotion();
    void buyBomb() {}

    // ---- the editor menu (EditorHudMenu.cpp)
    void onMenuClick();
    void onMenuModeClick(engine::Ref* sender);
    void showMenuConfirm(engine::Ref* sender);
    void onMenuConfirmClick();
    void saveMap();
    void loadMap();
    void playMap();
    // The upload form over the menu: a name for the map of the chosen slot.
    void showUpload();
    // Checks the name, the open map and the slot's text, and sends the slot.
    void onUploadMapClick();
    // The one-second poll of the upload's reply.
    void oneSecUpdate(float dt);
    void onExitClick();
    // The label stored for a slot ("EMPTY" when never saved) and its map text ("" when never saved).
    static std::string getSlotLabel(int slot);
    static std::string getSlotText(int slot);
    // The save label of a date: year, month and day with month and day padded by a space.
    static std::string formatSaveLabel(int year, int month, int day);

    // ---- the action game's story frame (EditorHudStory.cpp); no screen of the game reaches it
    // (talkLabel and the letterbox bars: LegacyHud's; isInScene, eventIndex, talkIndex and
    // isReadyToShowNextTalk: the talk events' above)
    bool isThisEventQuest = false;  // the running event asks a quest question; cleared at its end
    engine::Sprite* sptTalkBox = nullptr;  // a talk-box picture of an event, removed at its end
    float loadingTime = -2.0f;      // seconds of intro loading; below 0 the 2 s lead-in
    int endingIndex = 0;            // the ending shown
    int endingTalkIndex = 0;        // its next line
    int lastEndingTalkY = 0;        // where the next line of the log goes
    engine::Vector<engine::Sprite*> endingTalkArray;  // the log's lines, oldest first
    // Pauses the world and the HUD's touches; the three texts are not shown.
    void showDialog(const char* title, const char* message, const char* buttons);
    using LegacyHud::showDialog;  // the typewriter box's form
    // Resumes the world and the HUD's touches (also without a dialog before).
    void messageBoxClosed(engine::Node* box);
    // A line in the world's balloon under the letterbox, until the A button says it was read.
    void showSingleNPCMessage(const std::string& text);
    // Every frame of an NPC message: the frame after isReadyToShowNextTalk is set, it ends.
    void onDisposableMessageEvent(float dt);
    // Ends the message or event: the bars slide out, the world's balloon goes, the buttons come back.
    void endEvent();
    // The letterbox bars with their (inert) SKIP caption; the on-screen buttons hide meanwhile.
    void showBlackTopAndBottom();
    // Nothing when no bars are shown.
    void hideBlackTopAndBottom();
    // The intro: the story scrolls up over 50 s under the "Intro.csb" layout, whose bar loads after a
    // 2 s lead-in; 48 s in, the brand image hands over to a new editor scene.
    void showIntro();
    void onLoading(float dt);
    // The player pressed start: on the intro stage, once, the press-start label blinks and the brand
    // image hands over to the editor.
    void onStartClick();
    // The brand image slides up in 0.5 s, then letsReplaceScene runs; a second call meanwhile does nothing.
    void showBIAndReplaceScene();
    // Tears the editor down and opens a new editor scene for GameManager's nextScene.
    void letsReplaceScene();
    // The ending `ending` as a chat log, one line a second, until a line whose text is empty.
    void showEnding(int ending);
    void updateEnding(float dt);
    // Five credit texts, 3 s apart in one place, then after 19 s the brand image.
    void showCredit();
    void onEndCredit() { removeListener(); }

    // ---- copies of the battle HUD (EditorHudCopies.cpp); nothing in the editor reaches them
    static constexpr int kResultZOrder = 200;
    static constexpr float kPriceInfoSeconds = 3;
    static constexpr float kResultTickSeconds = 0.1f;
    engine::Node* priceInfo = nullptr;    // the price tooltip; nothing in the editor builds one
    engine::Node* resultPopup = nullptr;  // the result popup while shown
    float resultTime = 0;
    int resultUsedGold = 0, resultEarndGold = 0, resultUsedLumber = 0, resultEarndLumber = 0;
    int resultProduce = 0, resultKill = 0;
    // Shows the tooltip for 3 s (a new call restarts them) with the prices of 1 or more.
    void showPriceInfo(const std::string& description, int gold, int lumber, int food);
    void hidePriceInfo();
    // A new centred system-font label with a black shadow.
    static engine::Label* getLabel(const std::string& text, int size);
    void setMenu(int, int) {}  // the editor HUD keeps no command slots
    // Runs the command of the sender's tag on the world (command ids of EditorWorld::Command and after).
    void onCommandClick(engine::Ref* sender);
    // Fans the world layer's six command buttons out on a circle around a world position.
    void arrangeMenu(engine::Vec2 position);
    // The result popup of a won or lost map, counted up every 0.1 s; the world's endGame opens it.
    void showWinPopup(bool win);
    void updateResultPopup(float dt);
    void onOkFromWinPopup(engine::Ref* sender);
    // False only while both popup slots are taken.
    bool isPopupAvailable() const { return !(firstPopup && secondPopup); }
    // The world's teardown, then the touch and keyboard listeners leave the dispatcher.
    void removeUsedAssets();
    bool priceInfoMissingLogged = false;

protected:
    engine::Node* exitHost() override { return this; }
    engine::Size exitScreenSize() const override { return size; }
    void pauseExitWorld() override;
    void resumeExitWorld() override;
    void bankExitCoins() override;
    void tearDownForExit() override { removeUsedAssets(); }
    void removeExitListeners() override { removeListener(); }
    void leaveForStageSelect() override {}  // the editor HUD only tears down
    std::function<engine::Scene*()> retrySceneMaker() override;
    engine::Node* legacyHost() override { return this; }
    engine::Node* legacyWidgets() override { return this; }
    engine::Size legacySize() const override { return size; }
    bool warpStage(WarpStage& out) const override;  // the editor world's (EditorHudLegacy.cpp)

private:
    // The touch listener (released) and the keyboard listener leave the dispatcher.
    void removeTouchAndKeyListeners();
    // Keys count only outside the credits and while no side-scroller warp is pending.
    bool acceptsKeys() const;
    // The A and B buttons' steps (EditorHudButtons.cpp).
    void moveOnTalkWithA();
    void confirmBuy();
    void answerTalkWithB();
    void forgetOnePage();
    // Every page and selection member, B's forgetting order first.
    static constexpr size_t kForgottenFirst = 9;
    std::vector<engine::Node**> pageMembers();
    static bool isWithin(const engine::Node* node, const engine::Node* root);
    // One count-up step of result row `row` (0 time .. 4 kills); true when the row is complete.
    bool countResultRow(int row);

public:
    // ---- the action game's item pages (EditorHudItems.cpp; no screen opens them)
    // The item shop page of a shop of the world's shop sheet: nine goods, the gold, nine bag slots.
    void showShopLayer(const std::string& shopName);
    // A good chosen once is described; chosen again, it is offered in the buy popup.
    void selectShopItem(engine::Node* button) override;
    // A bag slot or page arrow chosen once is described; chosen again, it acts.
    void selectInventorySlot(engine::Node* button) override;
    void equipItem(int slot) override;
    void showABCDialog(const std::string& title, const std::string& first, const std::string& second,
                       const std::string& third);
    void showSAMShop();
    void selectSamShopItem(engine::Node* button) override;
    void updateSamShop();
    // The SAM shop's trade for the selected stone; the three-option dialog's exchange runs it.
    void runSamExchange() override;
    // What one trade for the selected stone takes and gives.
    struct SamTrade {
        int usable = 0, products = 0, fee = 0;
    };
    SamTrade getSamTrade();
    static int getSamFee(int grade);

protected:
    const ItemSheets* itemSheets() const override;
    engine::Node* itemHost() override { return this; }
    float itemHostWidth() const override { return size.width; }
    bool addItemPopup(engine::Node* page, int zOrder) override;
    void closeItemPopup() override { closePopup(); }
    void showItemToast(const std::string& text) override { showInstanceMessage(text, 0); }
    int buyLayerZOrder() const override { return kItemPageZOrder; }

public:
    // ---- the action game's role-playing pages (EditorHudRoles.cpp; the parts both HUDs share: legacy/RolePages)
    static constexpr int kTransportZOrder = 11;
    void updateAlchyShop() override;
    void updateDoctorShop() override;
    // A on the doctor page: with every condition met the HUD forgets the page and evolving starts (from 0 %);
    // otherwise the description, which names what is missing, blinks. Ignored while an evolution runs.
    void confirmDoctorShop();
    // One percent a tick; at 100 the tier rises and the old tier's fee and ingredients are taken, when they
    // are still there (else the page says what is missing and stays open).
    void evolving(float dt);
    // Closes an open popup first (the B button), then opens the plans with the first under the cursor.
    void showPeterInsuranceShop();

protected:
    void pausePageWorld() override;
    int transportZOrder() const override { return kTransportZOrder; }

public:
    // ---- the action game's continue, revive and free-coin video (EditorHudRevive.cpp; shared: hud/StageRevive)
    // Completes a continue after its video: the offer closes and the world revives; no coins are taken.
    void reviveFromVideo();
    // The free-coin button: on the ended event, rewarded video 1 (not in market 11).
    void onFreeCoin(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The revive popup's death answer: hero 0 loses 30 % of its level's need (at most 3,000), isReviving is
    // set, a registered battle HUD's experience bar is refreshed, the check point is copied and the scene left.
    void onReviveByDead();
    void videoDone() {}
    void videoFailed() {}

protected:
    void askFirstContinueVideo() override;
    void reviveContinuedWorld() override;
    void askReviveVideo() override;
    void reviveWorldForGems(int seconds) override;
    void resumeRevivedWorld() override;
    void stopResultCount() override;
    void closeRevivePopup() override { closePopup(); }
    void showReviveToast(const std::string& text) override { showInstanceMessage(text, 0); }

public:
    // ---- the action game's quests, alert, two-option dialog and reset (EditorHudQuests.cpp); no screen
    // opens the menu page that reaches them
    static constexpr int kQuestSlots = 3;
    static constexpr int kAbDialogZOrder = 10, kSelectDialogZOrder = 11;
    static constexpr float kDialogTitleWidth = 550;
    // The two-option dialog's types, kept as its tag: 0 asks for the reset.
    enum AbDialogType : int { kResetDialog = 0 };
    // The quest-done alert's tag: 0 sends the player to the quest character when confirmed.
    static constexpr int kGoToQuestAlert = 0;
    std::string questItemName0, questItemName1, questItemName2;
    engine::Node* abDialog = nullptr;    // the two-option dialog while open; its tag is its type
    engine::Node* questLayer = nullptr;  // the quest page; nothing opens one
    engine::Node* mapLayer = nullptr;    // the map page; nothing opens one
    // Quest slot `index` (0-2) shows "count/required" and, with a required count above 0, the item's icon;
    // the counts live in the slot widgets' tags ("questIcon%d" required, "lblQuest%d" collected).
    void initQuest(int index, const std::string& itemName, int count, int required);
    // One more collected for every slot of that item (no cap at the required count).
    void checkQuestForCollectingItem(const std::string& itemName);
    // Pauses the world and asks (A yes, B no) whether to go to the quest character.
    void showQuestDoneAlert();
    void showABDialog(const std::string& title, const std::string& optionA, const std::string& optionB,
                      int dialogType);
    // Asks whether to start the action game over (the A answer runs processReset).
    void onResetClick();
    // Starts the action game over: hero 0, the bag, the equipment and the listed keys wiped, the world
    // stopped, and a fresh editor scene of stage 0 in place of this one.
    void processReset();
    // The inventory page (empty), only outside the credits and talk events, in stage 0, with input not held
    // and no inventory, menu page or popup open.
    void onSelectClick();
    void updateQuestInfo() {}
    void showQuest() {}
    void showMap() {}
    void showInventory() {}

private:
    bool isBrandImageShown = false;  // the brand image slides; the scene is about to be replaced
    static constexpr int kItemPageZOrder = 5555, kAbcZOrder = 9, kSamShopZOrder = 5;
    void buildMenuButtonAndClock();
    void buildBrushList();
    void buildToolPalette();
    // Re-tints the menu's four mode buttons and sets its title from selectedMenuMode.
    void showMenuMode(engine::Node* menu);
    void refreshSlotLabels(engine::Node* menu);
    // Tears the editor down, puts the slot's text into the hand-over and builds the next scene.
    void handOverSlot();
    // The option button of that name, made on first use.
    engine::ui::Button* optionButton(const char* name);
    engine::Sprite* makeSelectionCircle(const EnemyBase* object);
    void tintSideButtons(engine::Node* popup, int side);
    // The stance buttons and the minutes panel of the detail popup for an act.
    void showStance(engine::Node* popup, int act);

    ReplyWait _uploadWait;
};

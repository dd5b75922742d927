// Title: the title screen, the main menu from which every mode starts. It is
// a page (PageBase), so every menu it opens is a popup on its popup stack;
// the back key closes the top one. While it is up GameManager::titleLayer
// points to it, and every way out of the title clears that pointer first, so
// a late server reply never reaches a page that has gone.
//
// The title never waits for the server: requests return at once, the reply
// handlers of the server client set flags and states here (through the
// on...Answered hooks below), and the poll, titleUpdate, turns them into
// screens, popups, toasts and follow-up requests every 0.1 s.
//
// Sources by topic:
//   Title.cpp          construction, start-up, leaving (scene launch, restart), back key, label helpers,
//                      the reply hooks
//   TitleMenu.cpp      the main-menu buttons and their checks (online, account, beginner lock)
//   TitlePoll.cpp      the poll and its small neighbours (server checked, platform id check, failure toast)
//   TitleAccount.cpp   name registration and rename popup, random names, user selection
//   TitleServer.cpp    the server page and the server move
//   TitleSettings.cpp  the settings popup (switches, identities, network reset, restore, rename) and the
//                      options popup
//   TitleLanguage.cpp  the language popup
//   TitleLinks.cpp     the exit popup, the update and exit actions, the outside links and the chat-community and
//                      cross-promotion popups
//   TitleNeighbours.cpp what the title opens of other screens: hero page, events
//   TitlePostBox.cpp   the post box (reward notice and post items) and the title's reward popups with their
//                      flying gems
//   TitleCampaign.cpp  the campaign road: chapters and difficulty, the stage list, the stage-ready popup and
//                      the stage launches, the scroll opening
//   TitleCampaignExtras.cpp what the stage list opens besides a stage: saved games, the chest shop and its
//                      chest, the stage hint videos; and the unit collection
//   TitleColosseum.cpp the colosseum: ranking, tickets, the play, the ticket video, league results
//   TitleMultiplay.cpp the launch of a multiplayer stage (the multiplay lobby's countdown ends in it)
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/Value.h"
#include "base/WeakPtr.h"
#include "common/LayoutLookup.h"
#include "common/PageBase.h"

namespace engine {
class EventListenerKeyboard;
class Label;
class Ref;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class QuilLabel;

class Title : public PageBase {
public:
    // --- registration states (nameHandleState); the poll moves them on
    enum NameHandleState : int {
        kNameCheckAccount = 0,  // check the saved account (every title visit starts here)
        kNameInFlight = 2,      // a name registration or its password save is out
        kNameAnswered = 3,      // its reply has arrived
        kNamePasswordSaved = 4, // the password save has been answered
        kNameIdle = 5,
    };
    // --- rename states (renameHandleState)
    enum RenameHandleState : int { kRenameIdle = 0, kRenameSent = 2, kRenameAnswered = 3, kRenameHandled = 4 };

    static constexpr float kPollSeconds = 0.1f;
    static constexpr int kPopupZOrder = 200;
    // The update and maintenance screens block the whole title: above every
    // popup and the wait indicator (only a toast still shows over them).
    static constexpr int kNoticeZOrder = 2500;
    static constexpr int kSmallPopupZOrder = 4;  // ban box, exit popup, uploaded maps
    static constexpr float kStageFadeSeconds = 2.0f;
    static constexpr float kBaseFadeSeconds = 1.0f;
    static constexpr float kRestoreRestartSeconds = 4.0f;
    static constexpr int kRenamePrice = 100;
    static constexpr int kRandomNameLength = 15;
    static constexpr int kRandomWordCount = 50;
    // A saved id of exactly this text was handed out wrongly once: it is dropped and looked up again.
    static constexpr const char* kBrokenSavedId = "25";

    static Title* create();
    // A new scene holding a new title page.
    static engine::Scene* scene();
    Title();
    ~Title() override;
    bool init() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    // --- leaving the title (Title.cpp)
    // Empties the popup stack and the colosseum lists; the nodes stay in the scene graph.
    void clearAssets();
    // Restarts the game from the intro, at once.
    void restartTheGame();
    // Leaves for a battle or editor scene: `mode` goes to GameManager::nextScene; a fade to black of `seconds`
    // (none for 0).
    void launchScene(int mode, engine::Scene* scene, float seconds);

    // --- label helpers shared by the title's screens (Title.cpp)
    QuilLabel* addLabelToButton(engine::Node* button, const std::string& key, int size, const engine::Color3B& color,
                                bool bordered);
    // Scales a caption down to the room its button leaves either side of where it stands.
    static void fitInside(QuilLabel* label, engine::Node* button);
    void doLabelFadeInLater(QuilLabel* label, float delay, float duration);
    QuilLabel* replaceTextToQuilLabel(engine::Node* text);

    // --- what the server client's replies report (Title.cpp); each writes only this page's own states
    void onNameAnswered();
    void onRenameAnswered();
    void onPlayerIDChecked();
    // A user data reply arrived: it ends the hero-data or the restore wait, whichever is out.
    void onUserDataArrived();
    // A save succeeded: the wait ends; a registration hears back.
    void onSaveAnswered();
    // A save was refused: the wait ends; true when the registration takes the refusal as its own.
    bool onSaveRefused();
    // Background hook of the app; the title keeps nothing unsaved.
    void onEnterBackground() {}
    // Reward hook of a watched video: index 7 grants one colosseum ticket (TitleColosseum.cpp).
    void onVideoDone();

    // --- main menu (TitleMenu.cpp)
    void onMapClick();
    void onUploadedClick();
    void onHeroClick();
    void onEventClick();
    void onServerSelect();
    void onChatClick();
    void onArenaClick();
    void onMultiplayClick();
    void onMultiplayClickAndSearch();
    void onBattleClick(engine::Ref* sender);
    // The shared checks; each false return has already told the player why.
    bool passesOnlineCheck();
    bool passesRegistrationCheck();
    bool passesBeginnerLock();

    // --- the poll (TitlePoll.cpp)
    void titleUpdate(float dt);
    void onServerChecked();
    void checkPlayerIDExist();
    void settingLog(const std::string& text);
    void onGetTimeFailed();
    void onUserInfoFailed() { onGetTimeFailed(); }

    // --- account (TitleAccount.cpp)
    void showRegisterName();
    void onOkNameClick(engine::Ref* sender);
    void onRandomNameClick(engine::Ref* sender);
    void onSignInWithAppleID(engine::Ref* sender);
    void requestRegisterName(const std::string& name);
    static std::string getRandomWord();
    static std::string getRandomName();
    static std::string getRandomID();
    void setTitle(engine::Node* titleBar, const std::string& key);
    void onCreateUserFailed();
    void onCreateUserCreated();
    void onUserInfoNotFound();
    void showUserSelect();
    void onNewUserSelect(engine::Ref* sender);
    void onOldUserSelect(engine::Ref* sender);
    void showInputUserIDAndName();
    void onCheckExistingUser(engine::Ref* sender);
    // The 50 words of getRandomWord, in order.
    static const char* const kRandomWords[kRandomWordCount];

    // --- multiplayer stage (TitleMultiplay.cpp)
    // Leaves for multiplayer stage `stage`, at normal difficulty, through the scene launch.
    void goToMultiplayStage(int stage);

    // --- campaign road (TitleCampaign.cpp)
    static constexpr int kChapters = 3;
    static constexpr int kStagesPerChapter = 12;
    static constexpr int kStageRowStep = 234;
    static constexpr int kVideoStages = 17;
    enum Difficulty : int { kNormal = 0, kHell = 1, kEasy = 2, kHard = 3 };
    // The stored difficulty; a value outside 0 to 3 reads as normal (logged).
    static int storedDifficulty();
    // The difficulty after `mode` on the button's cycle (easy, normal, hard, hell); others stay.
    static int nextDifficulty(int mode);
    // The clear index of a difficulty: the stage index of its last cleared stage (-1 when none).
    static int clearIndex(int mode);
    // Whether chapter `chapter` opens at difficulty `mode` on the chapter screen.
    static bool chapterOpens(int mode, int chapter);
    // The chest's place in a chapter after the stage list's rules (12 or more, or below 0, go home).
    static int normalisedChestPlace(int chapter, int stored);
    // Whether stage `stage` (an index) has a hint video.
    static bool hasHintVideo(int stage);
    // The objective lines of the stage-ready popup for an objective code (texts from the sheet).
    static std::vector<std::string> objectiveLines(int objective);
    void showChapterSelect();
    void onDifficultyClick();
    void onChapterClick(engine::Ref* sender);
    void showStageSelect(int chapter);
    void onStageClick(engine::Ref* sender);
    void showStageReady(int stage);
    void goToStage(engine::Ref* sender);
    void rollOpenScroll(engine::Node* image);
    void addLabelToButtonFromHud(const std::string& key, engine::ui::Button* button, bool bordered,
                                 const engine::Color3B& colour, bool systemFont);

    // --- saved games, chest shop, hint videos, collection (TitleCampaignExtras.cpp)
    static constexpr int kChestPrice = 10;
    static constexpr int kChestMovePrice = 5;
    static constexpr float kLoadDelay = 0.07f;
    // The address of a stage's hint video (a machine setting, "link_stage_video_<stage>"); "" for other stages.
    static std::string stageVideoAddress(int stage);
    void onLoadClick();
    void onLoadSlotClick(engine::Ref* sender);
    void onOkFromLoadData();
    void goToLoadedStage();
    void onCampaignChestShopClick();
    void onForceOpenCampaignChestClick();
    void onResetCampaignChestClick();
    void openCampaignChest();
    void onOpenCampaignChestClick(engine::Ref* sender);
    void onOpenCampaignChest();
    void onYoutubeClick(engine::Ref* sender);
    void onYoutubeConfirm(engine::Ref* sender);
    void onCollectionClick();

    // --- neighbours (TitleNeighbours.cpp)
    void getHeroInfoFromServer();
    void showHeroPage(bool unused);
    void checkMonthlyEventAttend();
    void showEventPopup();

    // --- post box and reward popups (TitlePostBox.cpp)
    static constexpr const char* kPostPopupName = "noticePopup";
    static constexpr const char* kGemPopupName = "gemRewardMessageBox";
    static constexpr float kPostRowX = 922, kPostRowStep = 360;
    static constexpr const char* kDefaultNoticeText = "Thank you for playing Mossbrand";
    // One item of the post box string ("kind-value-text", items joined by "|").
    struct PostItem {
        enum Kind : int { kGemItem, kUnitItem, kOtherItem };
        int place = 0;      // its index among the string's "|" pieces
        std::string text;   // the whole item
        Kind kind = kOtherItem;
        int gems = 0;       // of a gem item, 1 or more
        std::string units;  // of a unit item: its hero list text
        std::string title;  // the text field
    };
    // The items that take a place in the list, in order. Empty pieces and items of other than three fields are
    // skipped; so are, with a log line, gem items whose amount is not a positive whole number and unit items
    // without a single hero. An item of another kind keeps its place but shows no row.
    static std::vector<PostItem> readPostBox(const std::string& post);
    // `post` without the item `item` standing at piece `place` (or, when the string has changed, without the
    // first piece equal to it); the other pieces joined as they were, "|" when nothing is left.
    static std::string withoutPostItem(const std::string& post, int place, const std::string& item);
    // Whether the server's reward notice is still to be taken.
    static bool isRewardNoticeOnOffer();
    void showPostPopup();
    void onRewardNoticeClick();
    void onPostItemGemClick(engine::Ref* row);
    void onPostItemUnitClick(engine::Ref* row);
    void onRewardNoticeOkClick();
    void onPostItemGemOkClick();
    void onPostItemUnitOkClick();
    engine::ui::Button* showUnitRewardPopup(std::string units, const char* text);
    engine::ui::Button* showGemRewardPopup(int amount, const char* text);
    // Flies the gem popup's gems to a temporary top bar, then closes the gem popup and the popup beneath it.
    void closeGemRewardPopup();
    // Arrival of one flying gem: its tag is credited.
    void gemMoveToTopBarDone(engine::Node* icon);

    // --- colosseum (TitleColosseum.cpp)
    // One row of the day's ranking text ("name_seconds," each).
    struct ColosseumRow {
        std::string name;
        int record = 0;
        bool hasRecord = false;
    };
    // A league placement's band: the percentile, the language key of its text and what it pays.
    struct LeagueBand {
        int percent;
        const char* key;
        int tickets, gems;
    };
    // The rows of a ranking text; an entry whose record is no number of seconds is logged and skipped.
    static std::vector<ColosseumRow> readColosseumRanking(const std::string& ranking);
    // The place (from 0) and players of a placement "place_players"; false for none ("", "0") and, logged, for
    // anything but two numbers with the place inside the players.
    static bool readLeaguePlacement(const std::string& placement, int& place, int& players);
    static LeagueBand leagueBand(int place, int players);
    // The day's free play is open: after a league result, or on a server day other than the last free play's.
    static bool isFreePlayOpen();
    static std::string GetLeagueText(int rank);
    static std::string GetCurrentLeagueText();
    // The stored name, or a random one while there is none.
    static std::string getPlayerName();
    void showColosseum();
    void updateColosseumPopup(float dt);
    void closeColosseumPopup();
    void onPlayColosseum(engine::Ref* sender);
    void onVideoForTicketClick();
    void showLeagueResult();
    void onCloseColosseumResult();
    void showGlowBack(engine::Node* node);
    void onMessageBoxReceived();

    // --- server page and move (TitleServer.cpp)
    static constexpr int kServerMovePrice = 1000;
    // The release of the old account in a move: its record keeps this base and loses name and platform id.
    static constexpr const char* kReleasedBuildings = "7/3/14/15";
    // Opens the server page; the bool is not used.
    void showServerSelect(bool unused);
    void onServerSelected(engine::Ref* sender);
    void onMoveServerClick();

    // --- settings and options (TitleSettings.cpp)
    void onSettingClick();
    // Requires "settingPopup" open: the switches' texts and icons from the stored volumes.
    void updateSettingPopup();
    void onMusicInSettingClick();
    void onSoundClick();
    void onNetworkResetClick();
    void onNetworkResetConfirmClick();
    void onRestoreClick();
    void onRenameClick();
    // The options popup: built in code; no button opens it.
    void onOptionClick();
    void onEffectClick();
    void onMusicClick();

    // --- language (TitleLanguage.cpp)
    struct LanguageChoice {
        const char* button;
        int number;          // the language number stored in "SelectedLanguage"
        const char* label;   // the key of its name
        bool arial;          // the label takes the font "arial"
    };
    // By button tag, 0 to 8.
    static const LanguageChoice kLanguageChoices[9];
    void onLanguageClick();
    void onLanguageButtonClick(engine::Ref* sender);
    void onLanguageOkClick();

    // --- ways out and links (TitleLinks.cpp)
    enum Link : int { kStorePage, kCommunityPage, kChatInvitation, kChatChannel, kSocialPage, kVideoChannel, kOtherGame };
    static constexpr int kCommunityLanguage = 8;  // Korean players have a forum page of their own
    // The address of a link: the machine setting (local.cfg, MOSSBRAND_LINK_...) or our placeholder.
    static std::string linkAddress(Link link);
    // The setting's key ("link_store_page").
    static const char* linkSetting(Link link);
    void showExitPopup();
    void onExitClick();
    void onUpdateClick();
    void onCommunityClick();
    void showDiscordPopup();
    void onDiscordInvitationClick();
    void onDiscordOpenClick();
    void onFacebookClick();
    void onYoutubeChannelClick();
    void onCrossClick();
    void goToCross();

    // --- page, layout and menu
    engine::Node* titleLayer = nullptr;  // root of "Title.csb"
    engine::Sprite* sptTitle = nullptr;
    engine::Sprite* sptBackground = nullptr;
    float defaultScale = 1.45f;
    engine::EventListenerKeyboard* listener = nullptr;
    engine::Label* lblID = nullptr;
    engine::Label* lblName = nullptr;
    engine::Label* lblLoading = nullptr;
    engine::ui::Button* btnGoogle = nullptr;
    engine::Node* indicator = nullptr;
    int _registerNameLimitStage = 3;
    bool isBeginnerLockOn = false;
    bool isTitleEnd = false;
    bool isGameCenterLoginRequestedFromShowColosseum = false;
    int stageRequested = -1;
    int networkStateGetData = 0;
    bool isRestartingReserved = false;
    bool isRestoreRequested = false;
    std::string crossSpriteName;

    // --- campaign
    int difficultyMode = 0;
    int selectedChapter = -1;
    int selectedSaveSlot = 0;
    bool isHeroInfoRequested = false;
    bool isHeroInfoArrived = false;  // written by the user data reply

    // --- account, server and restore
    int nameHandleState = kNameCheckAccount;
    int renameHandleState = kRenameIdle;
    bool isNameRequested = false;
    std::string nameToRegister;
    bool isSendingPassword = false;
    bool isRename = false;
    int selectedServer = 0;
    bool isServerCheckArrived = false;
    bool isUserIDExistCheckRequested = false;
    bool isUserIDExistCheckArrived = false;  // written by the platform id reply
    bool isAllUserDataRequested = false;
    bool isAllUserDataArrived = false;  // written by the user data reply
    bool firstIndicatorDisposed = false;
    bool isUserInfoCreatedOrNotKnow = true;
    bool isWaitingForUserInfoCreated = false;
    bool isUserInfoReceived = false;
    bool isWaitingForUserInfo = false;

    // --- server notices (written by the version replies)
    bool isGameInfoRecieved = false;
    int iv = -1;
    int av = -1;
    int rewardIndex = -1;
    std::string rewardInfo;
    bool isRewardInfoReceived = false;
    std::string strMessageBox;
    bool isVideoDone = false;

    // --- colosseum popup and post box
    bool isColosseumRankInfoReceived = false;
    bool isWaitingForRankInfo = false;
    bool isRankInfoReceviedSuccessfully = false;
    bool isTimeGetFailed = false;
    bool isGetRankFailed = false;
    bool isLeagueNotFound = false;
    bool isArenaRecordRecieved = false;
    bool isColosseumInfoRefreshRequired = false;
    std::vector<std::string> colosseumRankInfoName;
    std::vector<int> colosseumRankInfoResult;
    std::vector<int> colosseumRankInfoTime;
    std::vector<int> colosseumRankInfoKill;
    std::vector<int> colosseumRankInfoWeapon;
    float colosseumUITimer = 0;
    int colosseumTotal = 1;
    int colosseumMe = -1;
    std::string strRankInfo;
    std::string arenaRecord;
    std::string selectedPostItem;
    int selectedPostPlace = -1;  // the piece of the post box string that selectedPostItem stands at
    int gemRewardCount = 0;  // gems still flying to the top bar
    int goldRewardCount = 0;
    int treeRewardCount = 0;
    bool isMonthlyEventAttendChecked = false;

    // The page's widget lookups (names a layout lacks are logged once).
    LayoutLookup layout{"Title"};

private:
    // --- start-up (Title.cpp)
    void buildMenu();
    // Removes the back-key listener from the dispatcher and lets it go.
    void dropListener();
    void addCornerLabels();
    // --- campaign (TitleCampaign.cpp, TitleCampaignExtras.cpp)
    // A popup layer built in code: pushed, with a dimmed backdrop that closes the top popup and the scroll
    // panel in the middle that takes its taps.
    engine::Node* pushCodePopup(const char* name);
    // The stage list's chapter (the tag of "stageSelect"), 0 when no list is open.
    int openChapter();
    // --- popups
    // Loads `file`, adds it at `zOrder`, pushes it, names it and centres it (vertically too when `centreY`).
    engine::Node* openPopup(const char* file, const char* name, int zOrder, bool centreY);
    // A popup of the MessageBox layout saying `text`; "btnYes" (and "btnBlock") close it.
    engine::Node* openMessageBox(const char* name, const std::string& text);
    // A yes/no question of the MessageBox layout (yes where the layout puts no); no and the blocker close it.
    engine::Node* openConfirmBox(const std::string& textKey, std::function<void()> onYes);
    // Places `mark` on `target`'s position, whatever their parents.
    static void moveOnto(engine::Node* mark, engine::Node* target);
    // --- links (TitleLinks.cpp)
    void openLink(Link link);
    // --- post box (TitlePostBox.cpp)
    // The row `sender` chosen: disabled, its item kept in selectedPostItem; the item's three fields (none when
    // it has not three).
    engine::ValueVector choosePostRow(engine::Ref* sender);
    // Takes the chosen item out of the stored post box string and tells the server what is left.
    void takeSelectedPostItem();
    // The last gem of a flight has landed, or the page left with gems in the air: the one save of the totals;
    // then the flight's top bar `bar` leaves.
    void onGemFlightLanded(bool pageLeaving, engine::Node* bar);
    // --- poll steps (TitlePoll.cpp)
    void showServerNotice(const char* name, const std::string& text, void (Title::*onOk)());
    void updateNoticeDot();
    void updateChestTimers();
    // false when the tick ends here
    bool handlePlatformIdAnswer();
    void runRegistrationStep();
    void runRenameStep();
    void showBanBox();
    void toast(const std::string& key);
    // --- colosseum (TitleColosseum.cpp)
    void buildColosseumRanking(engine::Node* popup);
    void updateTicketVideoButton(engine::Node* popup);
    // --- account (TitleAccount.cpp)
    engine::Node* nameField(const char* name);
    // Closes the name popup and the popup that was under it when it opened, where still open.
    void closeRegistrationPopups();
    // Disables the pressed button and enables it again 1 s later.
    void guardDoublePress(engine::Ref* sender);

    // The password typed with the last name sent. Kept in memory only, for the
    // save that follows the server's answer (the popup may be gone by then).
    std::string _typedPassword;
    engine::WeakPtr<engine::Node> _namePopup;
    engine::WeakPtr<engine::Node> _underNamePopup;
    bool _leaving = false;
};

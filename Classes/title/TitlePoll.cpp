// Title: the poll. Every 0.1 s it turns what the server replies left in the
// server client, GameManager and this page into screens, popups, toasts and
// the next requests. Steps run in a fixed order; a few end the tick.
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "net/TolvaneServerManager.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "common/StoreKeys.h"
#include "ui/LayoutLoader.h"
#include "ui/UIHelper.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
// Watches flags and answer fields from tick to tick and reacts to what has changed since the last
// one. One-shot flags are cleared as they are handled, so one reply causes one reaction; lasting
// conditions such as maintenance or a ban are guarded by the name of the node they show.
// Registration is a state machine spread over several ticks, driven by nameHandleState, with a
// separate short step for the rename. An account switch or a server failure ends the tick early,
// and flags further down wait for a later tick.
constexpr int kCampaignChests = 3;
const char* const kFirstUserDataFields = "gem=1&trophy=1&post=1&ban=1&name=1&rewarded_index=1&defence_record=1";
const char* const kNameTaken = "same name exist";
const char* const kSaveFailed = "save failed";
const char* const kDatabaseFailure = "database failure";

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

// The server's maintenance text carries one number. The text is the sheet's,
// not a format: only its first "%d" is replaced, nothing else is read.
std::string withFirstNumber(std::string format, int value) {
    // With 30, "Back in %d min" becomes "Back in 30 min"; a text without "%d" comes back
    // unchanged.
    const size_t at = format.find("%d");
    if (at != std::string::npos) format.replace(at, 2, std::to_string(value));
    return format;
}

// A name answer the server did not accept. Besides its three texts of old, the server refuses with
// texts of its own limits ("too many requests", "bad value for name"); each is a refusal too.
bool isRefusal(const TolvaneServerManager& server) {
    const std::string& result = server.resultMessage;
    // Either sign is enough: a reply marked as accepted still counts as refused when it carries
    // one of the three texts.
    return !server.resultAccepted || result == kNameTaken || result == kSaveFailed || result == kDatabaseFailure;
}

void setLabel(Label* label, const std::string& shown) {
    if (label) label->setString(shown);
}
}  // namespace

void Title::toast(const std::string& key) { showInstanceMessage(text(key), 0); }

void Title::titleUpdate(float) {
    // After the title has ended, the flags stay as they are and no further request leaves from
    // here.
    if (isTitleEnd) return;
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();

    // A negative code means that no version answer has come yet. The flag makes onServerChecked
    // run a single time, although the code keeps its value afterwards.
    if (!isServerCheckArrived && gm->receivedVersionCode >= 0) {
        isServerCheckArrived = true;
        onServerChecked();
    }
    // Version 41 against a received 42 shows the notice, 42 against 42 does not. The node's name
    // is what prevents a second one, so a removed notice returns at the next tick while the
    // condition holds.
    if (gm->versionCode < gm->receivedVersionCode && !getChildByName("forceUpdate"))
        showServerNotice("forceUpdate", text("update required"), &Title::onUpdateClick);
    if (gm->serverMaintenance >= 1 && !getChildByName("underMaintenance"))
        showServerNotice("underMaintenance",
                         withFirstNumber(text("server maintenance description format"), gm->serverMaintenance),
                         &Title::onExitClick);
    updateNoticeDot();
    updateChestTimers();

    if (isGameInfoRecieved) {
        isGameInfoRecieved = false;
        hideIndicator();
        // The reward is fetched when its index is above the last one stored as received: with 3
        // stored, index 4 asks for it and index 3 does not. The indicator hidden just above then
        // comes back for this request.
        if (av <= gm->versionCode && storeKey::get(storeKey::kReceivedRewardIndex) < rewardIndex) {
            showIndicator();
            server->getRewardInfo();
        }
    }
    if (isRewardInfoReceived) {
        isRewardInfoReceived = false;
        log("reward info: %s", rewardInfo.c_str());
    }

    // False means a switch to another account is under way; the steps below would otherwise go on
    // working for the account being left.
    if (!handlePlatformIdAnswer()) return;
    // The stored flag remembers an answered look-up across restarts, and the requested flag covers
    // the ticks between request and answer, which would otherwise send it again ten times a
    // second.
    if (!gm->playerGPSID.empty() && !storeKey::get(storeKey::kIdExistCheckDone) &&
        !isUserIDExistCheckRequested)
        checkPlayerIDExist();

    if (server->isServerFailed) {
        server->isServerFailed = false;
        // A message still on the page is left alone; the failure then shows just in the id label
        // below.
        if (!getChildByName("lblInstanceMessage")) {
            hideIndicator();
            toast("network fail play offline");
        }
        setLabel(lblID, "ErrorCode: " + std::to_string(server->errorCode) + "|" + server->errorDetail);
        hideIndicator();
        // Replies flagged in the same tick are not lost: their flags stay set and are read at a
        // later one.
        return;
    }

    if (server->isCheckServerComplete) {
        server->isCheckServerComplete = false;
        // The flag goes up before the request. The indicator is marked as not yet disposed, so the
        // block at the end of the tick hides it once when this first data arrives.
        server->isInitUserDataRequested = true;
        firstIndicatorDisposed = false;
        server->getUserData(kFirstUserDataFields);
    }
    if (isHeroInfoArrived) {
        hideIndicator();
        isHeroInfoArrived = false;
        // The second half of onHeroClick for out-of-date heroes: getHeroInfoFromServer sent the
        // request, and the page opens now that the answer is in.
        showHeroPage(true);
    }
    if (isAllUserDataArrived) {
        isAllUserDataArrived = false;
        hideIndicator();
        toast("restore complete");
    }
    runRegistrationStep();
    runRenameStep();
    if (isVideoDone) {
        isVideoDone = false;
        toast("ticket received");
    }
    if (!strMessageBox.empty()) {
        // The handler takes no argument, so the text may be cleared only after it has run.
        onMessageBoxReceived();
        strMessageBox.clear();
    }
    // This flag is not cleared here, so the block runs at each full tick from then on and its
    // steps guard themselves: the attendance by its own checked flag, the indicator by
    // firstIndicatorDisposed, the ban box by its name. The repetition also lets the attendance
    // wait for a server clock that is set later than the data.
    if (server->isInitUserDataReceived) {
        checkMonthlyEventAttend();
        if (!firstIndicatorDisposed) {
            firstIndicatorDisposed = true;
            hideIndicator();
        }
        if (server->isBannedUser && !getChildByName("banBox")) showBanBox();
    }
}

// Shared by the update and maintenance notices. The name doubles as the caller's test for whether
// the notice is already up, and onOk is the member function that the OK button runs on this page.
void Title::showServerNotice(const char* name, const std::string& shown, void (Title::*onOk)()) {
    Node* notice = ui::LayoutLoader::createNode("UnderConstruction.csb");
    if (!notice) {
        // Keep the name taken, so the missing layout is reported once, not every tick.
        log("Title: no layout \"UnderConstruction.csb\" for \"%s\"", name);
        notice = Node::create();
    }
    notice->setName(name);
    addChild(notice, kNoticeZOrder);
    notice->setPositionX(size.width / 2 - notice->getContentSize().width / 2);
    layout.setPlainText(notice, "lblDescription", shown);
    layout.onClick(notice, "btnOk", [this, onOk](Ref*) { (this->*onOk)(); });
    // The layout's image serves as a place mark: it is hidden, and a sprite takes its position
    // under the same parent, so both share one coordinate system. Without the sprite frame the
    // place stays empty.
    if (Node* worker = layout.node(notice, "imgWorker")) {
        worker->setVisible(false);
        if (Sprite* figure = Sprite::createWithSpriteFrameName("workerAxeAttack0.png")) {
            worker->getParent()->addChild(figure);
            figure->setPosition(worker->getPosition());
            figure->setScale(2);
        }
    }
}

void Title::updateNoticeDot() {
    GameManager* gm = GameManager::getInstance();
    const std::string& post = TolvaneServerManager::getInstance()->postBoxConent;
    // A post box emptied by withoutPostItem is a lone "|", so a length below 2 means no gifts.
    // With no reward code either, the dot is left as it is.
    if (gm->rewardCode <= 0 && post.size() < 2) return;
    // Reward code 5 with rewarded code 4 shows the dot; 5 with 5 and a post of "|" hides it.
    if (Node* dot = layout.node(titleLayer, "btnNotice", "imgRedDot"))
        dot->setVisible(gm->rewardedCode != gm->rewardCode || post.size() > 1);
}

void Title::updateChestTimers() {
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (Node* chapters = getChildByName("chapterSelect")) {
        const std::time_t now = server->getCurrentTimeT();
        // The chest is free from the very second its time is reached, when the difference is 0.
        const bool woodFree = server->getTimeTFromStr(storeKey::get(storeKey::kWoodChestNextFree)) - now <= 0;
        const bool goldFree = server->getTimeTFromStr(storeKey::get(storeKey::kGoldChestNextFree)) - now <= 0;
        if (Node* dot = layout.node(chapters, "btnHero", "imgRedDot")) dot->setVisible(woodFree || goldFree);
        Node* list = layout.node(chapters, "sv");
        // The list is tested in the loop condition, so a layout without it skips the chapters
        // without a separate branch.
        for (int chapter = 0; list && chapter < kCampaignChests; ++chapter) {
            Node* button = layout.node(list, "btnChapter" + std::to_string(chapter));
            if (!button) continue;
            // Dot and countdown exclude each other: 90 left shows the label, 0 left shows the dot.
            // The text is set only while the label is visible.
            const int left = gm->getTimeLeftForCampaignChest(chapter);
            if (Node* dot = layout.node(button, "imgRedDot")) dot->setVisible(left < 1);
            if (Node* label = layout.node(button, "lblChestTimeLeft")) {
                label->setVisible(left > 0);
                if (left > 0) LayoutLookup::setNodeText(label, gm->getTimeLeftInString(left));
            }
        }
    }
    if (Node* stages = getChildByName("stageSelect")) {
        // The page's tag carries the chapter, which picks both the stored chest stage and the
        // timer.
        const int chapter = stages->getTag();
        const int chestStage = storeKey::get(storeKey::kCampaignChestStage, chapter);
        Node* list = layout.node(stages, "sv");
        // One stage button per chapter bears the countdown: a chest stage of 7 looks for "btn7". A
        // missing list or button gives null, and the update is skipped.
        Node* button = list ? layout.node(list, "btn" + std::to_string(chestStage)) : nullptr;
        if (Node* label = button ? layout.node(button, "lblTimeLeft") : nullptr) {
            const int left = gm->getTimeLeftForCampaignChest(chapter);
            label->setVisible(left > 0);
            if (left > 0) LayoutLookup::setNodeText(label, gm->getTimeLeftInString(left));
        }
    }
}

// Compares the account linked to the platform id with the one saved here and returns false only
// when it switches accounts. The codes in the settings log name the four outcomes: 1 links the
// current account, 2 has no account to link, 3 switches, 4 finds both the same.
bool Title::handlePlatformIdAnswer() {
    if (!isUserIDExistCheckArrived) return true;
    isUserIDExistCheckArrived = false;
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // Stored whatever the outcome, so the look-up is not repeated at the next start; a new
    // registration sets it back to false.
    storeKey::set(storeKey::kIdExistCheckDone, true);
    const std::string savedId = storeKey::get(storeKey::kSavedId);
    const std::string& linkedId = gm->playerIDWithGPSID;
    if (linkedId.empty()) {
        // No account has this platform id yet: link the current one, if any.
        if (savedId != "-1") {
            // Encoded because "&" and "=" separate fields in the body, and an id containing them
            // would be cut apart.
            server->saveUserData("playid=" + TolvaneServerManager::formEncode(gm->playerGPSID));
            settingLog("Restore code: 1");
        } else {
            settingLog("Restore code: 2");
        }
    } else if (linkedId != savedId) {
        // The platform id belongs to another account: switch to it and start again.
        storeKey::set(storeKey::kSavedId, linkedId);
        server->forgetRecordId();  // else the old account's record would come back
        // The platform's sign-in proves the account: the look-up gave its key.
        if (!gm->playerRIDWithGPSID.empty()) {
            // The key goes to the store and to the running server client, so that both speak for
            // the new account. This comes after forgetRecordId, which would otherwise drop the new
            // key as well.
            storeKey::set(storeKey::kRecordId, gm->playerRIDWithGPSID);
            server->savedRID = gm->playerRIDWithGPSID;
        }
        // These mark the device's copies as belonging to the former account; onHeroClick, for one,
        // then fetches the heroes again instead of opening the page.
        for (const storeKey::BoolKey& key :
             {storeKey::kHeroInvalidate, storeKey::kBattleDataInvalidate, storeKey::kMonthlyEventInvalidate})
            storeKey::set(key, true);
        // Must come before getAllUserData, so that the client already holds the new id when it
        // asks.
        server->requestedID = linkedId;
        server->getAllUserData();
        showIndicator();
        // The restart follows a fixed delay, not the arrival of the data.
        runAction(Sequence::create(DelayTime::create(kRestoreRestartSeconds),
                                   CallFunc::create([this] { restartTheGame(); })));
        settingLog("Restore code: 3");
        return false;
    } else {
        settingLog("Restore code: 4");
    }
    return true;
}

// Handles one state per tick; a state set here is acted on at the next. A registration gets the
// name's answer, goes in flight with the password, is answered again, passes through
// kNamePasswordSaved and ends idle.
void Title::runRegistrationStep() {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    GameManager* gm = GameManager::getInstance();
    switch (nameHandleState) {
        case kNameCheckAccount: {
            const std::string savedId = storeKey::get(storeKey::kSavedId);
            server->requestedID = savedId;
            nameHandleState = kNameIdle;
            if (savedId == "-1") {
                hideIndicator();
            } else {
                setLabel(lblID, "GAME ID: " + savedId);
                log("name: %s", storeKey::get(storeKey::kPlayerName).c_str());
            }
            break;
        }
        case kNameAnswered: {
            hideIndicator();
            // A registration reaches this state twice, first for the name and then for the
            // password. The flag marks the second visit, which must not send the password again.
            if (isSendingPassword) {
                isSendingPassword = false;
                nameHandleState = kNamePasswordSaved;
                break;
            }
            const std::string result = server->resultMessage;
            if (isRefusal(*server)) {
                // The server's text for a taken name is also the language key of its message;
                // other refusals share "network retry".
                toast(result == kNameTaken ? kNameTaken : "network retry");
                nameHandleState = kNameCheckAccount;  // the popup stays open for another try
                // Nothing is in flight now: a later save must not pass for this registration's answer.
                isNameRequested = false;
                break;
            }
            // Anything else is the new account id. A new player's visit sent no version check, so nothing
            // has set the server clock yet: ask for it now, or every online button turns the player away.
            if (!server->timeEstablished) server->getHttpTime();
            std::string body;
            if (isRename) {
                isRename = false;
                isNameRequested = false;
                gm->addGem(-kRenamePrice);
            } else {
                isSendingPassword = true;
                // The trailing "&" joins the gem field added below, giving for instance
                // "password=abc&gem=120".
                body = "password=" + TolvaneServerManager::formEncode(_typedPassword) + "&";
            }
            // The body holds its own copy by now, so the page need not keep the typed text.
            _typedPassword.clear();
            body += "gem=" + std::to_string(gm->getGem());
            // No case handles this state, so the step rests until an answer changes it. State and
            // request flag are both set before the save is sent.
            nameHandleState = kNameInFlight;
            showIndicator();
            isNameRequested = true;
            server->saveUserData(body);
            // The platform id check runs again for the new account.
            storeKey::set(storeKey::kIdExistCheckDone, false);
            break;
        }
        case kNamePasswordSaved: {
            nameHandleState = kNameIdle;
            isNameRequested = false;
            setLabel(lblID, "GAME ID: " + storeKey::get(storeKey::kSavedId));
            // An empty name leaves the stored one untouched.
            if (!nameToRegister.empty()) storeKey::set(storeKey::kPlayerName, nameToRegister);
            log("name: %s", storeKey::get(storeKey::kPlayerName).c_str());
            closeRegistrationPopups();
            break;
        }
        default: break;
    }
}

void Title::runRenameStep() {
    if (renameHandleState != kRenameAnswered) return;
    // Moved on before anything else, so one answer is handled once and the price is taken once.
    renameHandleState = kRenameHandled;
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    GameManager* gm = GameManager::getInstance();
    const std::string& result = server->resultMessage;
    if (isRefusal(*server)) {
        toast(result == kNameTaken ? kNameTaken : "network retry");
        // The registration step has already run in this tick, so it is the next tick that puts the
        // game id back into the label.
        nameHandleState = kNameCheckAccount;
        hideIndicator();
        return;
    }
    // The rename reply has stored the new name already.
    closeRegistrationPopups();
    isNameRequested = false;
    // The price comes off before the total is read for the save: with 300 gems and a price of 100,
    // "gem=200" is sent.
    gm->addGem(-kRenamePrice);
    showIndicator();
    server->saveUserData("gem=" + std::to_string(gm->getGem()));
}

void Title::showBanBox() {
    Node* box = ui::LayoutLoader::createNode("MessageBox.csb");
    if (!box) {
        log("Title: no layout \"MessageBox.csb\" for the ban notice");
        // An empty node still takes the name "banBox", so the poll does not try the missing layout
        // again at each tick.
        box = Node::create();
    }
    addChild(box, kSmallPopupZOrder);
    box->setName("banBox");
    setAsPopup(box);
    box->setPosition(size.width / 2 - box->getContentSize().width / 2,
                     size.height / 2 - box->getContentSize().height / 2);
    // The box has no way out: closed with the back key, it comes back at the next tick.
    if (Node* no = layout.node(box, "btnNo")) no->removeFromParent();
    if (Node* yes = layout.node(box, "btnYes")) yes->setVisible(false);
    const std::string savedId = storeKey::get(storeKey::kSavedId);
    layout.setPlainText(box, "lblDescription", text("banned description") + "\nID:" + savedId);
}

void Title::onServerChecked() {
    GameManager* gm = GameManager::getInstance();
    bool chestReady = false;
    for (int chapter = 0; chapter < kCampaignChests; ++chapter)
        chestReady = chestReady || gm->getTimeLeftForCampaignChest(chapter) <= 0;
    if (Node* dot = layout.node(titleLayer, "btnPlay", "imgRedDot")) dot->setVisible(chestReady);
}

void Title::checkPlayerIDExist() {
    // Set before the call, so the next tick already sees the look-up as sent.
    isUserIDExistCheckRequested = true;
    TolvaneServerManager::getInstance()->checkPlayID(GameManager::getInstance()->playerGPSID);
}

void Title::settingLog(const std::string& line) {
    Node* settings = getChildByName("settingPopup");
    // With the settings closed, the line is dropped, not kept for later.
    if (!settings) return;
    layout.setPlainText(settings, "lblLog", line);
}

void Title::onGetTimeFailed() {
    // The label starts below the page at y -25, rises 360 to y 335 in 0.3 s, stays 2 s, sinks back
    // and removes itself.
    if (QuilLabel* label = QuilLabel::create(text("server fail try again"), 60, Color3B::WHITE, true, false,
                                             QuilLabel::kAlignCenter, true)) {
        addChild(label, kPopupZOrder);
        label->setPosition(size.width / 2, -25);
        label->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(0, 360)), DelayTime::create(2),
                                          MoveBy::create(0.3f, Vec2(0, -360)), RemoveSelf::create()));
    }
    hideIndicator();
    closePopup();
}

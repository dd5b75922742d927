/*
 * Runs the waiting room of a multiplayer match, from the search for an opponent to the hand-over
 * to the stage. Each frame update() steps MultiplayManager, reacts to a changed connection, passes
 * the queued notices to actOn() in order, refreshes the opponent's side and then runs either the
 * countdown or the search timer. The races, the opponent's data and the ready flags live in the
 * shared manager, so init() and closeThis() both reset the opponent's part. The channel is left
 * once, by closeThis() or onExit(), unless the stage has taken it over.
 */
#include "net/MultiplayLobby.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

constexpr float kFigureScale = 2;
const Size kTroopsSize(330, 241.5f);  // 220 x 161 at 1.5
const Size kTalkBoxSize(172, 87);
const Vec2 kHeroTalkOffset(-30, -20);
const Vec2 kEnemyTalkOffset(230, -20);
const Vec2 kEmoticonInBubble(80, 42);
constexpr float kBubbleScale = 1.5f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kBubbleHoldSeconds = 3.0f;
constexpr float kStatusSeconds = 1.0f;
constexpr int kMaxDots = 3;
// "btnEmoticon" before the emoticon's digit.
constexpr size_t kEmoticonPrefix = 11;
constexpr size_t kRacePrefix = 4;  // "race"
constexpr const char* kHumanFigure = "swordmanStand0.png";
constexpr const char* kOrcFigure = "orcAxeStand0.png";

const char* const kHeroBackgrounds[4] = {"imgHeroBackLeather", "imgHeroBackStone", "imgHeroBackIron",
                                         "imgHeroBackGold"};
const char* const kEnemyBackgrounds[4] = {"imgEnemyBackLeather", "imgEnemyBackStone", "imgEnemyBackIron",
                                          "imgEnemyBackGold"};

std::string text(const char* key) { return LanguageManager::getInstance()->getText(key); }

// Trophies another player sent: a count, or nothing when it was none.
std::string trophyText(int trophies) { return trophies >= 0 ? std::to_string(trophies) : std::string(); }

// Lasts 0.1 + 3 + 0.1 = 3.2 s. Each call builds a new sequence, so the bubble and the face inside
// it each run their own.
FiniteTimeAction* fadeInHoldAndOut() {
    return Sequence::create(FadeIn::create(kFadeSeconds), DelayTime::create(kBubbleHoldSeconds),
                            FadeOut::create(kFadeSeconds));
}

}  // namespace

// The position in this table is both the digit in the button's name and the digit sent to the
// opponent, so both peers need the same order.
const char* const MultiplayLobby::kEmoticonNames[kEmoticonCount] = {"hi", "scared", "angry", "sad"};

MultiplayLobby::MultiplayLobby() = default;
MultiplayLobby::~MultiplayLobby() = default;

MultiplayLobby* MultiplayLobby::create() { return createNode<MultiplayLobby>(); }

Node* MultiplayLobby::node(const char* name) { return lookup.node(layout, name); }

// ---------------------------------------------------------------- opening

bool MultiplayLobby::init() {
    // The manager outlives a lobby and may still hold the last opponent; this has to be gone
    // before InitUI() reads it.
    resetEnemyInfo();
    if (!PageBase::init()) return false;
    MultiplayManager* mm = MultiplayManager::getInstance();
    mm->receivedMsgCode = "\xFF";  // matches no code
    mm->enemyRace = -1;
    mm->enemyStateChanged = false;
    // A new lobby acts on nothing that arrived before it.
    mm->receivedMsgList.clear();
    mm->isMsgArrived = false;

    layout = ui::LayoutLoader::createNode("MultiplayReady.csb");
    if (layout) {
        addChild(layout, kLayoutZOrder, "multiplayReady");
        const Size& laid = layout->getContentSize();
        // Centres the layout: one 800 wide on a page 960 wide gets x = 480 - 400 = 80.
        layout->setPosition(size.width / 2 - laid.width / 2, size.height / 2 - laid.height / 2);
    } else {
        log("MultiplayLobby: no lobby layout; the lobby shows nothing");
    }

    if (auto* map = dynamic_cast<ui::ImageView*>(node("imgBackMap"))) {
        map->loadTexture("worldMap.png");
        map->setContentSize(size);
    }
    for (const char* gone : {"imgHeroBack", "imgEnemyBack"})
        if (Node* back = node(gone)) back->removeFromParent();

    lookup.onClick(layout, "btnClose", [this](Ref*) { onCloseRoom(); });
    lookup.onClick(layout, "btnStart", [this](Ref* sender) { onStartClick(sender); });
    if (Node* label = lookup.node(layout, "btnStart", "lbl")) LayoutLookup::setNodeText(label, text("quick match"));
    lookup.setText(layout, "lblRoomName", "multiplay");
    lookup.setPlainText(layout, "lblStatus", "");

    for (const char* race : {"btnHumanHero", "btnOrcHero"})
        lookup.onClick(layout, race, [this](Ref* sender) { onSelectedRace(sender); });

    for (int i = 0; i < kEmoticonCount; ++i) {
        const std::string name = "btnEmoticon" + std::to_string(i);
        ui::Widget* button = lookup.onClick(layout, name, [this](Ref* sender) { onSelectedEmoticon(sender); });
        if (!button) continue;
        button->removeAllChildren();
        SkeletonAnimation* face = SkeletonAnimation::createWithJsonFile("emoticons.json", "emoticons.atlas", 1);
        const Size box = button->getContentSize();
        face->setPosition(box.width / 2, box.height / 2);
        button->addChild(face);
        face->setAnimation(0, kEmoticonNames[i], false);
    }

    InitUI();

    // Every frame from here on, in place of the page's 0.1 s tick.
    update(0);
    // Left scheduled, the page's tick would add its own time to the countdown and the search timer
    // on top of the frames' time.
    unschedule("pageBaseTick");
    scheduleUpdate();

    setHeroBackground(0);
    setEnemyBackground(0);
    return true;
}

// Fills the layout for a lobby without an opponent. It relies on enemyRace being -1 by now, so
// that updateEnemyInfo() hides the other side and sends nothing.
void MultiplayLobby::InitUI() {
    MultiplayManager* mm = MultiplayManager::getInstance();
    lookup.setText(layout, "lblRoomName", "multiplay");

    for (const char* button : {"btnHumanEnemy", "btnHumanHero", "btnOrcEnemy", "btnOrcHero"}) {
        auto* img = dynamic_cast<ui::ImageView*>(lookup.node(layout, button, "img"));
        if (!img) continue;
        if (std::string(button).find("Human") != std::string::npos)
            img->loadTexture("humanTroops.png");
        else
            img->loadTexture("orcTroops.png");
        img->setContentSize(kTroopsSize);
    }

    // These stay hidden until updateUserInfo() finds a name for the opponent.
    for (const char* hidden : {"lblYou", "lblRecordYou"})
        if (Node* label = node(hidden)) label->setVisible(false);
    // The player's own name is shown as it was typed, never looked up as a key.
    lookup.setPlainText(layout, "lblMe", storeKey::get(storeKey::kPlayerName));
    lookup.setPlainText(layout, "lblRecordMe", std::to_string(storeKey::get(storeKey::kMultiplayTrophy)));

    if (auto* talk = dynamic_cast<ui::ImageView*>(node("imgTalkEnemy"))) {
        talk->loadTexture("multiplayTalkBox.png");
        talk->setContentSize(kTalkBoxSize);
        // The offset is added to the place the layout gave the bubble, so running this twice on
        // one layout would move it twice.
        talk->setPosition(talk->getPosition() + kEnemyTalkOffset);
        talk->setScaleX(-1);
        // Transparent rather than hidden: showEmoticon() brings the bubble up by fading its
        // opacity.
        talk->setOpacity(0);
    }
    if (auto* talk = dynamic_cast<ui::ImageView*>(node("imgTalkHero"))) {
        talk->loadTexture("multiplayTalkBox.png");
        talk->setPosition(talk->getPosition() + kHeroTalkOffset);
        talk->setContentSize(kTalkBoxSize);
        talk->setOpacity(0);
    }

    // The race the channel keeps from the last visit is the one shown (and played).
    const bool orc = mm->heroRace == kOrc;
    replaceFigure("imgHero", orc ? kOrcFigure : kHumanFigure, kFigureScale, kFigureScale);
    Node* marker = node("imgSelectedHero");
    if (Node* chosen = node(orc ? "btnOrcHero" : "btnHumanHero"); marker && chosen)
        marker->setPosition(chosen->getPosition());
    // The figure is put in place now, unseen, so that updateEnemyRace() later has a position and
    // draw order to take over.
    if (Node* enemy = replaceFigure("imgEnemy", kHumanFigure, kFigureScale, kFigureScale)) enemy->setVisible(false);

    updateEnemyInfo();
    // Must follow updateEnemyInfo(), which without an opponent has just disabled the button and
    // labelled it "battle". Here it has to be clickable, since the first click opens the
    // connection.
    if (auto* start = dynamic_cast<ui::Widget*>(node("btnStart"))) start->setEnabled(true);
    if (Node* label = lookup.node(layout, "btnStart", "lbl")) LayoutLookup::setNodeText(label, text("quick match"));
}

// Puts a sprite where the named node was, with the same position, draw order and name, so the next
// swap can find it by that name. When the sprite cannot be made the old node stays and the result
// is null; without an old node the sprite goes straight into the layout.
Node* MultiplayLobby::replaceFigure(const char* name, const char* frame, float scaleX, float scaleY) {
    Node* old = node(name);
    Node* parent = old && old->getParent() ? old->getParent() : layout;
    if (!parent) return nullptr;
    Sprite* figure = Sprite::createWithSpriteFrameName(frame);
    if (!figure) return nullptr;
    figure->setScale(scaleX, scaleY);
    figure->setName(name);
    if (old) {
        figure->setPosition(old->getPosition());
        parent->addChild(figure, old->getLocalZOrder());
        // Comes last, because position and draw order are read from the old node above and removal
        // may free it.
        old->removeFromParent();
    } else {
        parent->addChild(figure);
    }
    return figure;
}

// Shows the frame at `index` and hides the other three; an index outside 0 to 3 hides all four.
void MultiplayLobby::showOneOf(const char* const names[4], int index) {
    for (int i = 0; i < 4; ++i)
        if (Node* frame = node(names[i])) frame->setVisible(i == index);
}

void MultiplayLobby::setHeroBackground(int index) { showOneOf(kHeroBackgrounds, index); }
void MultiplayLobby::setEnemyBackground(int index) { showOneOf(kEnemyBackgrounds, index); }

void MultiplayLobby::resetEnemyInfo() {
    MultiplayManager* mm = MultiplayManager::getInstance();
    mm->isGameStarted = false;
    mm->enemyGameReady = false;
    mm->enemyRace = -1;
    mm->enemyName.clear();
    // Not 0, which is a real count: trophyText() shows 0 as "0" and a negative count as nothing.
    mm->enemyTrophy = -1;
    mm->isHost = false;
    mm->forgetStartSeconds();
}

// ---------------------------------------------------------------- the two sides

void MultiplayLobby::onSelectedRace(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    MultiplayManager* mm = MultiplayManager::getInstance();
    // Every sender other than the human button counts as the orc one.
    const bool human = button->getName() == "btnHumanHero";
    mm->heroRace = human ? kHuman : kOrc;
    if (Node* marker = node("imgSelectedHero")) marker->setPosition(button->getPosition());
    replaceFigure("imgHero", human ? kHumanFigure : kOrcFigure, kFigureScale, kFigureScale);
    // Without an opponent there is nobody to tell; updateEnemyInfo() sends the choice when one
    // turns up.
    if (mm->enemyRace >= 0) mm->sendMsg("1", "race" + std::to_string(mm->heroRace));
}

// Brings the opponent's side in line with the manager, where a race of 0 or more means somebody is
// there. Start and the emoticons can be clicked only in that case.
void MultiplayLobby::updateEnemyInfo() {
    MultiplayManager* mm = MultiplayManager::getInstance();
    const bool present = mm->enemyRace >= 0;
    for (const char* name : {"btnHumanEnemy", "btnOrcEnemy", "imgSelectedEnemy", "imgEnemy"})
        if (Node* shown = node(name)) shown->setVisible(present);
    if (present) {
        updateEnemyRace(mm->enemyRace);
        // Tells the opponent about a race chosen before the two were paired; a heroRace of 1 goes
        // out as "race1" under code "1".
        mm->sendMsg("1", "race" + std::to_string(mm->heroRace));
    }
    for (int i = 0; i < kEmoticonCount; ++i)
        if (auto* button = dynamic_cast<ui::Widget*>(node(("btnEmoticon" + std::to_string(i)).c_str())))
            button->setEnabled(present);
    // Another player's name and trophies: shown as text, never looked up.
    lookup.setPlainText(layout, "lblYou", mm->enemyName);
    lookup.setPlainText(layout, "lblRecordYou", trophyText(mm->enemyTrophy));
    lookup.setPlainText(layout, "lblStatus", "");
    if (auto* start = dynamic_cast<ui::Widget*>(node("btnStart"))) start->setEnabled(present);
    if (Node* label = lookup.node(layout, "btnStart", "lbl")) LayoutLookup::setNodeText(label, text("battle"));
}

void MultiplayLobby::updateEnemyRace(int race) {
    MultiplayManager* mm = MultiplayManager::getInstance();
    const bool human = race == kHuman;
    // The number can come straight from the channel. Anything but kHuman becomes kOrc, so the
    // manager holds one of the two known races whatever was sent.
    mm->enemyRace = human ? kHuman : kOrc;
    Node* marker = node("imgSelectedEnemy");
    if (Node* button = node(human ? "btnHumanEnemy" : "btnOrcEnemy"); marker && button)
        marker->setPosition(button->getPosition());
    // The negative x scale mirrors the figure, so it faces the opposite way to the hero's.
    replaceFigure("imgEnemy", human ? kHumanFigure : kOrcFigure, -kFigureScale, kFigureScale);
}

void MultiplayLobby::updateUserInfo() {
    MultiplayManager* mm = MultiplayManager::getInstance();
    if (mm->enemyName.empty()) return;
    lookup.setPlainText(layout, "lblYou", mm->enemyName);
    lookup.setPlainText(layout, "lblRecordYou", trophyText(mm->enemyTrophy));
    for (const char* shown : {"lblYou", "lblRecordYou"})
        if (Node* label = node(shown)) label->setVisible(true);
}

// ---------------------------------------------------------------- emoticons

void MultiplayLobby::onSelectedEmoticon(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // The name must be longer than the prefix for a digit to follow it: "btnEmoticon2" has 12
    // characters, and the text from position 11 on is "2".
    if (!button || button->getName().size() <= kEmoticonPrefix) return;
    const int index = std::atoi(button->getName().c_str() + kEmoticonPrefix);
    if (index < 0 || index >= kEmoticonCount) return;
    MultiplayManager::getInstance()->sendMsg("1", std::to_string(index));
    // The player's own bubble is shown from here; the opponent's lobby shows its copy when actOn()
    // reads the digit.
    showEmoticon(index, true);
}

void MultiplayLobby::showEmoticon(int index, bool isHero) {
    if (index < 0 || index >= kEmoticonCount) return;
    Node* bubble = node(isHero ? "imgTalkHero" : "imgTalkEnemy");
    if (!bubble) return;
    const float direction = isHero ? 1.0f : -1.0f;
    // A second emoticon within 3.2 s would otherwise leave two fades working on the same opacity.
    bubble->stopAllActions();
    bubble->runAction(fadeInHoldAndOut());
    // The last face may still be waiting for its RemoveSelf, and the two would be drawn over each
    // other.
    if (Node* old = bubble->getChildByName("emoticon")) old->removeFromParent();
    SkeletonAnimation* face = SkeletonAnimation::createWithJsonFile("emoticons.json", "emoticons.atlas", 1);
    face->setName("emoticon");
    face->setPosition(kEmoticonInBubble);
    bubble->addChild(face);
    // The opponent's bubble gets x scale -1.5, which keeps it mirrored as InitUI() set it and
    // mirrors the face inside as well.
    bubble->setScale(kBubbleScale * direction, kBubbleScale);
    face->setAnimation(0, kEmoticonNames[index], false);
    face->runAction(Sequence::create(fadeInHoldAndOut(), RemoveSelf::create()));
}

// ---------------------------------------------------------------- start and leaving

void MultiplayLobby::onStartClick(Ref* sender) {
    // Blocks a second click while the first is at work; updateEnemyInfo() enables the button again
    // once an opponent is present.
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    MultiplayManager* mm = MultiplayManager::getInstance();
    if (!mm->isConnected) {
        // Only opens the connection. The search itself starts in update(), when the manager
        // reports the changed connection state.
        mm->connect();
        isFindingMatch = true;
        lookup.setText(layout, "lblStatus", "finding match");
    } else if (mm->enemyRace >= 0) {
        mm->requestGameStart();
        // The lobby's own flag, meaning that this player has pressed start. It is separate from
        // the manager's flag of the same name, and the countdown waits for it as well as for
        // enemyGameReady.
        isGameStarted = true;
    }
    // Connected but alone: the button waits for an opponent to enable it again.
}

void MultiplayLobby::onCloseRoom() { closeThis(); }

void MultiplayLobby::leaveChannel() {
    // closeThis() comes through here and the onExit() that follows may do so again; the flag keeps
    // the quit from going out twice.
    if (_leftChannel) return;
    _leftChannel = true;
    MultiplayManager* mm = MultiplayManager::existingInstance();
    if (!mm) return;
    // The quit needs the channel, so it is sent before the disconnect.
    mm->sendQuit();
    mm->disconnect();
}

void MultiplayLobby::closeThis() {
    // This runs inside the lobby's own update and handlers: it lives until the frame ends.
    retain();
    autorelease();
    isInRoom = false;
    leaveChannel();
    unscheduleUpdate();
    resetEnemyInfo();
    PageBase::closeThis();
}

// After the hand-over the channel belongs to the match, so leaving the lobby must not close it.
void MultiplayLobby::onExit() {
    // Closed by the title's back key or with the title scene: the peer learns of it all the same.
    if (!_handedOver) leaveChannel();
    PageBase::onExit();
}

// Named rooms are not offered: nothing binds these.
void MultiplayLobby::onEnterRoomClick(Ref* sender) {
    const std::string room = tfRoomName ? tfRoomName->getString() : std::string();
    if (room.size() < 2) {
        showInstanceMessage(text("more than 2 letters"), 0);
        return;
    }
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    waitingMsg = "0";
    MultiplayManager::getInstance()->sendMsg("0", room + "_" + storeKey::get(storeKey::kPlayerName));
}

void MultiplayLobby::showReadyRoom(const std::string&) { isInRoom = true; }

void MultiplayLobby::updateUI() {
    for (const char* name : {"btnHumanEnemy", "btnOrcEnemy", "imgSelectedEnemy", "imgEnemy"})
        if (Node* hidden = node(name)) hidden->setVisible(false);
}

// ---------------------------------------------------------------- every frame

bool MultiplayLobby::actOn(const LobbyNotice& notice) {
    MultiplayManager* mm = MultiplayManager::getInstance();
    switch (notice.code) {
        case '0':
            if (notice.payload == "err_0") return true;  // a full room: the search goes on
            // The join heard while alone makes the host; the pairing join that follows does not.
            if (!notice.opponentKnown) mm->isHost = true;
            updateUserInfo();
            return true;
        case '1': {
            const std::string& payload = notice.payload;
            int race = 0;
            // A single digit is an emoticon and "race" plus a number is a race: "2" shows emoticon
            // 2, "race1" sets race 1. Any other payload changes neither.
            if (payload.size() == 1 && payload[0] >= '0' && payload[0] < '0' + kEmoticonCount) {
                showEmoticon(payload[0] - '0', false);
            } else if (payload.size() > kRacePrefix && payload.compare(0, kRacePrefix, "race") == 0 &&
                       MultiplayManager::readDecimal(payload.substr(kRacePrefix), race)) {
                updateEnemyRace(race);
                // A race comes from a paired opponent, so the search and its dots end here.
                isFindingMatch = false;
            }
            updateUserInfo();
            return true;
        }
        case '2': {
            isFindingMatch = true;
            updateUserInfo();
            // Must come before the title opens the next lobby: closing disconnects and resets the
            // shared manager, which would cut off a lobby opened earlier.
            closeThis();
            // A fresh lobby searches at once.
            if (Title* title = GameManager::getInstance()->titleLayer) title->onMultiplayClickAndSearch();
            return false;
        }
        default:
            return true;
    }
}

// Takes one frame off the countdown and returns true once the stage has been handed the game.
bool MultiplayLobby::runCountDown(float dt) {
    MultiplayManager* mm = MultiplayManager::getInstance();
    countDown -= dt;
    if (Node* status = node("lblStatus")) {
        status->setVisible(true);
        char line[48];
        // The cast drops the fraction: 2.7 reads as 2, and the whole last second reads as 0. The
        // longest possible line needs 27 bytes with its end mark, so it fits.
        std::snprintf(line, sizeof line, "Game starts in %d", static_cast<int>(countDown));
        LayoutLookup::setNodeText(status, line);
    }
    Node* start = node("btnStart");
    // The visible start button marks the first frame of the countdown. Hiding it makes this block
    // run once, so the host calls closeGame() once and not every frame.
    if (start && start->isVisible()) {
        start->setVisible(false);
        if (Node* close = node("btnClose")) close->setVisible(false);
        if (mm->isHost) mm->closeGame();
    }
    if (countDown >= 0) return false;

    // Read once, before the stage is entered, so the stored start and the one sent to the opponent
    // are the same whole second.
    const long long second = static_cast<long long>(TolvaneServerManager::getInstance()->getCurrentTimeT());
    mm->isGameStarted = false;
    // Set before the title is called, since the switch can bring on onExit(), which would
    // otherwise send the quit and drop the channel.
    _handedOver = true;
    if (Title* title = GameManager::getInstance()->titleLayer)
        title->goToMultiplayStage(kMultiplayStage);
    else
        log("MultiplayLobby: no title to start the stage from");
    // From here on the lobby must neither step the manager nor take notices off its queue.
    unscheduleUpdate();
    mm->setOwnStartSecond(static_cast<double>(second));
    mm->sendMsg("3", std::to_string(second));
    return true;
}

void MultiplayLobby::update(float dt) {
    MultiplayManager* mm = MultiplayManager::getInstance();
    // Goes first, so that whatever this step brings in is acted on in the same frame.
    mm->update(dt);

    if (mm->isConnectionStateChanged) {
        // Cleared before the call, so a change raised during tryQuickMatch() is kept for the next
        // frame.
        mm->isConnectionStateChanged = false;
        mm->tryQuickMatch();
    }

    // Every notice since the last frame, in the order it came (several can arrive in one frame).
    mm->isMsgArrived = false;
    while (!mm->receivedMsgList.empty()) {
        // Copied and popped before it is acted on: code '2' leads to a new lobby, whose init()
        // empties this same queue, and a reference into it would dangle.
        const LobbyNotice notice = mm->receivedMsgList.front();
        mm->receivedMsgList.pop_front();
        if (!actOn(notice)) return;
    }

    if (mm->enemyStateChanged) {
        mm->enemyStateChanged = false;
        updateEnemyInfo();
    }

    // Counting starts when both players have pressed start. A true result means the stage has
    // taken over, so the rest of the frame is skipped.
    if (mm->enemyGameReady && isGameStarted && countDown >= 0 && runCountDown(dt)) return;
    if (mm->isGameStarted && isGameStarted) return;

    oneSecTimer += dt;
    if (oneSecTimer < kStatusSeconds) return;
    // Subtracting keeps the remainder, so the seconds do not drift: 0.98 + 0.05 gives 1.03 and
    // leaves 0.03 for the next one.
    oneSecTimer -= kStatusSeconds;
    if (!isFindingMatch) return;
    // The dots run 1, 2, 3 and then 1 again, one step a second.
    if (++dotCounter > kMaxDots) dotCounter = 1;
    lookup.setPlainText(layout, "lblStatus", text("finding match") + std::string(dotCounter, '.'));
    // A connection still opening is not lost.
    if (!mm->isConnected && !mm->isConnecting()) closeThis();
}

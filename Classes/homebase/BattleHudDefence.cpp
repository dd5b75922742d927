// The defence record popup of the base: the raids the base suffered (the
// game server's record, stored under "KEY_DEFENCE_RECORD"), each with a
// revenge; the top players by trophies, each with a visit; the player's own
// place; and the shield the game server keeps (gems for 24 hours, a rewarded
// video for 6 in a shield's last hour).
//
// Every request here sets its flag and waits for its own reply
// (replyArrived): a revenge or visit starts its raid only on a reply that
// names the player without an "error"; a failed one, like a failed shield
// purchase, gives back what it took and saves that.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "homebase/BattleHud.h"
#include "battle/FieldText.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "net/GameSharing.h"
#include "net/TolvaneServerManager.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kDefencePopupZOrder = 4;
constexpr int kTopPlayers = 50;
constexpr float kRecordPitch = 207.04f + 10, kRankPitch = 172.22f + 8;
// Id, name, stars, trophies, gold and lumber, in this order.
constexpr int kRecordFields = 6;
constexpr int kMaxStars = 3;
constexpr int kVideoShieldWindow = 3600;  // the video shield is open in a shield's last hour
constexpr int kShieldVideo = 8;
const Color3B kStarGrey(80, 80, 80);

std::string text(const char* key) { return LanguageManager::getInstance()->getText(key); }
}  // namespace

// Turns the stored record into entries, reading it from the back so that the last raid written
// comes first. "7/Ann/2/10/300/200_9/Bob/5/12/0/40" gives Bob, with his 5 stars cut to 3, and then
// Ann.
std::vector<BattleHud::DefenceEntry> BattleHud::readDefenceRecord(const std::string& record) {
    std::vector<DefenceEntry> entries;
    const std::vector<std::string> pieces = splitAt(record, '_');
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        // Empty pieces, such as a trailing '_' can leave, are passed over without a log line.
        if (piece->size() < 2) continue;
        const std::vector<std::string> fields = splitAt(*piece, '/');
        DefenceEntry entry;
        // The field count is tested first, because the indexes after it rely on there being six.
        // One bad number drops the whole entry, so no half-filled row reaches the popup.
        if (fields.size() != kRecordFields || !parseWholeInt(fields[2], entry.stars) ||
            !parseWholeInt(fields[3], entry.trophies) || !parseWholeInt(fields[4], entry.gold) ||
            !parseWholeInt(fields[5], entry.lumber)) {
            log("defence record: the entry \"%s\" is not an id, a name and four numbers; skipped", piece->c_str());
            continue;
        }
        entry.attackerId = fields[0];
        entry.name = fields[1];
        entry.stars = std::clamp(entry.stars, 0, kMaxStars);
        entries.push_back(entry);
    }
    return entries;
}

// Returns the position just past the last player with more trophies than the player's own. In a
// list sorted from the highest down this is the number of players ahead: for 90, 70, 50 and an own
// 60 it is 2. Equal trophies do not count as ahead, and an empty list gives 0.
int BattleHud::ownRank(const std::vector<int>& trophies, int mine) {
    int k = 0;
    for (size_t i = 0; i < trophies.size(); ++i)
        if (trophies[i] > mine) k = static_cast<int>(i) + 1;
    return k;
}

// Notes that a reply of this kind has come; actOnRaidReplies acts on it later. Each kind is a bit,
// so replies of different kinds can wait side by side. A failure stays marked until the reply is
// taken or dropped.
void BattleHud::replyArrived(Reply kind, bool failed) {
    repliesArrived |= kind;
    if (failed) repliesFailed |= kind;
    networkStateGetData = kReplyApplied;
}

// Hands over a waiting reply once, clearing both of its bits, so that the next request of its kind
// starts clean. When none has come it returns false and leaves failed as it was.
bool BattleHud::takeReply(Reply kind, bool& failed) {
    if (!(repliesArrived & kind)) return false;
    failed = (repliesFailed & kind) != 0;
    repliesArrived &= ~unsigned(kind);
    repliesFailed &= ~unsigned(kind);
    return true;
}

// Only asks for the top players. The popup itself is opened by actOnRaidReplies when their reply
// arrives without a failure.
void BattleHud::onDefenceRecordClick() {
    if (isTopRankRequested || isLeaving) return;  // one request at a time
    showIndicator();
    isTopRankRequested = true;
    TolvaneServerManager::getInstance()->getTopPlayers(kTopPlayers);
}

// Builds the popup from the stored defence record and the top player lists, which must be filled
// by then. Prices and the end of the shield are read here once; the time left is then worked out
// by checkDefenceRecordPopupUI.
void BattleHud::showDefenceRecord() {
    Node* popup = ui::LayoutLoader::createNode(kDefenceRecordLayout);
    if (!popup) {
        log("BattleHud: no layout \"%s\" for the defence record", kDefenceRecordLayout);
        return;
    }
    addChild(popup, kDefencePopupZOrder);
    popup->setName(kDefenceRecordPopup);
    setAsPopup(popup);
    const Size box = popup->getContentSize();
    popup->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
    moveTopBarTo(popup, false);
    for (const char* name : {"btnClose", "btnBlock"})
        if (auto* close = find<ui::Widget>(popup, name)) close->addClickEventListener([this](Ref*) { closePopup(); });
    LayoutLookup::setNodeText(find(popup, "lblTitle"), text("defence record"));

    // Raids suffered, the newest on top.
    if (auto* view = find<ui::ScrollView>(popup, "svRecord")) {
        const std::string record = storeKey::get(storeKey::kDefenceRecord);
        const std::vector<DefenceEntry> entries = readDefenceRecord(record);
        const size_t pieces = splitAt(record, '_').size();
        float height = float(pieces - 1) * kRecordPitch;
        if (view->getContentSize().height > height) height = view->getContentSize().height;
        view->setInnerContainerSize(Size(view->getContentSize().width, height));
        auto* temp = find<ui::Widget>(view, "imgTemplate");
        // The rows are clones of one template; if the layout has none, the list stays empty and
        // the rest of the popup is still built.
        for (size_t k = 0; temp && k < entries.size(); ++k) {
            const DefenceEntry& entry = entries[k];
            ui::Widget* row = temp->clone();
            view->addChild(row);
            row->setVisible(true);
            // The first row's centre lies half a pitch, 108.52, below the top, and each further
            // row 217.04 lower.
            row->setPosition(Vec2(temp->getPositionX(), height - kRecordPitch / 2 - kRecordPitch * float(k)));
            LayoutLookup::setNodeText(find(row, "lblName"), entry.name);
            for (int j = 0; j < kMaxStars; ++j) {
                char name[16];
                std::snprintf(name, sizeof name, "imgStar%d", j);
                if (Node* star = find(row, name)) star->setColor(j >= entry.stars ? kStarGrey : Color3B::WHITE);
            }
            LayoutLookup::setNodeText(find(row, "lblTrophy"), std::to_string(entry.trophies));
            LayoutLookup::setNodeText(find(row, "lblGold"), std::to_string(entry.gold));
            LayoutLookup::setNodeText(find(row, "lblTree"), std::to_string(entry.lumber));
            LayoutLookup::setNodeText(find(row, "lblRevenge"), text("revenge"));
            if (auto* revenge = find<ui::Widget>(row, "btnRevenge")) {
                // The button's name now carries the attacker's id, which fetchChosenPlayer reads
                // back. The button can no longer be found as "btnRevenge" after this.
                revenge->setName(entry.attackerId);
                revenge->addClickEventListener([this](Ref* button) { onRevengeClick(button); });
            }
        }
        if (temp) temp->removeFromParent();
        if (Node* none = find(view, "lblRecordNone")) {
            LayoutLookup::setNodeText(none, text("defence record none"));
            // Goes by the entries that could be read, so a record whose pieces were all skipped
            // shows this text too.
            none->setVisible(entries.empty());
        }
    }

    LayoutLookup::setNodeText(find(popup, "lblTopRank"), text("top rank"));
    if (auto* view = find<ui::ScrollView>(popup, "svTopRank")) {
        // The three lists are read by one index, so the shortest sets the number of rows and none
        // is read past its end.
        const size_t m = std::min({topRankIDs.size(), topRankNames.size(), topRankTrophys.size()});
        float height = float(m) * kRankPitch;
        if (view->getContentSize().height > height) height = view->getContentSize().height;
        view->setInnerContainerSize(Size(view->getContentSize().width, height));
        auto* temp = find<ui::Widget>(view, "imgTemplate");
        for (size_t i = 0; temp && i < m; ++i) {
            ui::Widget* row = temp->clone();
            view->addChild(row);
            row->setVisible(true);
            row->setPosition(Vec2(temp->getPositionX(), height - kRankPitch * float(i)));
            LayoutLookup::setNodeText(find(row, "lblName"), std::to_string(i + 1) + ". " + topRankNames[i]);
            LayoutLookup::setNodeText(find(row, "lblTrophy"), std::to_string(topRankTrophys[i]));
            LayoutLookup::setNodeText(find(row, "lblAttack"), text("attack"));
            if (auto* visit = find<ui::Widget>(row, "btnVisit")) {
                // As with the revenge button, the name becomes the id of the player to fetch.
                visit->setName(topRankIDs[i]);
                visit->addClickEventListener([this](Ref* button) { onVisitTopRankerClick(button); });
            }
        }
        if (temp) temp->removeFromParent();
        const int mine = storeKey::get(storeKey::kTrophy);
        // Ranked against the m listed players only, so a result of m means that even the last of
        // them is ahead.
        myRank = ownRank(std::vector<int>(topRankTrophys.begin(), topRankTrophys.begin() + long(m)), mine);
        // With 50 players listed, a myRank of 50 gives "50+", a place somewhere below the list,
        // while 2 players ahead give "3".
        const std::string rank =
            size_t(myRank) == m ? std::to_string(myRank) + "+" : std::to_string(myRank + 1);
        LayoutLookup::setNodeText(find(popup, "lblMyName"), rank + "." + storeKey::get(storeKey::kPlayerName));
        LayoutLookup::setNodeText(find(popup, "lblMyTrophy"), std::to_string(mine));
    }

    if (auto* gem = find<ui::Widget>(popup, "btnBuyShieldGem")) {
        gem->addClickEventListener([this](Ref* button) { onBuyShieldWithGem(button); });
        setLocalizedStringForChildLbl(gem, "24 hours");
        // A value below 0 means that the layout states no price, and onBuyShieldWithGem then does
        // nothing.
        shieldPrice = layoutPrice(find(gem, "lblGemCount"), "shield price");
    }
    if (auto* video = find<ui::Widget>(popup, "btnPlayForShield")) {
        video->addClickEventListener([this](Ref* button) { onPlayForShieldClick(button); });
        setLocalizedStringForChildLbl(video, "6 hours");
    }
    LayoutLookup::setNodeText(find(popup, "lblShieldDesc"), text("shield desc"));
    // No shield known (no time text): expired, not a shield ending this second.
    const std::string shieldEnd = storeKey::get(storeKey::kShieldEndTime);
    shieldEndTimeT =
        TolvaneServerManager::isTimeText(shieldEnd) ? TolvaneServerManager::getInstance()->getTimeTFromStr(shieldEnd) : 0;
    if (!storeKey::get(storeKey::kDefenceRecordTutorialDone)) {
        // Marked as done before it is shown, so the tutorial appears on the first opening only.
        storeKey::set(storeKey::kDefenceRecordTutorialDone, true);
        showTutorialWithBigWorker(text("battle record tutorial"));
    }
    // Fills in the shield's time at once when the server time is known; without it there is
    // nothing to measure the shield against.
    if (TolvaneServerManager::getInstance()->timeEstablished)
        checkDefenceRecordPopupUI(TolvaneServerManager::getInstance()->getCurrentTimeT());
}

// Writes the shield's time left and opens or closes the video button. Does nothing while the popup
// is not open.
void BattleHud::checkDefenceRecordPopupUI(std::time_t now) {
    Node* popup = getChildByName(kDefenceRecordPopup);
    if (!popup) return;
    const long long left = static_cast<long long>(shieldEndTimeT) - static_cast<long long>(now);
    auto* video = find<ui::Widget>(popup, "btnPlayForShield");
    // A shield with exactly 0 seconds left still counts as running. An unknown shield has the end
    // time 0, far behind the present, and so lands here.
    if (left < 0) {
        LayoutLookup::setNodeText(find(popup, "lblShieldLeft"), text("expired"));
        if (video) video->setEnabled(true);
        return;
    }
    LayoutLookup::setNodeText(find(popup, "lblShieldLeft"),
                              GameManager::getInstance()->getTimeLeftInString(static_cast<int>(left)));
    // With 3600 seconds left the button is still off; at 3599 it comes on.
    if (video) video->setEnabled(left < kVideoShieldWindow);
}

// Shared by revenge and visit: takes the price, then asks the server for the player whose id is
// the button's name. The raid starts later, in actOnRaidReplies. The fields text has to begin with
// '&', as it is joined straight to the id.
void BattleHud::fetchChosenPlayer(Ref* button, int price, const char* fields) {
    lockButton(button);
    auto* node = dynamic_cast<Node*>(button);
    // The button's lock lasts a second but a reply may take longer; isVisitRequested keeps a
    // second player from being charged for and fetched meanwhile.
    if (!node || isVisitRequested || isLeaving) return;
    GameManager* gm = GameManager::getInstance();
    if (gm->getCoin() < price) {
        showInstanceMessage(text("not enough gold"));
        return;
    }
    gm->addCoin(-price);
    // Remembered so that a failed reply gives back the very amount taken, whether it was the
    // revenge or the visit price.
    visitPricePaid = price;
    isVisitRequested = true;
    showIndicator();
    gm->isVisiting = true;
    // With the player's own key, so that the server opens the raid on that base.
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    server->getOtherUserData("id=" + TolvaneServerManager::formEncode(node->getName()) + fields +
                             server->getAskerKeyPiece());
}

void BattleHud::onRevengeClick(Ref* button) {
    if (auto* node = dynamic_cast<Node*>(button)) log("revenge id: %s", node->getName().c_str());
    // Asks for the same fields as a visit and for shield_end as well.
    fetchChosenPlayer(button, kRevengePrice,
                      "&name=1&trophy=1&gold=1&tree=1&hdck=1&heropos=1&deck=1&buildings=1&shield_end=1");
}

void BattleHud::onVisitTopRankerClick(Ref* button) {
    fetchChosenPlayer(button, kVisitPrice, "&name=1&trophy=1&gold=1&tree=1&heropos=1&hdck=1&deck=1&buildings=1");
}

// Takes the gems before the reply, so they cannot be spent elsewhere while the request runs.
// addShieldRequested is shared with the video shield, so one shield request runs at a time.
void BattleHud::onBuyShieldWithGem(Ref* button) {
    lockButton(button);
    if (addShieldRequested) return;
    GameManager* gm = GameManager::getInstance();
    const int price = shieldPrice;
    if (price < 0) return;  // the layout states no price: logged when it was read
    if (gm->getGem() < price) {
        showInstanceMessage(text("not enough gems"));
        return;
    }
    gm->addGem(-price);
    // Also tells the reply's handler that this request was paid for and has something to give
    // back.
    shieldGemsPaid = price;
    addShieldRequested = true;
    TolvaneServerManager::getInstance()->addShield(kGemShieldHours);
    showIndicator();
}

void BattleHud::onPlayForShieldClick(Ref* button) {
    lockButton(button);
    log("on video click");
    if (GameSharing::isVideoAvailable())
        GameManager::getInstance()->showVideo(kShieldVideo);
    else
        showInstanceMessage(text("video not available"));
}

void BattleHud::onShieldVideoDone() {
    if (addShieldRequested) return;
    // A video costs no gems; 0 keeps a failed reply from paying any back.
    shieldGemsPaid = 0;
    addShieldRequested = true;
    TolvaneServerManager::getInstance()->addShield(kVideoShieldHours);
    showIndicator();
}

// Acts on the replies noted by replyArrived. Each request's flag is tested before its reply is
// taken, and is cleared before the outcome is handled, so the player can ask again after a
// failure.
void BattleHud::actOnRaidReplies() {
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    bool failed = false;
    if (isTopRankRequested && takeReply(kTopPlayersReply, failed)) {
        isTopRankRequested = false;
        hideIndicator();
        if (!failed) showDefenceRecord();
    }
    if (isVisitRequested && takeReply(kOtherPlayerReply, failed)) {
        isVisitRequested = false;
        hideIndicator();
        if (!failed) {
            startChosenRaid();
            // The raid takes over from here. isVisiting stays true, and the price paid is not
            // given back.
            return;
        }
        // Undoes what fetchChosenPlayer did: the visiting mark and the price. The total is saved
        // after addCoin, so that the server gets the restored amount.
        gm->isVisiting = false;
        gm->addCoin(visitPricePaid);
        visitPricePaid = 0;
        server->saveUserData("gold=" + std::to_string(gm->getCoin()));
        showInstanceMessage(text("server fail try again"));
    }
    if (addShieldRequested && takeReply(kShieldReply, failed)) {
        addShieldRequested = false;
        hideIndicator();
        // Only a shield bought with gems passes this test, since the video's request leaves
        // shieldGemsPaid at 0.
        if (failed && shieldGemsPaid > 0) {
            gm->addGem(shieldGemsPaid);
            server->saveUserData("gem=" + std::to_string(gm->getGem()));
            showInstanceMessage(text("server fail try again"));
        }
        shieldGemsPaid = 0;
    }
    // A reply nobody waits for any more is no answer to the next request of its kind.
    const unsigned waiting = (isTopRankRequested ? unsigned(kTopPlayersReply) : 0u) |
                             (isVisitRequested ? unsigned(kOtherPlayerReply) : 0u) |
                             (addShieldRequested ? unsigned(kShieldReply) : 0u);
    // Keeps only the bits of requests still running. A top players reply that comes with no
    // request open is dropped here, instead of opening the popup too early on the next tap.
    repliesArrived &= waiting;
    repliesFailed &= waiting;
}

// Title: the colosseum, a daily time-record contest. Its popup shows the
// league, the day's ranking from the game server, the player's own place,
// the time to the next UTC day and the golden tickets: one free play a day
// (or after a league result), one ticket per rewarded video, a video at most
// once an hour. A final league placement the server holds is paid once, by
// percentile band, in a result popup; the placement paid is remembered until a
// reply carries none, so a reopened popup never pays it twice.
//
// Failed ranking or placement requests are the title poll's to report (the
// indicator goes, a toast says so); the popup asks again at its next opening.
#include <algorithm>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/FieldText.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "core/Transition.h"
#include "net/GameSharing.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {
constexpr const char* kColosseumLayout = "Colosseum.csb";
constexpr const char* kRewardLayout = "ColosseumReward.csb";
constexpr const char* kColosseumPopup = "colosseum";
constexpr const char* kColosseumTick = "updateColosseumPopup";
// Pitch of the ranking rows, and the height of the first row while the list is short enough not to
// scroll; buildColosseumRanking picks between the two layouts.
constexpr float kRowPitch = 142, kListTop = 610;
// Tells this video from the others: onVideoForTicketClick passes it to showVideo, and onVideoDone
// pays a ticket only when GameManager's videoIndex equals it.
constexpr int kTicketVideo = 7;
constexpr int kVideoWaitSeconds = 3600;
constexpr int kColosseumStages = 8;
constexpr int kDaySeconds = 86400;
constexpr int kResultSound = 5;
constexpr float kPlayFadeSeconds = 2.0f;
constexpr int kRays = 5;
constexpr float kRayScale = 1.5f, kRayDegreesPerSecond = 10;
constexpr int kLeagueIndexAfterResult = 3;
constexpr float kOwnRowWidth = 400, kOwnRowHeight = 79;

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

// `format` with its first two "%d" replaced by the numbers; a sheet text is no format.
std::string withNumbers(std::string format, int first, int second) {
    // Each search starts again from the front, which works because the number just inserted holds
    // no "%d". A text "%d of %d" with 4 and 200 becomes "4 of 200"; a text with fewer places takes
    // the numbers it has room for.
    for (int number : {first, second}) {
        const size_t at = format.find("%d");
        if (at == std::string::npos) break;
        format.replace(at, 2, std::to_string(number));
    }
    return format;
}

// A null root gives null without a log line, so lookups can be nested: only the outermost missing
// node is reported, not everything sought inside it.
Node* seek(Node* root, const char* name) {
    Node* node = root ? ui::Helper::seekNodeByName(root, name) : nullptr;
    if (root && !node) log("Title: the colosseum layout has no \"%s\"", name);
    return node;
}

// Bands of a league placement, by the percentile p.
struct Band {
    int below;  // p below this (and above the band before)
    const char* key;
    int tickets, gems;
};
// The first band whose limit lies above p wins, so the limits must ascend: p 0 is the first band,
// 1 to 9 the second, 10 to 29 the third. The last limit is the largest int and takes the rest.
constexpr Band kBands[] = {{1, "colosseum top 1", 20, 50},
                           {10, "colosseum top 10", 12, 30},
                           {30, "colosseum top 30", 6, 20},
                           {2147483647, "colosseum top 100", 1, 10}};
}  // namespace

// ---------------------------------------------------------------- readers

std::vector<Title::ColosseumRow> Title::readColosseumRanking(const std::string& ranking) {
    // The reply is a list of "name_seconds" entries, each closed by a comma: "Ann_95,Bob," gives
    // Ann with 95 seconds and Bob without a record. The order of the reply is kept, since the
    // popup numbers the rows by their position.
    std::vector<ColosseumRow> rows;
    const std::vector<std::string> pieces = splitAt(ranking, ',');
    // The piece after the last "," is no entry.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::vector<std::string> fields = splitAt(pieces[i], '_');
        ColosseumRow row;
        row.name = fields[0];
        // A name alone is a valid entry and keeps hasRecord false. A second field that is negative
        // or no whole number drops the entire entry instead of showing a wrong time.
        if (fields.size() >= 2) {
            if (!parseWholeInt(fields[1], row.record) || row.record < 0) {
                log("colosseum ranking: the entry \"%s\" has no record in seconds; skipped", pieces[i].c_str());
                continue;
            }
            row.hasRecord = true;
        }
        rows.push_back(row);
    }
    return rows;
}

// Reads "place_players", with the place counted from 0: "4_200" is the fifth of 200. Use the two
// outputs only after true, as a refused text may already have written to them.
bool Title::readLeaguePlacement(const std::string& placement, int& place, int& players) {
    // An empty text or "0" is the ordinary answer for no placement, so it is refused without a log
    // line.
    if (placement.empty() || placement == "0") return false;
    const std::vector<std::string> fields = splitAt(placement, '_');
    // At least one player and a place below the player count are what leagueBand relies on: its
    // divisor is then never 0 and its percentile stays within 0 to 99.
    if (fields.size() != 2 || !parseWholeInt(fields[0], place) || !parseWholeInt(fields[1], players) || players < 1 ||
        place < 0 || place >= players) {
        log("colosseum: the league placement \"%s\" is not a place within its players; ignored", placement.c_str());
        return false;
    }
    return true;
}

// The percentile is cut, not rounded. Place 4 of 200 gives 2, hence the second band with 12
// tickets and 30 gems; place 1 of 200 gives 0.5, cut to 0, hence the first band.
Title::LeagueBand Title::leagueBand(int place, int players) {
    // In double precision: in single precision a place just below a large player count reads as 100.
    const int p = static_cast<int>(double(place) * 100.0 / double(players));
    for (const Band& band : kBands)
        if (p < band.below) return {p, band.key, band.tickets, band.gems};
    return {p, kBands[3].key, kBands[3].tickets, kBands[3].gems};
}

// Free when the flag from a league result is set, or when the day of the last free play differs
// from the server's day. The days are compared for inequality, so any other stored day opens the
// free play.
bool Title::isFreePlayOpen() {
    return storeKey::get(storeKey::kGoldenTicketFree) ||
           storeKey::get(storeKey::kGoldenTicketFreeUsedDay) != TolvaneServerManager::getInstance()->getDay();
}

// The word returned also serves as a key of the language sheet: GetCurrentLeagueText looks it up
// there. A rank below 0 or above 8 gets the fallback word, so a bad stored league never indexes
// past the table.
std::string Title::GetLeagueText(int rank) {
    static const char* const kWords[] = {"BEGINNER", "BRONZE",   "SILVER",       "GOLD",     "PLATINUM",
                                         "DIAMOND",  "MASTER",   "GRAND MASTER", "LEGENDARY"};
    if (rank < 0 || rank >= int(sizeof kWords / sizeof kWords[0])) return "GUESS WHO";
    return kWords[rank];
}

std::string Title::GetCurrentLeagueText() {
    const int league = storeKey::get(storeKey::kColosseumLeague);
    log("rank league: %d", league);
    return text(GetLeagueText(league));
}

std::string Title::getPlayerName() {
    const std::string name = storeKey::get(storeKey::kPlayerName);
    return name.empty() ? getRandomName() : name;
}

// ---------------------------------------------------------------- the popup

void Title::showColosseum() {
    Node* popup = openPopup(kColosseumLayout, kColosseumPopup, kPopupZOrder, true);
    if (!popup) return;
    // The tag records whether the ranking has been built: 0 not yet, 1 done. updateColosseumPopup
    // reads it so the rows are added once per popup.
    popup->setTag(0);
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    for (const char* name : {"btnBlock", "btnClose"})
        if (auto* close = dynamic_cast<ui::Widget*>(seek(popup, name)))
            close->addClickEventListener([this](Ref*) { closeColosseumPopup(); });
    if (Node* back = seek(popup, "imgBackground")) gm->rollOpenScroll(back);
    if (Node* recommend = seek(popup, "lblRecommend")) recommend->setVisible(false);
    LayoutLookup::setNodeText(seek(popup, "lblLeague"), GetCurrentLeagueText() + " #" +
                                                            std::to_string(storeKey::get(storeKey::kColosseumLeagueIndex)));
    LayoutLookup::setNodeText(seek(popup, "lblTitle"), text("colosseum"));
    LayoutLookup::setNodeText(seek(popup, "lblReward"), text("reward"));
    const std::string id = storeKey::has(storeKey::kSavedId) ? storeKey::get(storeKey::kSavedId) : "";
    LayoutLookup::setNodeText(seek(popup, "lblYourID"), "Your ID: " + id);
    LayoutLookup::setNodeText(seek(popup, "lblLeagueTimeLeft"), gm->getTimeLeftInString(server->getTimeLeftToNewDay()));
    LayoutLookup::setNodeText(seek(popup, "lblTicketCount"), std::to_string(storeKey::get(storeKey::kGoldenTicket)));
    // The template row stays in the view as the pattern to clone, so it is hidden here and each
    // clone has to be made visible.
    if (Node* view = seek(popup, "scView"))
        if (Node* temp = seek(view, "imgTemplate")) temp->setVisible(false);
    if (auto* play = dynamic_cast<ui::Button*>(seek(popup, "btnPlay"))) {
        play->addClickEventListener([this](Ref* sender) { onPlayColosseum(sender); });
        play->setZoomScale(0.1f);
        LayoutLookup::setNodeText(seek(play, "lblPlay"), text("play"));
        LayoutLookup::setNodeText(seek(play, "lblTicketCost"), isFreePlayOpen() ? text("free") : "1");
    }
    if (Node* timer = seek(popup, "lblTimer")) timer->setVisible(false);
    if (auto* video = dynamic_cast<ui::Widget*>(seek(popup, "btnVideo")))
        video->addClickEventListener([this](Ref*) { onVideoForTicketClick(); });
    if (Node* timer = seek(popup, "lblTimerForVideo")) timer->setVisible(false);

    // The indicator runs until the ranking arrives. The three flags are reset before the tick
    // starts, so a signal left from an earlier opening is not taken for this one's reply and a new
    // request goes out.
    showIndicator();
    isColosseumRankInfoReceived = false;
    isWaitingForRankInfo = false;
    isRankInfoReceviedSuccessfully = false;
    schedule([this](float dt) { updateColosseumPopup(dt); }, kColosseumTick);
}

// Moves the popup through its exchange with the server: ask for the ranking once the server time
// is known, build the rows when it arrives, then ask for the league placement, whose reply a later
// tick or a reopened popup handles. Replies come in through flags on the title, each lowered as it
// is handled.
void Title::updateColosseumPopup(float) {
    if (isTitleEnd) return;
    Node* popup = getChildByName(kColosseumPopup);
    // The popup can be closed without closeColosseumPopup; the tick then ends itself.
    if (!popup) {
        unschedule(kColosseumTick);
        return;
    }
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // The waiting flag is raised before the call and is not lowered in this tick, so the request
    // is sent once per opening and not again on every tick; showColosseum lowers it.
    if (server->timeEstablished && !isWaitingForRankInfo && !isRankInfoReceviedSuccessfully) {
        isWaitingForRankInfo = true;
        server->getArenaRank();
    }
    // Raised by onVideoDone, which stores the new ticket but leaves the label to this tick, as the
    // popup may not be open at that moment.
    if (isColosseumInfoRefreshRequired) {
        isColosseumInfoRefreshRequired = false;
        LayoutLookup::setNodeText(seek(popup, "lblTicketCount"), std::to_string(storeKey::get(storeKey::kGoldenTicket)));
    }
    if (isArenaRecordRecieved) {
        isArenaRecordRecieved = false;
        int place = 0, players = 0;
        if (!readLeaguePlacement(arenaRecord, place, players)) {
            // A reply without a placement: the next one the server holds is a new one.
            if (arenaRecord.empty() || arenaRecord == "0") storeKey::set(storeKey::kArenaRewardPaid, std::string());
        } else if (arenaRecord == storeKey::get(storeKey::kArenaRewardPaid)) {
            log("colosseum: the placement \"%s\" has been paid already", arenaRecord.c_str());
        } else {
            showLeagueResult();
        }
    }
    if (isColosseumRankInfoReceived) {
        isRankInfoReceviedSuccessfully = true;
        hideIndicator();
        // The placement is asked for only after the ranking has come, so a result popup opens over
        // a colosseum that is no longer loading.
        server->getArenaReward();
        isColosseumRankInfoReceived = false;
        if (popup->getTag() < 1) {
            popup->setTag(1);
            buildColosseumRanking(popup);
        }
    }
    LayoutLookup::setNodeText(seek(popup, "lblLeagueTimeLeft"),
                              GameManager::getInstance()->getTimeLeftInString(server->getTimeLeftToNewDay()));
    updateTicketVideoButton(popup);
}

void Title::buildColosseumRanking(Node* popup) {
    GameManager* gm = GameManager::getInstance();
    auto* view = dynamic_cast<ui::ScrollView*>(seek(popup, "scView"));
    Node* temp = view ? seek(view, "imgTemplate") : nullptr;
    const std::vector<ColosseumRow> rows = readColosseumRanking(strRankInfo);
    // One row more than the list holds, which leaves space at the end of the scrolled area.
    const float n = float(rows.size() + 1);
    if (rows.empty())
        if (Node* recommend = seek(popup, "lblRecommend")) {
            recommend->setVisible(true);
            LayoutLookup::setNodeText(recommend, text("challenge arena"));
        }
    auto* template_ = dynamic_cast<ui::Widget*>(temp);
    // The template was found inside the view, so a template that exists implies a view, and
    // addChild needs no check of its own.
    for (size_t i = 0; template_ && i < rows.size(); ++i) {
        ui::Widget* row = template_->clone();
        LayoutLookup::setNodeText(seek(row, "lblName"), std::to_string(i + 1) + ". " + rows[i].name);
        // Without a record the clone keeps the text the layout gave the template.
        if (rows[i].hasRecord) LayoutLookup::setNodeText(seek(row, "lblRecord"), gm->getTimeLeftInString(rows[i].record));
        view->addChild(row);
        row->setVisible(true);
        // Three rows make n 4 and need 568, which fits under 610, so they stand at 610, 468 and
        // 326. Four rows make n 5 and need 710, so they start at 710 and go down to 284, measured
        // in the inner container sized below.
        const float y = kRowPitch * n <= kListTop ? kListTop - kRowPitch * float(i) : kRowPitch * n - kRowPitch * float(i);
        row->setPosition(Vec2(template_->getPositionX(), y));
    }
    if (view) view->setInnerContainerSize(Size(view->getContentSize().width, kRowPitch * n));

    Node* own = seek(popup, "imgYou");
    int record = storeKey::get(storeKey::kColosseumScore);
    int me = colosseumMe;
    // An empty ranking counts as one player, so the percentage below never divides by 0.
    const int total = colosseumTotal == 0 ? 1 : colosseumTotal;
    // A negative place is the plain "not ranked" and passes without a log line; only a place from
    // 0 up that does not fit the total is reported.
    if (me >= total && me >= 0) {
        log("colosseum: the place %d lies outside the %d players; not ranked", me, total);
        me = -1;
    }
    // Without a place in the ranking the locally stored score no longer counts. It is cleared in
    // the store too, so the next opening starts from 0 as well.
    if (me < 0) {
        storeKey::set(storeKey::kColosseumScore, 0);
        record = 0;
    }
    Node* name = seek(own, "lblName");
    Node* shown = seek(own, "lblRecord");
    // A record of 0 means no result to show: the name field is widened for the invitation to play,
    // and the time is hidden.
    if (record == 0) {
        LayoutLookup::setNodeText(name, text("play colosseum"));
        if (name) name->setContentSize(Size(kOwnRowWidth, kOwnRowHeight));
        if (shown) shown->setVisible(false);
        return;
    }
    // Computed in long long because the place times 100 can exceed an int. Place 4 of 200 reads as
    // number 5 and 2 percent, the fraction being cut.
    const long long percent = static_cast<long long>(me) * 100 / total;
    LayoutLookup::setNodeText(name, std::to_string(me + 1) + ". " + getPlayerName() + " (" + text("top") +
                                        std::to_string(percent) + "%)");
    LayoutLookup::setNodeText(shown, gm->getTimeLeftInString(record));
}

void Title::updateTicketVideoButton(Node* popup) {
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (!server->timeEstablished) return;
    const std::time_t now = server->getCurrentTimeT();
    std::time_t asked = gm->getSavedTime(storeKey::kTicketVideoTime.name);
    // A saved time ahead of the server's would stretch the wait beyond an hour, so it is pulled
    // back to now and one full hour runs from here.
    if (asked > now) {
        gm->saveTime(storeKey::kTicketVideoTime.name, now);
        asked = now;
    }
    const long long left = kVideoWaitSeconds - (static_cast<long long>(now) - static_cast<long long>(asked));
    auto* video = dynamic_cast<ui::Widget*>(seek(popup, "btnVideo"));
    Node* timer = seek(popup, "lblTimerForVideo");
    // The button opens only after more than 3600 seconds: at exactly 3600 left is 0 and the timer
    // still shows. onVideoForTicketClick uses the same limit; change both together, or an enabled
    // button would ignore the press.
    if (left < 0) {
        if (timer) timer->setVisible(false);
        if (video) {
            video->setEnabled(true);
            video->setOpacity(255);
        }
        return;
    }
    if (timer) {
        timer->setVisible(true);
        LayoutLookup::setNodeText(timer, gm->getTimeLeftInString(static_cast<int>(left)));
    }
    if (video) {
        video->setEnabled(false);
        video->setOpacity(100);
    }
}

// The wait is tested again here and does not rely on the button's state, which is only as fresh as
// the last tick.
void Title::onVideoForTicketClick() {
    log("on vido click");
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (!server->timeEstablished) return;
    GameManager* gm = GameManager::getInstance();
    const std::time_t now = server->getCurrentTimeT();
    // An hour from the last request, whether that video was watched or not.
    if (now - gm->getSavedTime(storeKey::kTicketVideoTime.name) <= kVideoWaitSeconds) return;
    // Tested before the time is saved, so a press with no video available does not cost the player
    // the hour.
    if (!GameSharing::isVideoAvailable()) {
        showInstanceMessage(text("video not available"), 0);
        return;
    }
    gm->showVideo(kTicketVideo);
    gm->saveTime(storeKey::kTicketVideoTime.name, now);
}

void Title::onVideoDone() {
    if (GameManager::getInstance()->videoIndex != kTicketVideo) return;
    storeKey::set(storeKey::kGoldenTicket, storeKey::get(storeKey::kGoldenTicket) + 1);
    isColosseumInfoRefreshRequired = true;
    isVideoDone = true;
}

void Title::onPlayColosseum(Ref* sender) {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // _leaving stops a second press from paying twice while the scene changes. The server time
    // must be known because the free day and the stage both depend on it.
    if (_leaving || !server->timeEstablished) return;
    // One test decides what the label said and what the play costs.
    if (isFreePlayOpen()) {
        storeKey::set(storeKey::kGoldenTicketFreeUsedDay, server->getDay());
    } else {
        const int tickets = storeKey::get(storeKey::kGoldenTicket);
        if (tickets < 1) return;
        storeKey::set(storeKey::kGoldenTicket, tickets - 1);
    }
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    // Matters after a free play: the flag from a league result is used up together with the day's
    // own free play, whose day was stored above. On the paid path it was false already.
    storeKey::set(storeKey::kGoldenTicketFree, false);
    // The day number changes at midnight UTC, so everyone gets the same stage on the same day and
    // the eight stages take turns. After 20000 full days the number is 20001, which leaves stage
    // 1.
    const long long day = static_cast<long long>(server->getCurrentTimeT()) / kDaySeconds + 1;
    // The remainder of a negative day would be negative and no stage index, so a random stage
    // stands in.
    const int stage = day < 0 ? std::rand() % kColosseumStages : static_cast<int>(day % kColosseumStages);

    // Both ticks are stopped and isTitleEnd is raised before the assets go, so no further update
    // works on a title being taken down.
    _leaving = true;
    unschedule("titleUpdate");
    unschedule(kColosseumTick);
    isTitleEnd = true;
    clearAssets();
    GameManager* gm = GameManager::getInstance();
    // Cleared only while it still points to this title, so another layer registered there is left
    // alone.
    if (gm->titleLayer == this) gm->titleLayer = nullptr;
    dropListener();
    gm->nextScene = GameManager::kCampaignScene;
    gm->isColosseum = true;
    Director::getInstance()->replaceScene(
        TransitionFade::create(kPlayFadeSeconds, HelloWorld::scene(stage, 0, false), Color3B::BLACK));
}

void Title::showLeagueResult() {
    int place = 0, players = 0;
    if (!readLeaguePlacement(arenaRecord, place, players)) return;
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kResultSound, 1.0f);
    Node* popup = ui::LayoutLoader::createNode(kRewardLayout);
    // Leaves before anything is marked or paid, so a placement whose popup could not be built
    // stays open for a later reply.
    if (!popup) {
        log("Title: no layout \"%s\" for the league result", kRewardLayout);
        return;
    }
    addChild(popup, kPopupZOrder);
    setAsPopup(popup);
    popup->setName("colosseumReward");
    popup->setPositionX(size.width / 2 - popup->getContentSize().width / 2);
    // Paid once: the same placement in a later reply is not paid again.
    storeKey::set(storeKey::kArenaRewardPaid, arenaRecord);
    storeKey::set(storeKey::kGoldenTicketFree, true);
    storeKey::set(storeKey::kColosseumLeagueIndex, kLeagueIndexAfterResult);
    if (Node* back = seek(popup, "imgBackground")) gm->rollOpenScroll(back);
    showGlowBack(popup);
    if (auto* ok = dynamic_cast<ui::Widget*>(seek(popup, "btnOk")))
        ok->addClickEventListener([this](Ref*) { onCloseColosseumResult(); });
    LayoutLookup::setNodeText(seek(popup, "lblTitle"), text("colosseum result"));

    const LeagueBand band = leagueBand(place, players);
    LayoutLookup::setNodeText(seek(popup, "lblDescription"), text(band.key));
    LayoutLookup::setNodeText(seek(popup, "lblRank"),
                              text("rank") + " " + std::to_string(place + 1) + "/" + std::to_string(players));
    // The percentile counts from 0 and is shown from 1: p 0 reads as 1%, p 2 as 3%.
    LayoutLookup::setNodeText(seek(popup, "lblPercent"), text("top") + " " + std::to_string(band.percent + 1) + "%");
    LayoutLookup::setNodeText(seek(popup, "lblTicketCount"), std::to_string(band.tickets));
    // The band's tickets are added to those in hand, 3 and 12 making 15, and this one total goes
    // to the store, the colosseum's label underneath and the server.
    const int tickets = storeKey::get(storeKey::kGoldenTicket) + band.tickets;
    storeKey::set(storeKey::kGoldenTicket, tickets);
    if (Node* colosseum = getChildByName(kColosseumPopup))
        LayoutLookup::setNodeText(seek(colosseum, "lblTicketCount"), std::to_string(tickets));
    LayoutLookup::setNodeText(seek(popup, "lblGemCount"), std::to_string(band.gems));
    gm->addGem(band.gems);
    storeKey::set(storeKey::kColosseumScore, 0);
    // Sent after addGem and after the new ticket total is stored, so the server receives the
    // balances with the reward included.
    TolvaneServerManager::getInstance()->saveUserData(
        "gem=" + std::to_string(gm->getGem()) + "&arena_reward=0&golden_ticket=" + std::to_string(tickets) +
        "&arena_clr_cnt=" + std::to_string(storeKey::get(storeKey::kArenaClearCount)));
    storeKey::set(storeKey::kArenaRecordId, std::string());
}

// Closes the result and then the colosseum beneath it, and opens the colosseum afresh with the new
// league index, score and free play. The old tick must be removed before showColosseum, which
// schedules a new one under the same key.
void Title::onCloseColosseumResult() {
    closePopup();
    closePopup();
    unschedule(kColosseumTick);
    showColosseum();
}

// Also empties the ranking lists held by the title, which outlive the popup.
void Title::closeColosseumPopup() {
    colosseumRankInfoName.clear();
    colosseumRankInfoResult.clear();
    colosseumRankInfoTime.clear();
    colosseumRankInfoKill.clear();
    colosseumRankInfoWeapon.clear();
    closePopup();
    unschedule(kColosseumTick);
}

void Title::showGlowBack(Node* node) {
    if (!node) return;
    const Vec2 centre(node->getContentSize().width / 2, node->getContentSize().height / 2);
    for (int i = 0; i < kRays; ++i) {
        Sprite* ray = Sprite::create("longLight.png");
        if (!ray) continue;
        node->addChild(ray, -1);
        ray->setPosition(centre);
        ray->setScale(kRayScale);
        // Five rays start 72 degrees apart, at 0, 72, 144, 216 and 288. All turn at the same 10
        // degrees a second, so the spacing holds and a full turn takes 36 seconds.
        ray->setRotation(float(i * 360 / kRays));
        ray->runAction(RepeatForever::create(RotateBy::create(1.0f, kRayDegreesPerSecond)));
    }
    // The rays sit at -1, behind the popup's content; the blocking layer has to go further back or
    // it could cover them.
    if (Node* block = node->getChildByName("btnBlock")) block->setLocalZOrder(-100);
}

void Title::onMessageBoxReceived() {
    // Only the league results are shown; the other entries are the league service's own.
    for (const std::string& entry : splitAt(strMessageBox, '|')) {
        // A league result has exactly three fields, such as "league_4_200", and both numbers go
        // into the text as they are. Other entries are logged, and empty ones are passed over in
        // silence.
        const std::vector<std::string> fields = splitAt(entry, '_');
        int place = 0, players = 0;
        if (fields.size() == 3 && fields[0] == "league" && parseWholeInt(fields[1], place) &&
            parseWholeInt(fields[2], players))
            openMessageBox("messageBox", withNumbers(text("league result reward %d of %d"), place, players));
        else if (!entry.empty())
            log("message box: \"%s\" is no league result; not shown", entry.c_str());
    }
}

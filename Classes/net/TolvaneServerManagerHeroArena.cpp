// The hero arena, six against six or twelve against twelve: each size has its
// ranking, tickets, season reward, opponent search and result post. The two
// sizes are one family: the table in pvpArena names what differs, and one
// body of each request and handler serves both.
//
// Replies write the hero page's members only while GameManager::heroPage is
// set; without a page a reply changes only this client's members and the
// stored trophies, and leaves a waiting reward on the server for the next
// opening rather than clearing it unseen.
#include "base/Log.h"
#include "battle/FieldText.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "heroes/HeroPage.h"
#include "net/TolvaneServerManager.h"

using namespace engine;
using namespace engine::network;

namespace {

// The trophies of an opponent whose reply names none: every player's start in an arena.
constexpr int kArenaStartTrophy = 1000;
// The trophies the opponent search sends while the arena's trophies were never stored.
constexpr int kSearchTrophyWhenUnset = 0;
// A reward text shorter than this is no reward ("_").
constexpr size_t kRewardMinLength = 2;

// Server seconds as decimal text, as the refill start time is kept.
bool isDecimalSeconds(const std::string& text) {
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string orDefault(const std::string& text, const char* fallback) { return text.empty() ? fallback : text; }

}  // namespace

struct TolvaneServerManager::PvpArena {
    int heroes;
    const char* rankMethod;
    const char* ticketFields;  // the fields the tickets and reward request asks for
    const char* rewardMember;  // also the field that the clearing save sets to "_"
    const char* ticketMember;
    const char* refillMember;
    const char* matchMethod;
    const char* resultMethod;
    storeKey::IntKey trophyKey;
    const char* emptyName;  // how a ranked player without a name is listed
    bool reportsNoOpponent; // an opponent reply without "data" tells the page nobody was found
    int TolvaneServerManager::*ticketCount;
    std::string TolvaneServerManager::*refillStart;
    bool TolvaneServerManager::*shouldCheckResult;
    Handler onRank, onResultAndTicket, onMatch, onResult;
    std::vector<std::string> HeroPage::*rankNames;
    std::vector<int> HeroPage::*rankTrophies;
    std::vector<std::string> HeroPage::*rankData;
    int HeroPage::*myRank;
    int HeroPage::*totalUserCount;
    std::string HeroPage::*reward;
};

const TolvaneServerManager::PvpArena& TolvaneServerManager::pvpArena(int heroes) {
    using T = TolvaneServerManager;
    static const PvpArena kSix{6,
                               "getp6rank",
                               "&pvp6Ticket=1&pvp6_refill_start_time=1&pvp_rwd_6=1",
                               "pvp_rwd_6",
                               "pvp6Ticket",
                               "pvp6_refill_start_time",
                               "p6findmatch",
                               "p6sv",
                               storeKey::kPvp6Trophy,
                               "",
                               false,
                               &T::pvp6TicketCount,
                               &T::pvp6TicketRefillStartTime,
                               &T::shouldCheckPvp6Result,
                               &T::onGetPvp6RankComplete,
                               &T::onGetPvp6ResultAndTicketComplete,
                               &T::onFindMatchForPvp6Complete,
                               &T::onSendPvp6ResultComplete,
                               &HeroPage::pvp6RankInfoName,
                               &HeroPage::pvp6RankInfoTrohpy,
                               &HeroPage::pvp6RankInfoData,
                               &HeroPage::pvp6MyRank,
                               &HeroPage::pvp6TotalUserCount,
                               &HeroPage::pvp6Reward};
    static const PvpArena kTwelve{12,
                                  "getp12rank",
                                  "&pvp12Ticket=1&pvp12_refill_start_time=1&pvp_rwd_12=1",
                                  "pvp_rwd_12",
                                  "pvp12Ticket",
                                  "pvp12_refill_start_time",
                                  "p12findmatch",
                                  "p12sv",
                                  storeKey::kPvp12Trophy,
                                  "Unknown",
                                  true,
                                  &T::pvp12TicketCount,
                                  &T::pvp12TicketRefillStartTime,
                                  &T::shouldCheckPvp12Result,
                                  &T::onGetPvp12RankComplete,
                                  &T::onGetPvp12ResultAndTicketComplete,
                                  &T::onFindMatchForPvp12Complete,
                                  &T::onSendPvp12ResultComplete,
                                  &HeroPage::pvp12RankInfoName,
                                  &HeroPage::pvp12RankInfoTrohpy,
                                  &HeroPage::pvp12RankInfoData,
                                  &HeroPage::pvp12MyRank,
                                  &HeroPage::pvp12TotalUserCount,
                                  &HeroPage::pvp12Reward};
    return heroes == 12 ? kTwelve : kSix;
}

// ---------------------------------------------------------------- requests

void TolvaneServerManager::getPvp6Rank() { getPvpRank(pvpArena(6)); }
void TolvaneServerManager::getPvp12Rank() { getPvpRank(pvpArena(12)); }
void TolvaneServerManager::getPvp6ResultAndTicket() { getPvpResultAndTicket(pvpArena(6)); }
void TolvaneServerManager::getPvp12ResultAndTicket() { getPvpResultAndTicket(pvpArena(12)); }
void TolvaneServerManager::findMatchForPvp6() { findMatchForPvp(pvpArena(6)); }
void TolvaneServerManager::findMatchForPvp12() { findMatchForPvp(pvpArena(12)); }
void TolvaneServerManager::sendPvp6Result(int trophy) { sendPvpResult(pvpArena(6), trophy); }
void TolvaneServerManager::sendPvp12Result(int trophy) { sendPvpResult(pvpArena(12), trophy); }

void TolvaneServerManager::getPvpRank(const PvpArena& arena) {
    sendPost(arena.rankMethod, "_id=" + formEncode(orDefault(storeKey::get(storeKey::kRecordId), "_")),
             arena.onRank);
}

void TolvaneServerManager::getPvpResultAndTicket(const PvpArena& arena) {
    const std::string id = savedRID.empty() ? "id=" + formEncode(requestedID) : "_id=" + formEncode(savedRID);
    sendPost("getuserdata", id + arena.ticketFields, arena.onResultAndTicket);
}

void TolvaneServerManager::findMatchForPvp(const PvpArena& arena) {
    const int trophy = storeKey::has(arena.trophyKey) ? storeKey::get(arena.trophyKey) : kSearchTrophyWhenUnset;
    sendPost(arena.matchMethod, "trophy=" + std::to_string(trophy), arena.onMatch);
}

void TolvaneServerManager::sendPvpResult(const PvpArena& arena, int trophy) {
    sendPost(arena.resultMethod,
             "_id=" + formEncode(orDefault(storeKey::get(storeKey::kRecordId), "_")) +
                 "&name=" + formEncode(orDefault(storeKey::get(storeKey::kPlayerName), "Unknown")) +
                 "&trophy=" + std::to_string(trophy) +
                 "&data=" + orDefault(storeKey::get(storeKey::kHeroDeckText), "_"),
             arena.onResult);
}

// ---------------------------------------------------------------- replies

void TolvaneServerManager::onGetPvp6RankComplete(HttpClient* c, HttpResponse* r) { onGetPvpRank(pvpArena(6), c, r); }
void TolvaneServerManager::onGetPvp12RankComplete(HttpClient* c, HttpResponse* r) {
    onGetPvpRank(pvpArena(12), c, r);
}
void TolvaneServerManager::onGetPvp6ResultAndTicketComplete(HttpClient* c, HttpResponse* r) {
    onGetPvpResultAndTicket(pvpArena(6), c, r);
}
void TolvaneServerManager::onGetPvp12ResultAndTicketComplete(HttpClient* c, HttpResponse* r) {
    onGetPvpResultAndTicket(pvpArena(12), c, r);
}
void TolvaneServerManager::onFindMatchForPvp6Complete(HttpClient* c, HttpResponse* r) {
    onFindMatchForPvp(pvpArena(6), c, r);
}
void TolvaneServerManager::onFindMatchForPvp12Complete(HttpClient* c, HttpResponse* r) {
    onFindMatchForPvp(pvpArena(12), c, r);
}
// The result post's answer is not read: only the reply check runs.
void TolvaneServerManager::onSendPvp6ResultComplete(HttpClient* c, HttpResponse* r) {
    rapidjson::Document doc;
    openReply(c, r, doc, false);
}
void TolvaneServerManager::onSendPvp12ResultComplete(HttpClient* c, HttpResponse* r) {
    rapidjson::Document doc;
    openReply(c, r, doc, false);
}

void TolvaneServerManager::onGetPvpRank(const PvpArena& arena, HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    HeroPage* page = GameManager::getInstance()->heroPage;
    std::string text;
    if (page && readString(doc, "names", text)) {
        std::vector<std::string>& names = page->*arena.rankNames;
        std::vector<int>& trophies = page->*arena.rankTrophies;
        std::vector<std::string>& decks = page->*arena.rankData;
        names.clear();
        trophies.clear();
        decks.clear();
        // Entries "name|trophies|hero deck"; every entry adds to all three lists, so they stay aligned.
        for (const std::string& entry : splitFields(text, ",")) {
            if (entry.empty()) continue;  // a separator at the end names nobody
            const std::vector<std::string> fields = splitFields(entry, "|");
            int trophy = 0;
            if (fields.size() >= 2 && !parseWholeInt(fields[1], trophy)) {
                log("hero arena ranking: trophies \"%s\" are no number; taken as 0", fields[1].c_str());
                trophy = 0;
            }
            names.push_back(orDefault(fields[0], arena.emptyName));
            trophies.push_back(trophy);
            decks.push_back(fields.size() >= 3 ? fields[2] : std::string());
        }
    }
    if (readString(doc, "you", text)) {
        // "place|trophies"
        const std::vector<std::string> fields = splitFields(text, "|");
        int number = 0;
        if (page && parseWholeInt(fields[0], number)) page->*arena.myRank = number;
        if (fields.size() >= 2 && parseWholeInt(fields[1], number))
            storeKey::set(arena.trophyKey, number);
        else
            log("hero arena ranking: \"you\" \"%s\" carries no trophy count; the stored one is kept", text.c_str());
    }
    if (!page) return;
    readInt(doc, "total", page->*arena.totalUserCount);
    // The tickets and a waiting reward are fetched once a run, with the first ranking a page takes.
    if (this->*arena.shouldCheckResult) {
        this->*arena.shouldCheckResult = false;
        getPvpResultAndTicket(arena);
    }
    page->pvpNetworkState = HeroPage::kPvpReplyApplied;
}

void TolvaneServerManager::onGetPvpResultAndTicket(const PvpArena& arena, HttpClient* client,
                                                   HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    HeroPage* page = GameManager::getInstance()->heroPage;
    std::string reward;
    if (readString(doc, arena.rewardMember, reward)) {
        if (!page) {
            log("hero arena reward with no hero page up; it stays on the server for the next opening");
        } else {
            page->*arena.reward = reward;
            // The reward is handed out once: the server's copy is cleared as the page takes it.
            if (reward.size() >= kRewardMinLength)
                sendPost("saveuser", getIDForPost() + "&" + arena.rewardMember + "=_",
                         &TolvaneServerManager::onSaveUserData);
        }
    }
    int tickets = 0;
    if (!readInt(doc, arena.ticketMember, tickets)) return;
    this->*arena.ticketCount = tickets;
    std::string refill;
    if (readString(doc, arena.refillMember, refill) && isDecimalSeconds(refill))
        this->*arena.refillStart = refill;
    else
        log("hero arena tickets: refill start \"%s\" is no decimal seconds; \"%s\" kept", refill.c_str(),
            (this->*arena.refillStart).c_str());
    if (page) page->pvpNetworkState = HeroPage::kPvpReplyApplied;
}

void TolvaneServerManager::onFindMatchForPvp(const PvpArena& arena, HttpClient* client, HttpResponse* response) {
    log("find pvp 6 match complete");
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    HeroPage* page = GameManager::getInstance()->heroPage;
    std::string data;
    if (!readString(doc, "data", data)) {
        if (page && arena.reportsNoOpponent) page->pvpNetworkState = HeroPage::kPvpNoOpponent;
        return;
    }
    pvpTargetData = data;
    // An opponent without a name or trophies reads as a nameless player at the start trophies,
    // never as the previous opponent.
    pvpTargetTrophy = kArenaStartTrophy;
    pvpTargetName.clear();
    readInt(doc, "trophy", pvpTargetTrophy);
    readString(doc, "name", pvpTargetName);
    if (page) page->pvpNetworkState = HeroPage::kPvpReplyApplied;
}

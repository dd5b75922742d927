// Game server replies: every reply handler of the server client, with the
// pages they write to open, gets the same body.
#include <unistd.h>

#include <vector>

#include "FuzzSupport.h"
#include "homebase/BattleHud.h"
#include "base/Vector.h"
#include "common/GameManager.h"
#include "heroes/HeroPage.h"
#include "hud/HudLayer.h"
#include "net/ServerManager.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpClient.h"
#include "network/HttpResponse.h"
#include "storage/FileUtils.h"
#include "support/BareTitle.h"
#include "title/Title.h"

namespace {
using T = TolvaneServerManager;
// Members of one pointer type, so a single loop can call them all; a handler left out of this
// table gets no input here.
const T::Handler kHandlers[] = {
    &T::onActionNotNeededComplete, &T::onHttpRequestCompleted, &T::onSaveUserData,
    &T::onRegisterNameComplete,    &T::onRenameComplete,       &T::onCheckPlayID,
    &T::onChangeNameComplete,      &T::onGetPostBoxItem,       &T::onCheckServerCompleted,
    &T::onGetGameInfoComplete,     &T::onGetRewardInfoComplete, &T::onGetUserDataComplete,
    &T::onGetMyRankComplete,       &T::onFindMatches,          &T::onGetOtherUserDataComplete,
    &T::onGetTopPlayersComplete,   &T::onGetArenaComplete,     &T::onGetArenaRewardComplete,
    &T::onAddShieldComplete,       &T::onGetPvp6RankComplete,  &T::onGetPvp12RankComplete,
    &T::onGetPvp6ResultAndTicketComplete, &T::onGetPvp12ResultAndTicketComplete,
    &T::onFindMatchForPvp6Complete, &T::onFindMatchForPvp12Complete, &T::onSendPvp6ResultComplete,
    &T::onUploadMapCompleted,      &T::onDeleteMapCompleted,   &T::onDownloadMapListCompleted,
    &T::onDownloadMapCompleted,    &T::onUploadCustomMapResultCompleted, &T::onResetMapLikeCompleted,
};
using L = ServerManager;
const L::Handler kLeagueHandlers[] = {
    &L::onHttpRequestCompleted, &L::onColosseumScoreCompleted, &L::onColosseumRankCompleted,
    &L::onGetUserInfoCompleted, &L::onSetUserCompleted,        &L::onUpdateMessageBox,
};

// Marks the response as succeeded whatever the body holds, so handlers see a completed transfer
// with arbitrary content. The caller must release what it gets back.
engine::network::HttpResponse* responseOf(const std::vector<char>& body) {
    auto* response = new engine::network::HttpResponse(nullptr);
    response->setSucceed(true);
    response->setResponseData(body);
    return response;
}

// Made once and not deleted, so the pages stay in place for the whole run. The typed pointers are
// what gets handed to GameManager, while the vector holds the same four nodes.
struct Pages {
    engine::Vector<engine::Node*> keep;
    Title* title = nullptr;
    HeroPage* heroPage = nullptr;
    BattleHud* base = nullptr;
    HudLayer* hud = nullptr;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    // The initializer of a function static runs once, on the first input. Later inputs meet the
    // same pages, along with whatever state earlier replies left in them.
    static Pages* pages = [] {
        char pattern[] = "/tmp/mossbrand-fuzz-XXXXXX";
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal. It returns null on failure, and /tmp then serves as the
        // folder.
        const char* made = mkdtemp(pattern);
        engine::FileUtils::getInstance()->setWritablePath(made ? made : "/tmp");
        auto* p = new Pages();
        // The hooks the replies write, without the title's own poll acting on them.
        p->title = BareTitle::create();
        p->heroPage = HeroPage::create();
        p->base = BattleHud::create();
        p->hud = HudLayer::create();
        p->keep.pushBack(p->title);
        p->keep.pushBack(p->heroPage);
        p->keep.pushBack(p->base);
        p->keep.pushBack(p->hud);
        return p;
    }();
    GameManager* gm = GameManager::getInstance();
    // Set again for each input, so a hook changed during the previous one does not carry over.
    gm->titleLayer = pages->title;
    gm->heroPage = pages->heroPage;
    gm->battleHud = pages->base;
    gm->setHudLayer(pages->hud);
    // Both states of the flag get exercised without spending a byte of the body: a 10-byte reply
    // sets it, an 11-byte one clears it.
    pages->title->isNameRequested = size % 2 == 0;
    pages->heroPage->isTimeRequestedForGacha = true;
    TolvaneServerManager* client = TolvaneServerManager::getInstance();
    client->isInitUserDataRequested = true;
    const std::vector<char> body(data, data + size);
    for (T::Handler handler : kHandlers) {
        // A new response for each handler, so none sees changes made by the one before.
        auto* response = responseOf(body);
        (client->*handler)(nullptr, response);
        response->release();
    }
    ServerManager* league = ServerManager::getInstance();
    for (L::Handler handler : kLeagueHandlers) {
        auto* response = responseOf(body);
        (league->*handler)(nullptr, response);
        response->release();
    }
    // Replies that ask again (the arena's tickets, a reward's clearing) must not pile up requests.
    engine::network::HttpClient::getInstance()->cancelAllForTarget(client);
    // These run after the handlers so that they work with whatever times the replies stored; their
    // results are not used.
    client->getCurrentTimeT();
    client->getDay();
    client->getTimeLeftToSunday();
    league->getCurrentTime();
    fuzz::drain();
    return 0;
}

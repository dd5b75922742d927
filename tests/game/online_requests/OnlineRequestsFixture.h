// Shared set-up of the online request tests (raids, colosseum, hero arena,
// user maps, the league client): the game server client against the real
// loopback game server, with the pages the replies write to opened on
// demand and a helper that sends one request, answers it and waits until
// its reply has been handled.
#pragma once
#include <functional>
#include <string>

#include "game/net/ServerClientFixture.h"
#include "support/BareHeroPage.h"

class OnlineRequestsTest : public ServerClientTest {
protected:
    BattleHud* openBase() {
        auto* base = BattleHud::create();  // registers itself as GameManager::battleHud
        holder.pushBack(base);
        return base;
    }
    // The page's state as the replies leave it (no poll moves it on).
    HeroPage* openHeroPage() {
        auto* page = BareHeroPage::create();
        holder.pushBack(page);
        gm()->heroPage = page;
        return page;
    }
    HudLayer* openHud() {
        auto* hud = HudLayer::create();
        holder.pushBack(hud);
        gm()->setHudLayer(hud);
        return hud;
    }

    // Scripts `reply` for `path` (unless it is empty), runs `send` and waits until every reply is handled.
    bool exchange(const std::string& path, const loopback::HttpReply& reply, const std::function<void()>& send) {
        if (!path.empty()) server.script(path, reply);
        const size_t before = server.requests().size();
        send();
        return waitForRequests(before + 1) && settle();
    }
    bool exchange(const std::string& path, const std::string& json, const std::function<void()>& send) {
        return exchange(path, loopback::HttpReply::json(json), send);
    }
};
